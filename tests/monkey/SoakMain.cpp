// The soak program: plays the monkey for a number of seeds in a row and prints one summary.
//   monkey_soak --minutes M [--first-seed S] [--chunk-minutes C] [--progress]
//   monkey_soak --replay SEED [--minutes M] [--trace]
// A run is split into chunks of C simulated minutes (default 30), one seed each: S, S+1, ...
// A replay plays one seed for M minutes (default: one chunk), as a chunk of a soak did, and
// prints its last events whatever happens; --trace prints every event as it is played. The exit status is 1 if anything failed.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "monkey/Monkey.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: monkey_soak --minutes M [--first-seed S] [--chunk-minutes C] [--progress]\n"
                 "       monkey_soak --replay SEED [--minutes M] [--trace]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    double minutes = -1, chunk = 30;
    long firstSeed = 1, replay = -1;
    bool progress = false, trace = false;
    for (int i = 1; i < argc; ++i) {
        auto value = [&](double& out) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            out = std::strtod(argv[++i], &end);
            return end && *end == 0;
        };
        double v = 0;
        if (!std::strcmp(argv[i], "--minutes") && value(v)) minutes = v;
        else if (!std::strcmp(argv[i], "--hours") && value(v)) minutes = v * 60;
        else if (!std::strcmp(argv[i], "--chunk-minutes") && value(v) && v > 0) chunk = v;
        else if (!std::strcmp(argv[i], "--first-seed") && value(v)) firstSeed = long(v);
        else if (!std::strcmp(argv[i], "--replay") && value(v)) replay = long(v);
        else if (!std::strcmp(argv[i], "--progress")) progress = true;
        else if (!std::strcmp(argv[i], "--trace")) trace = true;
        else return usage();
    }
    if (replay < 0 && minutes <= 0) return usage();

    auto started = std::chrono::steady_clock::now();
    double simulated = 0;
    unsigned long long events = 0, frames = 0, visits = 0;
    int launches = 0, failed = 0, seeds = 0;
    std::map<std::string, unsigned long long> byScene;

    auto runOne = [&](uint32_t seed, double seconds, bool showEvents) {
        monkey::Config config;
        config.seed = seed;
        config.seconds = seconds;
        config.progress = progress;
        config.trace = trace;
        // Said first, so a run the sanitizers stop can still be replayed.
        std::printf("playing seed %u for %g min (replay: tests/monkey/soak --replay %u --minutes %g --trace)\n", seed,
                    seconds / 60, seed, seconds / 60);
        std::fflush(stdout);
        monkey::Report report = monkey::play(config);
        ++seeds;
        simulated += report.simulatedSeconds;
        events += report.events;
        frames += report.frames;
        visits += report.totalVisits();
        launches += report.launches;
        for (const auto& [name, n] : report.sceneVisits) byScene[name] += n;
        std::printf("run %s\n", report.summary().c_str());
        if (!report.ok() || showEvents) std::printf("%s", report.describe().c_str());
        if (!report.ok()) ++failed;
        std::fflush(stdout);
    };

    if (replay >= 0) {
        runOne(uint32_t(replay), (minutes > 0 ? minutes : chunk) * 60, true);
    } else {
        double left = minutes * 60;
        for (long seed = firstSeed; left > 0.5; ++seed) {
            double seconds = std::min(left, chunk * 60);
            runOne(uint32_t(seed), seconds, false);
            left -= seconds;
        }
    }

    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("SUMMARY seeds=%d simulated_s=%.0f events=%llu frames=%llu visits=%llu launches=%d failed=%d wall_s=%.0f",
                seeds, simulated, events, frames, visits, launches, failed, wall);
    std::printf(" scenes=");
    bool first = true;
    for (const auto& [name, n] : byScene) {
        std::printf("%s%s:%llu", first ? "" : ",", name.c_str(), n);
        first = false;
    }
    std::printf("\n");
    return failed ? 1 : 0;
}
