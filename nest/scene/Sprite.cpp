// Sprite creation through the texture cache, and its one quad.
#include "nest/scene/Sprite.h"

#include "nest/base/Create.h"
#include "nest/render/TextureCache.h"

namespace nest {

// Makes the position refer to the picture's centre. Writing the field directly is enough here
// because transformDirty_ starts out true.
Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->init();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& fileName) {
    auto* s = new Sprite();
    return nest::autoreleaseIfInitialised(s, s->initWithFile(fileName));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    auto* s = new Sprite();
    return nest::autoreleaseIfInitialised(s, s->initWithTexture(texture));
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& fileName) {
    if (!Node::init()) return false;
    return setTexture(fileName);
}

bool Sprite::initWithTexture(Texture* texture) {
    // A null texture makes initialisation fail, while setTexture() accepts null and leaves the
    // sprite empty.
    if (!texture || !Node::init()) return false;
    setTexture(texture);
    return true;
}

bool Sprite::setTexture(const std::string& fileName) {
    // Loading comes first, so a failure leaves the current picture, name and size untouched.
    Texture* texture = TextureCache::getInstance().addImage(fileName);
    if (!texture) return false;
    setTexture(texture);
    // Must follow the call above, because setting a texture clears the name.
    pictureName_ = fileName;
    return true;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    pictureName_.clear();
    // Goes through the setter so that the cached transform is rebuilt: the anchor offset depends
    // on the size. Without a texture the size falls back to the default Size().
    setContentSize(texture ? texture->getContentSize() : Size());
}

Quad Sprite::makeQuad(const AffineTransform& m, const Rect& r, float u0, float v0, float u1, float v1) const {
    // Flipping swaps texture coordinates and leaves the corners alone, so position, anchor and
    // bounding box do not change. With u from 0 to 1, the left edge then samples u = 1.
    if (flippedX_) std::swap(u0, u1);
    if (flippedY_) std::swap(v0, v1);
    // Premultiplied colour: tint and opacity both scale the picture's colour.
    unsigned a = displayedOpacity_;
    // Rounds down: a displayed red of 100 at opacity 51 becomes 100 * 51 / 255 = 20.
    uint8_t cr = uint8_t(displayedColor_.r * a / 255), cg = uint8_t(displayedColor_.g * a / 255),
            cb = uint8_t(displayedColor_.b * a / 255), ca = uint8_t(a);
    auto corner = [&](float x, float y, float u, float v) {
        Vec2 p = m.apply(Vec2(x, y));
        return QuadVertex{p.x, p.y, cr, cg, cb, ca, u, v};
    };
    // Texture rows run top-down, so v = 0 is the picture's top edge.
    return Quad{corner(r.getMinX(), r.getMaxY(), u0, v0), corner(r.getMinX(), r.getMinY(), u0, v1),
                corner(r.getMaxX(), r.getMaxY(), u1, v0), corner(r.getMaxX(), r.getMinY(), u1, v1)};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld) {
    // Without a texture or at zero displayed opacity there is nothing to draw; an ancestor's
    // opacity can cause this as well as the sprite's own.
    if (!texture_ || displayedOpacity_ == 0) return;
    Quad q = makeQuad(toWorld, Rect(0, 0, contentSize_.width, contentSize_.height), 0, 0, 1, 1);
    renderer.drawQuads(texture_.get(), blend_, &q, 1);
}

} // namespace nest
