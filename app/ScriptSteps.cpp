// Reading a script of input events into timed steps.
#include "ScriptSteps.h"

#include <algorithm>
#include <sstream>

namespace {
// Turns script text into steps stamped with a running clock that starts at 0. parseScript hands
// the text to parseLines, which reads one command a line, checks its arguments and appends steps
// at the current time. Since the clock never goes back, the steps come out in the time order that
// replay relies on. The first bad line ends the reading with a message, and parseScript then
// clears whatever was gathered.
constexpr double kFrame = 1.0 / 60;
// The longest wait (a day) and the longest drag (a minute, one move a frame) a script may ask for.
constexpr double kMaxWait = 24 * 3600, kMaxDrag = 60;

ScriptStep makeStep(double time, ScriptStep::Kind kind, int finger = 0, nest::Vec2 at = {}) {
    ScriptStep s;
    s.time = time;
    s.kind = kind;
    s.finger = finger;
    s.at = at;
    return s;
}
// The lines one by one; stops at the first that cannot be read.
bool parseLines(const std::string& text, const std::vector<std::string>& screens, ScriptSteps& out, std::string& error) {
    using Kind = ScriptStep::Kind;
    out = ScriptSteps{};
    std::vector<ScriptStep>& steps = out.steps;
    std::istringstream lines(text);
    std::string line;
    double t = 0;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream words(line);
        std::string cmd;
        // Skipped lines have been counted already, so the number in a message matches the line in
        // the user's file.
        if (!(words >> cmd) || cmd[0] == '#') continue;
        auto bad = [&] {
            error = "script line " + std::to_string(number) + " cannot be read: " + line;
            return false;
        };
        // True when no word is left on the line; it consumes one if there is, so it is asked only
        // after the arguments are read.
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
            // Stated as a negated range so that a value that compares false with everything, such
            // as NaN, is refused as well as a negative or too long one.
            if (!(s >= 0 && s <= kMaxWait)) return tooLong("wait", kMaxWait);
            t += s;
        } else if (cmd == "tap") {
            if (!(words >> x >> y)) return bad();
            std::string edges;
            ScriptStep press = makeStep(t, Kind::Press, 0, {x, y});
            // The edges word is optional. "top+left" is split at the plus sign and sets both
            // flags, while an unknown part rejects the whole line.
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
            steps.push_back(press);
            t += kFrame;
            // Copied from the press so that the release carries the same edge flags and lands on
            // the same point, one frame later.
            ScriptStep release = press;
            release.kind = Kind::Release;
            release.time = t;
            steps.push_back(release);
        } else if (cmd == "press" || cmd == "move" || cmd == "release") {
            // These take their finger from the script and leave the clock alone, so a wait must
            // separate them to spread them over time. Taps and drags use finger 0; a second finger
            // held meanwhile needs another ID.
            if (!(words >> id >> x >> y) || !done()) return bad();
            Kind k = cmd == "press" ? Kind::Press : cmd == "move" ? Kind::Move : Kind::Release;
            steps.push_back(makeStep(t, k, id, {x, y}));
        } else if (cmd == "drag") {
            if (!(words >> x >> y >> x2 >> y2 >> s) || !done()) return bad();
            if (!(s >= 0 && s <= kMaxDrag)) return tooLong("drag", kMaxDrag);
            nest::Vec2 a(x, y), b(x2, y2);
            steps.push_back(makeStep(t, Kind::Press, 0, a));
            // Rounded to whole frames, with at least one move so that even a drag of 0 seconds
            // reaches its end point. For 0.5 seconds n is 30: moves at frames 1 to 30 after the
            // press, release at frame 31.
            int n = std::max(1, int(s / kFrame + 0.5));
            for (int i = 1; i <= n; ++i) steps.push_back(makeStep(t + i * kFrame, Kind::Move, 0, a + (b - a) * (float(i) / n)));
            t += (n + 1) * kFrame;
            steps.push_back(makeStep(t, Kind::Release, 0, b));
        } else if (cmd == "key") {
            std::string which;
            if (!(words >> which) || which != "back" || !done()) return bad();
            steps.push_back(makeStep(t, Kind::Back));
        } else if (cmd == "tilt") {
            if (!(words >> s) || !done()) return bad();
            ScriptStep step = makeStep(t, Kind::Tilt);
            step.value = s;
            steps.push_back(step);
        } else if (cmd == "background" || cmd == "foreground") {
            if (!done()) return bad();
            steps.push_back(makeStep(t, cmd == "background" ? Kind::Background : Kind::Foreground));
        } else if (cmd == "scene") {
            std::string name;
            if (!(words >> name) || !done()) return bad();
            // Checked while reading, so a misspelt screen is reported with the list of known names
            // before any step has run.
            if (std::find(screens.begin(), screens.end(), name) == screens.end()) {
                std::string known;
                for (const std::string& n : screens) known += " " + n;
                error = "script line " + std::to_string(number) + ": no screen called '" + name + "' (there are:" + known + ")";
                return false;
            }
            ScriptStep step = makeStep(t, Kind::Scene);
            step.text = name;
            steps.push_back(step);
        } else if (cmd == "notify" || cmd == "screenshot") {
            std::string arg;
            if (!(words >> arg) || !done()) return bad();
            ScriptStep step = makeStep(t, cmd == "notify" ? Kind::Notify : Kind::Screenshot);
            step.text = arg;
            steps.push_back(step);
        } else {
            return bad();
        }
    }
    // The end can lie after the last step, because a closing wait adds time but no step.
    out.end = t;
    return true;
}

} // namespace

bool parseScript(const std::string& text, const std::vector<std::string>& screens, ScriptSteps& out,
                 std::string& error) {
    if (parseLines(text, screens, out, error)) return true;
    // Steps from the lines before the bad one are dropped, so a caller cannot replay half a
    // script.
    out = ScriptSteps{};
    return false;
}
