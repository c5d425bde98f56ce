/*
 * Encodes mono samples in memory by feeding them in chunks to libvorbis and collecting the
 * finished Ogg pages as bytes. The calls on Encoding must run in the order open, write as often as
 * needed, finish, takeBytes. Samples become blocks, blocks become packets, and packets are
 * gathered into pages that takePages appends to m_bytes.
 */
#include "tools/sound/OggVorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace sound {

namespace {

constexpr std::size_t kChunkFrames = 1024;

// One encoding: the encoder's and the stream's state, cleared in reverse order of setup.
class Encoding {
public:
    Encoding() = default;
    ~Encoding();
    // The library structs point to their own storage and to one another, so a copy would share
    // state and clear it twice.
    Encoding(const Encoding&) = delete;
    Encoding& operator=(const Encoding&) = delete;

    std::string open(long rate, float quality, int serial);
    void write(const float* samples, std::size_t count);
    void finish();
    std::vector<std::uint8_t> takeBytes() { return std::move(m_bytes); }

private:
    void writeHeaders();
    void drainBlocks();
    void takePages(bool flush);

    vorbis_info m_info{};
    vorbis_comment m_comment{};
    vorbis_dsp_state m_dsp{};
    vorbis_block m_block{};
    ogg_stream_state m_stream{};
    std::vector<std::uint8_t> m_bytes;
    int m_stage = 0;  // how much of the state above is set up
};

// Stage 1 covers m_info, stage 2 adds m_comment, and stage 3 the other three, so a failed open
// clears only what was marked as set up. The block goes before the analysis state it belongs to,
// and m_info last, as that state refers to it.
Encoding::~Encoding()
{
    if (m_stage >= 3) {
        ogg_stream_clear(&m_stream);
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_dsp);
    }
    if (m_stage >= 2) vorbis_comment_clear(&m_comment);
    if (m_stage >= 1) vorbis_info_clear(&m_info);
}

std::string Encoding::open(long rate, float quality, int serial)
{
    vorbis_info_init(&m_info);
    m_stage = 1;
    if (vorbis_encode_init_vbr(&m_info, 1, rate, quality) != 0) {
        return "the Vorbis encoder refused " + std::to_string(rate) + " Hz at quality " +
               std::to_string(quality);
    }
    vorbis_comment_init(&m_comment);
    m_stage = 2;
    if (vorbis_analysis_init(&m_dsp, &m_info) != 0) return "the Vorbis analysis did not start";
    vorbis_block_init(&m_dsp, &m_block);
    ogg_stream_init(&m_stream, serial);
    m_stage = 3;
    writeHeaders();
    return "";
}

void Encoding::writeHeaders()
{
    ogg_packet identification;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&m_dsp, &m_comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&m_stream, &identification);
    ogg_stream_packetin(&m_stream, &comments);
    ogg_stream_packetin(&m_stream, &codebooks);
    // Flushing closes the header pages, so audio packets begin on a fresh page.
    takePages(true);
}

// The count must not be 0, which would tell the encoder that the input has ended.
void Encoding::write(const float* samples, std::size_t count)
{
    float** buffer = vorbis_analysis_buffer(&m_dsp, static_cast<int>(count));
    std::copy(samples, samples + count, buffer[0]);
    vorbis_analysis_wrote(&m_dsp, static_cast<int>(count));
    drainBlocks();
}

void Encoding::finish()
{
    // A count of 0 marks the end, which lets the encoder release the samples it holds back for
    // lookahead and mark the last packet.
    vorbis_analysis_wrote(&m_dsp, 0);
    drainBlocks();
    takePages(true);
}

void Encoding::drainBlocks()
{
    ogg_packet packet;
    while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1) {
        // No packet is asked for here, as the packets come out of the bitrate step below.
        vorbis_analysis(&m_block, nullptr);
        vorbis_bitrate_addblock(&m_block);
        while (vorbis_bitrate_flushpacket(&m_dsp, &packet) == 1) {
            ogg_stream_packetin(&m_stream, &packet);
            takePages(false);
        }
    }
}

// The pages the stream has completed; with flush, also the page it holds open.
void Encoding::takePages(bool flush)
{
    ogg_page page;
    auto next = [&] {
        return flush ? ogg_stream_flush(&m_stream, &page) : ogg_stream_pageout(&m_stream, &page);
    };
    while (next() != 0) {
        // The page points into the stream's own memory, so its bytes are copied before the next
        // call.
        m_bytes.insert(m_bytes.end(), page.header, page.header + page.header_len);
        m_bytes.insert(m_bytes.end(), page.body, page.body + page.body_len);
    }
}

}  // namespace

OggFile encodeOggVorbis(const std::vector<float>& samples, long rate, float quality, int serial)
{
    Encoding encoding;
    const std::string error = encoding.open(rate, quality, serial);
    if (!error.empty()) return {{}, error};
    // The last chunk may be short: 2500 samples go in as 1024, 1024 and 452.
    for (std::size_t done = 0; done < samples.size(); done += kChunkFrames) {
        encoding.write(samples.data() + done, std::min(kChunkFrames, samples.size() - done));
    }
    encoding.finish();
    return {encoding.takeBytes(), ""};
}

}  // namespace sound
