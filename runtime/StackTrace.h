#pragma once

#include <string>

// The runtime's stack of method names and the stack-trace text made from it. Only the
// collector pushes a name, so outside a collection the text is the heading line alone.

// "stacktrace:\n" followed by one "%s\n" line per name, newest first.
std::string stackTraceText();

// Logs the stack-trace text as one log message. Every runtime argument check calls it after
// its own log line.
void dumpStack();

// The report of a bad argument to a native operation: the line, then the stack trace.
void logFault(const char* line);

// Keeps a name on the name stack for its lifetime, also when a native exception passes.
class NameScope {
public:
    explicit NameScope(const char* name);
    ~NameScope();
    NameScope(const NameScope&) = delete;
    NameScope& operator=(const NameScope&) = delete;

private:
    bool m_pushed;
};
