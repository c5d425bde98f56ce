#ifdef CARDORIA_PLAYSOUND

#include "MidiAmrData.h"
#include "SoundFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kOutputFrameBytes = 4;  // the mixer's 16-bit stereo
constexpr std::size_t kOutputRate = 44100;
constexpr std::size_t kChunkBytes = 1024 * kOutputFrameBytes;

// Runs the command with SDL's disk output writing the mix to a file of the test's folder.
class PlaySoundTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            m_saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_folder.path("mix.raw").c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "5", 1);
    }

    void TearDown() override
    {
        for (std::size_t i = 0; i < std::size(kVariables); ++i) {
            if (m_saved[i]) setenv(kVariables[i], m_saved[i]->c_str(), 1);
            else unsetenv(kVariables[i]);
        }
    }

    int play(std::vector<std::string> files)
    {
        files.insert(files.begin(), CARDORIA_PLAYSOUND);
        return runProgram(files);
    }

    std::string file(const char* name, const std::vector<std::uint8_t>& bytes)
    {
        writeBytes(m_folder.path(name), bytes);
        return m_folder.path(name);
    }

    static constexpr const char* kVariables[] = {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE",
                                                 "SDL_DISKAUDIODELAY"};
    std::vector<std::optional<std::string>> m_saved;
    ScratchFolder m_folder;
};

// The output chunks of the mix holding any sound.
std::size_t soundChunks(const std::vector<std::uint8_t>& mix)
{
    std::size_t chunks = 0;
    for (std::size_t at = 0; at < mix.size(); at += kChunkBytes) {
        const auto end =
            mix.begin() + static_cast<std::ptrdiff_t>(std::min(at + kChunkBytes, mix.size()));
        chunks += std::any_of(mix.begin() + static_cast<std::ptrdiff_t>(at), end,
                              [](std::uint8_t b) { return b != 0; });
    }
    return chunks;
}

// The mix of one sound holds the whole sound once, and only silence after it.
TEST_F(PlaySoundTest, TheMixLastsAsLongAsTheSound)
{
    const PcmShape shape{1, 22050, 16};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t milliseconds;
    };
    const std::vector<Case> cases = {
        {"tone.wav", wavBytes(shape, tonePcm(shape, 11025, 440)), 500},
        {"note.mid", midiamr::noteMidi(300), 300},
    };
    for (const Case& sound : cases) {
        ASSERT_EQ(play({file(sound.name, sound.bytes)}), 0) << sound.name;
        const std::size_t expected = sound.milliseconds * kOutputRate / 1000 * kOutputFrameBytes;
        const std::vector<std::uint8_t> mix = readBytes(m_folder.path("mix.raw"));
        EXPECT_GE(mix.size(), expected) << sound.name;
        // Silence may follow for as long as the machine takes to close the output, and a busy
        // machine may leave silent chunks where the mixer found nothing ready; but the sound
        // fills no more chunks than it takes.
        EXPECT_LE(soundChunks(mix), expected / kChunkBytes + 2) << sound.name;
    }
}

TEST_F(PlaySoundTest, PlaysEveryFileInTurn)
{
    const PcmShape shape{2, 44100, 16};
    EXPECT_EQ(play({file("a.wav", wavBytes(shape, tonePcm(shape, 2000, 300))),
                    file("b.mid", midiamr::noteMidi(50))}),
              0);
}

TEST_F(PlaySoundTest, ExitStatusTellsAnUnplayableFileFromABadCommandLine)
{
    EXPECT_EQ(play({}), 2);
    EXPECT_EQ(play({m_folder.path("missing.wav")}), 1);
    EXPECT_EQ(play({file("text.txt", {'h', 'e', 'l', 'l', 'o'})}), 1);
    EXPECT_EQ(play({file("cut.mid", midiamr::badSounds()[0].bytes)}), 1);
}

}  // namespace

#endif
