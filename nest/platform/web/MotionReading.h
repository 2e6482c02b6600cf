// A browser's devicemotion reading as the engine's acceleration. Browsers report m/s² with the
// reaction to gravity along the device's own axes (lying flat: z = +9.81); the engine wants units
// of g pointing the way gravity pulls (flat: z = -1) along the axes of the screen as it is turned,
// so that tilting the right edge of the picture down makes x positive whichever way the device is held.
#pragma once

namespace nest {

struct MotionVector {
    float x = 0, y = 0, z = 0;
};

// `screenAngle` is the screen's rotation from the device's natural orientation in degrees
// (screen.orientation.angle: 0, 90, 180 or 270; other values count as the nearest).
inline MotionVector motionToAcceleration(float ax, float ay, float az, int screenAngle) {
    constexpr float kGravity = 9.80665f;
    float x = -ax / kGravity, y = -ay / kGravity, z = -az / kGravity;
    int quarter = (((screenAngle % 360) + 360 + 45) % 360) / 90;
    switch (quarter) {
    case 1: return {-y, x, z};  // turned a quarter anticlockwise: the device's top is at the left
    case 2: return {-x, -y, z};
    case 3: return {y, -x, z};
    default: return {x, y, z};
    }
}

} // namespace nest
