#include "widgets/NightSky.h"

#include "basics/VisibleRect.h"
#include "nest/scene/Layer.h"
#include "nest/scene/Node.h"
#include "nest/scene/Sprite.h"

namespace {

struct Star {
    float x, y, radius; // design
};

// The star picture is drawn with this radius; smaller stars are it scaled down.
constexpr float kStarPictureRadius = 9;

const Star kStars[] = {
    // over the 4:3 view
    {120, 128, 9}, {300, 68, 6}, {520, 108, 8}, {760, 58, 7}, {900, 168, 9}, {60, 348, 6},
    {980, 388, 6}, {200, 648, 5}, {840, 628, 6},
    // beside it, seen from 16:9 on (x -170..0 and 1024..1194), clear of Home and Next there
    {-90, 568, 7}, {-130, 248, 6}, {1090, 518, 7}, {1130, 298, 6},
    // and on the widest screens only
    {-250, 438, 8}, {-280, 128, 6}, {1260, 348, 8}, {1300, 468, 6},
};

} // namespace

nest::Node* NightSky::create() {
    nest::Node* night = nest::Node::create();
    // The dark covers the whole canvas, whatever part of it the screen shows.
    const nest::Size canvas = VisibleRect::getRealDesignSize();
    night->addChild(nest::LayerColor::create(nest::Color4B(kDarkRed, kDarkGreen, kDarkBlue, kDarkOpacity),
                                             canvas.width, canvas.height));
    for (const Star& star : kStars) {
        nest::Sprite* sprite = nest::Sprite::create("night_star.png");
        if (!sprite) break;
        VisibleRect::setPosition(sprite, star.x, star.y);
        sprite->setScale(star.radius / kStarPictureRadius);
        night->addChild(sprite);
    }
    if (nest::Sprite* moon = nest::Sprite::create("bg_care_2.png")) {
        VisibleRect::setPosition(moon, kMoonX, kMoonY);
        night->addChild(moon);
    }
    return night;
}
