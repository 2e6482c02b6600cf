// A picture known to the renderer: its pixel size and the backend's handle (0 when headless).
#pragma once

#include <cstdint>
#include <string>

#include "nest/base/Geometry.h"
#include "nest/base/Ref.h"

namespace nest {

class Texture : public Ref {
public:
    Texture(std::string path, int width, int height, uint32_t handle)
        : path_(std::move(path)), width_(width), height_(height), handle_(handle) {}

    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    uint32_t getHandle() const { return handle_; }

protected:
    ~Texture() override;

private:
    std::string path_;
    int width_, height_;
    uint32_t handle_;
};

} // namespace nest
