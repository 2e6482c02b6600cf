// The desktop program's input from the user: the command line's window size and the script's
// steps, with what is refused and how the refusal reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Options.h"
#include "ScriptPlayer.h"

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(CommandLine, WindowSizesOutsideTheRangeAreRefusedWithTheRange) {
    struct Case {
        const char* value;
        bool accepted;
        const char* says; // part of the refusal
    } cases[] = {
        {"1024x768", true, ""},       {"64x64", true, ""},          {"16384x16384", true, ""},
        {"1x1", false, "64 to 16384"}, {"63x768", false, "64 to 16384"}, {"1024x16385", false, "64 to 16384"},
        {"99999999999999999999x768", false, "64 to 16384"},
        {"1024", false, "WIDTHxHEIGHT"}, {"x768", false, "WIDTHxHEIGHT"}, {"1024x", false, "WIDTHxHEIGHT"},
        {"1024x768px", false, "WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::string error;
        auto options = parseOptions({"--window", c.value}, error);
        EXPECT_EQ(options.has_value(), c.accepted) << error;
        if (c.accepted) continue;
        EXPECT_TRUE(has(error, c.says)) << error;
        EXPECT_TRUE(has(error, std::string("'") + c.value + "'")) << error;
    }
    std::string error;
    auto options = parseOptions({"--window", "1560x720"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->windowWidth, 1560);
    EXPECT_EQ(options->windowHeight, 720);
}

TEST(Script, DurationsOutsideTheirRangeAreRefusedWithTheLineNumber) {
    struct Case {
        const char* line;
        bool accepted;
    } cases[] = {
        {"wait 0", true},         {"wait 86400", true},          {"wait 86401", false},      {"wait 1e300", false},
        {"wait -1", false},       {"drag 0 0 1 1 0", true},     {"drag 0 0 1 1 60", true},  {"drag 0 0 1 1 60.5", false},
        {"drag 0 0 1 1 1000000", false}, {"drag 0 0 1 1 1e30", false}, {"drag 0 0 1 1 -0.5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptPlayer script;
        std::string error;
        EXPECT_EQ(script.parse(std::string("tap 1 1\n") + c.line + "\n", error), c.accepted) << error;
        if (c.accepted) continue;
        EXPECT_TRUE(has(error, "script line 2")) << error;
        EXPECT_TRUE(script.steps().size() < 100) << "nothing was laid out for the refused line";
    }
    // A whole minute's drag is one move a frame, and the clock moves on by its length.
    ScriptPlayer script;
    std::string error;
    ASSERT_TRUE(script.parse("drag 0 0 100 100 60\n", error)) << error;
    EXPECT_EQ(script.steps().size(), 3602u);
    EXPECT_NEAR(script.endTime(), 60 + 1.0 / 60, 1e-9); // and the release a frame later
}
