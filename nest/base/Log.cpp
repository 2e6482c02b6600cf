// The log, its two levels and its capture hook.
#include "nest/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace nest {

namespace {
// Formats printf-style text into one string and passes it to write, which hands it to the
// installed sink or, without one, to standard error. The sink sits in a function-local static, so
// it is ready even for lines logged while other globals are still being built.
LogSink& sink() {
    static LogSink s;
    return s;
}
bool showDebug = false;

std::string format(const char* format, va_list args) {
    // Measuring uses up a va_list, so it runs on a copy and args stays fresh for the real write.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    return line;
}

void write(LogLevel level, const std::string& line) {
    // A sink gets debug lines too, whatever showDebug says.
    if (sink()) sink()(level, line);
    else if (level != LogLevel::Debug || showDebug) std::fprintf(stderr, "%s\n", line.c_str());
}
} // namespace

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    write(LogLevel::Warning, line);
}

void logDebug(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = format(fmt, args);
    va_end(args);
    write(LogLevel::Debug, line);
}

void setShowDebugLog(bool show) { showDebug = show; }
bool isShowingDebugLog() { return showDebug; }

void setLogSink(LogSink s) { sink() = std::move(s); }

LogCapture::LogCapture() {
    // The sink holds this, so the capture must stay in place until its destructor removes it.
    setLogSink([this](LogLevel level, const std::string& line) {
        lines_.push_back(line);
        if (level == LogLevel::Warning) warnings_.push_back(line);
    });
}

LogCapture::~LogCapture() { setLogSink(nullptr); }

bool LogCapture::contains(const std::string& text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

} // namespace nest
