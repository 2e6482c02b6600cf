// What the scene graph draws with. Every visible thing becomes textured quads; the renderer
// batches consecutive quads that share texture, blend and clip state into one draw call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "nest/base/Color.h"
#include "nest/base/Geometry.h"

namespace nest {

class Texture;

// One corner of a quad: position in canvas units, colour (premultiplied), texture coordinates.
struct QuadVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

// Corners in the order top-left, bottom-left, top-right, bottom-right.
struct Quad {
    QuadVertex tl, bl, tr, br;
};

enum class BlendMode : uint8_t {
    Normal,   // premultiplied alpha: src + dst * (1 - src.a)
    Additive, // src + dst
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Starts a frame drawing a canvas of the given size in canvas units onto the whole viewport.
    virtual void beginFrame(const Size& canvas, const Color4F& clear) = 0;
    // Draws quads with a texture (null: plain colour).
    virtual void drawQuads(const Texture* texture, BlendMode blend, const Quad* quads, size_t count) = 0;
    // Scissor in canvas units; nested scissors intersect.
    virtual void pushScissor(const Rect& canvasRect) = 0;
    virtual void popScissor() = 0;
    // Stencil clipping: quads drawn between beginStencil and beginClippedContent only mark the
    // stencil (pixels whose alpha is above the threshold); the content drawn until endClip shows
    // only inside the mark (or only outside it, when inverted). Clips may nest.
    virtual void beginStencil(float alphaThreshold, bool inverted) = 0;
    virtual void beginClippedContent() = 0;
    virtual void endClip() = 0;
    // The whole frame, everything drawn in it before and after the call, is shown under a veil of
    // one colour (at opacity 255 only the colour shows), as a fade between scenes shows it. True
    // where the renderer does it cheaper than a quad drawn over the frame; false leaves the quad
    // to the caller.
    virtual bool veilFrame(const Color3B&, uint8_t /*opacity*/) { return false; }
    virtual void endFrame() = 0;

    // Pictures: a renderer that draws needs the decoded pixels; a headless one only the size.
    virtual bool wantsPixels() const = 0;
    // Uploads premultiplied RGBA pixels (or, with null, makes room for them) and returns the
    // backend's handle (non-zero), or 0 if it cannot.
    virtual uint32_t createTexture(int width, int height, const uint8_t* rgba) = 0;
    // Room for `layers` pictures of width x height under one handle (atlas pages): quads from
    // any of its layers draw in one batch.
    virtual uint32_t createTextureLayers(int width, int height, int layers) = 0;
    // Replaces a rectangle of a texture's layer (pixels, origin top left) with premultiplied RGBA
    // pixels. A texture from createTexture has the one layer 0.
    virtual void updateTexture(uint32_t handle, int layer, int x, int y, int width, int height, const uint8_t* rgba) = 0;
    virtual void destroyTexture(uint32_t handle) = 0;
    // Copies a rectangle of one texture's layer into another's (or another place of the same
    // texture, in another layer), on the GPU. What is drawn before the copy shows the old pixels.
    virtual void copyTexture(uint32_t from, int fromLayer, int x, int y, int width, int height, uint32_t to,
                             int toLayer, int toX, int toY) = 0;
};

// Draws nothing; counts what it was asked to draw, batching as the real renderer does.
class NullRenderer : public Renderer {
public:
    void beginFrame(const Size& canvas, const Color4F& clear) override;
    void drawQuads(const Texture* texture, BlendMode blend, const Quad* quads, size_t count) override;
    void pushScissor(const Rect&) override { breakBatch(); }
    void popScissor() override { breakBatch(); }
    void beginStencil(float, bool) override { breakBatch(); }
    void beginClippedContent() override { breakBatch(); }
    void endClip() override { breakBatch(); }
    void endFrame() override {}
    bool wantsPixels() const override { return false; }
    uint32_t createTexture(int, int, const uint8_t*) override { return 0; }
    uint32_t createTextureLayers(int, int, int) override { return 0; }
    void updateTexture(uint32_t, int, int, int, int, int, const uint8_t*) override {}
    void destroyTexture(uint32_t) override {}
    void copyTexture(uint32_t, int, int, int, int, int, uint32_t, int, int, int) override {}

    size_t quadsLastFrame() const { return quads_; }
    size_t drawCallsLastFrame() const { return drawCalls_; }

private:
    void breakBatch() { batchOpen_ = false; }
    size_t quads_ = 0, drawCalls_ = 0;
    bool batchOpen_ = false;
    const Texture* lastTexture_ = nullptr;
    BlendMode lastBlend_ = BlendMode::Normal;
};

} // namespace nest
