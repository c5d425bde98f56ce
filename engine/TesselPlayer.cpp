#include "engine/TesselPlayer.h"

#include "engine/ASprite.h"
#include "engine/TesselConfig.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t kMaxTime = std::numeric_limits<std::int32_t>::max();

}  // namespace

TesselPlayer::TesselPlayer(ASpriteEx* sprite, std::int32_t x, std::int32_t y)
    : Object(ClassId::TesselPlayer), m_x(x), m_y(y), m_sprite(sprite)
{
    StaticClass::setReferenceOffsets(this, {&m_sprite});
}

void* TesselPlayer::castInterface(std::int32_t classIndex)
{
    return classIndex == index(ClassId::java_lang_Runnable) ? static_cast<java_lang_Runnable*>(this)
                                                            : Object::castInterface(classIndex);
}

void TesselPlayer::staticInit()
{
    StaticFields& f = statics();
    f.TesselPlayer_s_tickMs = TesselConfig::animTickLength();
    f.TesselPlayer_s_channelCount = f.TesselConfig_s_soundChannelCount;
    f.TesselPlayer_s_channelsReady = false;
}

void TesselPlayer::setSprite(ASpriteEx* sprite)
{
    m_sprite = sprite;
    if (!m_finished && m_anim < 0) return;
    m_anim = -1;
    m_loops = kEndless;
    m_finished = false;
}

void TesselPlayer::setAnim(std::int32_t anim, std::int32_t loops)
{
    if (!m_finished && anim == m_anim) return;
    m_anim = anim;
    if (anim >= 0) {
        m_frame = 0;
        m_time = 0;
    }
    m_loops = loops > std::numeric_limits<std::int32_t>::min() ? loops - 1 : loops;
    m_finished = false;
}

void TesselPlayer::setAnimLooping(std::int32_t anim) { setAnim(anim, kEndless + 1); }

std::int32_t TesselPlayer::getFrameDuration() const { return durationAt(frames(), m_frame); }

bool TesselPlayer::isDone() const { return frames().count == 0 || (m_loops >= 0 && m_finished); }

// The time is held in 64 bits so that no elapsed value can overflow it; whole passes are
// taken at once, so a long gap costs at most a pass of steps on either side.
void TesselPlayer::update(std::int32_t elapsedMs)
{
    const FrameRange range = frames();
    if (m_finished || range.count == 0) return;
    std::int64_t time = std::int64_t{m_time} + std::max(elapsedMs, 0);
    for (std::int32_t d = durationAt(range, m_frame); d <= time; d = durationAt(range, m_frame)) {
        time -= d;
        if (!stepFrame(range.count)) break;
        if (m_frame == 0 && !skipWholePasses(range, time)) break;
    }
    m_time = static_cast<std::int32_t>(std::min<std::int64_t>(time, kMaxTime));
}

void TesselPlayer::paint()
{
    javax_microedition_lcdui_Graphics* g = statics().cGame_s_frameGraphics;
    if (g == nullptr || frames().count == 0) return;
    m_sprite->paintAFrame(g, m_anim, m_frame, m_x, m_y, m_flags, 0, 0);
}

TesselPlayer::FrameRange TesselPlayer::frames() const
{
    const ASprite* s = m_sprite;
    if (s == nullptr || s->m_animFrameCount == nullptr || s->m_animFirstFrame == nullptr ||
        s->m_afTime == nullptr || !s->m_animFrameCount->inBounds(m_anim) ||
        !s->m_animFirstFrame->inBounds(m_anim)) {
        return {};
    }
    const std::int32_t first = s->m_animFirstFrame->data()[m_anim];
    const std::int32_t count = static_cast<std::uint8_t>(s->m_animFrameCount->data()[m_anim]);
    if (first < 0 || first + count > s->m_afTime->m_length) return {};
    return {first, count};
}

std::int32_t TesselPlayer::durationAt(const FrameRange& range, std::int32_t frame) const
{
    if (frame < 0 || frame >= range.count) return 0;
    const std::int32_t ticks =
        static_cast<std::uint8_t>(m_sprite->m_afTime->data()[range.first + frame]);
    return ticks * statics().TesselPlayer_s_tickMs;
}

std::int64_t TesselPlayer::passDuration(const FrameRange& range) const
{
    std::int64_t total = 0;
    for (std::int32_t frame = 0; frame < range.count; ++frame) total += durationAt(range, frame);
    return total;
}

// One frame on; false when that ends a finite animation (it stays on its last frame).
bool TesselPlayer::stepFrame(std::int32_t count)
{
    if (m_frame < count - 1) {
        ++m_frame;
        return true;
    }
    if (m_loops == 0) {
        m_finished = true;
        return false;
    }
    if (m_loops > 0) --m_loops;
    m_frame = 0;
    return true;
}

// At the first frame: the whole passes that time holds, as frame-by-frame stepping would take
// them. A pass of 0 ms of a finite animation spends its remaining passes at once; of an
// endless one it would never end, so the update stops here (false).
bool TesselPlayer::skipWholePasses(const FrameRange& range, std::int64_t& time)
{
    const std::int64_t pass = passDuration(range);
    if (pass == 0) {
        if (m_loops < 0) return false;
        m_loops = 0;
        return true;
    }
    std::int64_t passes = time / pass;
    if (m_loops >= 0) {
        passes = std::min<std::int64_t>(passes, m_loops);
        m_loops -= static_cast<std::int32_t>(passes);
    }
    time -= passes * pass;
    return true;
}

void TesselPlayer::queueSoundCommand(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                     std::int32_t, std::int32_t)
{
}

void TesselPlayer::updateSoundChannels() {}

void TesselPlayer::stopAllSoundChannels() {}

std::int32_t TesselPlayer::getChannelSound(std::int32_t) { return -1; }
