// A balloon of the celebration's burst. Its picture is a balloon on top and a thin string
// hanging from its knot below; it is drawn as those two pieces, so that the screen redrawn
// around a balloon that rises and sways is the two pieces' boxes, not the box of the whole
// tilted picture, most of which (either side of the string) is empty.
#pragma once

#include <string>

#include "nest/scene/Sprite.h"

class BalloonSprite : public nest::Sprite {
public:
    // Null if the picture cannot be loaded.
    static BalloonSprite* create(const std::string& fileName);

    // The pieces as fractions of the picture, rows top-down: the balloon and its knot fill the
    // picture's width down to kStringTop; below that only the band kStringLeft..kStringRight
    // holds the string. Every balloon picture has nothing outside these two pieces.
    static constexpr float kStringTop = 0.64f;
    static constexpr float kStringLeft = 0.3f, kStringRight = 0.7f;

    void draw(nest::Renderer& renderer, const nest::AffineTransform& toWorld) override;
};
