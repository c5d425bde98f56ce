/*
 * Makes the synthesiser's sounds and checks the finished files from outside: WAV headers field by
 * field, Ogg music by decoding it and counting frames. isMusic picks which of the two checks an id
 * gets, and the set cached by allSounds also serves the size limit and the comparison with a
 * second run. The notation tests stand apart and check how a line of notes becomes beats and keys.
 * The cache fills on first use, so the tests need no order.
 */
#include "tools/sound/Notation.h"
#include "tools/sound/SoundSynth.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kTotalBytesLimit = 1500 * 1000;

// This list is the test's own, so an id that changes between Ogg and WAV must be changed here too.
bool isMusic(std::int32_t id) { return (id >= 4 && id <= 9) || id == 23; }

// Applies to the WAV sounds only; music is held to 12 to 25 seconds in expectOgg.
double longestSeconds(std::int32_t id) { return id == 2 || id == 3 ? 3.0 : 1.0; }

// Every sound, made once for all the tests.
const std::vector<sound::SoundFile>& allSounds()
{
    // The lambda runs on the first call only, and the vector then lives until exit, so references
    // into it stay valid. Ids are pushed in order from 0, which makes the index the id.
    static const std::vector<sound::SoundFile> s_sounds = [] {
        std::vector<sound::SoundFile> sounds;
        for (std::int32_t id = 0; id < sound::kSoundCount; ++id) {
            sounds.push_back(sound::synthesiseSound(id));
        }
        return sounds;
    }();
    return s_sounds;
}

// Reads a little-endian number by starting at its last byte: 10 00 00 00 in hex gives 16. The
// caller must make sure that at + size lies within bytes, and size may be at most 4.
std::uint32_t le(const std::vector<std::uint8_t>& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + i];
    return value;
}

bool holds(const std::vector<std::uint8_t>& bytes, std::size_t at, const char* tag)
{
    // The length is tested first, so a file too short for the tag gives false without being read
    // past its end.
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// An Ogg file in memory, read by the reference decoder. This process never loads the game's
// own decoder, whose library exports the same names; the game's players are tried on the
// built archive's sounds by the checker's tests.
struct MemoryFile {
    // Not owned; the vector must outlive the decoding.
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;

    // Works like fread: it copies at most what is left, moves on, and returns whole items, not
    // bytes. At the end it returns 0, which tells the decoder that the data is over.
    static std::size_t read(void* out, std::size_t size, std::size_t count, void* source)
    {
        auto* file = static_cast<MemoryFile*>(source);
        const std::size_t wanted = size * count;
        const std::size_t n = std::min(wanted, file->bytes->size() - file->at);
        std::memcpy(out, file->bytes->data() + file->at, n);
        file->at += n;
        return size == 0 ? 0 : n / size;
    }
};

// The PCM frames of a mono Ogg file at the synthesiser's rate, or -1 when it is refused.
long long oggFrames(const std::vector<std::uint8_t>& bytes)
{
    MemoryFile source{&bytes};
    // Without a seek callback the decoder treats the data as a plain stream, so the length has to
    // be found by decoding it all.
    const ov_callbacks callbacks{&MemoryFile::read, nullptr, nullptr, nullptr};
    OggVorbis_File file{};
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) return -1;
    const vorbis_info* info = ov_info(&file, -1);
    const bool mono = info != nullptr && info->channels == 1 && info->rate == sound::kSampleRate;
    long long frames = 0;
    float** pcm = nullptr;
    int section = 0;
    // ov_read_float gives the frames decoded, 0 at the end and a negative number on an error.
    // Either of the last two ends the loop, so a damaged file yields a short count. A wrong format
    // skips the loop but still reaches ov_clear.
    for (long got; mono && (got = ov_read_float(&file, &pcm, 4096, &section)) > 0;) frames += got;
    ov_clear(&file);
    return mono ? frames : -1;
}

