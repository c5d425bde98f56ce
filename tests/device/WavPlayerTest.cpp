/*
 * Drives players built from in-memory bytes through their states against the wave output, and
 * checks the state, clock, duration, volume and buffers they keep, plus the factory that picks a
 * player by type or signature. Realize parses the header and opens the device, prefetch readies a
 * header over a copy of the PCM, and start plays it, each bringing up the earlier stages if
 * needed. Completion comes from the audio thread, so tests poll for it instead of reading the
 * state once. The device volume outlives a player and is shared by the tests, so the fixture
 * resets it.
 */
#include "SoundFixture.h"

#include "device/media/DirectShowPlayer.h"
#include "device/media/OggPlayer.h"
#include "device/media/WavPlayer.h"
#include "device/platform/WaveOutVolume.h"
#include "runtime/Exceptions.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Player = javax_microedition_media_Player;
using VolumeControl = javax_microedition_media_control_VolumeControl;

// Channels, frames per second and bits per sample. A frame is 2 bytes, so 22050 frames last one
// second and 441 last 20 ms.
constexpr PcmShape kMono16{1, 22050, 16};

class WavPlayerTest : public RuntimeTest {
protected:
    void TearDown() override
    {
        // Both 16-bit channels go back to full. A test that stops at a failed assertion before its
        // close would otherwise hand its level to the next one.
        waveout::setVolume(0xFFFFFFFF);
        RuntimeTest::TearDown();
    }

    // A player over WAV data of frames of a tone, realized when asked.
    static WavPlayer* playerOf(const std::vector<std::uint8_t>& bytes, bool realized = false)
    {
        auto* player = newObject<WavPlayer>(byteArrayOf(bytes));
        if (realized) player->realize();
        return player;
    }
    // The count is in frames, not bytes: 100 frames make 200 bytes of PCM behind the header.
    static WavPlayer* toneOf(std::uint32_t frames, bool realized = false)
    {
        return playerOf(wavBytes(kMono16, tonePcm(kMono16, frames, 440)), realized);
    }
};

// Names a call as a value, so that a table row can hold a whole sequence of calls.
enum class Step { Realize, Prefetch, Start, Stop, Deallocate, Close };

void apply(Player* player, Step step)
{
    // There is no default case, so a compiler with switch warnings on can point out a Step added
    // without its call.
    switch (step) {
    case Step::Realize: player->realize(); break;
    case Step::Prefetch: player->prefetch(); break;
    case Step::Start: player->start(); break;
    case Step::Stop: player->stop(); break;
    case Step::Deallocate: player->deallocate(); break;
    case Step::Close: player->close(); break;
    }
}

// Each step runs on one endlessly looping player, which cannot finish on its own meanwhile.
TEST_F(WavPlayerTest, StateFollowsEachStep)
{
    // Each pair is a call and the state expected right after it: 0 closed, 200 realized, 300
    // prefetched, 400 started. Deallocate does not stop a started player, which stays at 400 until
    // Stop takes it to 300; from there Deallocate leads to 200.
    const struct {
        const char* name;
        std::vector<std::pair<Step, std::int32_t>> steps;
    } cases[] = {
        {"one step at a time",
         {{Step::Realize, 200},
          {Step::Realize, 200},
          {Step::Prefetch, 300},
          {Step::Start, 400},
          {Step::Prefetch, 400},
          {Step::Stop, 300},
          {Step::Stop, 300},
          {Step::Deallocate, 200},
          {Step::Deallocate, 200},
          {Step::Close, 0}}},
        {"start brings it all the way up",
         {{Step::Start, 400}, {Step::Deallocate, 400}, {Step::Stop, 300}, {Step::Start, 400}}},
        {"prefetch realizes first", {{Step::Prefetch, 300}, {Step::Stop, 300}}},
        {"start from realized", {{Step::Realize, 200}, {Step::Start, 400}, {Step::Close, 0}}},
        {"closed stays closed",
         {{Step::Start, 400},
          {Step::Close, 0},
          {Step::Close, 0},
          {Step::Realize, 0},
          {Step::Start, 0}}},
    };
    for (const auto& c : cases) {
        WavPlayer* player = toneOf(22050);
        // Set before the first step, because the count reaches the header at a prefetch and any
        // step in a row may be the one that prefetches.
        player->setLoopCount(-1);
        EXPECT_EQ(player->getState(), Player::UNREALIZED);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            apply(player, c.steps[i].first);
            EXPECT_EQ(player->getState(), c.steps[i].second) << c.name << ", step " << i;
        }
        player->close();
    }
}

