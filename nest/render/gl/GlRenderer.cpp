// The batching quad renderer: shaders, buffers, blending, scissor and nested stencil clips.
#include "nest/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "nest/base/Log.h"
#include "nest/render/Texture.h"
#include "nest/render/TextureCache.h"
#include "nest/render/gl/PngWriter.h"

namespace nest {

namespace {

// How many presented frames are remembered for a back buffer's repair: older ones are drawn whole.
constexpr size_t kAgesKept = 4;

static_assert(sizeof(QuadVertex) == 20, "the vertex layout below assumes packed 20-byte vertices");
static_assert(sizeof(Quad) == 4 * sizeof(QuadVertex), "quads are copied as runs of corners");

constexpr size_t kMaxQuads = GlRenderer::kMaxQuadsPerCall;
static_assert(kMaxQuads * 4 <= 65536, "16-bit indices reach 65536 vertices");

constexpr const char* kVertexBody = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in float a_layer;
uniform vec4 u_proj; // canvas units to clip space: xy scale, zw offset
out vec4 v_color;
out vec3 v_uv;
void main() {
    gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
    v_color = a_color;
    v_uv = vec3(a_uv, a_layer);
}
)";

// Every texture is an array of layers (most have one), so quads from any atlas page draw in one
// batch. Texture and vertex colour are both premultiplied, so their product is too. The alpha test
// lives in a second program used only for stencil marks: a discard in the common path would
// cost every pixel of every frame.
constexpr const char* kFragmentBody = R"(
precision highp float;
precision mediump sampler2DArray;
uniform sampler2DArray u_tex;
uniform float u_threshold;
in vec4 v_color;
in vec3 v_uv;
out vec4 o_color;
void main() {
    vec4 c = texture(u_tex, v_uv) * v_color;
#ifdef ALPHA_TEST
    if (c.a <= u_threshold) discard;
#endif
    o_color = c;
}
)";

GLuint compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        log("GL shader does not compile: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// What the vertex buffer holds: a scene's corner plus the texture layer it samples.
struct GlRenderer::GpuVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v, layer;
};

bool GlRenderer::buildProgram(Program& program, const std::string& header) {
    GLuint vs = compile(GL_VERTEX_SHADER, header + kVertexBody);
    GLuint fs = compile(GL_FRAGMENT_SHADER, header + kFragmentBody);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char info[1024] = {};
        glGetProgramInfoLog(program.id, sizeof info, nullptr, info);
        log("GL program does not link: %s", info);
        return false;
    }
    program.proj = glGetUniformLocation(program.id, "u_proj");
    program.threshold = glGetUniformLocation(program.id, "u_threshold");
    glUseProgram(program.id);
    glUniform1i(glGetUniformLocation(program.id, "u_tex"), 0);
    return true;
}

void GlRenderer::useProgram(Program& program) {
    if (current_ == &program) return;
    current_ = &program;
    glUseProgram(program.id);
}

std::unique_ptr<GlRenderer> GlRenderer::create() {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->init()) return nullptr;
    return renderer;
}

bool GlRenderer::init() {
    static_assert(sizeof(GpuVertex) == 24, "the vertex layout below assumes packed 24-byte vertices");
    gles_ = !epoxy_is_desktop_gl();
    int version = epoxy_gl_version();
    hasTextureStorage_ = gles_ || version >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage");
    if (version < (gles_ ? 30 : 33)) {
        log("GL renderer needs OpenGL ES 3.0 or OpenGL 3.3, the context offers %s %d.%d",
            gles_ ? "ES" : "", version / 10, version % 10);
        return false;
    }
    const std::string header = gles_ ? "#version 300 es\n" : "#version 330 core\n";
    if (!buildProgram(plain_, header) || !buildProgram(alphaTested_, header + "#define ALPHA_TEST 1\n"))
        return false;
    glUseProgram(plain_.id);
    current_ = &plain_;

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxQuads * 4 * sizeof(GpuVertex)), nullptr, GL_DYNAMIC_DRAW);
    ringQuad_ = 0;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, r));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, u));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), (void*)offsetof(GpuVertex, layer));

    // Corners arrive as top-left, bottom-left, top-right, bottom-right.
    std::vector<uint16_t> indices(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        auto base = uint16_t(q * 4);
        uint16_t* i = &indices[q * 6];
        i[0] = base;
        i[1] = uint16_t(base + 1);
        i[2] = uint16_t(base + 2);
        i[3] = uint16_t(base + 2);
        i[4] = uint16_t(base + 1);
        i[5] = uint16_t(base + 3);
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);

    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = createTexture(1, 1, white);
    glGenSamplers(1, &nearestSampler_);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(nearestSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    GLint window = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &window);
    windowFramebuffer_ = unsigned(window);
    GLint vp[4] = {};
    glGetIntegerv(GL_VIEWPORT, vp);
    viewport_ = {vp[0], vp[1], vp[2], vp[3]};
    fbWidth_ = vp[2];
    fbHeight_ = vp[3];

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    batch_.reserve(kMaxQuads * 4);
    if (GLenum err = glGetError(); err != GL_NO_ERROR) {
        log("GL renderer set-up failed with GL error 0x%x", err);
        return false;
    }
    return true;
}

GlRenderer::~GlRenderer() {
    for (GLsync& fence : frameFences_)
        if (fence) glDeleteSync(fence);
    if (white_) glDeleteTextures(1, &white_);
    if (nearestSampler_) glDeleteSamplers(1, &nearestSampler_);
    if (copyFramebuffer_) glDeleteFramebuffers(1, &copyFramebuffer_);
    releaseTarget();
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (plain_.id) glDeleteProgram(plain_.id);
    if (alphaTested_.id) glDeleteProgram(alphaTested_.id);
}

void GlRenderer::abandonContext() {
    frameFences_.fill(nullptr);
    white_ = copyFramebuffer_ = ibo_ = vbo_ = vao_ = nearestSampler_ = 0;
    target_ = targetColor_ = targetStencil_ = 0; // the kept frame went with the context too
    kept_ = false;
    windowHolds_ = false;
    history_.clear();
    plain_.id = alphaTested_.id = 0;
}

void GlRenderer::setViewport(int x, int y, int width, int height, int framebufferWidth, int framebufferHeight) {
    viewport_ = {x, y, width, height};
    fbWidth_ = framebufferWidth;
    fbHeight_ = framebufferHeight;
}

