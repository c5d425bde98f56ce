/*
 * Compresses one item's data with liblzma and marks its type as packed. packLzmaItem checks the
 * settings, lays them over a preset, runs the encoder to its end in memory, then patches the real
 * size into the header. Each failure comes back as an error text with an empty item, so partly
 * encoded bytes never reach the caller.
 */
#include "tools/pack/LzmaItemWriter.h"

#include <lzma.h>

#include <algorithm>

namespace pack {

namespace {

constexpr std::size_t kHeaderSize = 13;
// One properties byte and four dictionary bytes come first, so the size fills bytes 5..12, the end
// of the 13-byte header.
constexpr std::size_t kSizeField = 5;  // offset of the u64 unpacked size in the header
constexpr std::uint32_t kMaxLiteralBits = 4;
constexpr std::uint32_t kMaxPositionBits = 4;
constexpr std::uint32_t kMinDictionarySize = 4096;

LzmaPacked refused(const std::string& error) { return {{}, error}; }

// The settings' fault, or "" when liblzma takes them.
std::string checkSettings(std::uint8_t type, const LzmaSettings& settings)
{
    // 128 + 127 is 255, the greatest byte; 129 would wrap to 0.
    if (type > 128) {
        return "type " + std::to_string(type) + ": an LZMA item's type is at most 128";
    }
    if (settings.lc + settings.lp > kMaxLiteralBits) {
        return "lc " + std::to_string(settings.lc) + " + lp " + std::to_string(settings.lp) +
               " is above " + std::to_string(kMaxLiteralBits);
    }
    if (settings.pb > kMaxPositionBits) {
        return "pb " + std::to_string(settings.pb) + " is above " +
               std::to_string(kMaxPositionBits);
    }
    if (settings.dictionarySize < kMinDictionarySize) {
        return "dictionary size " + std::to_string(settings.dictionarySize) + " is below 4 KiB";
    }
    return "";
}

// Ends the encoder on every path out.
class Encoder {
public:
    Encoder() = default;
    // A copy would share liblzma's internal state, and both destructors would free it.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder() { lzma_end(&m_stream); }

    lzma_stream* stream() { return &m_stream; }

private:
    // The initializer makes lzma_end valid even when the encoder never started.
    lzma_stream m_stream = LZMA_STREAM_INIT;
};

// Runs the encoder over all of data, appending its output to out; liblzma's code of the
// first failure, or LZMA_STREAM_END.
lzma_ret encodeAll(lzma_stream* stream, std::span<const std::uint8_t> data,
                   std::vector<std::uint8_t>& out)
{
    // All the input is handed over before the loop, which is why LZMA_FINISH is right from the
    // first call.
    stream->next_in = data.data();
    stream->avail_in = data.size();
    lzma_ret result = LZMA_OK;
    while (result == LZMA_OK) {
        const std::size_t used = out.size();
        // Grows by half once past 8 KiB, so large outputs need few reallocations: at 20000 bytes
        // it adds 10000.
        out.resize(used + std::max<std::size_t>(4096, used / 2));
        // Set again on each pass, because the resize may have moved the buffer.
        stream->next_out = out.data() + used;
        stream->avail_out = out.size() - used;
        result = lzma_code(stream, LZMA_FINISH);
        // Cuts off the unused tail, so the next pass appends right after the last byte written.
        out.resize(out.size() - stream->avail_out);
    }
    return result;
}

}  // namespace

LzmaPacked packLzmaItem(std::uint8_t type, std::span<const std::uint8_t> data,
                        const LzmaSettings& settings)
{
    if (std::string error = checkSettings(type, settings); !error.empty()) return refused(error);
    lzma_options_lzma options{};
    // Returns true on failure. It fills the whole options struct, so the caller's settings must be
    // assigned after it.
    if (lzma_lzma_preset(&options, settings.preset)) {
        return refused("preset " + std::to_string(settings.preset) + " is not one of liblzma's");
    }
    options.lc = settings.lc;
    options.lp = settings.lp;
    options.pb = settings.pb;
    options.dict_size = settings.dictionarySize;
    Encoder encoder;
    if (lzma_alone_encoder(encoder.stream(), &options) != LZMA_OK) {
        return refused("liblzma refuses the settings");
    }
    LzmaPacked packed;
    std::vector<std::uint8_t>& content = packed.item.content;
    const lzma_ret result = encodeAll(encoder.stream(), data, content);
    // The size test also guards the header bytes overwritten below.
    if (result != LZMA_STREAM_END || content.size() < kHeaderSize) {
        return refused("liblzma failed to encode " + std::to_string(data.size()) + " bytes");
    }
    // The encoder writes an unknown size; the game sizes its buffer from this field.
    const std::uint64_t size = data.size();
    // Low byte first: 300 bytes of data give 2C 01 and six zeros.
    for (std::size_t i = 0; i < 8; ++i) {
        content[kSizeField + i] = static_cast<std::uint8_t>(size >> (8 * i));
    }
    packed.item.type = static_cast<std::uint8_t>(type + 127);
    return packed;
}

}  // namespace pack