TEST_F(WavPlayerTest, LoopCountTakesEffectAtTheNextPrefetchOnly)
{
    // Any negative count becomes 0x7FFFFFFF, the largest signed 32-bit value, and 0 is raised to
    // 1, so a player plays at least once.
    const struct {
        std::int32_t given;
        std::uint32_t loops;
    } cases[] = {{-1, 0x7FFFFFFF}, {-7, 0x7FFFFFFF}, {0, 1}, {1, 1}, {3, 3}};
    for (const auto& c : cases) {
        WavPlayer* player = toneOf(100, true);
        player->setLoopCount(c.given);
        player->prefetch();
        EXPECT_EQ(player->m_header.loops, c.loops) << c.given;
        // A single buffer is both the first and the last block of its loop, so the output needs
        // both flags on this one header before it honours the loop count.
        EXPECT_EQ(player->m_header.flags & (waveout::kBeginLoop | waveout::kEndLoop),
                  waveout::kBeginLoop | waveout::kEndLoop);
        // The second prefetch has no new setLoopCount before it. Even after a count of 3 the
        // header must go back to 1.
        player->deallocate();
        player->prefetch();
        EXPECT_EQ(player->m_header.loops, 1u) << c.given << ": the count is used once";
        player->close();
    }
}

// The buffer copy that the device plays is a fresh one, away from the PCM, and lives from
// prefetch to deallocate.
TEST_F(WavPlayerTest, PrefetchPlaysAFreshCopyOfThePcm)
{
    WavPlayer* player = toneOf(1000, true);
    player->prefetch();
    // Asserted rather than expected, since the memcmp below reads m_pcm.size() bytes from the
    // header's data and would run past a shorter buffer.
    ASSERT_EQ(player->m_header.length, player->m_pcm.size());
    EXPECT_NE(player->m_header.data, player->m_pcm.data());
    EXPECT_EQ(std::memcmp(player->m_header.data, player->m_pcm.data(), player->m_pcm.size()), 0);
    EXPECT_NE(player->m_header.flags & waveout::kPrepared, 0u);
    player->deallocate();
    // The pointer and the buffer are checked separately, because emptying the buffer alone would
    // leave the header with a stale address.
    EXPECT_EQ(player->m_header.data, nullptr);
    EXPECT_TRUE(player->m_headerBuffer.empty());
    player->close();
}

TEST_F(WavPlayerTest, FinishedPlayerIsPrefetchedAndPlaysAgain)
{
    WavPlayer* player = toneOf(441);  // 20 ms
    // The first start prefetches and so takes this count up: three passes of 20 ms, 60 ms in all.
    player->setLoopCount(3);
    for (int play = 0; play < 3; ++play) {
        player->start();
        // This read has to come before the buffer ends, 20 ms at the least, as completion moves
        // the state back to PREFETCHED.
        EXPECT_EQ(player->getState(), Player::STARTED) << play;
        EXPECT_TRUE(eventually([&] { return player->getState() == Player::PREFETCHED; }))
            << "play " << play << " never completed";
        // The header is still prepared after completion, so the next start finds a buffer ready to
        // write.
        EXPECT_NE(player->m_header.flags & waveout::kPrepared, 0u);
    }
    player->close();
    EXPECT_EQ(player->getState(), Player::CLOSED);
}

// A close right after a start, while the audio thread may be finishing the buffer, leaves the
// player closed: no completion comes after close.
TEST_F(WavPlayerTest, CloseRacingTheCompletionStaysClosed)
{
    // By the sample rate these sounds last about 45, 91, 227, 907 and 2268 microseconds, while the
    // wait before close grows from 0 to 2700. The closes therefore fall before, around and after
    // the end of the sound.
    for (std::uint32_t frames : {1u, 2u, 5u, 20u, 50u}) {
        for (int round = 0; round < 10; ++round) {
            WavPlayer* player = toneOf(frames);
            player->start();
            std::this_thread::sleep_for(std::chrono::microseconds(round * 300));
            player->close();
            EXPECT_EQ(player->getState(), Player::CLOSED);
            // Gives a late completion time to arrive. If it still wrote the state, the second
            // check would read PREFETCHED instead of CLOSED.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            EXPECT_EQ(player->getState(), Player::CLOSED) << frames << " frames";
        }
    }
}