bool GlRenderer::drawIntoWindow(int age, unsigned framebuffer) {
    if (inFrame_) return intoWindow_;
    if (!intoWindow_ || framebuffer != directFramebuffer_) {
        // Clipping needs the window's own stencil buffer.
        GLint bound = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        GLint bits = 0;
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, framebuffer ? GL_STENCIL_ATTACHMENT : GL_STENCIL,
                                              GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
        glGetError(); // a framebuffer without the attachment answers with an error on some drivers
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(bound));
        if (bits < 8) {
            if (intoWindow_) drawIntoKeptFrame();
            return false;
        }
        if (!intoWindow_) {
            releaseTarget(); // the kept frame is no longer needed
            windowHolds_ = false;
            history_.clear();
        }
        intoWindow_ = true;
        directFramebuffer_ = framebuffer;
    }
    windowAge_ = std::max(0, age);
    return true;
}

void GlRenderer::drawIntoKeptFrame() {
    if (inFrame_ || !intoWindow_) return;
    intoWindow_ = false;
    windowHolds_ = false;
    history_.clear();
    kept_ = false;
}

void GlRenderer::waitForFrame(size_t slot) {
    GLsync& fence = frameFences_[slot];
    if (!fence) return;
    // A second at most: a lost context must not hang the game.
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1000000000));
    glDeleteSync(fence);
    fence = nullptr;
}

// --- recording ---

void GlRenderer::clearRecording() {
    recording_.ops.clear();
    recording_.vertices.clear();
    recording_.items.clear();
    recScissors_.clear();
    recChain_.clear();
    recMarks_ = 0;
    recDepth_ = recOverflow_ = 0;
    recMarking_ = false;
    recBatchOpen_ = false;
    recBatchQuads_ = 0;
    batchWhiteU_ = batchWhiteV_ = batchWhiteLayer_ = 0;
}

void GlRenderer::beginFrame(const Size& canvas, const Color4F& clear) {
    clearRecording();
    recording_.canvas = canvas;
    recording_.clear = clear;
    recording_.veil = 0;
    recording_.viewport = viewport_;
    recording_.fbWidth = fbWidth_;
    recording_.fbHeight = fbHeight_;
    canvas_ = canvas;
    inFrame_ = true;
    quads_ = drawCalls_ = 0;
}

void GlRenderer::pushOp(const Op& op) {
    // Anything but a draw ends the batch it would have been drawn in.
    if (op.kind != Op::Kind::Draw) recBatchOpen_ = false;
    recording_.ops.push_back(op);
}

// Canvas units to the framebuffer pixels a shape over them may touch, rounded outwards by a
// pixel (rasterising samples pixel centres, filtering reaches one texel).
PixelBox GlRenderer::toPixels(float x0, float y0, float x1, float y1) const {
    const float sx = canvas_.width > 0 ? float(viewport_.w) / canvas_.width : 0.0f;
    const float sy = canvas_.height > 0 ? float(viewport_.h) / canvas_.height : 0.0f;
    PixelBox box{int(std::floor(viewport_.x + x0 * sx)) - 1, int(std::floor(viewport_.y + y0 * sy)) - 1,
                 int(std::ceil(viewport_.x + x1 * sx)) + 1, int(std::ceil(viewport_.y + y1 * sy)) + 1};
    return box.intersected(PixelBox{0, 0, fbWidth_, fbHeight_});
}

// The draw calls the frame takes drawn in full, counted as playback batches them.
void GlRenderer::countBatch(unsigned texture, BlendMode blend, bool opaque, bool nearest, size_t quads) {
    if (!recBatchOpen_ || texture != recTexture_ || blend != recBlend_ || opaque != recOpaque_ || nearest != recNearest_) {
        recBatchOpen_ = true;
        recBatchQuads_ = 0;
        ++drawCalls_;
    }
    recTexture_ = texture;
    recBlend_ = blend;
    recOpaque_ = opaque;
    recNearest_ = nearest;
    for (recBatchQuads_ += quads; recBatchQuads_ > kMaxQuads; recBatchQuads_ -= kMaxQuads) ++drawCalls_;
}

// What a draw depends on besides itself: the scissor it is cut by and the clips it is inside
// (including what their marks were).
uint64_t GlRenderer::context() const {
    uint64_t h = kHashSeed;
    if (!recScissors_.empty()) h = hashBytes(h, &recScissors_.back(), sizeof(PixelBox));
    if (!recChain_.empty()) h = hashMix(h, recChain_.back());
    return hashMix(h, recMarking_ ? 1 : 0);
}

namespace {
// Whether any of the quads covers some of the canvas. Wholly outside it, or of no area (a sprite
// scaled to nothing), they draw nothing, and a picture still loading need not be finished for
// them (a balloon waiting below the screen).
bool anyOnCanvas(const Quad* quads, size_t count, const Size& canvas) {
    for (size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        const float left = std::min({q.tl.x, q.bl.x, q.tr.x, q.br.x}), right = std::max({q.tl.x, q.bl.x, q.tr.x, q.br.x});
        const float bottom = std::min({q.tl.y, q.bl.y, q.tr.y, q.br.y}), top = std::max({q.tl.y, q.bl.y, q.tr.y, q.br.y});
        if (right > left && top > bottom && right > 0 && left < canvas.width && top > 0 && bottom < canvas.height)
            return true;
    }
    return false;
}
} // namespace

// Whether every quad shows its texels one to a pixel, upright and unscaled, with texel centres on
// pixel centres: then sampling the nearest texel gives exactly what filtering would, for less
// work per pixel (a background at the canvas's own scale). Atlas regions start on whole texels.
bool GlRenderer::atItsOwnSizeOnWholePixels(const Texture& texture, const Quad* quads, size_t count) const {
    if (canvas_.width <= 0 || canvas_.height <= 0) return false;
    const float sx = float(viewport_.w) / canvas_.width, sy = float(viewport_.h) / canvas_.height;
    const float tw = float(texture.getPixelsWide()), th = float(texture.getPixelsHigh());
    constexpr float kSlack = 1.0f / 1024; // far below what filtering weights resolve
    auto same = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
    auto whole = [](float a) { return std::fabs(a - std::round(a)) <= kSlack; };
    for (size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        if (q.tl.x != q.bl.x || q.tr.x != q.br.x || q.tl.y != q.tr.y || q.bl.y != q.br.y) return false;
        if (q.tl.u != q.bl.u || q.tr.u != q.br.u || q.tl.v != q.tr.v || q.bl.v != q.br.v) return false;
        const float left = float(viewport_.x) + q.tl.x * sx, right = float(viewport_.x) + q.tr.x * sx;
        const float bottom = float(viewport_.y) + q.bl.y * sy, top = float(viewport_.y) + q.tl.y * sy;
        const float uLeft = q.tl.u * tw, uRight = q.tr.u * tw;
        const float vTop = q.tl.v * th, vBottom = q.bl.v * th; // rows counted from the picture's top
        if (!same(right - left, uRight - uLeft) || !same(top - bottom, vBottom - vTop) || right <= left || top <= bottom)
            return false;
        // Pixel centre x + 0.5 falls on texel centre uLeft + (x + 0.5 - left); likewise upwards from the bottom.
        if (!whole(uLeft - left) || !whole(vBottom + bottom)) return false;
    }
    return true;
}

