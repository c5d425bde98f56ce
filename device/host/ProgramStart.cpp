/*
 * Takes the process from main to the game loop, refusing the start when a precondition fails. The
 * installation folder is found first because the lock file and the log both live in it. The lock
 * is a local of start, so it outlasts the host. The message language is chosen before the memory
 * check, which shows one of those texts.
 */
#include "device/host/ProgramStart.h"

#include "device/host/AppHost.h"
#include "device/host/StartupMessages.h"
#include "device/platform/Folders.h"
#include "device/platform/InstanceLock.h"
#include "device/platform/MessageBox.h"
#include "device/platform/UiLanguage.h"
#include "runtime/HostSeams.h"
#include "runtime/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace programstart {

namespace {

bool memoryIsEnough()
{
    // Exactly 16777216 free bytes still pass; one byte less shows the warning.
    if (readFreePhysicalMemory() >= kRequiredFreeMemory) return true;
    messagebox::showWarning(messagebox::kProgramTitle,
                            startup::startupMessage(startup::kNotEnoughMemory));
    return false;
}

int refuseStart(const std::string& fault)
{
    messagebox::showFault(fault);
    return 1;
}

std::string noHomeFault()
{
    return "no home folder: HOME is not set and the password database has none for user " +
           std::to_string(getuid());
}

// The host lives on this frame, below main's: the collector scans up to main's stack base.
// 1 when it could not start; else the process ends here once the game stopped.
int runHost()
{
    {
        AppHost host;
        if (!host.init()) {
            logLine("ERROR: the game could not start");
            return 1;
        }
        host.run();
    }
    // std::exit destroys no automatic objects, so the inner block has to end the host first. The
    // lock in start is not destroyed on this path.
    std::exit(0);
}

void redirectOutputToLog(const std::string& folder)
{
    const std::string path = folder + "/stdout.txt";
    // Must precede the reopening of stderr below, which replaces the stream that message boxes are
    // still meant to reach.
    messagebox::keepStandardError();
    if (std::freopen(path.c_str(), "w", stdout) == nullptr) return;
    // Append mode, because "w" would truncate the file stdout has just opened.
    std::freopen(path.c_str(), "a", stderr);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

}  // namespace

void allocationFailureHandler()
{
    std::fputs("ERROR: Operator new failed: out of store.\n", stdout);
    // Flushed before the throw, since an uncaught exception would end the process with the line
    // still buffered.
    std::fflush(stdout);
    throw std::bad_alloc();
}

int start(bool logToFile)
{
    std::set_new_handler(allocationFailureHandler);
    const std::string folder = folders::installFolder();
    if (folder.empty()) return refuseStart(noHomeFault());
    const InstanceLock lock(folder + "/" + InstanceLock::kFileName);
    if (lock.failure() != 0) {
        return refuseStart("cannot write to " + folder + ": " + std::strerror(lock.failure()));
    }
    if (!lock.acquired()) {
        logLine("Cardoria is already running");
        return 0;
    }
    if (logToFile) redirectOutputToLog(folder);
    startup::selectStartupMessages(language::userInterfaceLanguage() & language::kPrimaryMask);
    if (!memoryIsEnough()) return 0;
    return runHost();
}

}  // namespace programstart
