// The monkey: plays the real game headless from a seed with a random stream of what small
// children do (taps, long presses, drags, several fingers at once, the back key, tilting, putting
// the device away, advertisements coming and going) and checks the game after every step.
// The same seed plays the same game again, so a failure can be replayed.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GameStage;

namespace monkey {

struct Config {
    uint32_t seed = 1;
    double seconds = 300;  // simulated play time
    bool progress = false; // a line on stderr every simulated ten minutes
    bool trace = false;    // every event on stderr as it happens
    // Now and then the room choice opens the race directly, as the dressing room's Next does,
    // so the race is played even while the dressing room cannot lead there yet.
    bool raceFromRoomChoice = true;
    // Called each time a scene has settled on screen (its class name given), before it is
    // checked: lets a test plant a fault and see that the monkey catches it.
    std::function<void(GameStage&, const std::string& scene)> onSettled;
};

struct Report {
    uint32_t seed = 0;
    double simulatedSeconds = 0;
    uint64_t events = 0;
    uint64_t frames = 0;
    int launches = 0;                              // the game started anew after it quit
    std::map<std::string, uint64_t> sceneVisits;   // scene class -> times it settled on screen
    std::vector<std::string> failures;             // empty: nothing found
    std::vector<std::string> lastEvents;           // the last events before the end, oldest first

    bool ok() const { return failures.empty(); }
    uint64_t totalVisits() const;
    // The failures, the seed, the command that replays it and the last events.
    std::string describe() const;
    // One line: seed, simulated time, events, visits per scene.
    std::string summary() const;
};

// Plays one seed for config.seconds of game time, or until the first failure.
Report play(const Config& config);

} // namespace monkey