void GlRenderer::drawQuads(const Texture* texture, BlendMode blend, const Quad* quads, size_t count) {
    if (!inFrame_ || count == 0) return;
    if (recMarking_ && recOverflow_ > 0) return; // a clip past the stencil's depth marks nothing
    if (!anyOnCanvas(quads, count, canvas_)) return;
    if (texture && texture->isLoading()) TextureCache::getInstance().finishLoading(const_cast<Texture*>(texture));
    if (texture && texture->getState() == Texture::State::Failed) return; // like a missing picture
    // With premultiplied blending, a fragment of alpha 0 adds its colour: additive quads join a
    // normal batch with their alpha zeroed (not while marking a stencil, which tests alpha).
    const bool addByAlpha = blend == BlendMode::Additive && !recMarking_;
    if (addByAlpha) blend = BlendMode::Normal;
    unsigned handle = white_;
    // Texture coordinates: kept, mapped into an atlas region, or all on a page's white texel.
    enum class Uv { Keep, Region, White } uv = Uv::Keep;
    float u0 = 0, v0 = 0, du = 1, dv = 1, layer = 0;
    if (texture && texture->getHandle()) {
        handle = texture->getHandle();
        layer = float(texture->getLayer());
        if (texture->isInAtlas()) {
            uv = Uv::Region;
            u0 = texture->atlasU0();
            v0 = texture->atlasV0();
            du = texture->atlasU1() - u0;
            dv = texture->atlasV1() - v0;
            if (texture->whiteU() > 0) {
                batchWhiteU_ = texture->whiteU();
                batchWhiteV_ = texture->whiteV();
                batchWhiteLayer_ = layer;
            }
        }
    } else if (!texture && recBatchOpen_ && batchWhiteU_ > 0 && blend == recBlend_ && !recOpaque_) {
        // Plain colour joins the open batch of an atlas page through the page's white texel.
        handle = recTexture_;
        uv = Uv::White;
        u0 = batchWhiteU_;
        v0 = batchWhiteV_;
        layer = batchWhiteLayer_;
    }
    if (!recBatchOpen_ || handle != recTexture_ || blend != recBlend_)
        if (uv == Uv::Keep) batchWhiteU_ = batchWhiteV_ = 0;
    // A large picture whose every pixel is opaque (a background), drawn at full opacity, needs no
    // blending: the pixels under it are never read. Small ones blend, so they stay in the batch
    // of the page they share with pictures that are not opaque.
    constexpr int kLargePicture = 512 * 384;
    bool opaque = texture && texture->isOpaque() && texture->getPixelsWide() * texture->getPixelsHigh() >= kLargePicture &&
                  blend == BlendMode::Normal && !addByAlpha && !recMarking_;
    for (size_t i = 0; i < count && opaque; ++i)
        opaque = quads[i].tl.a == 255 && quads[i].bl.a == 255 && quads[i].tr.a == 255 && quads[i].br.a == 255;
    bool nearest = opaque && atItsOwnSizeOnWholePixels(*texture, quads, count);
    // Joining a filtered batch, it is filtered too (the same pixels): no draw call more for it.
    if (recBatchOpen_ && handle == recTexture_ && blend == recBlend_ && opaque == recOpaque_ && !recNearest_)
        nearest = false;

    Op op{Op::Kind::Draw};
    op.blend = blend;
    op.opaque = opaque;
    op.nearest = nearest;
    op.texture = handle;
    op.first = uint32_t(recording_.vertices.size() / 4);
    op.count = uint32_t(count);
    float x0 = quads->tl.x, y0 = quads->tl.y, x1 = x0, y1 = y0;
    const QuadVertex* corners = &quads->tl;
    for (const QuadVertex* c = corners; c != corners + count * 4; ++c) {
        GpuVertex g{c->x, c->y, c->r, c->g, c->b, addByAlpha ? uint8_t(0) : c->a, c->u, c->v, layer};
        if (uv == Uv::Region) g.u = u0 + c->u * du, g.v = v0 + c->v * dv;
        else if (uv == Uv::White) g.u = u0, g.v = v0;
        recording_.vertices.push_back(g);
        x0 = std::min(x0, c->x), x1 = std::max(x1, c->x);
        y0 = std::min(y0, c->y), y1 = std::max(y1, c->y);
    }
    op.box = toPixels(x0, y0, x1, y1);
    if (!recScissors_.empty()) op.box = op.box.intersected(recScissors_.back());
    if (opaque && count == 1 && recDepth_ == 0) {
        const Quad& q = *quads;
        if (q.tl.x == q.bl.x && q.tr.x == q.br.x && q.tl.y == q.tr.y && q.bl.y == q.br.y) {
            const float sx = float(viewport_.w) / canvas_.width, sy = float(viewport_.h) / canvas_.height;
            op.covers = PixelBox{int(std::ceil(float(viewport_.x) + std::min(q.tl.x, q.tr.x) * sx)),
                                 int(std::ceil(float(viewport_.y) + std::min(q.tl.y, q.bl.y) * sy)),
                                 int(std::floor(float(viewport_.x) + std::max(q.tl.x, q.tr.x) * sx)),
                                 int(std::floor(float(viewport_.y) + std::max(q.tl.y, q.bl.y) * sy))}
                            .intersected(recScissors_.empty() ? PixelBox{0, 0, fbWidth_, fbHeight_} : recScissors_.back());
        }
    }
    uint64_t sig = hashMix(hashMix(hashMix(context(), handle), uint64_t(blend) * 4 + (opaque ? 2 : 0) + (nearest ? 1 : 0)), count);
    sig = hashBytes(sig, &recording_.vertices[size_t(op.first) * 4], count * 4 * sizeof(GpuVertex));
    if (recMarking_) recMarks_ = hashMix(recMarks_, sig); // a mark shows only through what it clips
    else recording_.items.push_back({sig, handle, op.box});
    countBatch(handle, blend, opaque, nearest, count);
    quads_ += count;
    pushOp(op);
}

