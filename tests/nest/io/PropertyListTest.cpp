// Property lists: reading real documents, the write/read round trip, and bad input of every kind.
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "nest/base/Log.h"
#include "nest/io/PropertyList.h"
#include "tests/nest/io/TempDir.h"

using nest::Value;
using nest::ValueMap;
using nest::ValueVector;

namespace {

std::string fixture(const std::string& name) {
    return nest::testing_support::readAll(std::string(NEST_FIXTURES_DIR) + "/io/" + name);
}

// The body goes in unescaped, so a test can place broken markup inside an otherwise valid wrapper.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body + "</plist>\n";
}

// Depth counts the arrays alone, not the <plist> around them: 2 gives
// <array><array></array></array>, whose innermost array is empty.
std::string nestedArrays(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return plist(s);
}

} // namespace

TEST(PropertyList, ReadsAHandWrittenCatalogue) {
    nest::LogCapture log;
    Value v = nest::parsePropertyList(fixture("catalogue.plist"), "catalogue.plist");
    EXPECT_TRUE(log.lines().empty());
    ASSERT_EQ(v.getType(), Value::Type::Map);
    const ValueMap& root = v.asValueMap();
    const ValueVector& items = root.at("items").asValueVector();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].asValueMap().at("ID"), Value(3));
    // An integer can also be read as text, without changing the type it is stored with.
    EXPECT_EQ(items[0].asValueMap().at("ID").asString(), "3");
    EXPECT_EQ(items[0].asValueMap().at("name"), Value("apple & pear"));
    EXPECT_EQ(items[0].asValueMap().at("scale"), Value(0.75));
    EXPECT_EQ(items[0].asValueMap().at("locked"), Value(false));
    EXPECT_EQ(items[1].asValueMap().at("ID"), Value(-12));
    // Entities are decoded on reading, so the value holds real angle brackets.
    EXPECT_EQ(items[1].asValueMap().at("name"), Value("<milk>"));
    EXPECT_EQ(items[1].asValueMap().at("scale"), Value(100.0));
    EXPECT_EQ(items[1].asValueMap().at("locked"), Value(true));
    EXPECT_EQ(root.at("made"), Value("2014-05-01T10:00:00Z"));
    // The blob is handed over as its text, not as decoded bytes.
    EXPECT_EQ(root.at("blob"), Value("AAECAwQ="));
    EXPECT_EQ(root.at("empty"), Value(""));
    // White space in a string is content: two spaces must not collapse into the empty string
    // checked just above.
    EXPECT_EQ(root.at("spaces"), Value("  "));
}

// The map gathers values that are easily lost in text: both ends of the 64-bit range, the smallest
// and largest doubles, markup characters, an empty key and outer spaces. The "\r\n" matters
// because XML readers turn a bare carriage return and line feed into one line feed, so the writer
// has to protect it.
TEST(PropertyList, WriteThenReadGivesTheSameValue) {
    ValueMap map{
        {"bool", Value(true)},
        {"no", Value(false)},
        {"int", Value(42)},
        {"min", Value(std::numeric_limits<int64_t>::min())},
        {"max", Value(std::numeric_limits<int64_t>::max())},
        {"real", Value(0.1)},
        {"tiny", Value(5e-324)},
        {"huge", Value(-1.7976931348623157e308)},
        {"inf", Value(std::numeric_limits<double>::infinity())},
        {"text", Value("a <b> & \"c\" 'd' ]]>")},
        {"utf8", Value("h\xc3\xa9llo \xe2\x9c\xbf")},
        {"lines", Value("one\ntwo\r\nthree\tend")},
        {"padded", Value("  both sides  ")},
        {"blank", Value(" ")},
        {"empty", Value("")},
        {"key with <&>", Value(1)},
        {"", Value("empty key")},
        {"emptyArray", Value(ValueVector{})},
        {"emptyDict", Value(ValueMap{})},
        {"nested", Value(ValueVector{Value(ValueMap{{"a", Value(ValueVector{Value(1), Value(2.5)})}}), Value("z")})},
    };
    nest::LogCapture log;
    std::string text = nest::writePropertyList(Value(map));
    Value back = nest::parsePropertyList(text, "round-trip");
    EXPECT_TRUE(log.lines().empty()) << text;
    EXPECT_EQ(back, Value(map)) << text;
    // Writing the value again must give identical text, so neither key order nor number format may
    // vary between writes.
    EXPECT_EQ(nest::writePropertyList(back), text);

    Value array(ValueVector{Value(1), Value("two")});
    EXPECT_EQ(nest::parsePropertyList(nest::writePropertyList(array), "array"), array);

    // NaN is not equal to itself, so it cannot sit in the map compared above and is checked with
    // isnan.
    Value nan = nest::parsePropertyList(nest::writePropertyList(Value(std::nan(""))), "nan");
    EXPECT_TRUE(std::isnan(nan.asDouble()));
}

