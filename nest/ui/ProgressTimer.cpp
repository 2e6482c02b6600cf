// The bar's visible rectangle and its quad.
#include "nest/ui/ProgressTimer.h"

#include <algorithm>

#include "nest/render/Renderer.h"

namespace nest {

ProgressTimer::ProgressTimer() { anchor_ = Vec2(0.5f, 0.5f); }

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* timer = new ProgressTimer();
    timer->init();
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setMidpoint(const Vec2& m) {
    midpoint_ = Vec2(std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f));
}

void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

Rect ProgressTimer::getVisibleFraction() const {
    const float alpha = percentage_ / 100.0f;
    // Half the shown extent per axis: a rate of 0 shows the whole axis, 1 grows it with alpha.
    Vec2 half((1 - rate_.x + alpha * rate_.x) * 0.5f, (1 - rate_.y + alpha * rate_.y) * 0.5f);
    Vec2 lo = midpoint_ - half, hi = midpoint_ + half;
    // Pushed back inside the picture, so a midpoint on an edge grows away from it.
    if (lo.x < 0) { hi.x -= lo.x; lo.x = 0; }
    if (hi.x > 1) { lo.x -= hi.x - 1; hi.x = 1; }
    if (lo.y < 0) { hi.y -= lo.y; lo.y = 0; }
    if (hi.y > 1) { lo.y -= hi.y - 1; hi.y = 1; }
    lo = Vec2(std::max(lo.x, 0.0f), std::max(lo.y, 0.0f));
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (!sprite_ || !sprite_->getTexture() || displayedOpacity_ == 0) return;
    Rect f = getVisibleFraction();
    if (f.size.width <= 0 || f.size.height <= 0) return;
    const Size& size = contentSize_;
    Rect r(f.getMinX() * size.width, f.getMinY() * size.height, f.size.width * size.width, f.size.height * size.height);
    // Texture rows run top-down: v = 1 - y.
    float u0 = f.getMinX(), u1 = f.getMaxX(), v0 = 1 - f.getMaxY(), v1 = 1 - f.getMinY();
    if (sprite_->isFlippedX()) { u0 = 1 - u0; u1 = 1 - u1; }
    if (sprite_->isFlippedY()) { v0 = 1 - v0; v1 = 1 - v1; }
    // The bar's own colour and opacity cascade; the sprite's tint applies on top.
    const Color3B& tint = sprite_->getColor();
    unsigned a = unsigned(displayedOpacity_) * sprite_->getOpacity() / 255;
    auto channel = [&](uint8_t mine, uint8_t theirs) { return uint8_t(unsigned(mine) * theirs / 255 * a / 255); };
    uint8_t cr = channel(displayedColor_.r, tint.r), cg = channel(displayedColor_.g, tint.g),
            cb = channel(displayedColor_.b, tint.b), ca = uint8_t(a);
    auto corner = [&](float x, float y, float u, float v) {
        Vec2 p = toWorld.apply(Vec2(x, y));
        return QuadVertex{p.x, p.y, cr, cg, cb, ca, u, v};
    };
    Quad q{corner(r.getMinX(), r.getMaxY(), u0, v0), corner(r.getMinX(), r.getMinY(), u0, v1),
           corner(r.getMaxX(), r.getMaxY(), u1, v0), corner(r.getMaxX(), r.getMinY(), u1, v1)};
    renderer.drawQuads(sprite_->getTexture(), sprite_->getBlendMode(), &q, 1);
}

} // namespace nest