void GlRenderer::pushScissor(const Rect& r) {
    if (!inFrame_) return;
    const float sx = canvas_.width > 0 ? float(viewport_.w) / canvas_.width : 0.0f;
    const float sy = canvas_.height > 0 ? float(viewport_.h) / canvas_.height : 0.0f;
    PixelBox box{viewport_.x + int(std::lround(r.getMinX() * sx)), viewport_.y + int(std::lround(r.getMinY() * sy)),
                 viewport_.x + int(std::lround(r.getMaxX() * sx)), viewport_.y + int(std::lround(r.getMaxY() * sy))};
    PixelBox outer = recScissors_.empty() ? PixelBox{0, 0, fbWidth_, fbHeight_} : recScissors_.back();
    box = {std::max(box.x0, outer.x0), std::max(box.y0, outer.y0), std::min(box.x1, outer.x1),
           std::min(box.y1, outer.y1)};
    box.x1 = std::max(box.x1, box.x0);
    box.y1 = std::max(box.y1, box.y0);
    recScissors_.push_back(box);
    Op op{Op::Kind::PushScissor};
    op.box = box;
    pushOp(op);
}

void GlRenderer::popScissor() {
    if (!inFrame_ || recScissors_.empty()) return;
    recScissors_.pop_back();
    pushOp(Op(Op::Kind::PopScissor));
}

void GlRenderer::beginStencil(float alphaThreshold, bool inverted) {
    if (!inFrame_) return;
    Op op{Op::Kind::BeginStencil};
    op.threshold = alphaThreshold;
    op.inverted = inverted;
    pushOp(op);
    recMarking_ = true;
    if (recDepth_ >= 255 || recOverflow_ > 0) {
        ++recOverflow_;
        return;
    }
    if (inverted) ++drawCalls_; // the cover that raises the parent's area
    uint64_t parent = recChain_.empty() ? kHashSeed : recChain_.back();
    recMarks_ = hashMix(hashMix(hashMix(parent, uint64_t(recDepth_)), inverted ? 1 : 0),
                        uint64_t(double(alphaThreshold) * 1e6));
}

void GlRenderer::beginClippedContent() {
    if (!inFrame_ || !recMarking_) return;
    recMarking_ = false;
    if (recOverflow_ > 0) return;
    pushOp(Op(Op::Kind::BeginContent));
    ++recDepth_;
    recChain_.push_back(recMarks_);
}

void GlRenderer::endClip() {
    if (!inFrame_) return;
    if (recOverflow_ > 0) {
        --recOverflow_;
        recMarking_ = false;
        pushOp(Op(Op::Kind::EndClip));
        return;
    }
    if (recMarking_) beginClippedContent(); // ended without content: still undo the marks
    if (recDepth_ == 0) return;
    --recDepth_;
    recChain_.pop_back();
    ++drawCalls_; // the cover that lowers the marks again
    pushOp(Op(Op::Kind::EndClip));
}

void GlRenderer::rewritten(uint32_t handle) {
    if (std::find(rewritten_.begin(), rewritten_.end(), handle) == rewritten_.end()) rewritten_.push_back(handle);
}

long GlRenderer::redrawnPixelsLastFrame() const {
    long total = 0;
    for (const PixelBox& b : redrawn_) total += b.area();
    return total;
}

bool GlRenderer::veilFrame(const Color3B& colour, uint8_t opacity) {
    if (!inFrame_) return false;
    recording_.veilColour = colour;
    recording_.veil = opacity;
    return true;
}

void GlRenderer::endFrame() {
    if (!inFrame_) return;
    if (recording_.veil > 0 && !ensureTarget(fbWidth_, fbHeight_)) {
        // No frame to keep the scene in: the veil is a quad over it after all.
        const unsigned a = recording_.veil;
        const Color3B& c = recording_.veilColour;
        const float w = canvas_.width, h = canvas_.height;
        auto corner = [&](float x, float y) {
            return QuadVertex{x, y, uint8_t(c.r * a / 255), uint8_t(c.g * a / 255), uint8_t(c.b * a / 255), uint8_t(a), 0, 0};
        };
        const Quad veil{corner(0, h), corner(0, 0), corner(w, h), corner(w, 0)};
        recording_.veil = 0;
        drawQuads(nullptr, BlendMode::Normal, &veil, 1);
    }
    if (!recScissors_.empty() || recDepth_ != 0 || recMarking_ || recOverflow_ != 0)
        log("GL renderer: frame ended with unbalanced scissor or clip calls");
    // Whatever was left open is closed, so the playback's state stays balanced.
    while (recMarking_ || recDepth_ > 0 || recOverflow_ > 0) endClip();
    while (!recScissors_.empty()) popScissor();
    inFrame_ = false;

    const bool sameShape = shown_.fbWidth == fbWidth_ && shown_.fbHeight == fbHeight_ &&
                           std::memcmp(&shown_.viewport, &viewport_, sizeof viewport_) == 0 &&
                           shown_.canvas.width == canvas_.width && shown_.canvas.height == canvas_.height &&
                           std::memcmp(&shown_.clear, &recording_.clear, sizeof(Color4F)) == 0;
    std::sort(rewritten_.begin(), rewritten_.end());
    if (recording_.veil > 0) endFrameVeiled(sameShape);
    else if (intoWindow_) endFrameIntoWindow(sameShape);
    else endFrameIntoKeptFrame(sameShape);
    rewritten_.clear();
    std::swap(recording_, shown_);
    for (unsigned handle : doomed_) {
        GLuint tex = handle;
        glDeleteTextures(1, &tex);
        if (boundTexture_ == handle) boundTexture_ = 0;
    }
    doomed_.clear();
    frameFences_[frameSlot_] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    frameSlot_ = (frameSlot_ + 1) % frameFences_.size();
}

void GlRenderer::endFrameIntoKeptFrame(bool sameShape) {
    const PixelBox screen{0, 0, fbWidth_, fbHeight_};
    if (kept_ && ensureTarget(fbWidth_, fbHeight_) && sameShape) {
        redrawn_ = mergeDamage(changedPixels(shown_.items, recording_.items, rewritten_), screen);
    } else {
        redrawn_.clear();
        if (ensureTarget(fbWidth_, fbHeight_)) redrawn_.push_back(screen);
    }
    // Nothing changed: the window already shows the kept frame (unless it still wears the last
    // frame's tints or veil), so there is nothing to draw, copy or swap.
    presented_ = !redrawn_.empty() || windowTinted_ || windowVeiled_;
    if (!redrawn_.empty()) drawFrame(recording_, redrawn_, target_);
    if (presented_) present(redrawn_);
    else glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer_); // as a presented frame leaves it
    changedOnWindow_.clear();
    if (presented_) changedOnWindow_.push_back(screen); // the kept frame is copied whole
    kept_ = target_ != 0;
}

