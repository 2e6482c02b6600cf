// Picture names and the blink shared by both mother figures.
#pragma once

#include <string>

namespace nest {
class Sprite;
}

class MotherPictures {
public:
    MotherPictures() = delete;
    // "select_model_%d_<suffix>" with the chosen mother's index.
    static std::string named(const char* suffix);
    // The endless blink: eight open frames around one closed, 0.3 s each (2.7 s a cycle).
    static void runBlink(nest::Sprite* figure);
};
