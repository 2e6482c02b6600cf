// Decodes a picture file's bytes into premultiplied RGBA. Safe to call from any thread: it
// touches no shared state. Opaque pictures (no alpha channel, or every alpha 255) skip the
// premultiply. With a border, the picture is framed by copies of its edge pixels, so that a
// picture packed beside others samples like a picture of its own at its edges.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace nest {

struct DecodedPicture {
    int width = 0, height = 0; // without the border
    int border = 0;
    std::vector<uint8_t> rgba; // (width + 2 border) x (height + 2 border), rows top-down
    std::string error;         // non-empty if the bytes could not be decoded
};

DecodedPicture decodePicture(const std::vector<uint8_t>& bytes, int border);
// A w x h picture framed by `border` copies of its edge pixels on every side.
std::vector<uint8_t> frameWithEdgeCopies(const uint8_t* rgba, int w, int h, int border);
// Straight alpha to premultiplied, in place, rounding like (c * a + 127) / 255.
void premultiplyAlpha(uint8_t* rgba, size_t pixels);
// Up to `limit` bytes of a file (all of it by default); empty if it cannot be read.
std::vector<uint8_t> readFileBytes(const std::string& path, size_t limit = SIZE_MAX);
// Width and height from the file's header alone; false if it is not a picture we read.
bool readPictureSize(const std::vector<uint8_t>& bytes, int& width, int& height);

} // namespace nest
