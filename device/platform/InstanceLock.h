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

    // False when another process holds the lock (or the file cannot be opened).
    bool acquired() const { return m_descriptor >= 0; }

    static constexpr const char* kFileName = "cardoria.lock";

private:
    int m_descriptor = -1;
};
