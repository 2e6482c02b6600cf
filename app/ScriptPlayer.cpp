// Script loading and replay.
#include "ScriptPlayer.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "nest/input/EventDispatcher.h"
#include "nest/input/NotificationCenter.h"
#include "nest/runtime/Director.h"
#include "shell/SceneDirectory.h"

namespace {
// Loads a script into time-ordered steps and, on each run call, sends those that have come due to
// the event dispatcher, the notification centre, the scene directory or the caller's hooks. Touch
// positions stay in design coordinates until a step runs, so they follow the canvas of that
// moment. A script has to be loaded or parsed before run has anything to do.
constexpr float kDesignWidth = 1024, kDesignHeight = 768;

// Design coordinates sit centred in the canvas, whatever the screen's shape; an edge flag
// moves the point by the margin between the design area and that screen edge.
nest::Vec2 toCanvas(const ScriptPlayer::Step& s) {
    nest::Director& director = nest::Director::getInstance();
    nest::Size win = director.getWinSize();
    nest::Vec2 offset((win.width - kDesignWidth) / 2, (win.height - kDesignHeight) / 2);
    // On a 1280 x 768 canvas with visible origin 0, offset and corner are both (128, 0): a left
    // tap at x 50 lands at 50 + 128 - 128 = 50, still 50 from the edge.
    nest::Vec2 corner = offset - director.getVisibleOrigin();
    nest::Vec2 p = s.at + offset;
    if (s.top) p.y += corner.y;
    else if (s.bottom) p.y -= corner.y;
    if (s.left) p.x -= corner.x;
    else if (s.right) p.x += corner.x;
    return p;
}
} // namespace

bool ScriptPlayer::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

bool ScriptPlayer::parse(const std::string& text, std::string& error) {
    // Replay starts over even when parsing fails; the step list is then empty and the end time 0.
    next_ = 0;
    ScriptSteps script;
    bool ok = parseScript(text, SceneDirectory::names(), script, error);
    steps_ = std::move(script.steps);
    end_ = script.end;
    return ok;
}

void ScriptPlayer::run(double now, const Hooks& hooks) {
    auto& dispatcher = nest::Director::getInstance().getEventDispatcher();
    using Kind = Step::Kind;
    using nest::TouchPhase;
    // The small tolerance keeps rounding in the summed times from delaying a step by a frame.
    // After a long frame, all overdue steps run in this one call, in order.
    while (next_ < steps_.size() && steps_[next_].time <= now + 1e-9) {
        const Step& s = steps_[next_++];
        switch (s.kind) {
        case Kind::Press: dispatcher.dispatchTouch(TouchPhase::Began, s.finger, toCanvas(s)); break;
        case Kind::Move: dispatcher.dispatchTouch(TouchPhase::Moved, s.finger, toCanvas(s)); break;
        case Kind::Release: dispatcher.dispatchTouch(TouchPhase::Ended, s.finger, toCanvas(s)); break;
        case Kind::Back:
            dispatcher.dispatchKey(nest::KeyCode::KEY_BACK, true);
            dispatcher.dispatchKey(nest::KeyCode::KEY_BACK, false);
            break;
        case Kind::Tilt: dispatcher.dispatchAcceleration({s.value, 0, 0, now}); break;
        case Kind::Background: if (hooks.background) hooks.background(); break;
        case Kind::Foreground: if (hooks.foreground) hooks.foreground(); break;
        case Kind::Notify: nest::NotificationCenter::getInstance().postNotification(s.text); break;
        case Kind::Screenshot: if (hooks.screenshot) hooks.screenshot(s.text); break;
        case Kind::Scene: SceneDirectory::go(s.text); break;
        }
    }
}
