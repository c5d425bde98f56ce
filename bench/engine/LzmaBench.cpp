// The LZMA decoder of the packed items against liblzma's, on the same stream of about 1 MB of
// text-like data with some incompressible blocks. Compare the bytes per second of
// BM_LzmaDecode/own and BM_LzmaDecode/liblzma.

#include "engine/LzmaDecoder.h"
#include "tools/pack/LzmaItemWriter.h"

#include <benchmark/benchmark.h>
#include <lzma.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kDataSize = 1 << 20;
constexpr std::size_t kHeaderSize = 13;

// Words of a small vocabulary with numbers between them; one block in eight is noise.
Bytes benchData()
{
    static const char* const kWords[] = {"the ",  "castle ", "of ",    "cards ", "dragon ",
                                         "gold ", "\n",      "queen ", "sword ", "and ",
                                         "a ",    "turn ",   "tile ",  "rune ",  "hand ",
                                         "deck ", "shield ", "tower ", "move ",  "score "};
    std::uint64_t state = 12345;
    auto next = [&state](std::uint32_t bound) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<std::uint32_t>(state >> 33) % bound;
    };
    Bytes data;
    while (data.size() < kDataSize) {
        const bool noise = next(8) == 0;
        for (std::size_t end = data.size() + 2048; data.size() < end;) {
            if (noise) {
                data.push_back(static_cast<std::uint8_t>(next(256)));
                continue;
            }
            for (const char* c = kWords[next(20)]; *c != 0; ++c) data.push_back(*c);
            if (next(6) == 0) data.push_back(static_cast<std::uint8_t>('0' + next(10)));
        }
    }
    data.resize(kDataSize);
    return data;
}

// The packed item's content (the 13-byte header and the stream), made once.
const Bytes& packedContent()
{
    static const Bytes content = [] {
        pack::LzmaPacked packed = pack::packLzmaItem(1, benchData());
        if (!packed.error.empty()) std::abort();
        return packed.item.content;
    }();
    return content;
}

void BM_LzmaDecodeOwn(benchmark::State& state)
{
    const Bytes& content = packedContent();
    lzma::Properties properties;
    if (!lzma::decodeProperties(content[0], properties)) std::abort();
    const std::span<const std::uint8_t> stream(content.begin() + kHeaderSize, content.end());
    std::vector<std::uint16_t> model(lzma::probabilityCount(properties));
    Bytes out(kDataSize);
    for (auto _ : state) {
        if (!lzma::decode(properties, stream, out, model)) state.SkipWithError("corrupt");
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataSize));
}
BENCHMARK(BM_LzmaDecodeOwn)->Name("BM_LzmaDecode/own")->Unit(benchmark::kMillisecond);

// liblzma's decoder of the same item, header included, stopped once the output is full as the
// own decoder stops.
void BM_LzmaDecodeLiblzma(benchmark::State& state)
{
    const Bytes& content = packedContent();
    Bytes out(kDataSize);
    for (auto _ : state) {
        lzma_stream stream = LZMA_STREAM_INIT;
        if (lzma_alone_decoder(&stream, UINT64_MAX) != LZMA_OK) std::abort();
        stream.next_in = content.data();
        stream.avail_in = content.size();
        stream.next_out = out.data();
        stream.avail_out = out.size();
        const lzma_ret result = lzma_code(&stream, LZMA_RUN);
        if (result != LZMA_OK && result != LZMA_STREAM_END) state.SkipWithError("corrupt");
        if (stream.avail_out != 0) state.SkipWithError("short");
        lzma_end(&stream);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kDataSize));
}
BENCHMARK(BM_LzmaDecodeLiblzma)->Name("BM_LzmaDecode/liblzma")->Unit(benchmark::kMillisecond);

}  // namespace
