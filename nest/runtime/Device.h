// Device-wide switches: whether accelerometer readings are delivered at all.
#pragma once

namespace nest {

class Device {
public:
    static void setAccelerometerEnabled(bool enabled);
    static bool isAccelerometerEnabled();
    static void setAccelerometerInterval(float seconds);
    static float getAccelerometerInterval();
};

} // namespace nest
