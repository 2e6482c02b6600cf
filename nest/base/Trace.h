// The trace: one line per thing that happened (scene switches, sounds, settings written,
// notifications, files that failed to open), for black-box tests and bug reports.
// Lines go nowhere unless a sink is installed (the program's --trace option, or a test).
#pragma once

#include <functional>
#include <string>

namespace nest {

void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

using TraceSink = std::function<void(const std::string& line)>;
void setTraceSink(TraceSink sink);
bool traceEnabled();

} // namespace nest
