/*
 * Keeps a seed and a frame number and prints them if the process dies while they are set. The
 * first setCrashNote installs the signal handlers and saves the earlier ones, to which
 * onFatalSignal passes the signal after printing. In an address-sanitizer build the sanitizer's
 * death callback also calls writeNote, and s_noted keeps the note from appearing twice.
 */
#include "tools/playscript/CrashNote.h"

#include <unistd.h>
#include <csignal>
#include <iterator>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define CARDORIA_DEATH_CALLBACK 1
#endif

namespace playscript {

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kSignalCount = std::size(kFatalSignals);

volatile std::sig_atomic_t s_noted = 0;
volatile std::uint32_t s_seed = 0;
volatile std::int32_t s_frame = 0;
struct sigaction s_before[kSignalCount];
bool s_installed = false;

// Decimal digits into out, backwards from its end; answers the first digit. Safe in a
// signal handler, which may not format with the C library.
char* digitsOf(std::uint64_t value, char* end)
{
    do {
        *--end = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return end;
}

void writeText(const char* text, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = write(STDERR_FILENO, text, length);
        // write may take only part of the text, so the loop continues with the rest; an error ends
        // it, as nothing more can be done here.
        if (written <= 0) return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

void writeNumber(std::uint64_t value)
{
    // The largest 64-bit value has 20 digits, so 24 characters suffice.
    char digits[24];
    char* end = digits + sizeof digits;
    const char* first = digitsOf(value, end);
    writeText(first, static_cast<std::size_t>(end - first));
}

void writeNote()
{
    if (s_noted == 0) return;
    // Cleared before writing, so a second fatal signal during the output, or the death callback
    // after it, prints nothing more.
    s_noted = 0;
    const char seed[] = "\nrandom seed ";
    const char frame[] = " frame ";
    writeText(seed, sizeof seed - 1);
    writeNumber(s_seed);
    writeText(frame, sizeof frame - 1);
    writeNumber(static_cast<std::uint32_t>(s_frame));
    writeText("\n", 1);
}

void onFatalSignal(int signal, siginfo_t* info, void* context)
{
    writeNote();
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        if (kFatalSignals[i] != signal) continue;
        const struct sigaction& before = s_before[i];
        if ((before.sa_flags & SA_SIGINFO) != 0 && before.sa_sigaction != nullptr) {
            before.sa_sigaction(signal, info, context);
            return;
        }
        // Without an earlier SA_SIGINFO handler the saved action is put back first, so that the
        // raise below meets the default action and not this handler again.
        sigaction(signal, &before, nullptr);
        if (before.sa_handler == SIG_IGN) return;
        if (before.sa_handler != SIG_DFL) {
            before.sa_handler(signal);
            return;
        }
        raise(signal);
    }
}

void install()
{
    struct sigaction action {};
    action.sa_sigaction = &onFatalSignal;
    // SA_NODEFER leaves the signal unblocked while the handler runs, so raise acts at once.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kSignalCount; ++i) {
        sigaction(kFatalSignals[i], &action, &s_before[i]);
    }
#ifdef CARDORIA_DEATH_CALLBACK
    __sanitizer_set_death_callback(&writeNote);
#endif
    s_installed = true;
}

}  // namespace

void setCrashNote(std::uint32_t seed, std::int32_t frame)
{
    // Installing twice would save onFatalSignal as its own predecessor, and it would then call
    // itself without end.
    if (!s_installed) install();
    s_seed = seed;
    s_frame = frame;
    // Raised last, so a signal during the first call finds either no note or both numbers.
    s_noted = 1;
}

void clearCrashNote() { s_noted = 0; }

}  // namespace playscript
