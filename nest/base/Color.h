// Colours: bytes for node tints, floats for clear colours.
#pragma once

#include <cstdint>

namespace nest {

// Holds plain colour values that can be built and compared at compile time. A default colour is
// white, and opaque where it has an alpha. The types don't convert into one another: full strength
// is 255 in the byte types and 1 in the float type.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    // Tint of a pressed or disabled picture.
    static constexpr Color3B pressedGrey() { return {166, 166, 166}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Compares floats exactly, so colours computed in different ways may differ in the last bit.
    constexpr bool operator==(const Color4F&) const = default;
};

} // namespace nest
