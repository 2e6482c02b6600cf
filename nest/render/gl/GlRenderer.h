// The drawing renderer on OpenGL ES 3.0 or OpenGL 3.3 core (through libepoxy): every quad goes
// into one dynamic vertex buffer, and a run of quads with the same texture, blend and clip state
// is sent with a single draw call. Textures are arrays of layers, so every atlas page is one
// texture to bind.
//
// What a frame asks for is recorded first and compared with the last frame (see FrameDamage.h);
// only the rectangles where the two differ are cleared and drawn again, each under a scissor, with
// the items that touch it. A new framebuffer size, viewport, canvas or clear colour, or a target
// that had to be made again, redraws everything.
//
// Where frames are drawn: by default into a kept offscreen target that is copied whole to the
// window at a frame's end. Where the platform tells what the window's back buffer holds (a back
// buffer left as it was, or one whose age is known), frames go straight into the window instead:
// each repairs what changed since the frame its back buffer last held, and the window is shown
// only the rectangles that changed, so a frame's cost follows what moved.
//
// A veiled frame (a fade) keeps its scene, unveiled, in the kept frame, drawn there only where it
// changed, and gives the window one copy of it under the veil: a fade costs a copy of the screen
// a frame, not the whole scene and a blended quad over it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "nest/render/FrameDamage.h"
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
    bool veilFrame(const Color3B& colour, uint8_t opacity) override;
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

    // Counts of the last frame: its quads, and the draw calls it takes drawn in full (the batches,
    // and the full-viewport passes that set up and tear down stencil clips).
    size_t quadsLastFrame() const { return quads_; }
    size_t drawCallsLastFrame() const { return drawCalls_; }
    // What the last frame redrew: its rectangles (framebuffer pixels) and their pixel count.
    const std::vector<PixelBox>& redrawnLastFrame() const { return redrawn_; }
    long redrawnPixelsLastFrame() const;

    // Frames go straight into the window's framebuffer (the one bound at creation, or the one
    // given) instead of the kept frame, for a platform that tells what the window's back buffer
    // holds: the frame drawn into it `age` presented frames ago (1: the last one, as when only
    // rectangles are copied to the window and the back buffer stays; 0: unknown, drawn whole).
    // Told before each frame. False, with the kept frame staying, if the framebuffer has no
    // stencil buffer.
    bool drawIntoWindow(int age) { return drawIntoWindow(age, windowFramebuffer_); }
    bool drawIntoWindow(int age, unsigned framebuffer);
    // Frames go into the kept frame, copied whole to the window, as when the renderer starts.
    void drawIntoKeptFrame();
    bool drawsIntoWindow() const { return intoWindow_; }
    // The rectangles of the window's picture (framebuffer pixels) the last presented frame
    // changed: for a platform that can show the window only those. The whole window for a frame
    // copied from the kept frame.
    const std::vector<PixelBox>& changedOnWindowLastFrame() const { return changedOnWindow_; }

    // Draws the rectangles each frame redraws tinted on the window (not on the kept frame), to
    // see what is drawn again.
    void setShowDamage(bool on) { showDamage_ = on; }
    // The next frame redraws everything.
    void invalidateKeptFrame() { kept_ = windowHolds_ = false; }
    // Gives the window the last frame whole again, as it was last drawn (for a window whose
    // pixels were lost under another window, with nothing new to draw): the kept frame copied, or
    // the frame drawn again into the window. False if there is no such frame.
    bool presentKeptFrame();
    // Whether the last frame put anything on the window: a frame where nothing changed leaves
    // the window as it was (its kept frame is already there), so it need not be swapped.
    bool presentedLastFrame() const { return presented_; }
    // Draws the last frame again in full over the kept frame, or into the window when frames go
    // there (which must not change, if only the changed parts were drawn right), without showing
    // it.
    void redrawLastFrameInFull();
    bool isGles() const { return gles_; }

    enum class RowOrder { BottomUp, TopDown };
    // RGBA bytes of a rectangle of the last frame (pixels, origin bottom left): of the kept frame,
    // or of the window's back buffer with the last frame drawn into it again whole (a swap may
    // have taken it). BottomUp gives the GL order (first row = lowest); TopDown the order of a picture file.
    std::vector<uint8_t> readPixels(int x, int y, int width, int height, RowOrder order);
    // The whole kept frame as an opaque PNG; false (and a log line) if it cannot be written.
    bool saveScreenshot(const std::string& path);

