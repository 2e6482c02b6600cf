// Decodes a picture file's bytes into premultiplied RGBA. Safe to call from any thread: it
// touches no shared state. Opaque pictures (no alpha channel, or every alpha 255) skip the
// premultiply. With a border, the picture is framed by copies of its edge pixels, so that a
// picture packed beside others samples like a picture of its own at its edges. A picture whose
// file has no alpha channel (a JPEG background) may instead be asked for as RGB: its pixels then
// take three bytes each while they wait for their upload, not four.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace nest {

// Pixels in a block of their own from malloc, so that a decoder's output can be taken over and
// grown where it lies (framing a picture then needs no second copy of it).
class PixelBuffer {
public:
    PixelBuffer() = default;
    explicit PixelBuffer(size_t bytes);
    // Takes over a block from malloc of `bytes` bytes.
    PixelBuffer(uint8_t* block, size_t bytes) : block_(block), size_(block ? bytes : 0) {}
    uint8_t* data() { return block_.get(); }
    const uint8_t* data() const { return block_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t& operator[](size_t i) { return block_.get()[i]; }
    const uint8_t& operator[](size_t i) const { return block_.get()[i]; }
    // Grows or shrinks the block, keeping what fits; false (and unchanged) if memory ran out.
    bool resize(size_t bytes);

private:
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t, Free> block_;
    size_t size_ = 0;
};

struct DecodedPicture {
    int width = 0, height = 0; // without the border
    int border = 0;
    bool opaque = false;       // every pixel's alpha is 255
    int channels = 4;          // 4: premultiplied RGBA; 3: RGB of a picture without alpha
    PixelBuffer pixels;        // (width + 2 border) x (height + 2 border) x channels, rows top-down
    std::string error;         // non-empty if the bytes could not be decoded
};

enum class PixelLayout {
    Rgba,          // always four bytes a pixel
    RgbIfNoAlpha,  // three where the file has no alpha channel (never framed: no border)
};
DecodedPicture decodePicture(const std::vector<uint8_t>& bytes, int border, PixelLayout layout = PixelLayout::Rgba);
// Widens `pixels` RGB pixels to opaque RGBA.
void rgbToRgba(const uint8_t* rgb, uint8_t* rgba, size_t pixels);
// A w x h picture framed by `border` copies of its edge pixels on every side.
PixelBuffer frameWithEdgeCopies(const uint8_t* rgba, int w, int h, int border);
// The same where the w x h picture lies: the buffer grows to the framed size. False if memory
// ran out (the buffer is then unchanged).
bool frameInPlace(PixelBuffer& pixels, int w, int h, int border);
// Straight alpha to premultiplied, in place, rounding like (c * a + 127) / 255.
void premultiplyAlpha(uint8_t* rgba, size_t pixels);
// Up to `limit` bytes of a file (all of it by default); empty if it cannot be read.
std::vector<uint8_t> readFileBytes(const std::string& path, size_t limit = SIZE_MAX);
// Width and height from the file's header alone; false if it is not a picture we read.
bool readPictureSize(const std::vector<uint8_t>& bytes, int& width, int& height);

} // namespace nest
