// PNG encoding through stb_image_write.
#include "nest/render/gl/PngWriter.h"

#include "nest/base/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace nest {

// Rejects empty sizes and null pixels before the encoder runs. Rows are tightly packed at four
// bytes a pixel, so a width of 100 gives a 400-byte stride.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgbaTopDown) {
    if (width <= 0 || height <= 0 || !rgbaTopDown ||
        !stbi_write_png(path.c_str(), width, height, 4, rgbaTopDown, width * 4)) {
        log("cannot write picture \"%s\"", path.c_str());
        return false;
    }
    return true;
}

} // namespace nest
