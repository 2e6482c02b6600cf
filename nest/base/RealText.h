// Floating-point numbers to and from text, as std::from_chars / std::to_chars do (shortest
// round-trip form; no leading blanks, '+' or hexadecimal accepted). They exist because libc++
// before version 20, the one Emscripten ships, has neither for floating point: there the
// portable versions below (strtod, and the shortest "%.*g" that reads back as the same number)
// stand in; elsewhere the standard library's are used.
#pragma once

#include <charconv>

namespace nest {

std::from_chars_result readReal(const char* first, const char* last, double& out);
std::to_chars_result writeReal(char* first, char* last, double value);
std::to_chars_result writeReal(char* first, char* last, float value);

// The stand-ins, built everywhere so that they are tested against the standard library.
std::from_chars_result readRealPortably(const char* first, const char* last, double& out);
std::to_chars_result writeRealPortably(char* first, char* last, double value);
std::to_chars_result writeRealPortably(char* first, char* last, float value);

} // namespace nest
