// The balloon drawn in pieces that meet edge to edge at shared corners, so that they cover
// exactly the pixels one quad of the whole picture would.
#include "widgets/BalloonSprite.h"

#include "nest/base/Create.h"

BalloonSprite* BalloonSprite::create(const std::string& fileName) {
    auto* balloon = new BalloonSprite();
    return nest::autoreleaseIfInitialised(balloon, balloon->initWithFile(fileName));
}

void BalloonSprite::draw(nest::Renderer& renderer, const nest::AffineTransform& toWorld) {
    if (!texture_ || displayedOpacity_ == 0) return;
    const float w = contentSize_.width, h = contentSize_.height;
    // A piece between picture fractions (x0, y0) and (x1, y1), rows top-down; node space runs
    // bottom-up. Equal fractions give equal corners, so the pieces leave no seam.
    auto piece = [&](float x0, float y0, float x1, float y1) {
        const float left = x0 * w, right = x1 * w, top = (1 - y0) * h, bottom = (1 - y1) * h;
        return makeQuad(toWorld, nest::Rect(left, bottom, right - left, top - bottom), x0, y0, x1, y1);
    };
    // The balloon in three columns, whose middle one ends where the string starts: no piece's
    // corner lies along another's edge.
    const nest::Quad balloon[3] = {piece(0, 0, kStringLeft, kStringTop), piece(kStringLeft, 0, kStringRight, kStringTop),
                                   piece(kStringRight, 0, 1, kStringTop)};
    const nest::Quad string = piece(kStringLeft, kStringTop, kStringRight, 1);
    renderer.drawQuads(texture_.get(), blend_, balloon, 3);
    renderer.drawQuads(texture_.get(), blend_, &string, 1);
}
