#pragma once

#include <string_view>

// The one log routine of the system. Formats like printf into a 1,024-byte buffer (a longer
// line is cut at the buffer's end) and writes it with a line feed to standard output, which
// program start redirects to the log file. Safe to call from any thread.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same for the runtime's own start and close steps and its heaps' figures: the game's
// log keeps them beside the rest, a command that reports on standard output drops them.
void logLifecycleLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

enum class LogKind { Diagnostic, Lifecycle };

// A receiver of the log in place of standard output; write gets each line without its line
// feed, on the thread that logged it, and may be called from several threads at once.
class LogSink {
public:
    virtual void write(LogKind kind, std::string_view line) = 0;

protected:
    ~LogSink() = default;
};

// Sends the log to sink (null: standard output again) and gives the sink it replaces, which
// is standard output's own sink when none was set, so putting it back restores the log. A
// sink must live until it is replaced and no thread is still writing to it.
LogSink* setLogSink(LogSink* sink);
