// Writes RGBA pixels (rows top-down) to a PNG file, for screenshots.
#pragma once

#include <cstdint>
#include <string>

namespace nest {

// False, with a log line naming the file, if the file cannot be written.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgbaTopDown);

} // namespace nest
