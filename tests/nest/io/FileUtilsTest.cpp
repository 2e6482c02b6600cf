// FileUtils: search path order, the root fallback, failures that the play-throughs check,
// and property lists read by name.
#include <filesystem>

#include <gtest/gtest.h>

#include "nest/base/Log.h"
#include "nest/base/Trace.h"
#include "nest/io/FileUtils.h"
#include "tests/nest/io/TempDir.h"

using nest::FileUtils;
using nest::testing_support::readAll;
using nest::testing_support::TempDir;

namespace {

// FileUtils is a single shared object, so the fixture resets it both before and after a test;
// otherwise the search paths, root and failed lookups of one test would reach the next.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.reset();
        files.setResourceRoot(std::string(NEST_FIXTURES_DIR) + "/io/search");
    }
    void TearDown() override {
        files.reset();
        // A test's sink writes into a vector local to its body, so it must not stay installed once
        // that test is over.
        nest::setTraceSink(nullptr);
    }
    std::string fixture(const std::string& rel) { return std::string(NEST_FIXTURES_DIR) + "/io/search/" + rel; }
    // Goes through the lookup first, so the text that comes back tells which folder's copy was
    // chosen.
    std::string contents(const std::string& name) { return readAll(files.fullPathForFilename(name)); }

    FileUtils& files = FileUtils::getInstance();
};

} // namespace

// shared.txt exists in both folders and at the root with different text, while the other two names
// each exist in one place.
TEST_F(FileUtilsTest, FirstSearchPathHoldingTheFileWinsThenTheRoot) {
    files.addSearchPath("first");
    files.addSearchPath("second");
    EXPECT_EQ(contents("shared.txt"), "first");
    EXPECT_EQ(contents("only_second.txt"), "only-second");
    EXPECT_EQ(contents("at_root.txt"), "root");
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"first", "second"}));

    // Changing the order must not be hidden by the lookup cache.
    files.setSearchPaths({"second", "first"});
    EXPECT_EQ(contents("shared.txt"), "second");
    files.setSearchPaths({});
    // With no search paths left the root's own copy answers, and its text is "first-root".
    EXPECT_EQ(contents("shared.txt"), "first-root");
    // Passing over a folder that lacks the name is no failure: only_second.txt was not in "first",
    // yet nothing is recorded.
    EXPECT_TRUE(files.failedLookups().empty());
}

TEST_F(FileUtilsTest, AbsoluteSearchPathsAndAbsoluteNames) {
    // An empty root leaves the absolute search path as the one place that can supply shared.txt.
    files.setResourceRoot("");
    files.addSearchPath(fixture("second"));
    EXPECT_EQ(contents("shared.txt"), "second");

    std::string absolute = fixture("first/shared.txt");
    // An absolute name that exists comes back unchanged, not joined to the search path.
    EXPECT_EQ(files.fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files.fullPathForFilename("/no/such/folder/x.png"), "");
    EXPECT_EQ(files.failedLookups(), (std::vector<std::string>{"/no/such/folder/x.png"}));
}

TEST_F(FileUtilsTest, MissingFileIsLoggedTracedAndRecordedOnce) {
    std::vector<std::string> traces;
    nest::setTraceSink([&](const std::string& line) { traces.push_back(line); });
    nest::LogCapture log;
    files.addSearchPath("first");

    EXPECT_FALSE(files.isFileExist("nope.png")); // asking is not failing
    EXPECT_TRUE(files.isFileExist("shared.txt"));
    EXPECT_TRUE(files.failedLookups().empty());

    EXPECT_EQ(files.fullPathForFilename("nope.png"), "");
    EXPECT_EQ(files.fullPathForFilename("nope.png"), "");
    EXPECT_EQ(files.fullPathForFilename("first"), ""); // a folder is not a file
    EXPECT_EQ(files.getStringFromFile("gone.txt"), "");
    // Four failed calls give three entries, in the order of first failure: the repeated "nope.png"
    // adds nothing, and reading text records a miss just as a path lookup does.
    EXPECT_EQ(files.failedLookups(), (std::vector<std::string>{"nope.png", "first", "gone.txt"}));
    EXPECT_TRUE(log.contains("cannot find file \"nope.png\""));
    EXPECT_EQ(traces.front(), "file-missing nope.png");

    files.clearFailedLookups();
    EXPECT_TRUE(files.failedLookups().empty());
}

