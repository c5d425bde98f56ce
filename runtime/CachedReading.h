#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

// A figure that costs a system call and a parse to read (the kernel's free memory from
// /proc/meminfo), read again only once its last reading is at least a lifetime old; between
// readings the last value stands. One thread at a time.
class CachedReading {
public:
    using Clock = std::chrono::steady_clock;

    CachedReading(std::function<std::int64_t()> read, Clock::duration lifetime)
        : m_read(std::move(read)), m_lifetime(lifetime)
    {
    }

    std::int64_t value(Clock::time_point now)
    {
        if (!m_readAt || now - *m_readAt >= m_lifetime) {
            m_value = m_read();
            m_readAt = now;
        }
        return m_value;
    }

private:
    std::function<std::int64_t()> m_read;
    Clock::duration m_lifetime;
    std::optional<Clock::time_point> m_readAt;
    std::int64_t m_value = 0;
};
