#pragma once

#include "runtime/Log.h"

#include <cstdio>

// The runtime's log as a command keeps it: standard output carries the command's result
// alone, the runtime's diagnostics (what its readers refused, and why) go to standard error,
// and its start and close lines, which belong in the game's log, are dropped.
class CommandLog final : public LogSink {
public:
    // For the rest of the process; main calls it before the runtime starts or any thread runs.
    static void install()
    {
        static CommandLog log;
        setLogSink(&log);
    }

    void write(LogKind kind, std::string_view line) override
    {
        if (kind == LogKind::Diagnostic)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    }
};