TEST_F(FileUtilsTest, FilesAddedOrRemovedAfterALookupAreSeen) {
    TempDir dir;
    files.setResourceRoot(dir.path());
    files.addSearchPath("a");
    files.addSearchPath("b");
    dir.write("a/old.png", "old");
    dir.write("b/gone.png", "gone");
    EXPECT_EQ(files.fullPathForFilename("old.png"), dir / "a/old.png"); // the folders are listed now

    // This name was not there when the folders were first listed, so an answer from that listing
    // alone would miss it.
    dir.write("b/new.png", "new");
    EXPECT_EQ(files.fullPathForFilename("new.png"), dir / "b/new.png");
    // The opposite case: the file was there at the first lookup, so a remembered listing must not
    // produce a path to it now.
    std::filesystem::remove(dir / "b/gone.png");
    EXPECT_EQ(files.fullPathForFilename("gone.png"), "");
    // Here the subfolder itself is new, not just a file in a folder already known.
    dir.write("a/sub/deep.png", "deep");
    EXPECT_EQ(files.fullPathForFilename("sub/deep.png"), dir / "a/sub/deep.png");
}

TEST_F(FileUtilsTest, ReadsBytesAndText) {
    EXPECT_EQ(files.getStringFromFile("at_root.txt"), "root");
    auto bytes = files.getDataFromFile("shared.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "first-root");
}

TEST_F(FileUtilsTest, PropertyListsByNameCheckTheRootType) {
    // The property lists sit one folder above the search fixtures.
    files.setResourceRoot(std::string(NEST_FIXTURES_DIR) + "/io");
    nest::LogCapture log;
    EXPECT_EQ(files.getValueMapFromFile("catalogue.plist").at("items").asValueVector().size(), 2u);
    EXPECT_EQ(files.getValueVectorFromFile("array_root.plist").size(), 2u);
    EXPECT_TRUE(log.lines().empty());

    // The first two rows read a well-formed file through the wrong reader; the others fail in
    // parsing and in lookup.
    struct Case {
        bool wantMap;
        const char* name;
        const char* reason;
    } cases[] = {
        {true, "array_root.plist", "expected a dictionary"},
        {false, "catalogue.plist", "expected an array"},
        {true, "malformed.plist", "malformed XML"},
        {true, "missing.plist", "cannot find file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        bool empty = c.wantMap ? files.getValueMapFromFile(c.name).empty()
                               : files.getValueVectorFromFile(c.name).empty();
        EXPECT_TRUE(empty);
        // Stops the test here on a mismatch, because the next lines index the first entry.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.name), std::string::npos);
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    }
    // A file that was found but had the wrong root or bad XML is not a failed lookup, so three of
    // the four names are absent.
    EXPECT_EQ(files.failedLookups(), (std::vector<std::string>{"missing.plist"}));
}

TEST_F(FileUtilsTest, WrittenDictionaryReadsBack) {
    TempDir dir;
    nest::ValueMap map{{"level", nest::Value(3)}, {"name", nest::Value("a&b")}};
    // Neither folder exists yet, so the write has to create both; the "&" in the map also has to
    // be escaped and read back.
    std::string path = dir / "deep/folder/out.plist";
    ASSERT_TRUE(files.writeValueMapToFile(map, path));
    EXPECT_EQ(files.getValueMapFromFile(path), map);

    nest::LogCapture log;
    // A plain file stands where the folder would have to be, so the write must return false and
    // log why.
    dir.write("blocker", "a file, not a folder");
    EXPECT_FALSE(files.writeValueMapToFile(map, dir / "blocker/out.plist"));
    EXPECT_TRUE(log.contains("cannot write"));
}
