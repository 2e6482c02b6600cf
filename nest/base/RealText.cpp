// Floating-point text conversion: the standard library's where it has it, else strtod and
// the shortest "%.*g" that reads back as the same number.
#include "nest/base/RealText.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace nest {

namespace {

// Turns numbers into the shortest text that reads back unchanged, and text into numbers, without
// needing the standard library's floating-point charconv. Writing tries one more digit at a time
// and checks each attempt by reading it back; reading checks the text first, then lets strtod do
// the work. The readReal and writeReal functions pick between this route and the standard one at
// compile time, and both report through the same result structs.
template <class Real>
Real readBack(const char* text) {
    // strtof rounds straight to float; strtod and then a cast would round twice and could miss the
    // number.
    return sizeof(Real) == sizeof(float) ? Real(std::strtof(text, nullptr)) : Real(std::strtod(text, nullptr));
}

// As std::to_chars without a format: the fewest significant digits that read back as the same
// number, in fixed or scientific notation, whichever is shorter (fixed on a tie).
template <class Real>
std::to_chars_result writeShortest(char* first, char* last, Real value) {
    char text[64];
    int n = 0;
    // Infinity and NaN print without an exponent, which the code below relies on finding.
    if (!std::isfinite(value)) {
        n = std::snprintf(text, sizeof text, "%g", double(value));
    } else {
        constexpr int kMaxDigits = std::numeric_limits<Real>::max_digits10;
        char scientific[48];
        int digits = 1;
        // 0.25 fails with one digit (2e-01) and stops at two (2.5e-01).
        for (; digits <= kMaxDigits; ++digits) {
            std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
            if (readBack<Real>(scientific) == value) break;
        }
        if (digits > kMaxDigits) digits = kMaxDigits;
        n = std::snprintf(text, sizeof text, "%.*e", digits - 1, double(value));
        int exponent = std::atoi(std::strchr(text, 'e') + 1);
        // The exponent limits keep the fixed text within its buffer. 0.25 needs 2 - 1 + 1 = 2
        // decimals, and 0.25 beats 2.5e-01; 100000 stays 1e+05, which is shorter.
        if (exponent > -30 && exponent < 30) {
            char fixed[64];
            int decimals = std::max(0, digits - 1 - exponent);
            int m = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, double(value));
            if (m > 0 && m <= n && readBack<Real>(fixed) == value) {
                std::memcpy(text, fixed, size_t(m) + 1);
                n = m;
            }
        }
    }
    if (n <= 0 || n >= int(sizeof text)) return {last, std::errc::value_too_large};
    if (n > last - first) return {last, std::errc::value_too_large};
    // No terminating zero is written; the returned pointer marks the end.
    std::memcpy(first, text, size_t(n));
    return {first + n, std::errc()};
}

} // namespace

std::from_chars_result readRealPortably(const char* first, const char* last, double& out) {
    // strtod needs a terminated string, and the range given may not have one.
    std::string text(first, last);
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' ||
        text.find_first_of("xX") != std::string::npos)
        return {first, std::errc::invalid_argument};
    errno = 0;
    char* stop = nullptr;
    double value = std::strtod(text.c_str(), &stop);
    const char* end = first + (stop - text.c_str());
    if (end == first) return {first, std::errc::invalid_argument};
    // errno tells an overflow from text that spells out infinity, which is accepted.
    if (errno == ERANGE && std::isinf(value)) return {end, std::errc::result_out_of_range};
    out = value;
    return {end, std::errc()};
}
std::to_chars_result writeRealPortably(char* first, char* last, double value) { return writeShortest(first, last, value); }
std::to_chars_result writeRealPortably(char* first, char* last, float value) { return writeShortest(first, last, value); }

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
std::from_chars_result readReal(const char* first, const char* last, double& out) {
    return readRealPortably(first, last, out);
}
std::to_chars_result writeReal(char* first, char* last, double value) { return writeRealPortably(first, last, value); }
std::to_chars_result writeReal(char* first, char* last, float value) { return writeRealPortably(first, last, value); }
#else
std::from_chars_result readReal(const char* first, const char* last, double& out) {
    return std::from_chars(first, last, out);
}
std::to_chars_result writeReal(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result writeReal(char* first, char* last, float value) { return std::to_chars(first, last, value); }
#endif

} // namespace nest
