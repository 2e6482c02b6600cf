// Trace lines, formatted only when someone listens.
#include "nest/base/Trace.h"

#include <cstdarg>
#include <cstdio>

namespace nest {

namespace {
// Formats a line and hands it to the sink, if one is installed.
TraceSink& sink() {
    static TraceSink s;
    return s;
}
} // namespace

bool traceEnabled() { return static_cast<bool>(sink()); }

void setTraceSink(TraceSink s) { sink() = std::move(s); }

void trace(const char* format, ...) {
    if (!sink()) return;
    // A longer line is cut to 1023 characters, since the last byte holds the terminator.
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    sink()(buffer);
}

} // namespace nest
