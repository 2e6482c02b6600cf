// CPU time of one frame of the game in its busiest landed room (the dining room: the mother,
// her wishes, the scrolling food table and the music player), headless through the counting
// renderer. bench/web_frame_time runs the same walk in the browser build to compare.
#include <benchmark/benchmark.h>

#include "GameStage.h"

namespace {

void DiningRoomFrame(benchmark::State& state) {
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
        return;
    }
    for (auto _ : state) stage.frame();
}
BENCHMARK(DiningRoomFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace

BENCHMARK_MAIN();
