#pragma once

#include "runtime/Object.h"
#include "runtime/lang/Runnable.h"

#include <cstdint>

class ASpriteEx;

// Plays one animation of a sprite at a position: which animation, which of its frames, how
// long that frame has been shown, how many passes are left, and paints the current frame on
// the frame Graphics. It has no clock: its owner advances it with the elapsed milliseconds.
//
// A frame lasts its anim-frame time byte times s_tickMs. An animation that the sprite cannot
// play (an index outside its tables, no frames, no sprite or an unloaded one) behaves as no
// animation: it never advances, paints nothing, lasts 0 ms and counts as done; nothing ever
// reads outside the sprite's tables.
//
// The class also carries the sound-channel layer (per-channel command rings run by a channel
// thread). Only that layer's own set-up would set s_channelsReady, and nothing in the program
// runs it: sound is played by SoundRequest, and threads never run here. So the layer has no
// rings, its entries answer as an unprepared layer does, and run() does nothing.
class TesselPlayer : public Object, public java_lang_Runnable {
public:
    // The command types of the sound-channel layer.
    enum SoundCommand : std::int32_t {
        kSoundPrepare = 1,
        kSoundFree = 2,
        kSoundPlay = 3,
        kSoundStop = 4,
        kSoundPause = 5,
        kSoundResume = 6,
    };
    static constexpr std::int32_t kEndless = -2;

    // Flags 0, no animation, frame 0, time 0, endless, not finished.
    TesselPlayer(ASpriteEx* sprite, std::int32_t x, std::int32_t y);

    // java_lang_Runnable: the Runnable part; anything else as Object.
    void* castInterface(std::int32_t classIndex) override;
    // The channel thread's pass; the thread never exists (see above).
    void run() override {}

    // A finished player, or one with an animation, drops it (no animation, endless, not finished).
    void setSprite(ASpriteEx* sprite);
    // Asking for the running, unfinished animation changes nothing. Otherwise anim becomes
    // current (from frame 0, time 0 when anim >= 0) with loops passes: 1 once, 0 or less endless.
    void setAnim(std::int32_t anim, std::int32_t loops);
    void setAnimLooping(std::int32_t anim);
    // The current frame's duration in ms; 0 without an animation.
    std::int32_t getFrameDuration() const;
    // Advances by elapsedMs (a negative value counts as 0): passes every frame whose duration
    // fits in the time shown so far, wrapping or counting down passes at the last frame; a
    // finite animation stops on its last frame, finished. An endless animation whose frames
    // all last 0 ms stops at its first frame, so every call returns.
    void update(std::int32_t elapsedMs);
    // The current frame at (m_x, m_y) with m_flags on cGame_s_frameGraphics; nothing without
    // an animation or a frame Graphics.
    void paint();
    // For owners: no animation, or a finite animation that has finished. Never for an endless one.
    bool isDone() const;

    // The class initialiser: the tick from the configuration, the channel count.
    static void staticInit();

    // The sound-channel layer; see the class comment for why these do nothing.
    static void queueSoundCommand(std::int32_t channel, std::int32_t type, std::int32_t sound,
                                  std::int32_t priority, std::int32_t volume, std::int32_t loops);
    static void updateSoundChannels();
    static void stopAllSoundChannels();
    // The sound on channel; -1, none.
    static std::int32_t getChannelSound(std::int32_t channel);

    std::int32_t m_x;
    std::int32_t m_y;
    std::int32_t m_flags = 0;         // paint flags passed to the sprite (flips, quarter turn)
    ASpriteEx* m_sprite;              // a reference field
    std::int32_t m_anim = -1;         // -1: none
    std::int32_t m_frame = 0;         // index of the current frame within the animation
    std::int32_t m_time = 0;          // ms spent in the current frame
    std::int32_t m_loops = kEndless;  // passes left after the current one; negative: endless
    bool m_finished = false;          // a finite animation has played its last pass

private:
    // Where the current animation's frames lie in the anim-frame tables; count 0 when the
    // sprite cannot play it.
    struct FrameRange {
        std::int32_t first = 0;
        std::int32_t count = 0;
    };
    FrameRange frames() const;
    std::int32_t durationAt(const FrameRange& range, std::int32_t frame) const;
    std::int64_t passDuration(const FrameRange& range) const;
    bool stepFrame(std::int32_t count);
    bool skipWholePasses(const FrameRange& range, std::int64_t& time);
};
