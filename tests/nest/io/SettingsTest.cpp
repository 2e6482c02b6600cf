// Settings: where the file lives, defaults, typed values across a re-open, broken files kept
// aside, write errors, random bytes, and a writer killed in the middle of a flush.
#include <chrono>
#include <filesystem>
#include <random>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "nest/base/Log.h"
#include "nest/base/Trace.h"
#include "nest/io/PropertyList.h"
#include "nest/io/Settings.h"
#include "tests/nest/io/TempDir.h"

namespace fs = std::filesystem;
using nest::Settings;
using nest::Value;
using nest::testing_support::readAll;
using nest::testing_support::TempDir;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        if (old) old_ = old;
        hadOld_ = old != nullptr;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (hadOld_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool hadOld_;
};

Value parseFile(const std::string& path, std::string& error) {
    return nest::parsePropertyListQuietly(readAll(path), error);
}

// Each test opens its own file; none leaves the shared settings pointing into its folder.
class SettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        Settings::getInstance().close();
        nest::setTraceSink(nullptr);
    }
};

} // namespace

TEST_F(SettingsTest, DefaultPathFollowsXdgDataHome) {
    ScopedEnv home("HOME", "/home/kid");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data");
        EXPECT_EQ(Settings::defaultPath(), "/data/babybloom/settings.plist");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "");
        EXPECT_EQ(Settings::defaultPath(), "/home/kid/.local/share/babybloom/settings.plist");
    }
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(Settings::defaultPath(), "/home/kid/.local/share/babybloom/settings.plist");
}

TEST_F(SettingsTest, MissingFileMeansDefaultsAndFlushCreatesIt) {
    TempDir dir;
    std::string path = dir / "not/yet/settings.plist";
    Settings& s = Settings::getInstance();
    std::vector<std::string> traces;
    nest::setTraceSink([&](const std::string& line) { traces.push_back(line); });
    {
        nest::LogCapture log;
        s.open(path);
        EXPECT_TRUE(log.lines().empty());
    }
    EXPECT_EQ(s.path(), path);
    EXPECT_TRUE(s.getBoolForKey("soundstatus", true));
    EXPECT_FALSE(s.getBoolForKey("level2status", false));
    EXPECT_EQ(s.getIntegerForKey("UnlockLevelFlag", 0), 0);
    EXPECT_EQ(s.getIntegerForKey("other", 9), 9);
    EXPECT_FLOAT_EQ(s.getFloatForKey("f", 0.25f), 0.25f);
    EXPECT_EQ(s.getStringForKey("name", "none"), "none");

    ASSERT_TRUE(s.flush());
    nest::setTraceSink(nullptr);
    EXPECT_EQ(traces, (std::vector<std::string>{"settings-written " + path}));
    std::string error;
    EXPECT_EQ(parseFile(path, error).getType(), Value::Type::Map) << error;
    // Only the file is there: its temporary was renamed into it.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"settings.plist"});
}

