// A picture known to the renderer: its pixel size and the backend's handle (0 when headless).
// A picture may live in a region of a shared atlas page: then the handle is that of the atlas
// pages (one texture of many layers), the layer is its page's, and the renderer maps the
// picture's texture coordinates (0..1) into the region, so whoever draws it never knows. A
// picture still being decoded has no handle yet; the renderer asks the texture cache to finish
// it before drawing (see TextureCache::finishLoading).
#pragma once

#include <cstdint>
#include <string>

#include "nest/base/Geometry.h"
#include "nest/base/Ref.h"

namespace nest {

class Texture : public Ref {
public:
    enum class State : uint8_t { Ready, Loading, Failed };

    Texture(std::string path, int width, int height, uint32_t handle)
        : path_(std::move(path)), width_(width), height_(height), handle_(handle) {}

    const std::string& getPath() const { return path_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    uint32_t getHandle() const { return handle_; }

    State getState() const { return state_; }
    bool isLoading() const { return state_ == State::Loading; }
    // A region of an atlas page: texture coordinates 0..1 map to u0..u1, v0..v1.
    bool isInAtlas() const { return inAtlas_; }
    float atlasU0() const { return u0_; }
    float atlasV0() const { return v0_; }
    float atlasU1() const { return u1_; }
    float atlasV1() const { return v1_; }
    // The layer of the handle's texture the picture is on (0 unless it is on an atlas page).
    int getLayer() const { return layer_; }
    // A texture coordinate of an opaque white texel of the same page (atlas pages hold one), so
    // plain colour can be drawn in the same batch.
    float whiteU() const { return whiteU_; }
    float whiteV() const { return whiteV_; }
    // Every pixel's alpha is 255: it hides what is under it, and may be drawn without blending.
    bool isOpaque() const { return opaque_; }
    // Bytes this texture adds to texture memory on its own (0 for atlas regions: pages count).
    size_t getOwnBytes() const {
        if (!handle_ || (inAtlas_ && !ownsHandle_)) return 0;
        int border = inAtlas_ ? 2 * ownBorder_ : 0;
        return size_t(width_ + border) * size_t(height_ + border) * 4;
    }
    // Whether the handle is this texture's own (not an atlas page's).
    bool ownsHandle() const { return handle_ && (!inAtlas_ || ownsHandle_); }

    // For the texture cache.
    void setHandle(uint32_t handle) { handle_ = handle; }
    void setState(State state) { state_ = state; }
    void setOpaque(bool opaque) { opaque_ = opaque; }
    void setLayer(int layer) { layer_ = layer; }
    void setAtlasRegion(float u0, float v0, float u1, float v1, float whiteU, float whiteV) {
        inAtlas_ = true;
        u0_ = u0, v0_ = v0, u1_ = u1, v1_ = v1, whiteU_ = whiteU, whiteV_ = whiteV;
    }
    // Back to no handle and no place, as a picture not yet loaded (a lost GPU context).
    void resetPlacement() {
        handle_ = 0;
        inAtlas_ = ownsHandle_ = false;
        ownBorder_ = layer_ = 0;
        u0_ = v0_ = 0, u1_ = v1_ = 1, whiteU_ = whiteV_ = 0;
    }
    // A picture meant for a page that got a texture of its own, framed by `border` pixels.
    void setOwnFramedHandle(uint32_t handle, int border) {
        const float w = float(width_ + 2 * border), h = float(height_ + 2 * border);
        setAtlasRegion(float(border) / w, float(border) / h, float(border + width_) / w, float(border + height_) / h, 0, 0);
        handle_ = handle;
        layer_ = 0;
        ownsHandle_ = true;
        ownBorder_ = border;
    }

protected:
    ~Texture() override;

private:
    std::string path_;
    int width_, height_;
    uint32_t handle_;
    State state_ = State::Ready;
    bool inAtlas_ = false, ownsHandle_ = false, opaque_ = false;
    int ownBorder_ = 0;
    int layer_ = 0;
    float u0_ = 0, v0_ = 0, u1_ = 1, v1_ = 1, whiteU_ = 0, whiteV_ = 0;
};

} // namespace nest
