/*
 * Stands in for a real player in tests: it plays nothing, records the operations that matter as
 * text and keeps a state that its callers can read.
 */
#pragma once

#include "device/media/PlayerBase.h"

#include <cstdint>
#include <string>
#include <vector>

// A player that writes each call, as "<sound> <operation>", into a log it shares with the
// test's sleeps, and moves through the states as a real one does.
class FakePlayer final : public PlayerBase {
public:
    // The log is borrowed and must outlive the player. Several players may share one, and the
    // sound number at the start of each entry tells them apart.
    FakePlayer(std::int32_t sound, std::vector<std::string>* log) : m_sound(sound), m_log(log) {}

    Object* getControl(String*) override { return nullptr; }
    Object* getControls() override { return nullptr; }
    // Leaves the state alone, because a new player already begins as REALIZED.
    void realize() override { record("realize"); }
    void prefetch() override
    {
        record("prefetch");
        // A started player stays started; only a lower state is raised.
        if (m_state < PREFETCHED) m_state = PREFETCHED;
    }
    void start() override
    {
        record("start");
        m_state = STARTED;
    }
    void stop() override
    {
        record("stop");
        if (m_state == STARTED) m_state = PREFETCHED;
    }
    void deallocate() override
    {
        record("deallocate");
        if (m_state >= PREFETCHED) m_state = REALIZED;
    }
    // Leaves no entry in the log, so a test has to look at the state to see it.
    void close() override { m_state = CLOSED; }
    std::int64_t setMediaTime(std::int64_t now) override
    {
        // Logs the time as part of the operation, as in "3 setMediaTime 0".
        record("setMediaTime " + std::to_string(now));
        return now;
    }
    std::int64_t getMediaTime() override { return 0; }
    std::int32_t getState() override { return m_state; }
    std::int64_t getDuration() override { return 1000; }
    String* getContentType() override { return nullptr; }
    void setLoopCount(std::int32_t) override {}
    std::int32_t getLevel() override { return 100; }
    bool isMuted() override { return false; }
    std::int32_t setLevel(std::int32_t) override { return 100; }
    void setMute(bool) override {}

    std::int32_t m_state = REALIZED;

private:
    void record(const std::string& operation)
    {
        m_log->push_back(std::to_string(m_sound) + " " + operation);
    }

    std::int32_t m_sound;
    std::vector<std::string>* m_log;
};
