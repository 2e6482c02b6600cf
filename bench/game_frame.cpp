// CPU time of the game's frames in its busiest landed room (the dining room: the mother, her
// wishes, the scrolling food table and the music player), headless through the counting
// renderer: 2,000 frames (33 s of play) from the moment the room is entered, as
// bench/web_frame_time runs them in the browser build. "frame" is the time of one frame.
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
            state.ResumeTiming();
            for (int i = 0; i < kFrames; ++i) stage.frame();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["frame"] = benchmark::Counter(double(kFrames) * double(state.iterations()),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DiningRoomFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
