// The night laid over a room when its light is out (and over the bedtime screen): a dark colour
// across the whole screen, stars all over it and the moon high on the left. Everything sits
// at design positions and is shown unscaled, like the room's wide background, so the night
// matches the room on every shape from 4:3 to 19.5:9; the side walls of wide screens get stars
// of their own.
#pragma once

#include "nest/base/Geometry.h"

namespace nest {
class Node;
}

class NightSky {
public:
    NightSky() = delete;

    // A node holding the night, laid out for the screen as it is now.
    static nest::Node* create();

    // The moon's centre (design): above the left cot's head end, one baby's or a twin's, in the
    // nursery and at bedtime, clear of the window and the light switch.
    static constexpr float kMoonX = 250, kMoonY = 726;
    // The dark's colour and opacity.
    static constexpr unsigned char kDarkRed = 0x3d, kDarkGreen = 0x5a, kDarkBlue = 0x98, kDarkOpacity = 158;
};
