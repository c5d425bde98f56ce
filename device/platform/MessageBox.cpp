/*
 * Converts UTF-16 messages to UTF-8 and writes each as one line to a terminal stream and to the
 * log. All output passes through show, which uses the kept copy of standard error if there is one
 * and stderr otherwise.
 */
#include "device/platform/MessageBox.h"

#include "runtime/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace messagebox {

namespace {

std::FILE* s_standardError = nullptr;  // the copy keepStandardError made; null: stderr

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

void show(const std::string& line)
{
    std::FILE* out = s_standardError != nullptr ? s_standardError : stderr;
    std::fprintf(out, "%s\n", line.c_str());
    // The kept copy is a buffered stream, unlike stderr, so the line is flushed to appear at once.
    std::fflush(out);
    logLine("%s", line.c_str());
}

}  // namespace

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // Each half carries 10 bits, and ++i consumes the low one: D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = U+1F600.
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

void showWarning(std::u16string_view title, std::u16string_view text)
{
    show(toUtf8(title) + ": " + toUtf8(text));
}

void showFault(std::string_view text) { show(toUtf8(kProgramTitle) + ": " + std::string(text)); }

void keepStandardError()
{
    if (s_standardError != nullptr) return;
    // The duplicate still leads to the original target after descriptor 2 is redirected, and is
    // closed in programs started by exec.
    const int copy = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return;
    s_standardError = ::fdopen(copy, "w");
    // A failed fdopen does not take over the descriptor, so it is closed here and show goes on
    // using stderr.
    if (s_standardError == nullptr) ::close(copy);
}

}  // namespace messagebox
