// Tilting without a motion sensor: the arrow keys (and A / D) held down lean the device, one
// reading a key at full tilt, the same on every platform that has a keyboard.
#pragma once

#include <algorithm>
#include <cmath>

#include "nest/platform/PlatformEvent.h"

namespace nest {

class KeyboardTilt {
public:
    // A key went down or up; keys that tilt nothing are ignored.
    void setHeld(PlatformKey key, bool down) {
        switch (key) {
        case PlatformKey::Left:
        case PlatformKey::A: left_ = down; break;
        case PlatformKey::Right:
        case PlatformKey::D: right_ = down; break;
        case PlatformKey::Up: up_ = down; break;
        case PlatformKey::Down: down_ = down; break;
        default: break;
        }
    }
    // Every key let go (focus went elsewhere: their key-ups may never arrive).
    void releaseAll() { left_ = right_ = up_ = down_ = false; }
    // The reading of a device leaned that way, gravity pulling down out of the screen when flat.
    PlatformEvent reading() const {
        float x = float(int(right_) - int(left_));
        float y = float(int(up_) - int(down_));
        float z = -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y));
        return PlatformEvent::acceleration(x, y, z);
    }

private:
    bool left_ = false, right_ = false, up_ = false, down_ = false;
};

} // namespace nest