TEST_F(WavPlayerTest, MediaTimeZeroRestartsThePausedDeviceAndLaterTimesWarn)
{
    WavPlayer* player = toneOf(22050);
    player->setLoopCount(-1);
    player->start();
    // Pauses the device directly instead of through the player, which gets no stop call while its
    // clock stands still.
    ASSERT_EQ(waveout::pause(player->m_device), waveout::Result::Ok);
    const std::int64_t paused = player->getMediaTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(player->getMediaTime(), paused);

    testing::internal::CaptureStdout();
    // Time 0 is accepted without output, and the clock must then move past the paused value, which
    // it can do only if the device runs again.
    EXPECT_EQ(player->setMediaTime(0), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(eventually([&] { return player->getMediaTime() > paused; }));

    // The test framework allows one stdout capture at a time, so the earlier one is read out
    // before this begins.
    testing::internal::CaptureStdout();
    // The time comes back as given even though only the warning follows from it.
    EXPECT_EQ(player->setMediaTime(5), 5);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "WARNING: setMediaTime(long64 now) not implemented for now > 0\n");
    player->close();
}

TEST_F(WavPlayerTest, MediaTimeCountsMicrosecondsOfTheDevice)
{
    WavPlayer* player = toneOf(22050);
    EXPECT_EQ(player->getMediaTime(), -1) << "no device yet";
    player->setLoopCount(-1);
    player->start();
    EXPECT_TRUE(eventually([&] { return player->getMediaTime() >= 20000; }));
    // The device counts whole milliseconds and the player scales them up, so a position of 20 ms
    // reads as 20000.
    EXPECT_EQ(player->getMediaTime() % 1000, 0);
    player->close();
}

TEST_F(WavPlayerTest, StateChecksThrowOnClosedAndUnrealizedPlayers)
{
    // Before realize only the content type is refused; duration and media time can still be asked.
    // After close all three throw.
    WavPlayer* unrealized = toneOf(100);
    EXPECT_THROW(unrealized->getContentType(), IllegalPlayerState);
    EXPECT_NO_THROW(unrealized->getDuration());
    EXPECT_NO_THROW(unrealized->getMediaTime());

    WavPlayer* realized = toneOf(100, true);
    EXPECT_EQ(asciiOf(realized->getContentType()), "audio/x-wav");

    realized->close();
    EXPECT_THROW(realized->getContentType(), IllegalPlayerState);
    EXPECT_THROW(realized->getDuration(), IllegalPlayerState);
    EXPECT_THROW(realized->getMediaTime(), IllegalPlayerState);
    // The state stays readable after close, since it is how a caller finds out that the player is
    // closed.
    EXPECT_NO_THROW(realized->getState());
}

// The figure the handset gave: the whole resource over whole-kilohertz bytes per millisecond,
// channels not counted.
TEST_F(WavPlayerTest, DurationFollowsTheHandsetFigure)
{
    // For 22050 Hz at 16 bits the rate is 22 kHz times 2 bytes, 44 bytes per millisecond. The
    // resource is 44100 + 44 header bytes, and 44144 / 44 gives 1003 ms, or 1003000 microseconds.
    // The stereo row holds one second of sound but yields 2005 ms, as the channels are left out.
    // At 999 Hz the whole kilohertz are 0, and the answer is 0 instead of a division by zero.
    const struct {
        PcmShape shape;
        std::uint32_t pcmBytes;
        std::int64_t duration;
    } cases[] = {
        {{1, 22050, 16}, 44100, 1000 * ((44100 + 44) / 44)},
        {{2, 44100, 16}, 176400, 1000 * ((176400 + 44) / 88)},
        {{1, 8000, 8}, 8000, 1000 * ((8000 + 44) / 8)},
        {{1, 999, 8}, 1000, 0},
    };
    for (const auto& c : cases) {
        WavPlayer* player = playerOf(wavBytes(c.shape, std::vector<std::uint8_t>(c.pcmBytes, 1)));
        player->realize();
        EXPECT_EQ(player->getDuration(), c.duration) << c.shape.rate << " Hz";
        player->close();
    }
}