// The back buffer holds the frame presented `age` frames ago, with that frame's tints: what
// changed in each frame since, and in this one, is drawn again.
void GlRenderer::endFrameIntoWindow(bool sameShape) {
    const PixelBox screen{0, 0, fbWidth_, fbHeight_};
    const size_t age = size_t(windowAge_);
    const bool follows = windowHolds_ && sameShape; // the window shows the last frame, of this shape
    std::vector<PixelBox> changed;
    if (follows) changed = changedPixels(shown_.items, recording_.items, rewritten_);
    // As in the kept frame: nothing changed and no tints to take away, nothing is shown.
    presented_ = !follows || !changed.empty() || windowTinted_;
    const bool repair = follows && age >= 1 && history_.size() >= age;
    redrawn_.clear();
    changedOnWindow_.clear();
    if (!presented_) {
        glBindFramebuffer(GL_FRAMEBUFFER, directFramebuffer_);
        return;
    }
    Presented now;
    if (follows) now.changed = mergeDamage(changed, screen);
    else now.changed.push_back(screen);
    if (repair) {
        std::vector<PixelBox> stale = std::move(changed);
        for (size_t k = 0; k + 1 < age; ++k)
            stale.insert(stale.end(), history_[k].changed.begin(), history_[k].changed.end());
        stale.insert(stale.end(), history_[age - 1].tinted.begin(), history_[age - 1].tinted.end());
        redrawn_ = mergeDamage(std::move(stale), screen);
    } else {
        redrawn_.push_back(screen); // a back buffer of unknown age
    }
    if (!redrawn_.empty()) drawFrame(recording_, redrawn_, directFramebuffer_);
    // The tints show what changed in this frame; what is only repaired from older frames (their
    // tints among it) is not tinted again.
    present(now.changed);
    if (windowTinted_) now.tinted = now.changed;
    history_.insert(history_.begin(), std::move(now));
    if (history_.size() > kAgesKept) history_.resize(kAgesKept);
    changedOnWindow_ = redrawn_;
    windowHolds_ = true;
    releaseTarget(); // kept only while a veil lasts
}

// The kept frame is kept up to date with the scene alone, where it changed, and the window gets
// it whole under the veil. A window drawn straight then holds a veiled picture, so the first
// frame after the veil is drawn into it whole.
void GlRenderer::endFrameVeiled(bool sameShape) {
    const PixelBox screen{0, 0, fbWidth_, fbHeight_};
    if (kept_ && sameShape) redrawn_ = mergeDamage(changedPixels(shown_.items, recording_.items, rewritten_), screen);
    else redrawn_.assign(1, screen);
    drawFrame(recording_, redrawn_, target_);
    kept_ = true;
    drawVeiledCopy(recording_);
    windowTinted_ = false;
    if (showDamage_) tint(redrawn_, fbWidth_, fbHeight_);
    windowVeiled_ = true;
    presented_ = true;
    changedOnWindow_.assign(1, screen);
    windowHolds_ = false;
    history_.clear();
}

void GlRenderer::drawVeiledCopy(const Frame& frame) {
    const int w = targetWidth_, h = targetHeight_;
    if (!target_ || w <= 0 || h <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, windowDestination());
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    useProgram(plain_);
    glUniform4f(plain_.proj, 2.0f / float(w), 2.0f / float(h), -1.0f, -1.0f);
    const float fw = float(w), fh = float(h);
    // The scene's colours scaled down by the veil, over every pixel without blending (the kept
    // frame's bottom row is its first texel row).
    const auto k = uint8_t(255 - frame.veil);
    batchTexture_ = targetColor_;
    batchBlend_ = BlendMode::Normal;
    batchOpaque_ = true;
    batchNearest_ = false;
    batch_.insert(batch_.end(), {GpuVertex{0, fh, k, k, k, 255, 0, 1, 0}, GpuVertex{0, 0, k, k, k, 255, 0, 0, 0},
                                 GpuVertex{fw, fh, k, k, k, 255, 1, 1, 0}, GpuVertex{fw, 0, k, k, k, 255, 1, 0, 0}});
    flush();
    // A veil of a colour is added on top: alpha 0 adds under premultiplied blending.
    const Color3B& c = frame.veilColour;
    if (c.r || c.g || c.b) {
        const unsigned a = frame.veil;
        const auto r = uint8_t(c.r * a / 255), g = uint8_t(c.g * a / 255), b = uint8_t(c.b * a / 255);
        batchTexture_ = white_;
        batchOpaque_ = false;
        batch_.insert(batch_.end(), {GpuVertex{0, fh, r, g, b, 0, 0, 0, 0}, GpuVertex{0, 0, r, g, b, 0, 0, 0, 0},
                                     GpuVertex{fw, fh, r, g, b, 0, 0, 0, 0}, GpuVertex{fw, 0, r, g, b, 0, 0, 0, 0}});
        flush();
    }
    glEnable(GL_BLEND);
    appliedOpaque_ = false;
    // Not left bound: the kept frame is drawn into next, and WebGL refuses a texture it draws
    // into on a sampler.
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    boundTexture_ = 0;
}

void GlRenderer::redrawLastFrameInFull() {
    if (inFrame_) return;
    if (shown_.veil > 0) {
        // The scene drawn whole into the kept frame, and the window given it under the veil.
        if (!kept_ || !target_ || shown_.fbWidth != targetWidth_ || shown_.fbHeight != targetHeight_) return;
        const Size keepCanvas = canvas_;
        const PixelRect keepViewport = viewport_;
        canvas_ = shown_.canvas;
        viewport_ = shown_.viewport;
        drawFrame(shown_, {PixelBox{0, 0, shown_.fbWidth, shown_.fbHeight}}, target_);
        canvas_ = keepCanvas;
        viewport_ = keepViewport;
        drawVeiledCopy(shown_);
        return;
    }
    if (intoWindow_ ? !windowHolds_ || shown_.fbWidth != fbWidth_ || shown_.fbHeight != fbHeight_
                    : !target_ || shown_.fbWidth != targetWidth_ || shown_.fbHeight != targetHeight_)
        return;
    const Size keepCanvas = canvas_;
    const PixelRect keepViewport = viewport_;
    canvas_ = shown_.canvas;
    viewport_ = shown_.viewport;
    drawFrame(shown_, {PixelBox{0, 0, shown_.fbWidth, shown_.fbHeight}}, destination());
    canvas_ = keepCanvas;
    viewport_ = keepViewport;
}

