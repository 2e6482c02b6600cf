// The drawing renderer on OpenGL ES 3.0 or OpenGL 3.3 core (through libepoxy): every quad goes
// into one dynamic vertex buffer, and a run of quads with the same texture, blend and clip state
// is sent with a single draw call. Textures are arrays of layers, so every atlas page is one
// texture to bind.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "nest/render/Renderer.h"

struct __GLsync; // GL's fence type

namespace nest {

class GlRenderer : public Renderer {
public:
    // Quads in one draw call; longer runs go in several. A frame of the game draws a few hundred
    // at most, and the vertex ring holds this many, so it stays small.
    static constexpr size_t kMaxQuadsPerCall = 4096;
    // Needs a current GL context of either kind. Null, with a log line, if the shaders or
    // buffers cannot be made.
    static std::unique_ptr<GlRenderer> create();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Where the canvas of the next frames is drawn, in framebuffer pixels (origin bottom left;
    // the rectangle may reach past the framebuffer, which crops it), and the framebuffer's size.
    // Until this is called the whole framebuffer found at creation is used.
    void setViewport(int x, int y, int width, int height, int framebufferWidth, int framebufferHeight);

    void beginFrame(const Size& canvas, const Color4F& clear) override;
    void drawQuads(const Texture* texture, BlendMode blend, const Quad* quads, size_t count) override;
    void pushScissor(const Rect& canvasRect) override;
    void popScissor() override;
    // An alpha threshold of 1 or more marks the whole quads (no alpha test), as clipping nodes
    // expect by default; below 1, fragments with alpha <= threshold leave no mark.
    void beginStencil(float alphaThreshold, bool inverted) override;
    void beginClippedContent() override;
    void endClip() override;
    void endFrame() override;

    bool wantsPixels() const override { return true; }
    uint32_t createTexture(int width, int height, const uint8_t* rgba) override;
    uint32_t createTextureLayers(int width, int height, int layers) override;
    void updateTexture(uint32_t handle, int layer, int x, int y, int width, int height, const uint8_t* rgba) override;
    void destroyTexture(uint32_t handle) override;
    void copyTexture(uint32_t from, int fromLayer, int x, int y, int width, int height, uint32_t to, int toLayer,
                     int toX, int toY) override;

    // The GL context was lost: every GL object of this renderer went with it, so none is
    // deleted or used from now on (the renderer is then destroyed; a new one is made on the
    // restored context).
    void abandonContext();

    // Counts since the last beginFrame. Draw calls include the full-viewport passes that set up
    // and tear down stencil clips.
    size_t quadsLastFrame() const { return quads_; }
    size_t drawCallsLastFrame() const { return drawCalls_; }
    bool isGles() const { return gles_; }

    enum class RowOrder { BottomUp, TopDown };
    // RGBA bytes of a framebuffer rectangle (pixels, origin bottom left), after drawing what is
    // pending. BottomUp gives the GL order (first row = lowest); TopDown the order of a picture file.
    std::vector<uint8_t> readPixels(int x, int y, int width, int height, RowOrder order);
    // The whole framebuffer as an opaque PNG; false (and a log line) if it cannot be written.
    bool saveScreenshot(const std::string& path);

private:
    GlRenderer() = default;
    bool init();
    void flush();
    void applyScissor();
    void drawCover(); // one untested quad over the whole canvas, with the current GL state
    void waitForFrame(size_t slot);
    uint32_t makeTexture(int width, int height, int layers, const uint8_t* rgba);

    struct Program {
        unsigned id = 0;
        int proj = -1, threshold = -1;
    };
    bool buildProgram(Program& program, const std::string& header);
    void useProgram(Program& program);

    bool gles_ = false;
    bool hasTextureStorage_ = false;
    Program plain_, alphaTested_; // the second discards by alpha, for stencil marks
    Program* current_ = nullptr;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    unsigned copyFramebuffer_ = 0; // reads a texture layer for copyTexture

    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    PixelRect viewport_;
    int fbWidth_ = 0, fbHeight_ = 0;
    Size canvas_;
    bool inFrame_ = false;

    struct GpuVertex;
    std::vector<GpuVertex> batch_; // four corners per pending quad
    size_t ringQuad_ = 0;           // where the next batch goes in the vertex buffer, in quads
    float batchWhiteU_ = 0, batchWhiteV_ = 0; // the white texel of the batch's atlas page, if any
    float batchWhiteLayer_ = 0;
    std::array<__GLsync*, 2> frameFences_{}; // the last frames' ends, oldest next
    size_t frameSlot_ = 0;
    unsigned batchTexture_ = 0;
    BlendMode batchBlend_ = BlendMode::Normal;
    unsigned boundTexture_ = 0;
    BlendMode appliedBlend_ = BlendMode::Normal;

    std::vector<PixelRect> scissors_;
    int stencilDepth_ = 0;        // stencil value inside the innermost clip
    bool marking_ = false;        // between beginStencil and beginClippedContent
    int overflowClips_ = 0;       // clips nested past the stencil's 8 bits, drawn unclipped

    size_t quads_ = 0, drawCalls_ = 0;
};

} // namespace nest
