/*
 * Checks a whole AMR file before decoding any of it: the signature, then a walk that finds each
 * frame known and complete, then the frame count. Only after that is the result sized and a second
 * walk made, which decodes without bounds checks. Both walks advance by one byte plus the payload,
 * so they must keep the same step.
 */
#include "device/platform/AmrDecoder.h"

#include "runtime/Log.h"

#include <opencore-amrnb/interf_dec.h>

#include <array>
#include <cstring>

namespace amrdecoder {

namespace {

constexpr std::uint32_t kSamplesPerSecond = 8000;
constexpr std::size_t kFrameSamples = 160;  // 20 ms
// 50 frames for each second allowed, since 8000 / 160 = 50.
constexpr std::size_t kMaxFrames =
    std::size_t{kMaxSoundSeconds} * kSamplesPerSecond / kFrameSamples;

// The bytes after the table-of-contents byte, by frame type: the eight speech modes, the
// comfort-noise frame and "no data". The types between are reserved (-1).
constexpr std::array<int, 16> kPayloadBytes = {12, 13, 15, 17, 19, 20, 26, 31,
                                               5,  -1, -1, -1, -1, -1, -1, 0};

int payloadBytes(std::uint8_t tableOfContents)
{
    // The type sits in bits 3 to 6: 0x3C gives 7 and so 31 bytes. The mask keeps the index within
    // the 16 entries.
    return kPayloadBytes[(tableOfContents >> 3) & 0x0F];
}

// The decoder's state, released with it.
class Decoder {
public:
    Decoder() : m_state(Decoder_Interface_init()) {}
    ~Decoder()
    {
        if (m_state) Decoder_Interface_exit(m_state);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool valid() const { return m_state != nullptr; }
    void decode(const std::uint8_t* frame, std::int16_t* out)
    {
        Decoder_Interface_Decode(m_state, frame, out, 0);
    }

private:
    void* m_state;
};

// Every frame fits the data and has a type the format defines; how many there are.
bool countFrames(const std::uint8_t* data, std::size_t size, std::size_t& frames)
{
    frames = 0;
    for (std::size_t at = kMagicSize; at < size; ++frames) {
        const int payload = payloadBytes(data[at]);
        if (payload < 0) {
            logLine("AMR: frame %zu has the reserved type %d", frames, (data[at] >> 3) & 0x0F);
            return false;
        }
        // The payload excludes the byte at at, hence >=: a 12-byte payload needs 13 bytes left and
        // fails with 12. The subtraction cannot wrap, as the loop holds at below size.
        if (static_cast<std::size_t>(payload) >= size - at) {
            logLine("AMR: frame %zu runs past the end of the %zu bytes", frames, size);
            return false;
        }
        at += 1 + static_cast<std::size_t>(payload);
    }
    return true;
}

}  // namespace

bool decode(const std::uint8_t* data, std::size_t size, PcmSound& out)
{
    if (size < kMagicSize || std::memcmp(data, kMagic, kMagicSize) != 0) {
        logLine("AMR: no \"#!AMR\" signature");
        return false;
    }
    std::size_t frames = 0;
    if (!countFrames(data, size, frames)) return false;
    if (frames == 0 || frames > kMaxFrames) {
        logLine("AMR: %zu frames, not 1 to %zu", frames, kMaxFrames);
        return false;
    }
    Decoder decoder;
    if (!decoder.valid()) {
        logLine("AMR: the decoder cannot be made");
        return false;
    }
    // The result is first touched here, so a refused file leaves the caller's sound as it was.
    out.samplesPerSecond = kSamplesPerSecond;
    out.channels = 1;
    out.samples.assign(frames * kFrameSamples, 0);
    std::size_t at = kMagicSize;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        decoder.decode(data + at, out.samples.data() + frame * kFrameSamples);
        // Never -1 here, because countFrames has already refused reserved types.
        at += 1 + static_cast<std::size_t>(payloadBytes(data[at]));
    }
    return true;
}

}  // namespace amrdecoder
