// Command-line parsing: every option, with a clear message for anything it does not know.
#include "Options.h"

#include <cstdlib>
#include <string>

namespace {

// The window's sides, in pixels.
constexpr long kMinSide = 64, kMaxSide = 16384;

// WIDTHxHEIGHT; false if it is not that form, `inRange` false if a side is outside the range.
bool parseSize(const std::string& text, int& w, int& h, bool& inRange) {
    // The position of the first 'x' splits the text, and each side must use up its part exactly.
    // "1024x768" has x = 4, so the first strtol has to stop at index 4; "10a4x768" stops at 2 and
    // is refused.
    auto x = text.find('x');
    if (x == std::string::npos || x == 0) return false;
    char* end = nullptr;
    long a = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) return false;
    // Without this check "1024x" would pass as a height of 0, since strtol on an empty rest
    // returns 0 with `end` on the terminator, and the user would be told about the range instead
    // of the form.
    if (text.size() == x + 1) return false;
    long b = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0') return false;
    // Set only once the form is right, so callers look at the return value first: "32x768" returns
    // true with `inRange` false. The sides are written even then.
    inRange = a >= kMinSide && b >= kMinSide && a <= kMaxSide && b <= kMaxSide;
    w = int(a);
    h = int(b);
    return true;
}

// Accepts zero and fractions. The empty text needs its own test because strtod leaves `end` on the
// terminator there too; a NaN fails `out >= 0`.
bool parseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && out >= 0;
}

} // namespace

// The limits in the --window line are plain text, so they must be changed together with kMinSide
// and kMaxSide.
const char* usageText() {
    return "Usage: babybloom [options]\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n"
           "  --window WxH           window size in pixels, 64 to 16384 a side (default 1024x768)\n"
           "  --fullscreen           full screen\n"
           "  --data-dir DIR         folder for the settings file\n"
           "  --resources DIR        folder with the game's assets\n"
           "  --seed N               fixed random seed\n"
           "  --headless             render offscreen, no window\n"
           "  --quit-after SECONDS   stop after that many seconds (time in the background counts)\n"
           "  --screenshot FILE.png  save the last frame before quitting\n"
           "  --script FILE          replay input events from FILE\n"
           "  --trace FILE           write what happens to FILE (with the debug lines)\n"
           "  --verbose              print debug lines on the console too\n"
           "  --autoplay             a child's hand plays the whole game, round after round,\n"
           "                         until you touch the screen or press a key\n";
}

// `args` must not include the program's name, which would be refused as an unknown option. Every
// nullopt return has set `error`; success leaves it untouched. A repeated option overwrites its
// earlier value, and --help does not end parsing, so a bad option after it still fails.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            // Advances the loop's own index so the value is not parsed as an option next. Whatever
            // follows is taken, even with leading dashes: "--trace --verbose" names a file
            // "--verbose". `a` still refers to the option, so later messages can name it.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            bool inRange = false;
            if (!parseSize(v, o.windowWidth, o.windowHeight, inRange)) {
                error = "--window wants WIDTHxHEIGHT, for example 1024x768, not '" + v + "'";
                return std::nullopt;
            }
            if (!inRange) {
                error = "--window takes sides of " + std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) +
                        " pixels, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--resources") {
            if (!value(o.resources)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            long s = std::strtol(v.c_str(), &end, 10);
            // Negative seeds pass; "12.5" is refused because strtol stops at the point.
            if (v.empty() || *end != '\0') {
                error = "--seed wants a whole number, not '" + v + "'";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--quit-after") {
            double s = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, s)) {
                error = "--quit-after wants a number of seconds, not '" + v + "'";
                return std::nullopt;
            }
            // Zero counts as given: the frame loop then ends after the first frame it steps.
            o.quitAfter = s;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--trace") {
            if (!value(o.trace)) return std::nullopt;
        } else {
            error = "unknown option '" + a + "' (try --help)";
            return std::nullopt;
        }
    }
    return o;
}
