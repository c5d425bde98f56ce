#pragma once

#include <cstdint>

class Object;
class String;

// The two interfaces of every player: the Player part (class 89, which also answers for
// Controllable, class 86) and the VolumeControl part (class 92). A player hands them out
// through castInterface; a pointer to a part keeps the player alive. Main thread only.
class javax_microedition_media_Player {
public:
    static constexpr std::int32_t CLOSED = 0;
    static constexpr std::int32_t UNREALIZED = 100;
    static constexpr std::int32_t REALIZED = 200;
    static constexpr std::int32_t PREFETCHED = 300;
    static constexpr std::int32_t STARTED = 400;

    virtual Object* getControl(String* name) = 0;             // slot 0
    virtual Object* getControls() = 0;                        // slot 1
    virtual void realize() = 0;                               // slot 2
    virtual void prefetch() = 0;                              // slot 3
    virtual void start() = 0;                                 // slot 4
    virtual void stop() = 0;                                  // slot 5
    virtual void deallocate() = 0;                            // slot 6
    virtual void close() = 0;                                 // slot 7
    virtual std::int64_t setMediaTime(std::int64_t now) = 0;  // slot 8
    virtual std::int64_t getMediaTime() = 0;                  // slot 9
    virtual std::int32_t getState() = 0;                      // slot 10
    virtual std::int64_t getDuration() = 0;                   // slot 11
    virtual String* getContentType() = 0;                     // slot 12
    virtual void setLoopCount(std::int32_t count) = 0;        // slot 13

protected:
    ~javax_microedition_media_Player() = default;
};

class javax_microedition_media_control_VolumeControl {
public:
    virtual std::int32_t getLevel() = 0;                    // slot 0
    virtual bool isMuted() = 0;                             // slot 1
    virtual std::int32_t setLevel(std::int32_t level) = 0;  // slot 2: the previous level
    virtual void setMute(bool mute) = 0;                    // slot 3

protected:
    ~javax_microedition_media_control_VolumeControl() = default;
};

// What the state checks of the players throw, as the players' one native exception:
// getMediaTime and getDuration of a closed player, getContentType of a closed or unrealized
// one. The entries from the host into the game catch it.
class IllegalPlayerState {
public:
    explicit IllegalPlayerState(const char* operation) : m_operation(operation) {}
    const char* operation() const { return m_operation; }

private:
    const char* m_operation;
};
