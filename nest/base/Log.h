// The engine's log: printf-style lines to standard error, with a hook so tests (and the
// program's --trace) can capture every line. Lines are warnings and errors (log: what a user
// may need to know) or debug lines (logDebug: for developers, shown only when asked for).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace nest {

enum class LogLevel { Debug, Warning };

// Writes one warning or error line (no trailing newline needed) to the log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes one debug line. Without a sink it reaches standard error only while debug lines are
// shown (setShowDebugLog, the program's --verbose).
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void setShowDebugLog(bool show);
bool isShowingDebugLog();

// Receives every logged line with its level. Only one sink is installed at a time; null
// restores standard error.
using LogSink = std::function<void(LogLevel level, const std::string& line)>;
void setLogSink(LogSink sink);

// Collects the log lines (both levels) written during its lifetime and echoes nothing.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // The warning and error lines among them.
    const std::vector<std::string>& warnings() const { return warnings_; }
    // True if some captured line contains the text.
    bool contains(const std::string& text) const;
    void clear() {
        lines_.clear();
        warnings_.clear();
    }

private:
    std::vector<std::string> lines_, warnings_;
};

} // namespace nest
