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

DecodedPicture decodePicture(const std::vector<uint8_t>& bytes, int border) {
    DecodedPicture out;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        bytes.empty() ? nullptr : stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        out.error = bytes.empty() ? "empty file" : stbi_failure_reason();
        return out;
    }
    // Pictures without an alpha channel are opaque: nothing to premultiply.
    if (channels == 2 || channels == 4) premultiplyAlpha(pixels, size_t(w) * size_t(h));
    out.width = w;
    out.height = h;
    out.border = border;
    out.rgba = frameWithEdgeCopies(pixels, w, h, border);
    stbi_image_free(pixels);
    return out;
}

std::vector<uint8_t> frameWithEdgeCopies(const uint8_t* pixels, int w, int h, int border) {
    if (border == 0) return std::vector<uint8_t>(pixels, pixels + size_t(w) * size_t(h) * 4);
    const int pw = w + 2 * border, ph = h + 2 * border;
    std::vector<uint8_t> out(size_t(pw) * size_t(ph) * 4);
    for (int y = 0; y < ph; ++y) {
        int sy = y < border ? 0 : (y >= h + border ? h - 1 : y - border);
        const uint8_t* src = pixels + size_t(sy) * size_t(w) * 4;
        uint8_t* dst = out.data() + size_t(y) * size_t(pw) * 4;
        for (int x = 0; x < border; ++x) std::memcpy(dst + x * 4, src, 4);
        std::memcpy(dst + border * 4, src, size_t(w) * 4);
        for (int x = 0; x < border; ++x) std::memcpy(dst + (border + w + x) * 4, src + (w - 1) * 4, 4);
    }
    return out;
}

} // namespace nest