private:
    GlRenderer() = default;
    bool init();
    uint32_t makeTexture(int width, int height, int layers, const uint8_t* rgba);
    void rewritten(uint32_t handle);

    struct Program {
        unsigned id = 0;
        int proj = -1, threshold = -1;
    };
    bool buildProgram(Program& program, const std::string& header);
    void useProgram(Program& program);

    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct GpuVertex;

    // What a frame asked for, in order, ready for the GPU.
    struct Op {
        enum class Kind : uint8_t { Draw, PushScissor, PopScissor, BeginStencil, BeginContent, EndClip };
        explicit Op(Kind k) : kind(k) {}
        Kind kind;
        BlendMode blend = BlendMode::Normal;
        bool opaque = false;   // Draw: a picture that covers what is under it, drawn without blending
        bool nearest = false;  // Draw: opaque and at its own size on whole pixels, sampled nearest
        bool inverted = false; // BeginStencil
        float threshold = 1;   // BeginStencil
        unsigned texture = 0;  // Draw
        uint32_t first = 0, count = 0; // Draw: the quads in the frame's vertices
        PixelBox box;          // Draw: the pixels it may touch; PushScissor: the scissor
        PixelBox covers;       // Draw: pixels it surely paints over whole (opaque, unclipped), or none
    };
    struct Frame {
        std::vector<Op> ops;
        std::vector<GpuVertex> vertices; // four corners per quad
        std::vector<DrawnItem> items;    // the Draw ops that colour pixels
        Size canvas;
        Color4F clear;
        Color3B veilColour;
        uint8_t veil = 0; // the veil's opacity, 0 for none
        PixelRect viewport;
        int fbWidth = 0, fbHeight = 0;
    };
    void clearRecording();
    void pushOp(const Op& op);
    PixelBox toPixels(float x0, float y0, float x1, float y1) const;
    void countBatch(unsigned texture, BlendMode blend, bool opaque, bool nearest, size_t quads);
    bool atItsOwnSizeOnWholePixels(const Texture& texture, const Quad* quads, size_t count) const;
    uint64_t context() const;

    // Playing a recorded frame back over one rectangle of the kept frame.
    bool ensureTarget(int width, int height);
    void releaseTarget();
    void drawFrame(const Frame& frame, const std::vector<PixelBox>& regions, unsigned framebuffer);
    void drawRegion(const Frame& frame, const PixelBox& region);
    void execDraw(const Frame& frame, const Op& op);
    void execPushScissor(const PixelBox& box);
    void execPopScissor();
    void execBeginStencil(float alphaThreshold, bool inverted);
    void execBeginClippedContent();
    void execEndClip();
    void flush();
    void applyScissor();
    void drawCover(); // one untested quad over the whole canvas, with the current GL state
    void present(const std::vector<PixelBox>& regions);
    void tint(const std::vector<PixelBox>& regions, int width, int height);
    void endFrameIntoKeptFrame(bool sameShape);
    void endFrameIntoWindow(bool sameShape);
    void endFrameVeiled(bool sameShape);
    // The kept frame, under the veil of `frame`, copied whole to the window's framebuffer.
    void drawVeiledCopy(const Frame& frame);
    unsigned windowDestination() const { return intoWindow_ ? directFramebuffer_ : windowFramebuffer_; }
    // Where frames are drawn: the window's framebuffer, or the kept frame.
    unsigned destination() const { return intoWindow_ ? directFramebuffer_ : target_; }
    bool hasDestination() const { return intoWindow_ || target_ != 0; }
    void waitForFrame(size_t slot);

    bool gles_ = false;
    bool hasTextureStorage_ = false;
    Program plain_, alphaTested_; // the second discards by alpha, for stencil marks
    Program* current_ = nullptr;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    unsigned nearestSampler_ = 0; // overrides a texture's filtering for pictures drawn at their own size
    unsigned copyFramebuffer_ = 0; // reads a texture layer for copyTexture
    // The kept frame: a texture (an array of one layer, as the shaders sample) and a stencil.
    unsigned target_ = 0, targetColor_ = 0, targetStencil_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0;
    bool kept_ = false; // the target holds the last frame shown
    unsigned windowFramebuffer_ = 0; // the framebuffer that was bound at creation: the window's
    // Frames drawn straight into the window.
    bool intoWindow_ = false;
    unsigned directFramebuffer_ = 0;
    int windowAge_ = 0;       // what the back buffer holds: the frame presented this many frames ago
    bool windowHolds_ = false; // the window's buffers hold frames of the last frame's shape
    struct Presented {
        std::vector<PixelBox> changed; // where it differs from the frame presented before it
        std::vector<PixelBox> tinted;  // where it wears damage tints
    };
    std::vector<Presented> history_; // the last presented frames, newest first
    std::vector<PixelBox> changedOnWindow_;

    PixelRect viewport_;
    int fbWidth_ = 0, fbHeight_ = 0;
    bool inFrame_ = false;

    // Recording.
    Frame recording_, shown_;
    std::vector<PixelBox> recScissors_;
    std::vector<uint64_t> recChain_; // per clip level: what its marks were, so content follows them
    uint64_t recMarks_ = 0;
    int recDepth_ = 0, recOverflow_ = 0;
    bool recMarking_ = false;
    float batchWhiteU_ = 0, batchWhiteV_ = 0; // the white texel of the open batch's atlas page, if any
    float batchWhiteLayer_ = 0;
    unsigned recTexture_ = 0;
    BlendMode recBlend_ = BlendMode::Normal;
    bool recOpaque_ = false, recNearest_ = false, recBatchOpen_ = false;
    size_t recBatchQuads_ = 0;
    std::vector<uint32_t> rewritten_; // textures whose pixels changed since the last frame
    std::vector<unsigned> doomed_;    // textures destroyed during a frame, deleted at its end
    std::vector<PixelBox> redrawn_;
    bool showDamage_ = false;
    bool presented_ = false;    // the last frame was copied to the window
    bool windowTinted_ = false; // the window shows damage tints the kept frame does not have
    bool windowVeiled_ = false; // the window shows the kept frame under a veil

    // Playback.
    Size canvas_;
    PixelBox region_;               // the rectangle being drawn again
    std::vector<GpuVertex> batch_; // four corners per pending quad
    size_t ringQuad_ = 0;           // where the next batch goes in the vertex buffer, in quads
    std::array<__GLsync*, 2> frameFences_{}; // the last frames' ends, oldest next
    size_t frameSlot_ = 0;
    unsigned batchTexture_ = 0;
    BlendMode batchBlend_ = BlendMode::Normal;
    bool batchOpaque_ = false, appliedOpaque_ = false;
    bool batchNearest_ = false, appliedNearest_ = false;
    unsigned boundTexture_ = 0;
    BlendMode appliedBlend_ = BlendMode::Normal;
    std::vector<PixelRect> scissors_;
    int stencilDepth_ = 0;        // stencil value inside the innermost clip
    bool marking_ = false;        // between beginStencil and beginClippedContent
    int overflowClips_ = 0;       // clips nested past the stencil's 8 bits, drawn unclipped

    size_t quads_ = 0, drawCalls_ = 0;
};

} // namespace nest
