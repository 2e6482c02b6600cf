// What a platform layer reports to the engine, free of any windowing library: touches in window
// pixels (y down), the back key, a few other keys, tilt readings, lifecycle changes and resizes.
#pragma once

#include <cstdint>

namespace nest {

// The keys besides "back" that the desktop build reacts to (tilt, debug shortcuts).
enum class PlatformKey : uint8_t {
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    Space,
    Return,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

struct PlatformEvent {
    enum class Kind : uint8_t {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyBack,
        KeyDown,
        KeyUp,
        Acceleration,
        EnteredBackground,
        WillEnterForeground,
        Quit,
        Resized,
        // The window's pixels were lost (another window covered it, or it was shown again): what
        // was last drawn must be put on it again.
        Exposed,
    };

    Kind kind = Kind::Quit;
    // Touches: the finger's id (the mouse is finger 0) and where it is, in window pixels, y down.
    int finger = 0;
    float x = 0, y = 0;
    // Acceleration in units of gravity: a device lying flat reads (0, 0, -1); tilting its right
    // edge down makes x positive. Only x, y and z are used.
    float z = 0;
    // KeyDown / KeyUp.
    PlatformKey key = PlatformKey::Space;
    // Resized: the new window size in pixels.
    int width = 0, height = 0;

    static PlatformEvent touch(Kind kind, int finger, float x, float y) {
        PlatformEvent e;
        e.kind = kind;
        e.finger = finger;
        e.x = x;
        e.y = y;
        return e;
    }
    static PlatformEvent keyEvent(Kind kind, PlatformKey key) {
        PlatformEvent e;
        e.kind = kind;
        e.key = key;
        return e;
    }
    static PlatformEvent acceleration(float x, float y, float z) {
        PlatformEvent e;
        e.kind = Kind::Acceleration;
        e.x = x;
        e.y = y;
        e.z = z;
        return e;
    }
    static PlatformEvent resized(int width, int height) {
        PlatformEvent e;
        e.kind = Kind::Resized;
        e.width = width;
        e.height = height;
        return e;
    }
    static PlatformEvent simple(Kind kind) {
        PlatformEvent e;
        e.kind = kind;
        return e;
    }
};

} // namespace nest
