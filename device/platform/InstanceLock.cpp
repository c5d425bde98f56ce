/*
 * Takes a non-blocking flock on a file and keeps the descriptor open as proof of ownership;
 * closing it releases the lock.
 */
#include "device/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

InstanceLock::InstanceLock(const std::string& path)
{
    // Without O_CLOEXEC a program started from here would inherit the descriptor and could keep
    // the lock alive.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        m_failure = errno;
        return;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) m_failure = errno;
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
}

InstanceLock::~InstanceLock()
{
    if (m_descriptor >= 0) ::close(m_descriptor);
}
