// The portable stand-ins for floating-point charconv (what the browser build uses) against the
// standard library: the same numbers read, the same forms refused, and text that reads back as
// the very number written.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "nest/base/RealText.h"

namespace {

// Runs the same texts through the portable reader and the standard one and compares the outcomes,
// then writes numbers portably and checks that they read back equal, are no longer than the
// standard's shortest form, and have the expected spelling. A reader may succeed on just the front
// of a text, so the result keeps apart whether it failed and whether it used everything.
struct Read {
    bool whole; // the whole text is a number
    std::errc error;
    double value;
};

template <class F>
Read readWith(F read, const std::string& text) {
    // None of the texts spells this value, so a reader that reports success without storing a
    // number is caught.
    double v = -12345;
    auto [end, err] = read(text.data(), text.data() + text.size(), v);
    return {end == text.data() + text.size(), err, v};
}

TEST(RealText, PortableReadingAgreesWithTheStandardLibrary) {
    const char* texts[] = {"0.1", "-2.5", "3", "1e+20", "1E-05", "123456789.25", "inf", "-Infinity", "nan",
                           "1e400", "-1e400", "+1", " 1", "1 ", "0x1p3", "", "-", "1.5.2", "abc", "5e"};
    for (const char* t : texts) {
        // The variable hides the namespace's name, but lookup before :: skips variables, so
        // std::errc below still works.
        Read std = readWith([](const char* a, const char* b, double& v) { return std::from_chars(a, b, v); }, t);
        Read ours = readWith(nest::readRealPortably, t);
        // Both conditions are needed: "1.5.2" reads as 1.5 without an error but stops at the
        // second point.
        const bool stdOk = std.error == std::errc() && std.whole, oursOk = ours.error == std::errc() && ours.whole;
        EXPECT_EQ(oursOk, stdOk) << '"' << t << '"';
        // NaN is unequal even to itself, so for it only acceptance is compared.
        if (stdOk && oursOk && !std::isnan(std.value)) {
            EXPECT_EQ(ours.value, std.value) << '"' << t << '"';
        }
        if (std.error == std::errc::result_out_of_range) {
            EXPECT_EQ(ours.error, std::errc::result_out_of_range) << t;
        }
    }
}

template <class Real>
void expectRoundTrip(Real value) {
    char buffer[64];
    auto [end, err] = nest::writeRealPortably(buffer, buffer + sizeof buffer, value);
    ASSERT_EQ(err, std::errc());
    // The writer's end pointer sets the length; nothing here relies on a closing zero.
    std::string text(buffer, end);
    double back = 0;
    auto read = nest::readRealPortably(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(read.ec, std::errc()) << text;
    // Reading yields a double, so a float is narrowed before comparing: "0.1" is not 0.1f until
    // then.
    EXPECT_EQ(Real(back), value) << text;
    // As short as the standard library's shortest form.
    char shortest[64];
    auto [send, serr] = std::to_chars(shortest, shortest + sizeof shortest, value);
    ASSERT_EQ(serr, std::errc());
    EXPECT_LE(text.size(), size_t(send - shortest)) << text << " vs " << std::string(shortest, send);
}

TEST(RealText, PortableWritingIsShortAndReadsBackExactly) {
    for (double d : {0.1, -2.5, 100.0, 1.0 / 3, 1e20, 1e-5, 123456789.25, 6.02214076e23, 5e-324,
                     std::numeric_limits<double>::max(), 0.0})
        expectRoundTrip(d);
    for (float f : {0.1f, 0.5f, 3.14159f, 1.0f / 3, 16777216.0f, 1e-30f})
        expectRoundTrip(f);
}

TEST(RealText, CommonValuesAreWrittenAsPeopleWriteThem) {
    struct Case {
        double value;
        const char* text;
    };
    // The shorter spelling wins: "1e+07" has 5 characters against 8 for "10000000". On a tie the
    // plain one stays, as "0.001" against "1e-03".
    for (Case c : {Case{0.1, "0.1"}, Case{2.5, "2.5"}, Case{100, "100"}, Case{-0.75, "-0.75"}, Case{1e20, "1e+20"},
                   Case{1e7, "1e+07"}, Case{1234567, "1234567"}, Case{0.0001, "1e-04"}, Case{0.001, "0.001"}}) {
        char buffer[64];
        auto [end, err] = nest::writeRealPortably(buffer, buffer + sizeof buffer, c.value);
        ASSERT_EQ(err, std::errc());
        EXPECT_EQ(std::string(buffer, end), c.text);
    }
    char buffer[64];
    auto [end, err] = nest::writeRealPortably(buffer, buffer + sizeof buffer, 0.1f);
    ASSERT_EQ(err, std::errc());
    EXPECT_EQ(std::string(buffer, end), "0.1"); // the float's own shortest form, not 0.100000001
}

} // namespace