TEST_F(WavPlayerTest, ControlsAndInterfaceParts)
{
    WavPlayer* player = toneOf(100);
    // The cast yields the address of the VolumeControl part, which can differ from the player's
    // own address under multiple inheritance. castInterface must return exactly this adjusted
    // pointer.
    auto* volume = static_cast<VolumeControl*>(player);
    EXPECT_EQ(player->castInterface(index(ClassId::javax_microedition_media_control_VolumeControl)),
              volume);
    EXPECT_EQ(player->castInterface(index(ClassId::javax_microedition_media_Player)),
              static_cast<Player*>(player));
    // Controllable is reached through the Player part, so both ids share one address.
    EXPECT_EQ(player->castInterface(index(ClassId::javax_microedition_media_Controllable)),
              static_cast<Player*>(player));
    EXPECT_EQ(player->castInterface(index(ClassId::javax_microedition_media_Control)), nullptr);
    for (const char* name : {"VolumeControl", "volumecontrol", "VOLUMECONTROL"}) {
        // reinterpret_cast keeps the raw address without any base adjustment, so the comparison
        // shows that getControl hands out the VolumeControl part itself.
        EXPECT_EQ(reinterpret_cast<void*>(player->getControl(newStringFromAscii(name))),
                  static_cast<void*>(volume))
            << name;
    }
    // Names match in any case, but an unknown or null name gives null without throwing.
    // getControls also answers null, not an empty array.
    EXPECT_EQ(player->getControl(newStringFromAscii("ToneControl")), nullptr);
    EXPECT_EQ(player->getControl(nullptr), nullptr);
    EXPECT_EQ(player->getControls(), nullptr);
}

// Prefetch reads the level from the device; setLevel writes the left channel; close puts back
// what prefetch found.
TEST_F(WavPlayerTest, VolumeControlFollowsTheDeviceAndIsRestoredOnClose)
{
    waveout::setVolume(0x80008000);
    WavPlayer* player = toneOf(100);
    // Before prefetch the level is 100 whatever the device holds.
    EXPECT_EQ(player->getLevel(), 100);
    player->prefetch();
    ASSERT_TRUE(player->m_volumeSupported);
    // 0x8000 is 32768, and 32768 * 100 / 65535 truncates to 50.
    EXPECT_EQ(player->getLevel(), 0x8000 * 100 / 0xFFFF);
    // Levels are clamped to 0..100 before scaling. Level 30 becomes 1966050 / 100 = 19660 on the
    // device; turned back into a percentage that would truncate to 29, so the player has to
    // remember the level it was given.
    const struct {
        std::int32_t given;
        std::int32_t level;
        std::uint32_t device;
    } cases[] = {{150, 100, 0xFFFF}, {-5, 0, 0}, {30, 30, 30 * 0xFFFF / 100}, {100, 100, 0xFFFF}};
    std::int32_t previous = player->getLevel();
    for (const auto& c : cases) {
        // setLevel returns the level it replaces, so the rows expect 50, 100, 0 and 30 in turn.
        EXPECT_EQ(player->setLevel(c.given), previous) << c.given;
        EXPECT_EQ(player->getLevel(), c.level);
        EXPECT_EQ(waveout::volume(), c.device) << c.given;
        previous = c.level;
    }
    player->close();
    // The whole 32-bit value returns, including the right channel, which the last setLevel had
    // left at 0.
    EXPECT_EQ(waveout::volume(), 0x80008000u);
}

// A player that never prefetched saved nothing, so its close leaves the device volume alone.
TEST_F(WavPlayerTest, CloseWithoutPrefetchLeavesTheVolume)
{
    // A value other than full volume, so a close that wrote a default level would show.
    waveout::setVolume(0x40004000);
    WavPlayer* player = toneOf(100, true);
    ASSERT_EQ(player->getState(), Player::REALIZED);
    player->close();
    EXPECT_EQ(waveout::volume(), 0x40004000u);
}

