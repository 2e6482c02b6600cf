// Floating-point text conversion: the standard library's where it has it, else strtod and
// the shortest "%.*g" that reads back as the same number.
#include "nest/base/RealText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace nest {

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 200000
namespace {
template <class Real>
std::to_chars_result writeShortest(char* first, char* last, Real value) {
    constexpr int kMaxDigits = std::numeric_limits<Real>::max_digits10;
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        char text[48];
        int n = std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (n <= 0 || n >= int(sizeof text)) break;
        Real back = sizeof(Real) == sizeof(float) ? Real(std::strtof(text, nullptr)) : Real(std::strtod(text, nullptr));
        if (back == value || digits == kMaxDigits || std::isnan(value)) {
            if (n > last - first) return {last, std::errc::value_too_large};
            std::memcpy(first, text, size_t(n));
            return {first + n, std::errc()};
        }
    }
    return {last, std::errc::value_too_large};
}

} // namespace

std::from_chars_result readReal(const char* first, const char* last, double& out) {
    std::string text(first, last);
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+' ||
        text.find_first_of("xX") != std::string::npos)
        return {first, std::errc::invalid_argument};
    errno = 0;
    char* stop = nullptr;
    double value = std::strtod(text.c_str(), &stop);
    const char* end = first + (stop - text.c_str());
    if (end == first) return {first, std::errc::invalid_argument};
    if (errno == ERANGE && std::isinf(value)) return {end, std::errc::result_out_of_range};
    out = value;
    return {end, std::errc()};
}
std::to_chars_result writeReal(char* first, char* last, double value) { return writeShortest(first, last, value); }
std::to_chars_result writeReal(char* first, char* last, float value) { return writeShortest(first, last, value); }
#else
std::from_chars_result readReal(const char* first, const char* last, double& out) {
    return std::from_chars(first, last, out);
}
std::to_chars_result writeReal(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result writeReal(char* first, char* last, float value) { return std::to_chars(first, last, value); }
#endif

} // namespace nest