TEST_F(SettingsTest, ValuesSurviveAReopenWithTheirTypes) {
    TempDir dir;
    std::string path = dir / "settings.plist";
    Settings& s = Settings::getInstance();
    s.open(path);
    s.setBoolForKey("soundstatus", false);
    s.setBoolForKey("level3status", true);
    s.setIntegerForKey("UnlockLevelFlag", 4);
    s.setFloatForKey("volume", 0.1f);
    s.setStringForKey("who", "a <b> & c");
    ASSERT_TRUE(s.flush());

    s.open(dir / "other.plist"); // switching files drops the loaded values
    EXPECT_EQ(s.getIntegerForKey("UnlockLevelFlag", -1), -1);

    s.open(path);
    EXPECT_FALSE(s.getBoolForKey("soundstatus", true));
    EXPECT_TRUE(s.getBoolForKey("level3status", false));
    EXPECT_EQ(s.getIntegerForKey("UnlockLevelFlag", 0), 4);
    EXPECT_EQ(s.getFloatForKey("volume", 0), 0.1f);
    EXPECT_EQ(s.getStringForKey("who", ""), "a <b> & c");

    std::string error;
    Value file = parseFile(path, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(file.asValueMap().at("soundstatus"), Value(false));
    EXPECT_EQ(file.asValueMap().at("UnlockLevelFlag"), Value(4));
    EXPECT_EQ(file.asValueMap().at("volume").getType(), Value::Type::Real);
}

TEST_F(SettingsTest, StoredTypesReadSensiblyAsOtherTypes) {
    TempDir dir;
    std::string path = dir.write("settings.plist", nest::writePropertyList(Value(nest::ValueMap{
                                                        {"int2", Value(2)},
                                                        {"int0", Value(0)},
                                                        {"yes", Value(true)},
                                                        {"real", Value(2.5)},
                                                        {"text5", Value("5")},
                                                        {"textTrue", Value("true")},
                                                        {"list", Value(nest::ValueVector{Value(1)})},
                                                    })));
    Settings& s = Settings::getInstance();
    s.open(path);
    EXPECT_TRUE(s.getBoolForKey("int2", false));
    EXPECT_FALSE(s.getBoolForKey("int0", true));
    EXPECT_TRUE(s.getBoolForKey("textTrue", false));
    EXPECT_EQ(s.getIntegerForKey("yes", 0), 1);
    EXPECT_EQ(s.getIntegerForKey("real", 0), 2);
    EXPECT_EQ(s.getIntegerForKey("text5", 0), 5);
    EXPECT_FLOAT_EQ(s.getFloatForKey("int2", 0), 2.0f);
    EXPECT_EQ(s.getStringForKey("int2", ""), "2");
    EXPECT_EQ(s.getStringForKey("yes", ""), "true");
    EXPECT_EQ(s.getStringForKey("real", ""), "2.5");
    // A list has no scalar reading: the default it is.
    EXPECT_EQ(s.getIntegerForKey("list", 7), 7);
}

TEST_F(SettingsTest, StoredValuesTakenInLateKeepWhatWasSetOrRemovedMeanwhile) {
    TempDir dir;
    std::string stored = dir.write("stored.plist", nest::writePropertyList(Value(nest::ValueMap{
                                                       {"soundstatus", Value(true)},
                                                       {"level2status", Value(true)},
                                                       {"level3status", Value(true)},
                                                       {"level4status", Value(true)},
                                                   })));
    Settings& s = Settings::getInstance();
    s.open(dir / "settings.plist"); // not there yet: defaults
    s.setBoolForKey("soundstatus", false);
    s.setBoolForKey("level2status", true);
    s.removeKey("level4status");
    EXPECT_TRUE(s.takeInUntouched(stored));
    EXPECT_FALSE(s.getBoolForKey("soundstatus", true));
    EXPECT_TRUE(s.getBoolForKey("level3status", false));
    EXPECT_FALSE(s.getBoolForKey("level4status", false));

    EXPECT_FALSE(s.takeInUntouched(dir / "missing.plist"));
    EXPECT_FALSE(s.takeInUntouched(dir.write("broken.plist", "<plist><dict><key>level5status</key>")));
    EXPECT_FALSE(s.getBoolForKey("level5status", false));
    s.open(dir / "settings.plist"); // a new open forgets what was touched
    EXPECT_TRUE(s.takeInUntouched(stored));
    EXPECT_TRUE(s.getBoolForKey("soundstatus", false));
}

TEST_F(SettingsTest, BrokenFileMeansDefaultsAWarningAndIsKeptAside) {
    const std::string good = nest::writePropertyList(Value(nest::ValueMap{{"UnlockLevelFlag", Value(3)}}));
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\x01 not settings", 20)},
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"array root", nest::writePropertyList(Value(nest::ValueVector{Value(3)}))},
        {"bad number", "<plist><dict><key>UnlockLevelFlag</key><integer>x</integer></dict></plist>"},
    };
    Settings& s = Settings::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string path = dir.write("settings.plist", c.bytes);
        nest::LogCapture log;
        s.open(path);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("warning"), std::string::npos);
        EXPECT_NE(log.lines()[0].find(path), std::string::npos);
        EXPECT_EQ(s.getIntegerForKey("UnlockLevelFlag", 0), 0);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_EQ(readAll(path + ".corrupt"), c.bytes);

        s.setIntegerForKey("UnlockLevelFlag", 5);
        ASSERT_TRUE(s.flush());
        s.open(path);
        EXPECT_EQ(s.getIntegerForKey("UnlockLevelFlag", 0), 5);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(readAll(path + ".corrupt"), c.bytes);
    }
}

