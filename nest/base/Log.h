// The engine's debug log: printf-style lines to standard error, with a hook so tests
// (and the program's --trace) can capture every line.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace nest {

// Writes one line (no trailing newline needed) to the log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every logged line. Only one sink is installed at a time; null restores stderr.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Collects the log lines written during its lifetime (and still echoes nothing to stderr).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // True if some captured line contains the text.
    bool contains(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

} // namespace nest