TEST(PropertyList, BadDocumentsGiveEmptyValueAndOneLineNamingTheFile) {
    struct Case {
        const char* what;
        std::string text;
        // A fragment that the log line must contain, not the whole message.
        const char* reason;
    };
    // Rows built with plist() have a sound wrapper, so the fault lies in the body; the raw ones
    // test the document level. The two depth rows sit just past the limit and far past it, where a
    // reader that recursed without a bound could exhaust the stack.
    const Case cases[] = {
        {"unclosed element (fixture)", fixture("malformed.plist"), "malformed XML"},
        {"empty file", "", "empty"},
        {"not XML", "hello there", "malformed XML"},
        {"bare dict without plist", "<dict><key>a</key><integer>1</integer></dict>", "expected <plist>"},
        {"two roots", plist("<dict/>") + "<plist><dict/></plist>", "more than one root"},
        {"empty plist", plist(""), "no value"},
        {"two values", plist("<dict/><array/>"), "more than one value"},
        {"unknown element", plist("<dict><key>a</key><number>1</number></dict>"), "unknown element <number>"},
        {"key without value", plist("<dict><key>a</key></dict>"), "has no value"},
        {"value without key", plist("<dict><string>x</string></dict>"), "where a <key> was expected"},
        {"text in dict", plist("<dict>junk<key>a</key><true/></dict>"), "text \"junk\""},
        {"element in string", plist("<string>a<b/>c</string>"), "element <b> inside <string>"},
        {"bad integer", plist("<integer>12abc</integer>"), "bad integer"},
        {"integer overflow", plist("<integer>99999999999999999999</integer>"), "bad integer"},
        {"empty integer", plist("<integer/>"), "bad integer"},
        {"bad real", plist("<real>1.5.2</real>"), "bad real"},
        {"true with content", plist("<true>yes</true>"), "with content"},
        {"65 levels", nestedArrays(65), "deeper than 64"},
        {"100000 levels", nestedArrays(100000), "deeper than 64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nest::LogCapture log;
        // The second argument names the source in the log line; the text itself is already in
        // memory.
        Value v = nest::parsePropertyList(c.text, "bad.plist");
        EXPECT_TRUE(v.isNull());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("\"bad.plist\""), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    }
}

// The accepting side of the limit: 64 nested arrays pass silently, while the table above rejects
// 65.
TEST(PropertyList, SixtyFourLevelsAreAllowed) {
    nest::LogCapture log;
    Value v = nest::parsePropertyList(nestedArrays(64), "deep");
    EXPECT_EQ(v.getType(), Value::Type::Vector);
    EXPECT_TRUE(log.lines().empty());
}

TEST(PropertyList, QuietReaderReportsInsteadOfLogging) {
    nest::LogCapture log;
    std::string error;
    EXPECT_TRUE(nest::parsePropertyListQuietly("<plist><dict>", error).isNull());
    EXPECT_NE(error.find("malformed XML"), std::string::npos);
    // The same error string still holds the first call's message, so a successful read has to
    // clear it. Spaces around an integer are ignored, unlike those in a string.
    EXPECT_EQ(nest::parsePropertyListQuietly(plist("<integer> 5 </integer>"), error), Value(5));
    EXPECT_TRUE(error.empty());
    EXPECT_TRUE(log.lines().empty());
}

// Random bytes and random damage to a real document: never a crash; a document is either
// rejected with exactly one log line, or accepted silently and survives its own round trip.
TEST(PropertyList, FuzzedInputNeverCrashes) {
    const std::string seed = fixture("catalogue.plist");
    // Inserting whole tokens damages the structure more often than single random bytes would. The
    // NUL is built with a length because a "\0" literal would convert to an empty string.
    const std::string pieces[] = {"<", ">", "</", "/>", "<dict>", "</dict>", "<array>", "<key>", "</key>",
                                  "<string>", "<integer>", "<real>", "<true/>", "&amp;", "&#0;", "<![CDATA[",
                                  "]]>", "\"", std::string(1, '\0'), "\xff\xfe", "<plist>", "-", "e999"};
    // A fixed seed repeats the same sequence on each run, so a reported round can be reproduced.
    std::mt19937 rng(20240501);
    // Gives 0 to n - 1. n must not be 0, since n - 1 would wrap around to the largest size_t.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // One round in four, 750 of the 3000, is pure noise of 0 to 199 bytes; the other 2250
        // damage the real document.
        if (round % 4 == 0) {
            text.resize(pick(200));
            for (char& c : text) c = static_cast<char>(pick(256));
        } else {
            text = seed;
            int edits = 1 + static_cast<int>(pick(4));
            // An earlier edit may have cut the text to nothing, and then there is no position left
            // to pick.
            for (int e = 0; e < edits && !text.empty(); ++e) {
                size_t at = pick(text.size());
                switch (pick(4)) {
                case 0: text[at] = static_cast<char>(pick(256)); break;
                // Removes 1 to 20 bytes; erase stops at the end of the text, so a position near
                // the end needs no check.
                case 1: text.erase(at, 1 + pick(20)); break;
                case 2: text.insert(at, pieces[pick(std::size(pieces))]); break;
                // Cuts the tail off, as in a half-written file; at 0 the text becomes empty and
                // the loop ends.
                case 3: text.resize(at); break;
                }
            }
        }
        // Made anew in each round, so the line counts below belong to this document alone.
        nest::LogCapture log;
        Value v = nest::parsePropertyList(text, "fuzz");
        if (v.isNull()) {
            ASSERT_EQ(log.lines().size(), 1u) << "round " << round;
        } else {
            ++accepted;
            ASSERT_TRUE(log.lines().empty()) << "round " << round;
            std::string written = nest::writePropertyList(v);
            std::string error;
            // The quiet reader puts its complaint into error, so a failed round can show it beside
            // the text that caused it.
            Value again = nest::parsePropertyListQuietly(written, error);
            ASSERT_TRUE(error.empty()) << "round " << round << ": " << error << "\n" << written;
            // Comparing the written texts also works if the damage produced a NaN, which would not
            // compare equal as a number.
            ASSERT_EQ(nest::writePropertyList(again), written) << "round " << round;
        }
    }
    // The mutations must leave some documents readable, or the round-trip half tests nothing.
    EXPECT_GT(accepted, 100);
}