TEST_F(WavPlayerTest, MutedPlayerDoesNotStart)
{
    WavPlayer* player = toneOf(100);
    player->setMute(true);
    EXPECT_TRUE(player->isMuted());
    player->start();
    // Start on a muted player still prefetches, but stops short of playing.
    EXPECT_EQ(player->getState(), Player::PREFETCHED);
    player->setMute(false);
    EXPECT_FALSE(player->isMuted());
    player->setLoopCount(-1);
    // The muted start already prefetched with the old count. Dropping that buffer makes the next
    // start prefetch again and take the endless count; a single pass of 100 frames, about 4.5 ms,
    // might end before the state is read.
    player->deallocate();
    player->start();
    EXPECT_EQ(player->getState(), Player::STARTED);
    player->close();
}

TEST_F(WavPlayerTest, CreatePlayerByTypeOrSignature)
{
    const std::vector<std::uint8_t> wav = wavBytes(kMono16, tonePcm(kMono16, 10, 440));
    std::vector<std::uint8_t> ogg = {'O', 'g', 'g', 'S', 0, 2};
    // One byte short of a RIFF signature, so neither signature matches and only an explicit type
    // yields a player.
    std::vector<std::uint8_t> unknown = {'R', 'I', 'F'};
    enum Kind { None, Wav, Ogg };
    // A given type decides alone, even against the bytes: WAV bytes typed "audio/ogg" make an
    // OggPlayer. Case is ignored, but a trailing space or an empty type matches nothing. Only a
    // null type falls back to the signature.
    const struct {
        const std::vector<std::uint8_t>* bytes;
        const char* type;
        Kind kind;
    } cases[] = {
        {&wav, "audio/x-wav", Wav}, {&wav, "AUDIO/X-WAV", Wav},     {&wav, "Audio/X-Wav", Wav},
        {&ogg, "audio/ogg", Ogg},   {&ogg, "AUDIO/OGG", Ogg},       {&wav, "audio/ogg", Ogg},
        {&ogg, "audio/x-wav", Wav}, {&wav, "audio/mpeg", None},     {&wav, "audio/x-wav ", None},
        {&wav, "", None},           {&wav, nullptr, Wav},           {&ogg, nullptr, Ogg},
        {&unknown, nullptr, None},  {&unknown, "audio/x-wav", Wav},
    };
    for (const auto& c : cases) {
        PlayerBase* player = createPlayer(*c.bytes, c.type);
        const std::string what = c.type ? c.type : "(no type)";
        EXPECT_EQ(player != nullptr, c.kind != None) << what;
        EXPECT_EQ(dynamic_cast<OggPlayer*>(player) != nullptr, c.kind == Ogg) << what;
        if (player == nullptr) continue;
        // Creation does not realize the player, which is why bytes of the wrong kind still give
        // one.
        EXPECT_EQ(player->getState(), Player::UNREALIZED) << what;
        // This cast runs for both kinds, so it relies on OggPlayer deriving from WavPlayer.
        EXPECT_EQ(static_cast<WavPlayer*>(player)->m_bytes, *c.bytes) << what;
    }
}

// MIDI and AMR go to the filter-graph player, which keeps the type it was made for.
TEST_F(WavPlayerTest, CreatePlayerGivesMidiAndAmrToTheGraphPlayer)
{
    const std::vector<std::uint8_t> midi = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
    const struct {
        const char* type;
        const char* contentType;
    } cases[] = {{nullptr, "audio/midi"}, {"audio/midi", "audio/midi"}, {"Audio/AMR", "Audio/AMR"}};
    // The same MIDI bytes serve the AMR row, because a given type is not checked against the
    // contents.
    for (const auto& c : cases) {
        auto* player = dynamic_cast<DirectShowPlayer*>(createPlayer(midi, c.type));
        ASSERT_NE(player, nullptr) << c.contentType;
        // Asked without a realize first, which a WavPlayer would answer with IllegalPlayerState.
        // The type keeps the caller's spelling, as "Audio/AMR" shows.
        EXPECT_EQ(asciiOf(player->getContentType()), c.contentType);
        player->close();
    }
}

