// CPU time of the game's frames in its busiest landed room (the dining room: the mother, her
// wishes, the scrolling food table and the music player), headless through the counting
// renderer: 2,000 frames (33 s of play) after the first 2,000 in the room, as
// bench/web_frame_time runs them in the browser build (where the first ones also let the
// WebAssembly engine finish compiling the hot code). "frame" is the time of one frame.
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "GameStage.h"

namespace {

constexpr int kFrames = 2000;

void DiningRoomFrames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            GameStage stage;
            stage.toHome();
            stage.tapDesign(512, 384); // Start
            stage.settle();
            stage.tapDesign(202, 377); // the first mother
            stage.settle();
            stage.advance(0.6);        // the room buttons come alive
            stage.tapDesign(400, 220); // room 1
            stage.settle();
            if (stage.contentName() != "EatScene") {
                state.SkipWithError("the walk did not reach the dining room");
                break;
            }
            for (int i = 0; i < kFrames; ++i) stage.frame();
            state.ResumeTiming();
            for (int i = 0; i < kFrames; ++i) stage.frame();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frame"] = benchmark::Counter(double(kFrames) * double(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The best of seven walks, as the browser side reports its best run: the figure least
// disturbed by whatever else the machine is doing.
BENCHMARK(DiningRoomFrames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(7)
    ->ComputeStatistics("best", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