// --- playback ---

bool GlRenderer::ensureTarget(int width, int height) {
    if (target_ && targetWidth_ == width && targetHeight_ == height) return true;
    kept_ = false;
    if (width <= 0 || height <= 0) return false;
    if (!target_) {
        glGenFramebuffers(1, &target_);
        glGenTextures(1, &targetColor_);
        glGenRenderbuffers(1, &targetStencil_);
    }
    // A texture, so that a veiled frame can be drawn from it.
    glBindTexture(GL_TEXTURE_2D_ARRAY, targetColor_);
    boundTexture_ = targetColor_;
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, width, height, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    boundTexture_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, targetColor_, 0, 0);
    // A stencil of its own (a byte a pixel) where the driver takes one; else with a depth buffer.
    glBindRenderbuffer(GL_RENDERBUFFER, targetStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, targetStencil_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, targetStencil_);
        status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    }
    glGetError(); // a format the driver refused is no error of the frame's
    glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer_);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("GL renderer cannot make a %dx%d frame to keep (status 0x%x)", width, height, status);
        releaseTarget();
        return false;
    }
    targetWidth_ = width;
    targetHeight_ = height;
    return true;
}

void GlRenderer::releaseTarget() {
    if (target_) glDeleteFramebuffers(1, &target_);
    if (targetColor_) glDeleteTextures(1, &targetColor_);
    if (targetStencil_) glDeleteRenderbuffers(1, &targetStencil_);
    if (boundTexture_ == targetColor_) boundTexture_ = 0;
    target_ = targetColor_ = targetStencil_ = 0;
    targetWidth_ = targetHeight_ = 0;
    kept_ = false;
}

void GlRenderer::drawFrame(const Frame& frame, const std::vector<PixelBox>& regions, unsigned framebuffer) {
    if (!hasDestination() || regions.empty()) return;
    waitForFrame(frameSlot_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    glViewport(frame.viewport.x, frame.viewport.y, frame.viewport.w, frame.viewport.h);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    glClearStencil(0);
    glClearColor(frame.clear.r, frame.clear.g, frame.clear.b, frame.clear.a);
    const float sx = frame.canvas.width > 0 ? 2.0f / frame.canvas.width : 0.0f;
    const float sy = frame.canvas.height > 0 ? 2.0f / frame.canvas.height : 0.0f;
    for (Program* p : {&alphaTested_, &plain_}) {
        glUseProgram(p->id);
        glUniform4f(p->proj, sx, sy, -1.0f, -1.0f);
    }
    current_ = &plain_;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    appliedBlend_ = BlendMode::Normal;
    appliedOpaque_ = false;
    glBindSampler(0, 0);
    appliedNearest_ = false;
    boundTexture_ = 0;
    for (const PixelBox& region : regions) drawRegion(frame, region);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    appliedOpaque_ = false;
    glBindSampler(0, 0);
    appliedNearest_ = batchNearest_ = false;
    useProgram(plain_);
}

void GlRenderer::drawRegion(const Frame& frame, const PixelBox& region) {
    region_ = region;
    batch_.clear();
    scissors_.clear();
    stencilDepth_ = 0;
    marking_ = false;
    overflowClips_ = 0;
    glDisable(GL_STENCIL_TEST);
    applyScissor();
    // What lies under the last picture that paints over all of the region is never seen: it is
    // left out, and so is clearing the colour.
    size_t from = 0;
    bool covered = false;
    for (size_t i = frame.ops.size(); i-- > 0 && !covered;) {
        const PixelBox& c = frame.ops[i].covers;
        covered = frame.ops[i].kind == Op::Kind::Draw && !c.empty() && c.x0 <= region.x0 && c.y0 <= region.y0 &&
                  c.x1 >= region.x1 && c.y1 >= region.y1;
        if (covered) from = i;
    }
    glClear(covered ? GL_STENCIL_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // The items that touch none of the region's pixels are left out; everything that sets up
    // scissors and clips is played, so the state each item is drawn in stays the same.
    for (size_t i = 0; i < frame.ops.size(); ++i) {
        const Op& op = frame.ops[i];
        switch (op.kind) {
        case Op::Kind::Draw:
            if (i >= from && op.box.intersects(region)) execDraw(frame, op);
            break;
        case Op::Kind::PushScissor: execPushScissor(op.box); break;
        case Op::Kind::PopScissor: execPopScissor(); break;
        case Op::Kind::BeginStencil: execBeginStencil(op.threshold, op.inverted); break;
        case Op::Kind::BeginContent: execBeginClippedContent(); break;
        case Op::Kind::EndClip: execEndClip(); break;
        }
    }
    flush();
}

void GlRenderer::execDraw(const Frame& frame, const Op& op) {
    if (marking_ && overflowClips_ > 0) return;
    if (!batch_.empty() && (op.texture != batchTexture_ || op.blend != batchBlend_ || op.opaque != batchOpaque_ ||
                            op.nearest != batchNearest_))
        flush();
    batchTexture_ = op.texture;
    batchBlend_ = op.blend;
    batchOpaque_ = op.opaque;
    batchNearest_ = op.nearest;
    const GpuVertex* v = &frame.vertices[size_t(op.first) * 4];
    for (size_t left = op.count; left > 0;) {
        size_t room = kMaxQuads - batch_.size() / 4;
        size_t n = std::min(room, left);
        batch_.insert(batch_.end(), v, v + n * 4);
        v += n * 4;
        left -= n;
        if (batch_.size() / 4 == kMaxQuads) flush();
    }
}

void GlRenderer::flush() {
    if (batch_.empty()) return;
    if (boundTexture_ != batchTexture_) {
        glBindTexture(GL_TEXTURE_2D_ARRAY, batchTexture_);
        boundTexture_ = batchTexture_;
    }
    if (appliedNearest_ != batchNearest_) {
        glBindSampler(0, batchNearest_ ? nearestSampler_ : 0);
        appliedNearest_ = batchNearest_;
    }
    if (appliedOpaque_ != batchOpaque_) {
        if (batchOpaque_) glDisable(GL_BLEND);
        else glEnable(GL_BLEND);
        appliedOpaque_ = batchOpaque_;
    }
    if (appliedBlend_ != batchBlend_) {
        if (batchBlend_ == BlendMode::Additive) glBlendFunc(GL_ONE, GL_ONE);
        else glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        appliedBlend_ = batchBlend_;
    }
    // The vertex buffer is a ring: each batch goes into the next unused range, written without
    // waiting, and drawn through the matching range of the index buffer. Only when the ring is
    // full does the buffer get fresh storage (the driver keeps the old one for draws in flight).
    const size_t n = batch_.size() / 4;
    if (ringQuad_ + n > kMaxQuads) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kMaxQuads * 4 * sizeof(GpuVertex)), nullptr, GL_DYNAMIC_DRAW);
        ringQuad_ = 0;
    }
    const auto offset = GLintptr(ringQuad_ * 4 * sizeof(GpuVertex));
    const auto bytes = GLsizeiptr(n * 4 * sizeof(GpuVertex));
    void* dst = glMapBufferRange(GL_ARRAY_BUFFER, offset, bytes,
                                 GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (dst) {
        std::memcpy(dst, batch_.data(), size_t(bytes));
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, batch_.data());
    }
    glDrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(ringQuad_ * 6 * sizeof(uint16_t)));
    ringQuad_ += n;
    batch_.clear();
}

