/*
 * Tests the Ogg player against the vorbis command-line tools: a tone is written as WAV, encoded by
 * oggenc, and decoded both by the player's realize and by oggdec. The tests then read the player's
 * own fields, its samples, format and open-decoder flag, as well as its state. Other tests play a
 * stream twice and feed in streams that are cut, altered, of another kind or with too many
 * channels. Whatever the input, realize must leave the decoder closed, and the source bytes go
 * only once decoding has succeeded.
 */
#include "SoundFixture.h"

#include "device/media/OggPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Player = javax_microedition_media_Player;

// Ogg files that oggenc makes of tones, each compared with what oggdec makes of it.
class OggPlayerTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        // The skip returns at once, so the runtime is not set up for a test that will not run.
        if (!haveVorbisTools()) GTEST_SKIP() << "vorbis-tools are not installed";
        RuntimeTest::SetUp();
    }

    // The Ogg file of frames of a tone in shape.
    std::vector<std::uint8_t> encode(const PcmShape& shape, std::uint32_t frames)
    {
        const std::string wav = m_folder.path("in.wav");
        const std::string ogg = m_folder.path("out.ogg");
        writeBytes(wav, wavBytes(shape, tonePcm(shape, frames, 440)));
        // A failed run is only recorded, since this function returns a value and cannot use
        // ASSERT.
        EXPECT_EQ(runProgram({kOggEnc, "-Q", "-o", ogg, wav}), 0);
        return readBytes(ogg);
    }

    // oggdec's raw 16-bit little-endian samples of an Ogg file.
    std::vector<std::int16_t> reference(const std::vector<std::uint8_t>& ogg)
    {
        // These names differ from those in encode, so the two never overwrite each other's files
        // in the shared folder.
        const std::string in = m_folder.path("ref.ogg");
        const std::string raw = m_folder.path("ref.raw");
        writeBytes(in, ogg);
        EXPECT_EQ(runProgram({kOggDec, "-Q", "-R", "-o", raw, in}), 0);
        const std::vector<std::uint8_t> bytes = readBytes(raw);
        std::vector<std::int16_t> samples(bytes.size() / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // The low byte comes first: 0x34, 0x12 gives 0x1234, and 0xFF, 0xFF gives 65535, which
            // the cast turns into -1.
            samples[i] = static_cast<std::int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        }
        return samples;
    }

    static OggPlayer* playerOf(const std::vector<std::uint8_t>& bytes)
    {
        return newObject<OggPlayer>(byteArrayOf(bytes));
    }

    ScratchFolder m_folder;
};

std::vector<std::int16_t> samplesOf(const std::vector<std::uint8_t>& pcm)
{
    std::vector<std::int16_t> samples(pcm.size() / 2);
    // Copies the bytes in the machine's own order, which is how the player's samples are read
    // here; an odd last byte would be left out by the division above.
    std::memcpy(samples.data(), pcm.data(), samples.size() * 2);
    return samples;
}

// Root mean square of the difference over the common length, as a share of full scale.
double rmsError(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b)
{
    const std::size_t count = std::min(a.size(), b.size());
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double difference = a[i] - b[i];
        sum += difference * difference;
    }
    // With nothing to compare the error is 1, full scale, so an empty decode cannot pass as a
    // perfect one. A steady difference of 32 gives about 0.001.
    return count ? std::sqrt(sum / count) / 32768 : 1;
}

TEST_F(OggPlayerTest, DecodesAsOggdecDoes)
{
    // Each shape is channels, rate and bits, so the streams last 1 s, 0.5 s and 1 s. The 8-bit
    // source is still compared as 16-bit samples, which is what both decoders give.
    const struct {
        PcmShape shape;
        std::uint32_t frames;
    } cases[] = {{{2, 44100, 16}, 44100}, {{1, 22050, 16}, 11025}, {{1, 8000, 8}, 8000}};
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> ogg = encode(c.shape, c.frames);
        const std::vector<std::int16_t> expected = reference(ogg);
        OggPlayer* player = playerOf(ogg);
        player->realize();
        ASSERT_EQ(player->getState(), Player::REALIZED) << c.shape.rate;
        const std::vector<std::int16_t> decoded = samplesOf(player->m_pcm);
        // The sizes are made signed before subtracting, as a decode shorter than oggdec's would
        // otherwise wrap to a huge number. Dividing by the channels turns samples into frames.
        const auto frameDifference =
            std::abs(static_cast<long>(decoded.size()) - static_cast<long>(expected.size())) /
            c.shape.channels;
        EXPECT_LE(frameDifference, 4) << decoded.size() << " samples, oggdec " << expected.size();
        // The limit is about 328 steps of a 16-bit sample, averaged over the stream.
        EXPECT_LT(rmsError(decoded, expected), 0.01) << c.shape.rate;
        EXPECT_EQ(player->m_pcmSize, static_cast<std::int32_t>(player->m_pcm.size()));
        // Once the samples are decoded the Ogg bytes are no longer kept.
        EXPECT_TRUE(player->m_bytes.empty());
        player->close();
    }
}