TEST_F(WavPlayerTest, CreatePlayerWithoutDataGivesNull)
{
    EXPECT_EQ(javax_microedition_media_Manager::createPlayer(nullptr, nullptr), nullptr);
    EXPECT_EQ(createPlayer({}, "audio/x-wav"), nullptr);
    EXPECT_EQ(createPlayer({}, nullptr), nullptr);
    // Checked once for all three calls: missing data is reported by null alone, with no exception
    // left pending.
    EXPECT_EQ(getPendingException(), nullptr);
}

// Header fields the device cannot play, or a header that does not hold, leave the player
// unrealized; a second realize fails the same way, from the same kept bytes.
TEST_F(WavPlayerTest, UnplayableHeadersStayUnrealized)
{
    const std::vector<std::uint8_t> good = wavBytes(kMono16, tonePcm(kMono16, 100, 440));
    // Each row overwrites size little-endian bytes at offset at of a good header: 20 is the
    // format, 22 the channels, 24 the rate, 32 the block align, 34 the bits and 40 the PCM size. A
    // block align of 4 fails because a mono 16-bit frame takes 2.
    const struct {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        int size;
    } cases[] = {
        {"RIFX signature", 3, 'X', 1},
        {"float format", 20, 3, 2},
        {"extensible format", 20, 0xFFFE, 2},
        {"no channels", 22, 0, 2},
        {"three channels", 22, 3, 2},
        {"rate 0", 24, 0, 4},
        {"rate 1 MHz", 24, 1000000, 4},
        {"24 bits", 34, 24, 2},
        {"no bits", 34, 0, 2},
        {"block align of two frames", 32, 4, 2},
        {"no PCM", 40, 0, 4},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes = good;
        putLe(bytes, c.at, c.value, c.size);
        WavPlayer* player = playerOf(bytes);
        player->realize();
        EXPECT_EQ(player->getState(), Player::UNREALIZED) << c.name;
        player->realize();
        EXPECT_EQ(player->getState(), Player::UNREALIZED) << c.name;
        EXPECT_EQ(player->m_bytes, bytes) << c.name;
        // Start tries to realize as well, and must stop there instead of going on to a device that
        // is not open.
        player->start();
        EXPECT_EQ(player->getState(), Player::UNREALIZED) << c.name;
        player->close();
    }
}

// Cut anywhere: a header cut short stays unrealized, a cut into the PCM plays what is there.
TEST_F(WavPlayerTest, TruncatedDataFailsCleanlyOrPlaysWhatIsThere)
{
    const std::vector<std::uint8_t> whole = wavBytes(kMono16, tonePcm(kMono16, 200, 440));
    // Moves byte by byte through the 44-byte header and the first samples, then in steps of 37,
    // whose odd length also cuts 16-bit samples in half.
    for (std::size_t cut = 0; cut <= whole.size(); cut += cut < 60 ? 1 : 37) {
        WavPlayer* player = playerOf({whole.begin(), whole.begin() + cut});
        player->realize();
        // A cut at 44 leaves a header without PCM and fails; a cut at 45 leaves a single byte,
        // which is enough to realize.
        const bool playable = cut > WavPlayer::kHeaderBytes;
        EXPECT_EQ(player->getState(), playable ? Player::REALIZED : Player::UNREALIZED) << cut;
        if (playable) {
            EXPECT_EQ(player->m_pcm.size(), cut - WavPlayer::kHeaderBytes) << cut;
            EXPECT_TRUE(std::equal(player->m_pcm.begin(), player->m_pcm.end(),
                                   whole.begin() + WavPlayer::kHeaderBytes));
            EXPECT_TRUE(player->m_bytes.empty()) << "the copy goes once the device is open";
        }
        player->close();
    }
}

TEST_F(WavPlayerTest, PcmSizePastTheDataIsCutAndLogged)
{
    const std::vector<std::uint8_t> pcm = tonePcm(kMono16, 50, 440);
    // The third argument is the size the header claims. It lies so near the 32-bit limit that
    // adding the 44 header bytes in 32 bits would wrap to 28 and seem to fit.
    WavPlayer* player = playerOf(wavBytes(kMono16, pcm, 0xFFFFFFF0));
    testing::internal::CaptureStdout();
    player->realize();
    // The first line: the output's own lines may follow when it opens.
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_EQ(logged.substr(0, logged.find('\n') + 1),
              "WavPlayer: PCM size 4294967280 past the data, cut to 100 bytes\n");
    EXPECT_EQ(player->getState(), Player::REALIZED);
    EXPECT_EQ(player->m_pcm, pcm);
    player->close();
}