// A file whose entries are mostly good: every entry that reads well is kept (and written back at
// once), the damaged file is kept aside, and one warning names the keys that were dropped.
TEST_F(SettingsTest, BadEntriesAreDroppedAndTheGoodOnesKept) {
    const std::string head = "<plist><dict><key>soundstatus</key><true/><key>level3status</key><true/>";
    const std::string tail = "<key>UnlockLevelFlag</key><integer>4</integer></dict></plist>";
    struct Case {
        const char* what;
        std::string entries;
        std::vector<std::string> dropped;
    } cases[] = {
        {"an integer out of range", "<key>counter</key><integer>99999999999999999999</integer>", {"counter"}},
        {"a key without a value", "<key>lonely</key>", {"lonely"}},
        {"a bad real and an unknown element",
         "<key>volume</key><real>loud</real><key>when</key><date2>x</date2>", {"volume", "when"}},
        {"a broken list", "<key>list</key><array><integer>1</integer><integer>z</integer></array>", {"list"}},
    };
    Settings& s = Settings::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string bytes = head + c.entries + tail;
        const std::string path = dir.write("settings.plist", bytes);
        nest::LogCapture log;
        s.open(path);
        EXPECT_TRUE(s.getBoolForKey("soundstatus", false));
        EXPECT_TRUE(s.getBoolForKey("level3status", false));
        EXPECT_EQ(s.getIntegerForKey("UnlockLevelFlag", 0), 4);
        EXPECT_EQ(s.keys().size(), 3u);
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string& line = log.lines()[0];
        EXPECT_NE(line.find("warning"), std::string::npos) << line;
        for (const std::string& key : c.dropped) EXPECT_NE(line.find("\"" + key + "\""), std::string::npos) << line;
        EXPECT_EQ(line.find("soundstatus"), std::string::npos) << line;
        EXPECT_EQ(readAll(path + ".corrupt"), bytes);
        // What was kept is on disk already, and reads back without a word.
        log.clear();
        s.open(path);
        EXPECT_EQ(s.getIntegerForKey("UnlockLevelFlag", 0), 4);
        EXPECT_EQ(s.keys().size(), 3u);
        EXPECT_TRUE(log.lines().empty());
    }
}

TEST_F(SettingsTest, FolderInPlaceOfTheFileIsMovedAside) {
    TempDir dir;
    std::string path = dir / "settings.plist";
    fs::create_directories(path);
    nest::LogCapture log;
    Settings& s = Settings::getInstance();
    s.open(path);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(fs::is_directory(path + ".corrupt"));
    EXPECT_TRUE(s.flush());
}

TEST_F(SettingsTest, FailedFlushReportsAndLeavesTheOldFile) {
    TempDir dir;
    // The temporary file cannot be created when its name is too long for the file system
    // (the file's own name still fits).
    const std::string before = nest::writePropertyList(Value(nest::ValueMap{{"UnlockLevelFlag", Value(1)}}));
    const std::string path = dir.write(std::string(240, 'n') + ".plist", before);
    Settings& s = Settings::getInstance();
    s.open(path);
    ASSERT_EQ(s.getIntegerForKey("UnlockLevelFlag", 0), 1);
    s.setIntegerForKey("UnlockLevelFlag", 2);
    nest::LogCapture log;
    EXPECT_FALSE(s.flush());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(path), std::string::npos);
    EXPECT_EQ(readAll(path), before);

    // Nor can the folder be made below a plain file.
    dir.write("plain", "x");
    s.open(dir / "plain/settings.plist");
    EXPECT_FALSE(s.flush());

    // Nor is there anything to write to once closed.
    s.close();
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(s.getIntegerForKey("UnlockLevelFlag", -1), -1);
}

// The temporary file has a name of its own for each write: whatever sits at a fixed name beside
// the file (a folder, a stranger's file) stops no save, and temporaries left by writers that
// are gone are cleared away; anything else is left alone.
TEST_F(SettingsTest, SavesUseAFreshTemporaryAndClearStaleOnes) {
    TempDir dir;
    const std::string path = dir / "settings.plist";
    fs::create_directories(path + ".tmp");
    dir.write("settings.plist.tmp/inside", "a folder in the way");
    // A process that has ended, for the name of a temporary it left behind.
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string stale = dir.write("settings.plist.tmp-" + std::to_string(gone) + "-Ab12Cd", "half");
    // Process 1 is always running: its temporary is in use unless it is old.
    const std::string inUse = dir.write("settings.plist.tmp-1-Zz9Yy8", "being written");
    const std::string old = dir.write("settings.plist.tmp-1-Old000", "left long ago");
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));
    const std::string stranger = dir.write("settings.plist.tmp-notes.txt", "not ours");
    const std::string other = dir.write("other.plist.tmp-" + std::to_string(gone) + "-Ab12Cd", "another file's");

    Settings& s = Settings::getInstance();
    s.open(path);
    s.setIntegerForKey("UnlockLevelFlag", 4);
    ASSERT_TRUE(s.flush());
    s.setIntegerForKey("UnlockLevelFlag", 5);
    ASSERT_TRUE(s.flush());
    s.open(path);
    EXPECT_EQ(s.getIntegerForKey("UnlockLevelFlag", 0), 5);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(inUse));
    EXPECT_TRUE(fs::exists(stranger));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(readAll(path + ".tmp/inside"), "a folder in the way");
    // Nothing of its own is left beside the file.
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        temporaries += entry.path().filename().string().rfind("settings.plist.tmp-", 0) == 0;
    EXPECT_EQ(temporaries, 2); // the one in use and the stranger's
}

