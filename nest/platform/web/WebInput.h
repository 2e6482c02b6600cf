// Turns the page's events into platform events: every finger on the canvas is a touch with its
// own id (from 1; the mouse is 0 while a button is held), Escape / Backspace and the browser's
// back gesture are "back", devicemotion is the accelerometer (arrow keys and A / D tilt where a
// device has none), and hiding the page sends the game to the background.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "nest/platform/KeyboardTilt.h"
#include "nest/platform/PlatformEvent.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;
struct EmscriptenDeviceMotionEvent;
struct EmscriptenVisibilityChangeEvent;

namespace nest {

class WebInput {
public:
    // Listens on the canvas `selector` (touches, mouse presses) and on the window (mouse moves
    // and releases, keys, motion, visibility). Positions are reported in drawing-buffer pixels
    // (y down): page coordinates times `pixelsPerCssPixel`, which setPixelRatio keeps current.
    WebInput(const std::string& selector, float pixelsPerCssPixel);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    void setPixelRatio(float pixelsPerCssPixel) { ratio_ = pixelsPerCssPixel; }
    // Moves what arrived since the last call to `out`.
    void takeEvents(std::vector<PlatformEvent>& out);
    // The latest motion reading, or the keyboard's tilt while no motion has been seen.
    PlatformEvent acceleration() const;
    bool hasMotion() const { return hasMotion_; }

private:
    static int onTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static int onMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static int onKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static int onMotion(int type, const EmscriptenDeviceMotionEvent* e, void* self);
    static int onVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);

    int freeFingerId() const;
    void cancelTouches();

    std::string selector_;
    float ratio_;
    std::vector<PlatformEvent> queue_;
    struct Finger {
        int id;
        float x, y;
    };
    std::map<long, Finger> fingers_; // by the browser's touch identifier
    bool mouseDown_ = false;
    float mouseX_ = 0, mouseY_ = 0;
    bool hidden_ = false;
    bool hasMotion_ = false;
    PlatformEvent motion_ = PlatformEvent::acceleration(0, 0, -1);
    KeyboardTilt keys_; // arrow keys and A / D held
};

} // namespace nest
