// The desktop program's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct Options {
    int windowWidth = 1024, windowHeight = 768;
    bool fullscreen = false;
    bool headless = false;
    std::string dataDir;        // settings folder; empty = the per-user data folder
    std::string resources;      // asset root; empty = next to the program
    std::optional<long> seed;   // fixed random seed
    std::optional<double> quitAfter; // seconds of game time
    std::string screenshot;     // PNG of the last frame
    std::string script;         // input events to replay
    std::string trace;          // where to write the trace
    bool verbose = false;       // debug lines on standard error too
    bool autoplay = false;      // the scripted child plays until a person takes over
    bool showDamage = false;    // tint what each frame redraws
    bool help = false, version = false;
};

// Parses argv. On a bad option returns nothing and sets `error` to a message for the user.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usageText();
