// Device switches live here so every platform backend reads the same state.
#include "nest/runtime/Device.h"

namespace nest {

namespace {
bool accelerometerOn = false;
float accelerometerInterval = 1.0f / 60;
} // namespace

void Device::setAccelerometerEnabled(bool enabled) { accelerometerOn = enabled; }
bool Device::isAccelerometerEnabled() { return accelerometerOn; }
void Device::setAccelerometerInterval(float seconds) { accelerometerInterval = seconds; }
float Device::getAccelerometerInterval() { return accelerometerInterval; }

} // namespace nest
