// Turns SDL's events into platform events: the mouse is one finger (id 0) while a button is
// held, touch-screen fingers are separate touches (ids from 1), Escape / Backspace / the
// Android back key are "back", and minimising or hiding the window sends the game to the
// background (losing focus does not: it only ends held touches). A window exposed, shown or
// restored asks for its picture again.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "nest/platform/KeyboardTilt.h"
#include "nest/platform/PlatformEvent.h"

union SDL_Event;
struct _SDL_Sensor;

namespace nest {

class SdlInput {
public:
    // Needs SDL's video (events) running. Turns off SDL's synthetic mouse events from touches
    // and touches from the mouse, so a tap is never seen twice, and opens an accelerometer
    // sensor when the device has one.
    SdlInput(int windowWidth, int windowHeight);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // The window size (window units) that normalised finger positions are scaled to. Resize
    // events keep it current.
    void setWindowSize(int width, int height);

    // Appends what one SDL event means (often nothing, sometimes several events).
    void translate(const SDL_Event& event, std::vector<PlatformEvent>& out);
    // Drains SDL's queue through translate.
    void pollEvents(std::vector<PlatformEvent>& out);

    // The current tilt: the sensor's latest reading, or from the keyboard (Left / A tilt left,
    // Right / D tilt right, x = -1 or 1; Up / Down give y), 0 while nothing is held.
    PlatformEvent acceleration() const;
    bool hasSensor() const { return sensor_ != nullptr; }
    bool isInBackground() const { return inBackground_; }

private:
    int freeFingerId() const;
    void cancelTouches(std::vector<PlatformEvent>& out);
    void enterBackground(std::vector<PlatformEvent>& out);
    void enterForeground(std::vector<PlatformEvent>& out);

    int windowWidth_, windowHeight_;
    uint8_t mouseButton_ = 0; // the button that holds the mouse finger down, 0 when none
    float mouseX_ = 0, mouseY_ = 0;
    struct Finger {
        int id;
        float x, y;
    };
    std::map<std::pair<int64_t, int64_t>, Finger> fingers_; // by SDL touch device and finger
    bool inBackground_ = false;
    KeyboardTilt keys_; // arrow keys and A / D held
    _SDL_Sensor* sensor_ = nullptr;
};

} // namespace nest