TEST_F(OggPlayerTest, PlaysAs16BitPcmOfTheStream)
{
    OggPlayer* player = playerOf(encode({2, 32000, 16}, 16000));
    player->realize();
    ASSERT_EQ(player->getState(), Player::REALIZED);
    const waveout::WaveFormat& format = player->m_format;
    EXPECT_EQ(format.formatTag, 1);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.samplesPerSecond, 32000u);
    // Two channels of two bytes make 4, and 32000 of those a second make the 128000 below.
    EXPECT_EQ(format.blockAlign, 4);
    EXPECT_EQ(format.averageBytesPerSecond, 128000u);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.extraSize, 18);
    // 16000 frames at 32000 a second are 500000 microseconds; the 1000 allowed either way are 32
    // frames. The duration is also a whole number of milliseconds, as the next check shows.
    EXPECT_NEAR(static_cast<double>(player->getDuration()), 500000, 1000);
    EXPECT_EQ(player->getDuration() % 1000, 0);
    EXPECT_EQ(asciiOf(player->getContentType()), "audio/x-wav");
    EXPECT_EQ(player->m_pcm.size() % 4, 0u);
    EXPECT_FALSE(player->m_fileOpen);
    player->close();
}

TEST_F(OggPlayerTest, PlaysToTheEndAndAgain)
{
    // The stream lasts 20 ms. Nothing but the bytes tells createPlayer what they hold, and it must
    // still choose an OggPlayer.
    PlayerBase* base = createPlayer(encode({1, 22050, 16}, 441), nullptr);
    auto* player = dynamic_cast<OggPlayer*>(base);
    ASSERT_NE(player, nullptr);
    for (int play = 0; play < 2; ++play) {
        player->start();
        EXPECT_EQ(player->getState(), Player::STARTED);
        // The end of the sound comes some time after start returns, so the state is polled. The
        // second pass starts from PREFETCHED, without a new realize.
        EXPECT_TRUE(eventually([&] { return player->getState() == Player::PREFETCHED; }));
    }
    player->close();
}

TEST_F(OggPlayerTest, MoreThanTwoChannelsStayUnrealized)
{
    OggPlayer* player = playerOf(encode({3, 22050, 16}, 2205));
    // Captures just the output of realize, so the exact comparison below sees no other text.
    testing::internal::CaptureStdout();
    player->realize();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "OggPlayer: 3 channels at 22050 Hz cannot be played\n");
    EXPECT_EQ(player->getState(), Player::UNREALIZED);
    // The stream itself is valid and is refused for its channels, so this path has to close a
    // decoder that had opened.
    EXPECT_FALSE(player->m_fileOpen);
    player->close();
}

// Cut at many points and with bytes flipped, a stream decodes what it can or stays unrealized:
// no crash, no read outside the bytes, and never a decoder left open.
TEST_F(OggPlayerTest, TruncatedAndCorruptStreamsFailCleanly)
{
    const std::vector<std::uint8_t> whole = encode({2, 22050, 16}, 8000);
    std::vector<std::vector<std::uint8_t>> inputs;
    // Takes each length from 0 to 64 bytes, where the first header lies, then every 53rd: 117, 170
    // and so on.
    for (std::size_t cut = 0; cut < whole.size(); cut += cut < 64 ? 1 : 53) {
        inputs.emplace_back(whole.begin(), whole.begin() + cut);
    }
    for (std::size_t at = 0; at < whole.size(); at += at < 200 ? 3 : 97) {
        inputs.push_back(whole);
        // The XOR flips four bits, so the byte always changes, whatever it was.
        inputs.back()[at] ^= 0x5A;
    }
    for (const auto& bytes : inputs) {
        OggPlayer* player = playerOf(bytes);
        player->realize();
        EXPECT_FALSE(player->m_fileOpen);
        // Either outcome is allowed, but nothing in between: realized with samples, or unrealized
        // with the bytes untouched.
        if (player->getState() == Player::REALIZED) {
            EXPECT_GT(player->m_pcmSize, 0);
            EXPECT_EQ(player->m_pcm.size(), static_cast<std::size_t>(player->m_pcmSize));
        } else {
            EXPECT_EQ(player->getState(), Player::UNREALIZED);
            EXPECT_EQ(player->m_bytes, bytes) << "kept for another realize";
        }
        player->close();
    }
}

TEST_F(OggPlayerTest, DataThatIsNoOggStaysUnrealized)
{
    // Nothing at all, a signature with no page behind it, a long run of one letter, and a valid
    // file of another format.
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {'O', 'g', 'g', 'S'},
        std::vector<std::uint8_t>(5000, 'O'),
        wavBytes({1, 22050, 16}, tonePcm({1, 22050, 16}, 100, 440))};
    for (const auto& bytes : inputs) {
        OggPlayer* player = playerOf(bytes);
        // Calls start, not realize, to show that a failed realize also stops the steps that would
        // follow it.
        player->start();
        EXPECT_EQ(player->getState(), Player::UNREALIZED) << bytes.size() << " bytes";
        player->close();
    }
}

}  // namespace
