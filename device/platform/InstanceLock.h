#pragma once

#include <string>

// One instance of the game at a time: an exclusive lock on a file of the installation
// folder, held for the life of this object (the kernel drops it when the process ends, so a
// crashed instance never blocks the next one).
class InstanceLock {
public:
    // Takes the lock on path, without waiting.
    explicit InstanceLock(const std::string& path);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process holds the lock, or when failure() is not 0.
    bool acquired() const { return m_descriptor >= 0; }
    // The errno with which the lock file could not be opened or locked (a folder that cannot
    // be written, a path below a file); 0 when the lock was taken or another process holds it.
    int failure() const { return m_failure; }

    static constexpr const char* kFileName = "cardoria.lock";

private:
    int m_descriptor = -1;
    int m_failure = 0;
};
