#include "runtime/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {
constexpr int kLineBufferSize = 1024;
}

void logLine(const char* format, ...)
{
    char line[kLineBufferSize + 1];  // the text, then the line feed
    va_list args;
    va_start(args, format);
    const int formatted = std::vsnprintf(line, kLineBufferSize, format, args);
    va_end(args);
    std::size_t length = formatted < 0 ? 0 : std::min(formatted, kLineBufferSize - 1);
    line[length++] = '\n';
    std::fwrite(line, 1, length, stdout);
    std::fflush(stdout);
}
