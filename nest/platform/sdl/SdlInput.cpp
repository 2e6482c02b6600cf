// SDL event translation and the desktop's stand-in for an accelerometer.
#include "nest/platform/sdl/SdlInput.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "nest/base/Log.h"

namespace nest {

namespace {

using Kind = PlatformEvent::Kind;

std::optional<PlatformKey> keyFor(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_LEFT: return PlatformKey::Left;
    case SDLK_RIGHT: return PlatformKey::Right;
    case SDLK_UP: return PlatformKey::Up;
    case SDLK_DOWN: return PlatformKey::Down;
    case SDLK_a: return PlatformKey::A;
    case SDLK_d: return PlatformKey::D;
    case SDLK_SPACE: return PlatformKey::Space;
    case SDLK_RETURN: return PlatformKey::Return;
    default: break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return PlatformKey(int(PlatformKey::F1) + (sym - SDLK_F1));
    return std::nullopt;
}

bool isBackKey(const SDL_Keysym& k) {
    return k.sym == SDLK_ESCAPE || k.sym == SDLK_BACKSPACE || k.sym == SDLK_AC_BACK ||
           k.scancode == SDL_SCANCODE_AC_BACK;
}

} // namespace

SdlInput::SdlInput(int windowWidth, int windowHeight) : windowWidth_(windowWidth), windowHeight_(windowHeight) {
    // Touches stay touches and the mouse stays the mouse: no synthetic copies of either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                sensor_ = SDL_SensorOpen(i);
                if (sensor_) break;
            }
        }
        if (!sensor_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
}

SdlInput::~SdlInput() {
    if (sensor_) {
        SDL_SensorClose(sensor_);
        SDL_QuitSubSystem(SDL_INIT_SENSOR);
    }
}

void SdlInput::setWindowSize(int width, int height) {
    windowWidth_ = width;
    windowHeight_ = height;
}

void SdlInput::pollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, out);
}

// The smallest id from 1 that no finger holds; 0 is the mouse's.
int SdlInput::freeFingerId() const {
    for (int id = 1;; ++id) {
        bool taken = false;
        for (const auto& [key, f] : fingers_) taken = taken || f.id == id;
        if (!taken) return id;
    }
}

void SdlInput::translate(const SDL_Event& e, std::vector<PlatformEvent>& out) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || mouseButton_ != 0) break;
        mouseButton_ = e.button.button;
        mouseX_ = float(e.button.x);
        mouseY_ = float(e.button.y);
        out.push_back(PlatformEvent::touch(Kind::TouchBegan, 0, mouseX_, mouseY_));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || mouseButton_ == 0) break;
        mouseX_ = float(e.motion.x);
        mouseY_ = float(e.motion.y);
        out.push_back(PlatformEvent::touch(Kind::TouchMoved, 0, mouseX_, mouseY_));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != mouseButton_) break;
        mouseButton_ = 0;
        out.push_back(PlatformEvent::touch(Kind::TouchEnded, 0, float(e.button.x), float(e.button.y)));
        break;

    case SDL_FINGERDOWN: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        float x = e.tfinger.x * float(windowWidth_), y = e.tfinger.y * float(windowHeight_);
        auto key = std::make_pair(int64_t(e.tfinger.touchId), int64_t(e.tfinger.fingerId));
        if (fingers_.count(key)) break; // a second "down" for a finger already down
        int id = freeFingerId();
        fingers_[key] = Finger{id, x, y};
        out.push_back(PlatformEvent::touch(Kind::TouchBegan, id, x, y));
        break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        auto it = fingers_.find({int64_t(e.tfinger.touchId), int64_t(e.tfinger.fingerId)});
        if (it == fingers_.end()) break; // began before we listened, or was cancelled
        float x = e.tfinger.x * float(windowWidth_), y = e.tfinger.y * float(windowHeight_);
        int id = it->second.id;
        if (e.type == SDL_FINGERUP) {
            fingers_.erase(it);
            out.push_back(PlatformEvent::touch(Kind::TouchEnded, id, x, y));
        } else {
            it->second.x = x;
            it->second.y = y;
            out.push_back(PlatformEvent::touch(Kind::TouchMoved, id, x, y));
        }
        break;
    }

    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        if (isBackKey(e.key.keysym)) {
            if (down && !e.key.repeat) out.push_back(PlatformEvent::simple(Kind::KeyBack));
            break;
        }
        std::optional<PlatformKey> key = keyFor(e.key.keysym.sym);
        if (!key) break;
        keys_.setHeld(*key, down);
        if (down && e.key.repeat) break;
        out.push_back(PlatformEvent::keyEvent(down ? Kind::KeyDown : Kind::KeyUp, *key));
        break;
    }

    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            setWindowSize(e.window.data1, e.window.data2);
            out.push_back(PlatformEvent::resized(e.window.data1, e.window.data2));
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground(out);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            enterForeground(out);
            out.push_back(PlatformEvent::simple(Kind::Exposed));
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Without a compositor the window's pixels under another window are gone once it
            // leaves; nothing in the game changed, so only showing the frame again brings them back.
            out.push_back(PlatformEvent::simple(Kind::Exposed));
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The game keeps playing behind another window (a parent glancing at something else
            // should not freeze it, and without a window manager focus may never come back);
            // only a press whose release will go elsewhere ends.
            cancelTouches(out);
            keys_.releaseAll();
            break;
        default:
            break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        enterBackground(out);
        break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        enterForeground(out);
        break;
    case SDL_QUIT:
        out.push_back(PlatformEvent::simple(Kind::Quit));
        break;
    default:
        break;
    }
}

// Minimising and hiding may arrive together; the game hears one change of state.
void SdlInput::enterBackground(std::vector<PlatformEvent>& out) {
    if (inBackground_) return;
    inBackground_ = true;
    cancelTouches(out);
    keys_.releaseAll(); // their key-up may never reach us
    out.push_back(PlatformEvent::simple(Kind::EnteredBackground));
}

void SdlInput::enterForeground(std::vector<PlatformEvent>& out) {
    if (!inBackground_) return;
    inBackground_ = false;
    out.push_back(PlatformEvent::simple(Kind::WillEnterForeground));
}

// A drag must not stay stuck on a finger whose release we will not see.
void SdlInput::cancelTouches(std::vector<PlatformEvent>& out) {
    if (mouseButton_ != 0) {
        mouseButton_ = 0;
        out.push_back(PlatformEvent::touch(Kind::TouchCancelled, 0, mouseX_, mouseY_));
    }
    for (auto& [key, f] : fingers_) out.push_back(PlatformEvent::touch(Kind::TouchCancelled, f.id, f.x, f.y));
    fingers_.clear();
}

PlatformEvent SdlInput::acceleration() const {
    if (sensor_) {
        // SDL reports m/s² with the reaction to gravity (flat: z = +g); the engine wants units of
        // g pointing the way gravity pulls (flat: z = -1), so the signs flip.
        float d[3] = {0, 0, 0};
        if (SDL_SensorGetData(sensor_, d, 3) == 0)
            return PlatformEvent::acceleration(-d[0] / SDL_STANDARD_GRAVITY, -d[1] / SDL_STANDARD_GRAVITY,
                                               -d[2] / SDL_STANDARD_GRAVITY);
    }
    return keys_.reading();
}

} // namespace nest
