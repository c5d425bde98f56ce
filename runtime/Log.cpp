/*
 * Formats each log line on the calling thread's stack and passes it to the current sink. That sink
 * is one atomic pointer, which starts at the standard output sink and returns to it when null is
 * set.
 */
#include "runtime/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kLineBufferSize = 1024;

// Each line written whole with its line feed, so lines of several threads never mix.
class StandardOutputSink final : public LogSink {
public:
    void write(LogKind, std::string_view line) override
    {
        // The extra byte leaves room for the line feed when a line fills all 1,024.
        char text[kLineBufferSize + 1];
        const std::size_t length = std::min<std::size_t>(line.size(), kLineBufferSize);
        std::copy_n(line.data(), length, text);
        text[length] = '\n';
        std::fwrite(text, 1, length + 1, stdout);
        std::fflush(stdout);
    }
};

StandardOutputSink s_standardOutput;
std::atomic<LogSink*> s_sink{&s_standardOutput};

void writeLine(LogKind kind, const char* format, va_list args)
{
    char line[kLineBufferSize];
    const int formatted = std::vsnprintf(line, kLineBufferSize, format, args);
    // vsnprintf returns the length before truncation, so 3000 becomes 1023, the characters
    // actually stored; a negative result, an error, gives an empty line.
    const std::size_t length = formatted < 0 ? 0 : std::min(formatted, kLineBufferSize - 1);
    s_sink.load()->write(kind, {line, length});
}

}  // namespace

void logLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeLine(LogKind::Diagnostic, format, args);
    va_end(args);
}

void logLifecycleLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    writeLine(LogKind::Lifecycle, format, args);
    va_end(args);
}

LogSink* setLogSink(LogSink* sink)
{
    return s_sink.exchange(sink != nullptr ? sink : &s_standardOutput);
}