// Every header byte set to each of a few values: the player realizes or stays unrealized.
TEST_F(WavPlayerTest, CorruptHeaderBytesNeverCrash)
{
    const std::vector<std::uint8_t> good = wavBytes(kMono16, tonePcm(kMono16, 64, 440));
    for (std::size_t at = 0; at < WavPlayer::kHeaderBytes; ++at) {
        for (std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            std::vector<std::uint8_t> bytes = good;
            bytes[at] = value;
            WavPlayer* player = playerOf(bytes);
            // Start is used because it runs the realize and prefetch paths too, taking a bad field
            // as far as the device.
            player->start();
            const std::int32_t state = player->getState();
            // PREFETCHED is allowed because 64 frames last about 3 ms at the original rate and may
            // be over by now.
            EXPECT_TRUE(state == Player::UNREALIZED || state == Player::STARTED ||
                        state == Player::PREFETCHED)
                << at << " = " << int{value};
            player->close();
        }
    }
}

// Environment variables set while the object lives, then put back.
class EnvironmentOverride {
public:
    EnvironmentOverride(std::initializer_list<std::pair<const char*, std::string>> values)
    {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            // The old value is copied before setenv, which may invalidate the pointer from getenv.
            // The flag keeps a variable that was set but empty apart from one that was not set.
            m_saved.push_back({name, old != nullptr, old ? old : ""});
            setenv(name, value.c_str(), 1);
        }
    }
    ~EnvironmentOverride()
    {
        for (const auto& saved : m_saved) {
            if (saved.had) setenv(saved.name, saved.value.c_str(), 1);
            else unsetenv(saved.name);
        }
    }
    // A copy would put the variables back a second time, at the end of its own life.
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    struct Saved {
        const char* name;
        bool had;
        std::string value;
    };
    std::vector<Saved> m_saved;
};

std::vector<std::int16_t> samplesOf(const std::vector<std::uint8_t>& bytes)
{
    // An odd last byte is dropped. The copy keeps the host's byte order, so it reads WAV samples
    // correctly on a little-endian machine.
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// SDL's disk driver records the mix, and 16-bit stereo at the output rate passes the mixer
// unchanged, so the recording holds the player's samples. The output opens afresh with the
// first device and closes with the last, so the driver chosen here holds for this player.
TEST_F(WavPlayerTest, OutputHoldsTheSamplesOfThePlayer)
{
    ScratchFolder folder;
    const std::string recording = folder.path("mix.raw");
    const PcmShape shape{2, 44100, 16};
    const std::vector<std::uint8_t> pcm = tonePcm(shape, 4410, 440);
    {
        // The scope ends before the recording is read, and the destructor restores the variables
        // even when the assertion below leaves the test early.
        EnvironmentOverride disk{{"SDL_AUDIODRIVER", "disk"},
                                 {"SDL_DISKAUDIOFILE", recording},
                                 {"SDL_DISKAUDIODELAY", "0"}};
        WavPlayer* player = playerOf(wavBytes(shape, pcm));
        player->start();
        ASSERT_EQ(player->getState(), Player::STARTED);
        EXPECT_TRUE(eventually([&] { return player->getState() == Player::PREFETCHED; }));
        player->close();
    }
    const std::vector<std::int16_t> mix = samplesOf(readBytes(recording));
    const std::vector<std::int16_t> expected = samplesOf(pcm);
    // The output may write silence before the player's first buffer, so the comparison starts at
    // the first sample that is not zero.
    std::size_t start = 0;
    while (start < mix.size() && mix[start] == 0) ++start;
    ASSERT_EQ(start % 2, 0u) << "the sound starts on a frame";
    // The extra 2 samples are one stereo frame, which keeps the read just past the sound within
    // the recording.
    ASSERT_GE(mix.size(), start + expected.size() + 2) << mix.size() << " samples recorded";
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), mix.begin() + start));
    EXPECT_EQ(mix[start + expected.size()], 0) << "played once";
}

}  // namespace
