// Script parsing and replay.
#include "ScriptPlayer.h"

#include <fstream>
#include <sstream>

#include "nest/input/EventDispatcher.h"
#include "nest/input/NotificationCenter.h"
#include "nest/runtime/Director.h"
#include "shell/SceneDirectory.h"

namespace {
constexpr double kFrame = 1.0 / 60;
// The longest wait (a day) and the longest drag (a minute, one move a frame) a script may ask for.
constexpr double kMaxWait = 24 * 3600, kMaxDrag = 60;

ScriptPlayer::Step makeStep(double time, ScriptPlayer::Step::Kind kind, int finger = 0, nest::Vec2 at = {}) {
    ScriptPlayer::Step s;
    s.time = time;
    s.kind = kind;
    s.finger = finger;
    s.at = at;
    return s;
}
constexpr float kDesignWidth = 1024, kDesignHeight = 768;

// Design coordinates sit centred in the canvas, whatever the screen's shape; an edge flag
// moves the point by the margin between the design area and that screen edge.
nest::Vec2 toCanvas(const ScriptPlayer::Step& s) {
    nest::Director& director = nest::Director::getInstance();
    nest::Size win = director.getWinSize();
    nest::Vec2 offset((win.width - kDesignWidth) / 2, (win.height - kDesignHeight) / 2);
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
    using Kind = Step::Kind;
    steps_.clear();
    next_ = 0;
    end_ = 0;
    std::istringstream lines(text);
    std::string line;
    double t = 0;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string cmd;
        if (!(words >> cmd) || cmd[0] == '#') continue;
        auto bad = [&] {
            error = "script line " + std::to_string(number) + " cannot be read: " + line;
            return false;
        };
        auto done = [&] {
            std::string extra;
            return !(words >> extra);
        };
        auto tooLong = [&](const char* what, double most) {
            error = "script line " + std::to_string(number) + ": a " + what + " lasts from 0 to " +
                    std::to_string(int(most)) + " seconds: " + line;
            return false;
        };
        float x, y, x2, y2;
        double s;
        int id;
        if (cmd == "wait") {
            if (!(words >> s) || !done()) return bad();
            if (!(s >= 0 && s <= kMaxWait)) return tooLong("wait", kMaxWait);
            t += s;
        } else if (cmd == "tap") {
            if (!(words >> x >> y)) return bad();
            std::string edges;
            Step press = makeStep(t, Kind::Press, 0, {x, y});
            if (words >> edges) {
                std::istringstream parts(edges);
                std::string part;
                while (std::getline(parts, part, '+')) {
                    if (part == "top") press.top = true;
                    else if (part == "bottom") press.bottom = true;
                    else if (part == "left") press.left = true;
                    else if (part == "right") press.right = true;
                    else return bad();
                }
            }
            if (!done()) return bad();
            steps_.push_back(press);
            t += kFrame;
            Step release = press;
            release.kind = Kind::Release;
            release.time = t;
            steps_.push_back(release);
        } else if (cmd == "press" || cmd == "move" || cmd == "release") {
            if (!(words >> id >> x >> y) || !done()) return bad();
            Kind k = cmd == "press" ? Kind::Press : cmd == "move" ? Kind::Move : Kind::Release;
            steps_.push_back(makeStep(t, k, id, {x, y}));
        } else if (cmd == "drag") {
            if (!(words >> x >> y >> x2 >> y2 >> s) || !done()) return bad();
            if (!(s >= 0 && s <= kMaxDrag)) return tooLong("drag", kMaxDrag);
            nest::Vec2 a(x, y), b(x2, y2);
            steps_.push_back(makeStep(t, Kind::Press, 0, a));
            int n = std::max(1, int(s / kFrame + 0.5));
            for (int i = 1; i <= n; ++i) steps_.push_back(makeStep(t + i * kFrame, Kind::Move, 0, a + (b - a) * (float(i) / n)));
            t += (n + 1) * kFrame;
            steps_.push_back(makeStep(t, Kind::Release, 0, b));
        } else if (cmd == "key") {
            std::string which;
            if (!(words >> which) || which != "back" || !done()) return bad();
            steps_.push_back(makeStep(t, Kind::Back));
        } else if (cmd == "tilt") {
            if (!(words >> s) || !done()) return bad();
            Step step = makeStep(t, Kind::Tilt);
            step.value = s;
            steps_.push_back(step);
        } else if (cmd == "background" || cmd == "foreground") {
            if (!done()) return bad();
            steps_.push_back(makeStep(t, cmd == "background" ? Kind::Background : Kind::Foreground));
        } else if (cmd == "scene") {
            std::string name;
            if (!(words >> name) || !done()) return bad();
            if (!SceneDirectory::has(name)) {
                std::string known;
                for (const std::string& n : SceneDirectory::names()) known += " " + n;
                error = "script line " + std::to_string(number) + ": no screen called '" + name + "' (there are:" + known + ")";
                return false;
            }
            Step step = makeStep(t, Kind::Scene);
            step.text = name;
            steps_.push_back(step);
        } else if (cmd == "notify" || cmd == "screenshot") {
            std::string arg;
            if (!(words >> arg) || !done()) return bad();
            Step step = makeStep(t, cmd == "notify" ? Kind::Notify : Kind::Screenshot);
            step.text = arg;
            steps_.push_back(step);
        } else {
            return bad();
        }
    }
    end_ = t;
    return true;
}

void ScriptPlayer::run(double now, const Hooks& hooks) {
    auto& dispatcher = nest::Director::getInstance().getEventDispatcher();
    using Kind = Step::Kind;
    using nest::TouchPhase;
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
