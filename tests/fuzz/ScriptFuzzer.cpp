// libFuzzer target for the script reader: any bytes are read into steps or refused without a
// crash; refused scripts give no steps and name their line; read ones keep their steps in time
// order within the script's clock, and no line lays out more than one bounded drag's worth.
// Built by the fuzz preset (clang); ./check runs it for a few seconds.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScriptSteps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    static const std::vector<std::string> screens = {"home", "dining", "race"};
    ScriptSteps script;
    std::string error;
    if (!parseScript(text, screens, script, error)) {
        if (!script.steps.empty() || script.end != 0 || error.rfind("script line ", 0) != 0) std::abort();
        return 0;
    }
    const size_t lines = size_t(std::count(text.begin(), text.end(), '\n')) + 1;
    if (script.steps.size() > lines * 3602) std::abort(); // a minute's drag: press, 3600 moves, release
    double last = 0;
    for (const ScriptStep& step : script.steps) {
        if (!(step.time >= last) || step.time > script.end + 1e-9) std::abort();
        last = step.time;
    }
    return 0;
}