void GlRenderer::drawCover() {
    unsigned keepTexture = batchTexture_;
    BlendMode keepBlend = batchBlend_;
    bool keepOpaque = batchOpaque_, keepNearest = batchNearest_;
    Program* keepProgram = current_;
    useProgram(plain_);
    const float w = canvas_.width, h = canvas_.height;
    batchTexture_ = white_;
    batchBlend_ = appliedBlend_;
    batchOpaque_ = appliedOpaque_;
    batchNearest_ = appliedNearest_;
    batch_.insert(batch_.end(), {GpuVertex{0, h, 255, 255, 255, 255, 0, 0, 0}, GpuVertex{0, 0, 255, 255, 255, 255, 0, 1, 0},
                                 GpuVertex{w, h, 255, 255, 255, 255, 1, 0, 0}, GpuVertex{w, 0, 255, 255, 255, 255, 1, 1, 0}});
    flush();
    batchTexture_ = keepTexture;
    batchBlend_ = keepBlend;
    batchOpaque_ = keepOpaque;
    batchNearest_ = keepNearest;
    useProgram(*keepProgram);
}

void GlRenderer::execPushScissor(const PixelBox& box) {
    flush();
    scissors_.push_back({box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0});
    applyScissor();
}

void GlRenderer::execPopScissor() {
    if (scissors_.empty()) return;
    flush();
    scissors_.pop_back();
    applyScissor();
}