// Random bytes and damaged good files: never a crash; the outcome is either the stored values
// (silently) or exactly one warning and the file kept aside, with defaults or what could be kept.
TEST_F(SettingsTest, FuzzedFilesNeverCrash) {
    TempDir dir;
    const std::string path = dir / "settings.plist";
    const std::string good = nest::writePropertyList(Value(nest::ValueMap{
        {"soundstatus", Value(true)}, {"UnlockLevelFlag", Value(3)}, {"name", Value("x")}}));
    std::mt19937 rng(7);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    Settings& s = Settings::getInstance();
    int rejected = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes = good;
        if (round % 3 == 0) {
            bytes.resize(pick(120));
            for (char& c : bytes) c = static_cast<char>(pick(256));
        } else {
            for (int e = 0, n = 1 + static_cast<int>(pick(3)); e < n && !bytes.empty(); ++e) {
                size_t at = pick(bytes.size());
                if (pick(2))
                    bytes[at] = static_cast<char>(pick(256));
                else
                    bytes.erase(at, 1 + pick(8));
            }
        }
        dir.write("settings.plist", bytes);
        nest::LogCapture log;
        s.open(path);
        if (log.lines().empty()) {
            ASSERT_TRUE(fs::exists(path)) << "round " << round;
        } else {
            ++rejected;
            ASSERT_EQ(log.lines().size(), 1u) << "round " << round;
            // Entries that were kept are written back at once; with none, no file is left.
            ASSERT_EQ(fs::exists(path), !s.keys().empty()) << "round " << round;
            ASSERT_EQ(readAll(path + ".corrupt"), bytes) << "round " << round;
        }
        (void)s.getIntegerForKey("UnlockLevelFlag", 0);
        (void)s.getStringForKey("name", "");
    }
    EXPECT_GT(rejected, 500);
}

// A writer killed at random moments of a flush loop always leaves a complete file: the one
// it had before or one it wrote, never a mix or a truncated one.
TEST_F(SettingsTest, KillDuringFlushLeavesOldOrNewFile) {
    TempDir dir;
    const std::string path = dir / "settings.plist";
    // The payload's length and letters follow the counter, so a torn file cannot pass for a whole one.
    auto payloadFor = [](int n) { return std::string(30000 + n % 977, static_cast<char>('a' + n % 26)); };
    Settings& s = Settings::getInstance();
    s.open(path);
    s.setIntegerForKey("counter", 0);
    s.setStringForKey("payload", payloadFor(0));
    ASSERT_TRUE(s.flush());

    std::mt19937 rng(99);
    int last = 0;
    int advanced = 0;
    for (int round = 0; round < 30; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Settings& child = Settings::getInstance();
            child.open(path);
            int n = child.getIntegerForKey("counter", -1000000);
            for (int i = 0; i < 100000; ++i) {
                ++n;
                child.setIntegerForKey("counter", n);
                child.setStringForKey("payload", payloadFor(n));
                child.flush();
            }
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(1000, 25000)(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";

        std::string error;
        Value v = parseFile(path, error);
        ASSERT_TRUE(error.empty()) << "round " << round << ": " << error;
        int counter = v.asValueMap().count("counter") ? v.asValueMap().at("counter").asInt() : -1;
        ASSERT_GE(counter, last) << "round " << round;
        ASSERT_EQ(v.asValueMap().at("payload").asString(), payloadFor(counter)) << "round " << round;
        if (counter > last) ++advanced;
        last = counter;
    }
    // Kills must often land after flushes completed, or the test shows nothing.
    EXPECT_GE(advanced, 5);
    // The next save clears the temporaries the killed writers left.
    s.open(path);
    ASSERT_TRUE(s.flush());
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}
