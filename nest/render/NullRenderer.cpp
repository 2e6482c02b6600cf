// The headless renderer's counting.
#include "nest/render/Renderer.h"
#include "nest/render/Texture.h"

namespace nest {

void NullRenderer::beginFrame(const Size&, const Color4F&) {
    quads_ = drawCalls_ = 0;
    // Otherwise first quads matching the previous frame's final texture and blend would add no
    // draw call.
    batchOpen_ = false;
}

void NullRenderer::drawQuads(const Texture* texture, BlendMode blend, const Quad*, size_t count) {
    // An empty call leaves the batch alone: textures A, B (no quads), A count one draw call.
    if (count == 0) return;
    quads_ += count;
    if (!batchOpen_ || texture != lastTexture_ || blend != lastBlend_) {
        ++drawCalls_;
        batchOpen_ = true;
        lastTexture_ = texture;
        lastBlend_ = blend;
    }
}

} // namespace nest