// Every drawing is cut to the region being redrawn, and to the innermost scissor.
void GlRenderer::applyScissor() {
    PixelBox s = region_;
    if (!scissors_.empty()) {
        const PixelRect& r = scissors_.back();
        s = s.intersected(PixelBox{r.x, r.y, r.x + r.w, r.y + r.h});
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(s.x0, s.y0, std::max(0, s.x1 - s.x0), std::max(0, s.y1 - s.y0));
}

// Stencil values count clip levels: inside the innermost clip the stencil equals stencilDepth_.
// A clip raises the pixels it keeps by one and its end lowers them again, so clips nest freely.
void GlRenderer::execBeginStencil(float alphaThreshold, bool inverted) {
    flush();
    if (stencilDepth_ >= 255 || overflowClips_ > 0) {
        if (overflowClips_++ == 0) log("GL renderer: clips nested deeper than 255 levels draw unclipped");
        marking_ = true;
        return;
    }
    const int d = stencilDepth_;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glStencilFunc(GL_EQUAL, d, 0xFF);
    if (inverted) {
        // Raise all of the parent's area, then lower where the stencil quads mark.
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        drawCover();
        glStencilFunc(GL_EQUAL, d + 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
    } else {
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    }
    if (alphaThreshold < 1.0f) {
        useProgram(alphaTested_);
        glUniform1f(alphaTested_.threshold, alphaThreshold);
    }
    marking_ = true;
}

void GlRenderer::execBeginClippedContent() {
    if (!marking_) return;
    marking_ = false;
    if (overflowClips_ > 0) return;
    flush();
    useProgram(plain_);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ++stencilDepth_;
    glStencilFunc(GL_EQUAL, stencilDepth_, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void GlRenderer::execEndClip() {
    if (overflowClips_ > 0) {
        --overflowClips_;
        marking_ = false;
        return;
    }
    if (marking_) execBeginClippedContent();
    if (stencilDepth_ == 0) return;
    flush();
    const int d = stencilDepth_ - 1;
    // Every pixel above the parent's level goes back to it; no inner scissor may hide marks.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glScissor(region_.x0, region_.y0, region_.x1 - region_.x0, region_.y1 - region_.y0);
    glStencilFunc(GL_LESS, d, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    drawCover();
    applyScissor();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    stencilDepth_ = d;
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (d == 0) glDisable(GL_STENCIL_TEST);
    else glStencilFunc(GL_EQUAL, d, 0xFF);
}

// The kept frame goes to the window whole (what the window showed before is not kept).
bool GlRenderer::presentKeptFrame() {
    if (inFrame_) return false;
    if (shown_.veil > 0) {
        if (!kept_ || !target_) return false;
        drawVeiledCopy(shown_);
        windowTinted_ = false;
        changedOnWindow_.assign(1, PixelBox{0, 0, targetWidth_, targetHeight_});
        return true;
    }
    if (intoWindow_) {
        // The back buffer may be any of the window's: the frame is drawn into it again whole.
        if (!windowHolds_ || shown_.fbWidth != fbWidth_ || shown_.fbHeight != fbHeight_) return false;
        redrawLastFrameInFull();
        glBindFramebuffer(GL_FRAMEBUFFER, directFramebuffer_);
        windowTinted_ = false;
        // The same picture as the frame before, without its tints: nothing changed.
        history_.insert(history_.begin(), Presented{});
        if (history_.size() > kAgesKept) history_.pop_back();
        changedOnWindow_.assign(1, PixelBox{0, 0, fbWidth_, fbHeight_});
        return true;
    }
    if (!kept_ || !target_) return false;
    present({});
    changedOnWindow_.assign(1, PixelBox{0, 0, targetWidth_, targetHeight_});
    return true;
}

void GlRenderer::present(const std::vector<PixelBox>& regions) {
    windowTinted_ = false;
    windowVeiled_ = false;
    int width = fbWidth_, height = fbHeight_;
    if (intoWindow_) {
        glBindFramebuffer(GL_FRAMEBUFFER, directFramebuffer_);
    } else {
        if (!target_) return;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowFramebuffer_);
        glDisable(GL_SCISSOR_TEST);
        glBlitFramebuffer(0, 0, targetWidth_, targetHeight_, 0, 0, targetWidth_, targetHeight_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, windowFramebuffer_);
        width = targetWidth_;
        height = targetHeight_;
    }
    if (showDamage_) tint(regions, width, height);
}

void GlRenderer::tint(const std::vector<PixelBox>& regions, int width, int height) {
    if (regions.empty()) return;
    // A translucent wash over each redrawn rectangle, in framebuffer pixels.
    glViewport(0, 0, width, height);
    const float sx = 2.0f / float(width), sy = 2.0f / float(height);
    useProgram(plain_);
    glUniform4f(plain_.proj, sx, sy, -1.0f, -1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    appliedBlend_ = BlendMode::Normal;
    appliedOpaque_ = false;
    region_ = {0, 0, width, height};
    scissors_.clear();
    applyScissor();
    batchTexture_ = white_;
    batchBlend_ = BlendMode::Normal;
    batchOpaque_ = false;
    batchNearest_ = false;
    for (size_t i = 0; i < regions.size(); ++i) {
        const PixelBox& b = regions[i];
        // Premultiplied: a quarter of magenta, or of green for every other rectangle.
        const uint8_t r = i % 2 ? 0 : 64, g = i % 2 ? 64 : 0, bl = i % 2 ? 0 : 64, a = 64;
        const float x0 = float(b.x0), y0 = float(b.y0), x1 = float(b.x1), y1 = float(b.y1);
        batch_.insert(batch_.end(), {GpuVertex{x0, y1, r, g, bl, a, 0, 0, 0}, GpuVertex{x0, y0, r, g, bl, a, 0, 1, 0},
                                     GpuVertex{x1, y1, r, g, bl, a, 1, 0, 0}, GpuVertex{x1, y0, r, g, bl, a, 1, 1, 0}});
    }
    flush();
    glDisable(GL_SCISSOR_TEST);
    windowTinted_ = true;
}

uint32_t GlRenderer::createTexture(int width, int height, const uint8_t* rgba) {
    return makeTexture(width, height, 1, rgba);
}

uint32_t GlRenderer::createTextureLayers(int width, int height, int layers) {
    return makeTexture(width, height, layers, nullptr);
}

uint32_t GlRenderer::makeTexture(int width, int height, int layers, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || layers <= 0) return 0;
    flush(); // the pending batch may rely on the current binding
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D_ARRAY, tex);
    boundTexture_ = tex;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows arrive top-down; v = 0 addresses the first row, which is the picture's top.
    // Room only: immutable storage where the context has it (ES 3.0 does; GL 3.3 only with the
    // extension), which drivers may back lazily.
    if (!rgba && hasTextureStorage_) glTexStorage3D(GL_TEXTURE_2D_ARRAY, 1, GL_RGBA8, width, height, layers);
    else glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, width, height, layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (GLenum err = glGetError(); err != GL_NO_ERROR) {
        log("GL renderer cannot create a %dx%dx%d texture (GL error 0x%x)", width, height, layers, err);
        glDeleteTextures(1, &tex);
        boundTexture_ = 0;
        return 0;
    }
    rewritten(tex); // a name of a texture deleted earlier may come back
    return tex;
}

void GlRenderer::updateTexture(uint32_t handle, int layer, int x, int y, int width, int height, const uint8_t* rgba) {
    if (!handle || width <= 0 || height <= 0 || !rgba) return;
    // A pending batch may use the same texture: the rectangle is one no pending quad samples
    // (the texture cache never writes over a picture in use), so the batch stays open.
    if (boundTexture_ != handle) {
        glBindTexture(GL_TEXTURE_2D_ARRAY, handle);
        boundTexture_ = handle;
    }
    rewritten(handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, x, y, layer, width, height, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GlRenderer::destroyTexture(uint32_t handle) {
    if (!handle || handle == white_) return;
    rewritten(handle);
    if (inFrame_) {
        doomed_.push_back(handle); // the frame being recorded may still draw with it
        return;
    }
    GLuint tex = handle;
    glDeleteTextures(1, &tex);
    if (boundTexture_ == handle) boundTexture_ = 0;
}

void GlRenderer::copyTexture(uint32_t from, int fromLayer, int x, int y, int width, int height, uint32_t to,
                             int toLayer, int toX, int toY) {
    if (!from || !to || width <= 0 || height <= 0) return;
    rewritten(to);
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    if (!copyFramebuffer_) glGenFramebuffers(1, &copyFramebuffer_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, copyFramebuffer_);
    glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, from, 0, fromLayer);
    glBindTexture(GL_TEXTURE_2D_ARRAY, to);
    boundTexture_ = to;
    glCopyTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, toX, toY, toLayer, x, y, width, height);
    glFramebufferTextureLayer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, 0, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFramebuffer));
}

std::vector<uint8_t> GlRenderer::readPixels(int x, int y, int width, int height, RowOrder order) {
    std::vector<uint8_t> pixels;
    if (width <= 0 || height <= 0) return pixels;
    pixels.resize(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // A veiled frame's scene is in the kept frame; the veil is put on here the way the window's
    // copy puts it on (to a unit of rounding), whatever framebuffer the window has.
    const bool veiled = shown_.veil > 0 && kept_ && target_;
    if (intoWindow_ && !veiled) redrawLastFrameInFull();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, veiled || !intoWindow_ ? (target_ ? target_ : windowFramebuffer_) : directFramebuffer_);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (veiled) {
        const unsigned a = shown_.veil, keep = 255 - a;
        const unsigned add[3] = {shown_.veilColour.r * a, shown_.veilColour.g * a, shown_.veilColour.b * a};
        for (size_t i = 0; i < pixels.size(); i += 4)
            for (size_t c = 0; c < 3; ++c) pixels[i + c] = uint8_t((pixels[i + c] * keep + add[c] + 127) / 255);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, intoWindow_ ? directFramebuffer_ : windowFramebuffer_);
    if (order == RowOrder::TopDown) {
        const size_t stride = size_t(width) * 4;
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(pixels.begin() + long(top * stride), pixels.begin() + long((top + 1) * stride),
                             pixels.begin() + long(bottom * stride));
    }
    return pixels;
}

bool GlRenderer::saveScreenshot(const std::string& path) {
    std::vector<uint8_t> pixels = readPixels(0, 0, fbWidth_, fbHeight_, RowOrder::TopDown);
    // The screen shows no alpha; a picture of it should not either.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return writePng(path, fbWidth_, fbHeight_, pixels.data());
}

} // namespace nest
