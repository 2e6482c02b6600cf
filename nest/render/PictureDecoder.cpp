// PNG and JPEG through stb_image.
#include "nest/render/PictureDecoder.h"

#include <algorithm>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

namespace nest {

void premultiplyAlpha(uint8_t* p, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i, p += 4) {
        unsigned a = p[3];
        if (a == 255) continue;
        // (c * a + 127) / 255 without a division: exact for every c, a in 0..255.
        for (int c = 0; c < 3; ++c) {
            unsigned t = p[c] * a + 127;
            p[c] = uint8_t((t + 1 + (t >> 8)) >> 8);
        }
    }
}

std::vector<uint8_t> readFileBytes(const std::string& path, size_t limit) {
    std::vector<uint8_t> bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t buffer[65536];
    size_t n;
    while (bytes.size() < limit && (n = std::fread(buffer, 1, std::min(sizeof buffer, limit - bytes.size()), f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    if (std::ferror(f)) bytes.clear();
    std::fclose(f);
    return bytes;
}

bool readPictureSize(const std::vector<uint8_t>& bytes, int& width, int& height) {
    int channels = 0;
    return !bytes.empty() && stbi_info_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels) &&
           width > 0 && height > 0;
}

void rgbToRgba(const uint8_t* rgb, uint8_t* rgba, size_t pixels) {
    for (size_t i = 0; i < pixels; ++i, rgb += 3, rgba += 4) {
        rgba[0] = rgb[0];
        rgba[1] = rgb[1];
        rgba[2] = rgb[2];
        rgba[3] = 255;
    }
}

DecodedPicture decodePicture(const std::vector<uint8_t>& bytes, int border, PixelLayout layout) {
    DecodedPicture out;
    if (bytes.empty()) {
        out.error = "empty file";
        return out;
    }
    int w = 0, h = 0, channels = 0;
    // Grey or RGB files (no alpha) may stay at three bytes a pixel; framing needs four.
    int wanted = 4;
    if (layout == PixelLayout::RgbIfNoAlpha && border == 0 &&
        stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels) && (channels == 1 || channels == 3))
        wanted = 3;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, wanted);
    if (!pixels) {
        out.error = stbi_failure_reason();
        return out;
    }
    if (wanted == 3) {
        out.width = w;
        out.height = h;
        out.opaque = true;
        out.channels = 3;
        out.pixels = PixelBuffer(pixels, size_t(w) * size_t(h) * 3);
        return out;
    }
    // Pictures without an alpha channel are opaque: nothing to premultiply.
    const size_t count = size_t(w) * size_t(h);
    out.opaque = true;
    if (channels == 2 || channels == 4) {
        for (size_t i = 0; i < count && out.opaque; ++i) out.opaque = pixels[i * 4 + 3] == 255;
        if (!out.opaque) premultiplyAlpha(pixels, count);
    }
    // stb_image allocates with malloc, so its block is taken over and framed where it lies.
    PixelBuffer buffer(pixels, count * 4);
    if (!frameInPlace(buffer, w, h, border)) {
        out.error = "out of memory";
        return out;
    }
    out.width = w;
    out.height = h;
    out.border = border;
    out.pixels = std::move(buffer);
    return out;
}

PixelBuffer::PixelBuffer(size_t bytes)
    : block_(bytes ? static_cast<uint8_t*>(std::malloc(bytes)) : nullptr), size_(block_ ? bytes : 0) {}

bool PixelBuffer::resize(size_t bytes) {
    if (bytes == size_) return true;
    if (bytes == 0) {
        block_.reset();
        size_ = 0;
        return true;
    }
    auto* grown = static_cast<uint8_t*>(std::realloc(block_.get(), bytes));
    if (!grown) return false;
    (void)block_.release(); // realloc moved or kept it; either way `grown` is the block now
    block_.reset(grown);
    size_ = bytes;
    return true;
}

bool frameInPlace(PixelBuffer& buffer, int w, int h, int border) {
    if (border == 0) return true;
    const size_t pw = size_t(w) + 2 * size_t(border), row = size_t(w) * 4;
    if (!buffer.resize(pw * (size_t(h) + 2 * size_t(border)) * 4)) return false;
    uint8_t* p = buffer.data();
    // From the last row up: each row moves to a later place than it had, past every row not
    // moved yet, so nothing is overwritten before it has moved.
    for (int y = h - 1; y >= 0; --y) {
        uint8_t* dst = p + ((size_t(y) + size_t(border)) * pw + size_t(border)) * 4;
        std::memmove(dst, p + size_t(y) * row, row);
        for (int x = 1; x <= border; ++x) {
            std::memcpy(dst - size_t(x) * 4, dst, 4);
            std::memcpy(dst + row + size_t(x - 1) * 4, dst + row - 4, 4);
        }
    }
    const size_t framedRow = pw * 4;
    for (int y = 0; y < border; ++y) {
        std::memcpy(p + size_t(y) * framedRow, p + size_t(border) * framedRow, framedRow);
        std::memcpy(p + (size_t(h) + size_t(border) + size_t(y)) * framedRow,
                    p + (size_t(h) + size_t(border) - 1) * framedRow, framedRow);
    }
    return true;
}

PixelBuffer frameWithEdgeCopies(const uint8_t* pixels, int w, int h, int border) {
    PixelBuffer out(size_t(w) * size_t(h) * 4);
    if (out.empty()) return out;
    std::memcpy(out.data(), pixels, out.size());
    if (!frameInPlace(out, w, h, border)) return PixelBuffer();
    return out;
}

} // namespace nest