void expectWav(std::int32_t id, const sound::SoundFile& file)
{
    const std::vector<std::uint8_t>& bytes = file.bytes;
    // The fields below reach up to byte 43. A failure here leaves only this helper, and the caller
    // goes on to the next id.
    ASSERT_GE(bytes.size(), 44u) << id;
    EXPECT_TRUE(holds(bytes, 0, "RIFF") && holds(bytes, 8, "WAVE")) << id;
    EXPECT_TRUE(holds(bytes, 12, "fmt ") && holds(bytes, 36, "data")) << id;
    EXPECT_EQ(le(bytes, 16, 4), 16u) << id;
    EXPECT_EQ(le(bytes, 20, 2), 1u) << id;  // PCM
    EXPECT_EQ(le(bytes, 22, 2), 1u) << id;  // mono
    EXPECT_EQ(le(bytes, 24, 4), std::uint32_t{sound::kSampleRate}) << id;
    EXPECT_EQ(le(bytes, 34, 2), 16u) << id;
    // The RIFF size leaves out its own first 8 bytes, and the data size the whole 44-byte header.
    EXPECT_EQ(le(bytes, 4, 4), bytes.size() - 8) << id;
    EXPECT_EQ(le(bytes, 40, 4), bytes.size() - 44) << id;
    // One channel of 16 bits takes 2 bytes a frame, so 1000 frames make 2044 bytes.
    EXPECT_EQ(bytes.size(), 44 + 2 * file.frames) << id;
    EXPECT_LE(file.frames, longestSeconds(id) * sound::kSampleRate) << id;
}

void expectOgg(std::int32_t id, const sound::SoundFile& file)
{
    const std::vector<std::uint8_t>& bytes = file.bytes;
    ASSERT_GE(bytes.size(), 24u) << id;
    EXPECT_EQ(std::search(bytes.begin(), bytes.begin() + 24, "WAVE", "WAVE" + 4),
              bytes.begin() + 24)
        << id;
    // A refused file gives -1, which matches no frame count and so fails here.
    EXPECT_EQ(oggFrames(bytes), static_cast<long long>(file.frames)) << id;
    const double seconds = static_cast<double>(file.frames) / sound::kSampleRate;
    EXPECT_GE(seconds, 12) << id;
    EXPECT_LE(seconds, 25) << id;
}

TEST(SoundSynth, EveryIdGivesAWholeFileOfItsKind)
{
    for (std::int32_t id = 0; id < sound::kSoundCount; ++id) {
        const sound::SoundFile& file = allSounds()[id];
        ASSERT_EQ(file.error, "") << id;
        if (isMusic(id)) {
            expectOgg(id, file);
        } else {
            expectWav(id, file);
        }
    }
}

TEST(SoundSynth, TheWholeSetStaysSmall)
{
    std::size_t total = 0;
    for (const sound::SoundFile& file : allSounds()) total += file.bytes.size();
    EXPECT_LT(total, kTotalBytesLimit);
}

TEST(SoundSynth, SecondRunGivesTheSameBytes)
{
    for (std::int32_t id = 0; id < sound::kSoundCount; ++id) {
        // Comparing inside EXPECT_TRUE makes a failure print the id instead of two whole files.
        EXPECT_TRUE(sound::synthesiseSound(id).bytes == allSounds()[id].bytes) << id;
    }
}

TEST(SoundSynth, RefusesIdsOutsideTheTable)
{
    for (std::int32_t id : {-1, sound::kSoundCount, 1000, INT_MIN}) {
        const sound::SoundFile file = sound::synthesiseSound(id);
        EXPECT_NE(file.error, "") << id;
        EXPECT_TRUE(file.bytes.empty()) << id;
    }
}

TEST(SoundNotation, ReadsNotesChordsRestsAndBeats)
{
    std::string error;
    const auto line = sound::parseLine("A4 C#5:0.5 Bb3+D4+F4:2 -:1.5 x:0.04", error);
    ASSERT_TRUE(line) << error;
    // Each start is the sum of the lengths before it, a length left out being 1 beat: 0, 1, 1.5,
    // 3.5, 5. The rest keeps its own entry with no keys.
    const std::vector<std::pair<double, std::vector<int>>> expected = {
        {0, {69}}, {1, {73}}, {1.5, {58, 62, 65}}, {3.5, {}}, {5, {sound::kUnpitched}}};
    ASSERT_EQ(line->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The starts are sums of halves and so exact in binary; the total of 5.04 is not, hence
        // the looser comparison below.
        EXPECT_EQ((*line)[i].startBeat, expected[i].first) << i;
        EXPECT_EQ((*line)[i].keys, expected[i].second) << i;
    }
    EXPECT_DOUBLE_EQ(sound::beatsOf(*line), 5.04);
    EXPECT_DOUBLE_EQ(sound::hzOfKey(69), 440);
}

TEST(SoundNotation, RefusesUnreadableTokens)
{
    for (const char* token : {"H4", "C", "C44", "C#", "C4:0", "C4:-1", "C4:", "C4:2x", "+C4"}) {
        std::string error;
        // A readable note comes first, so one bad token is enough to refuse the whole line.
        EXPECT_FALSE(sound::parseLine(std::string("C4 ") + token, error)) << token;
        EXPECT_NE(error.find(token), std::string::npos) << token;
    }
}

}  // namespace
