// Page events through Emscripten's html5 API, queued for the frame loop.
#include "nest/platform/web/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "nest/platform/web/MotionReading.h"
#include "nest/platform/web/WebPage.h"

namespace nest {

namespace {

using Kind = PlatformEvent::Kind;

// Turns the browser's touch, mouse, key, motion and visibility callbacks into PlatformEvents,
// queued until takeEvents hands them over. Touch and mouse positions are scaled from CSS pixels by
// the stored ratio; the mouse acts as finger 0 beside the real fingers. Hiding the page cancels
// open touches and releases held keys, and new touches, mouse presses and back keys are then
// dropped until it shows again. Motion bypasses the queue: the latest reading is kept for
// acceleration(), which falls back on the keys until one has come.
std::optional<PlatformKey> keyFor(const char* code) {
    struct Name {
        const char* code;
        PlatformKey key;
    };
    // Codes name a key's place on the keyboard, not its letter, so KeyA and KeyD stay in the same
    // spot on layouts that print other letters there.
    static const Name names[] = {
        {"ArrowLeft", PlatformKey::Left}, {"ArrowRight", PlatformKey::Right}, {"ArrowUp", PlatformKey::Up},
        {"ArrowDown", PlatformKey::Down}, {"KeyA", PlatformKey::A},           {"KeyD", PlatformKey::D},
        {"Space", PlatformKey::Space},    {"Enter", PlatformKey::Return},     {"F9", PlatformKey::F9},
    };
    for (const Name& n : names)
        if (std::strcmp(code, n.code) == 0) return n.key;
    return std::nullopt;
}

// Reads the key's meaning under the current layout, where keyFor reads its position.
bool isBackKey(const EmscriptenKeyboardEvent& e) {
    return std::strcmp(e.key, "Escape") == 0 || std::strcmp(e.key, "Backspace") == 0 ||
           std::strcmp(e.key, "BrowserBack") == 0 || std::strcmp(e.key, "GoBack") == 0;
}

} // namespace

// Each callback gets this object's address as its data, so the object must not move or go away
// before the destructor has taken the callbacks off.
WebInput::WebInput(const std::string& selector, float pixelsPerCssPixel) : selector_(selector), ratio_(pixelsPerCssPixel) {
    const char* canvas = selector_.c_str();
    emscripten_set_touchstart_callback(canvas, this, true, onTouch);
    emscripten_set_touchmove_callback(canvas, this, true, onTouch);
    emscripten_set_touchend_callback(canvas, this, true, onTouch);
    emscripten_set_touchcancel_callback(canvas, this, true, onTouch);
    emscripten_set_mousedown_callback(canvas, this, true, onMouse);
    // Moves and releases anywhere, so a drag that leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, onKey);
    emscripten_set_devicemotion_callback(this, true, onMotion);
    emscripten_set_visibilitychange_callback(this, true, onVisibility);
    nest_web_install_page_hooks();
}

// A null callback removes the handler. Targets must match the constructor's, or a handler would
// stay behind with a pointer to a dead object.
WebInput::~WebInput() {
    const char* canvas = selector_.c_str();
    emscripten_set_touchstart_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_devicemotion_callback(nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
}

// Back presses counted by the page join the queue last, so they follow the other waiting events
// whatever order they happened in. Events are appended to `out`, leaving what it already holds.
void WebInput::takeEvents(std::vector<PlatformEvent>& out) {
    for (int n = nest_web_take_back_presses(); n > 0; --n) queue_.push_back(PlatformEvent::simple(Kind::KeyBack));
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

// The smallest id from 1 that no finger holds; 0 is the mouse's.
int WebInput::freeFingerId() const {
    // With ids 1 and 3 down, 1 is taken and 2 is returned, so a lifted finger's id is used again.
    for (int id = 1;; ++id) {
        bool taken = false;
        for (const auto& [key, f] : fingers_) taken = taken || f.id == id;
        if (!taken) return id;
    }
}

int WebInput::onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto* self = static_cast<WebInput*>(data);
    if (self->hidden_) return true;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that this event did not touch; without the test, lifting one
        // finger would end the others too.
        if (!t.isChanged) continue;
        float x = float(t.clientX) * self->ratio_, y = float(t.clientY) * self->ratio_;
        auto it = self->fingers_.find(t.identifier);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (it != self->fingers_.end()) continue; // already down: the browser repeated itself
            int id = self->freeFingerId();
            // The browser's identifier serves only as the map key; the game sees the small id,
            // which stays the same until the finger lifts.
            self->fingers_[t.identifier] = {id, x, y};
            self->queue_.push_back(PlatformEvent::touch(Kind::TouchBegan, id, x, y));
            continue;
        }
        if (it == self->fingers_.end()) continue; // began while the page was hidden
        int id = it->second.id;
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            it->second.x = x;
            it->second.y = y;
            self->queue_.push_back(PlatformEvent::touch(Kind::TouchMoved, id, x, y));
        } else {
            // The id was copied out first, because erasing invalidates the iterator.
            self->fingers_.erase(it);
            Kind kind = type == EMSCRIPTEN_EVENT_TOUCHEND ? Kind::TouchEnded : Kind::TouchCancelled;
            self->queue_.push_back(PlatformEvent::touch(kind, id, x, y));
        }
    }
    return true; // no scrolling, zooming or synthetic mouse events
}

