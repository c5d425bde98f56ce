#pragma once

// The one log routine of the system. Formats like printf into a 1,024-byte buffer (a longer
// line is cut at the buffer's end) and writes it with a line feed to standard output, which
// program start redirects to the log file. Safe to call from any thread.
void logLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