int WebInput::onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto* self = static_cast<WebInput*>(data);
    float x = float(e->clientX) * self->ratio_, y = float(e->clientY) * self->ratio_;
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        // Only the main button acts as a finger, one press at a time. False leaves the event to
        // the browser.
        if (self->hidden_ || self->mouseDown_ || e->button != 0) return false;
        self->mouseDown_ = true;
        self->queue_.push_back(PlatformEvent::touch(Kind::TouchBegan, 0, x, y));
        break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        // Hovering sends nothing, since a touch can only move between its start and its end.
        if (!self->mouseDown_) return false;
        self->queue_.push_back(PlatformEvent::touch(Kind::TouchMoved, 0, x, y));
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (!self->mouseDown_ || e->button != 0) return false;
        self->mouseDown_ = false;
        self->queue_.push_back(PlatformEvent::touch(Kind::TouchEnded, 0, x, y));
        break;
    default: return false;
    }
    // Kept for cancelTouches, which has no event to take a position from.
    self->mouseX_ = x;
    self->mouseY_ = y;
    return true;
}

int WebInput::onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto* self = static_cast<WebInput*>(data);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (isBackKey(*e)) {
        // Holding the key down counts as one back press, and its release sends nothing.
        if (down && !e->repeat && !self->hidden_) self->queue_.push_back(PlatformEvent::simple(Kind::KeyBack));
        return true; // Backspace must not leave the page
    }
    std::optional<PlatformKey> key = keyFor(e->code);
    if (!key) return false; // the browser's own keys (F11, reload, ...) stay the browser's
    // Repeats still reach keys_ but are not queued, so a long hold gives a single KeyDown.
    self->keys_.setHeld(*key, down);
    if (!(down && e->repeat)) self->queue_.push_back(PlatformEvent::keyEvent(down ? Kind::KeyDown : Kind::KeyUp, *key));
    return true;
}

int WebInput::onMotion(int, const EmscriptenDeviceMotionEvent* e, void* data) {
    auto* self = static_cast<WebInput*>(data);
    // The event's supportedFields is not filled in by every Emscripten (Debian's leaves whatever
    // the heap held there), so a missing reading is told by its values: absent ones arrive as NaN.
    double ax = e->accelerationIncludingGravityX, ay = e->accelerationIncludingGravityY,
           az = e->accelerationIncludingGravityZ;
    // One missing axis drops the whole reading, and the last complete one stays in force.
    if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(az)) return false;
    // The screen angle is asked for with each reading, so turning the device takes effect at the
    // next one.
    MotionVector v = motionToAcceleration(float(ax), float(ay), float(az), nest_web_screen_angle());
    self->hasMotion_ = true;
    self->motion_ = PlatformEvent::acceleration(v.x, v.y, v.z);
    return false;
}

int WebInput::onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    auto* self = static_cast<WebInput*>(data);
    // A repeated report of the same state is dropped, so the two events below strictly alternate.
    if (bool(e->hidden) == self->hidden_) return false;
    self->hidden_ = e->hidden;
    if (self->hidden_) {
        // Cancellations are queued ahead of EnteredBackground, so the game sees its touches end
        // before it is told of the background.
        self->cancelTouches();
        self->keys_.releaseAll();
        self->queue_.push_back(PlatformEvent::simple(Kind::EnteredBackground));
    } else {
        self->queue_.push_back(PlatformEvent::simple(Kind::WillEnterForeground));
    }
    return false;
}

// A drag must not stay stuck on a finger whose release we will not see.
void WebInput::cancelTouches() {
    if (mouseDown_) {
        mouseDown_ = false;
        queue_.push_back(PlatformEvent::touch(Kind::TouchCancelled, 0, mouseX_, mouseY_));
    }
    // Each finger is cancelled where it was last seen. Clearing the map afterwards makes onTouch
    // ignore late moves and releases of these fingers.
    for (auto& [key, f] : fingers_) queue_.push_back(PlatformEvent::touch(Kind::TouchCancelled, f.id, f.x, f.y));
    fingers_.clear();
}

PlatformEvent WebInput::acceleration() const {
    // From the first complete reading on, the sensor takes precedence over the keys.
    if (hasMotion_) return motion_;
    return keys_.reading();
}

} // namespace nest
