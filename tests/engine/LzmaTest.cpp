/*
 * Tests LZMA decoding at two levels: lzma::decode on plain buffers, and LzmaItem on a stream that
 * starts with the item's header. Seeded generators make the data and packLzmaItem packs it;
 * propertiesOf and streamOf then split the content for the pure decoder, while unpack hands it
 * whole to LzmaItem. A failed unpack shows as null with a pending java_io_IOException, which
 * tookIoException takes out so that the next case starts clear. The tests also watch two statics:
 * the probability model, which is null again after success or failure, and the unpacked item,
 * which stays after a success.
 */
#include "engine/LzmaDecoder.h"
#include "engine/LzmaItem.h"
#include "runtime/Exceptions.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "tests/engine/EngineFixture.h"
#include "tools/pack/LzmaItemWriter.h"

#include <lzma.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One properties byte, four bytes of dictionary size and eight of unpacked size, both low byte
// first; headerWith builds the same layout.
constexpr std::size_t kHeaderSize = 13;

// A deterministic byte source (a 64-bit LCG's high bits).
class Noise {
public:
    // The same seed gives the same bytes on each run, so a failing case can be repeated.
    explicit Noise(std::uint64_t seed) : m_state(seed) {}

    std::uint32_t next(std::uint32_t bound)
    {
        m_state = m_state * 6364136223846793005u + 1442695040888963407u;
        // The low bits of such a generator repeat after short periods, so the shift drops them and
        // the remainder is taken from the upper 31 bits. The result lies in 0 to bound - 1, and
        // bound must not be zero.
        return static_cast<std::uint32_t>(m_state >> 33) % bound;
    }

private:
    std::uint64_t m_state;
};

// Words of a small vocabulary: short and mid-range matches, skewed literals.
void appendText(Bytes& out, std::size_t size, Noise& noise)
{
    static const char* const kWords[] = {"the ",  "castle ", "of ",    "cards ", "dragon ",
                                         "gold ", "\n",      "queen ", "sword ", "and ",
                                         "a ",    "turn ",   "42 ",    "tile ",  "rune "};
    // The size is the total length to reach, not an amount to add, and the last word may be cut in
    // the middle to hit it exactly. If out is already that long, nothing is added.
    while (out.size() < size) {
        for (const char* c = kWords[noise.next(15)]; *c != 0 && out.size() < size; ++c) {
            out.push_back(static_cast<std::uint8_t>(*c));
        }
    }
}

void appendRandom(Bytes& out, std::size_t size, Noise& noise)
{
    while (out.size() < size) out.push_back(static_cast<std::uint8_t>(noise.next(256)));
}

// Blocks of text and of noise, each a few hundred bytes to a few kilobytes.
Bytes mixed(std::size_t size, std::uint64_t seed)
{
    Noise noise(seed);
    Bytes out;
    while (out.size() < size) {
        // An absolute end, as the append functions expect: 200 to 4199 bytes past the present
        // length, but never past size.
        const std::size_t end = std::min(size, out.size() + 200 + noise.next(4000));
        // About one block in three is noise, which hardly compresses, so the decoder has to switch
        // between matches and plain literals.
        if (noise.next(3) == 0) {
            appendRandom(out, end, noise);
        } else {
            appendText(out, end, noise);
        }
    }
    return out;
}

// A random block repeated with rare changes, and long runs of one byte: the longest matches,
// repeated distances and short repeats.
Bytes repeats(std::size_t size)
{
    Noise noise(7);
    Bytes block;
    appendRandom(block, 700, noise);
    Bytes out;
    while (out.size() < size) {
        out.insert(out.end(), block.begin(), block.end());
        // One flipped bit breaks the match with the previous copy at a single byte; after it the
        // match goes on at the same distance.
        block[noise.next(700)] ^= 0x20;
        out.insert(out.end(), 1000 + noise.next(3000), static_cast<std::uint8_t>(noise.next(3)));
    }
    // The loop adds whole blocks and runs and so overshoots; the tail is cut off here.
    out.resize(size);
    return out;
}

pack::LzmaPacked packed(const Bytes& data, const pack::LzmaSettings& settings = {})
{
    // Type 5 comes back as 5 + 127 = 132, the mark of a packed item, which
    // RealStreamsDecodeByteForByte checks.
    return pack::packLzmaItem(5, data, settings);
}

// The LZMA stream of an item's content, after the header.
Bytes streamOf(const Bytes& content)
{
    return {content.begin() + static_cast<std::ptrdiff_t>(kHeaderSize), content.end()};
}

// The pure decoder into an output of the given size; none when it reports a fault.
std::optional<Bytes> decodeStream(const lzma::Properties& properties, const Bytes& stream,
                                  std::size_t size)
{
    // The model's size depends on lc and lp, and decode refuses one that is too small, so it is
    // computed from the same properties.
    std::vector<std::uint16_t> model(lzma::probabilityCount(properties));
    Bytes out(size);
    if (!lzma::decode(properties, stream, out, model)) return std::nullopt;
    return out;
}

lzma::Properties propertiesOf(const Bytes& content)
{
    lzma::Properties properties;
    // An EXPECT does not stop the test: if the byte is refused, the properties are still returned
    // and the caller's own checks fail next.
    EXPECT_TRUE(lzma::decodeProperties(content.at(0), properties));
    return properties;
}

class LzmaTest : public EngineTest {
protected:
    void TearDown() override
    {
        // Runs after each test of this fixture; an empty string means the heap check found nothing
        // to report.
        EXPECT_EQ(application().m_bufferHeap->checkHeap(), "");
        EngineTest::TearDown();
    }

    // unpackLzma over a stream of the bytes, for an item of itemSize bytes.
    ByteArray* unpack(const Bytes& bytes, std::int32_t itemSize)
    {
        auto* stream = newObject<java_io_ByteArrayInputStream>(byteArrayOf(bytes));
        return LzmaItem::unpackLzma(stream, itemSize);
    }

    // The common case, where the item is as long as its bytes. The other overload lets the two
    // differ, for items that claim more or less than the stream holds.
    ByteArray* unpack(const Bytes& content)
    {
        return unpack(content, static_cast<std::int32_t>(content.size()));
    }

    // True when a java_io_IOException was pending; takes it out.
    static bool tookIoException()
    {
        // An exception of another class is taken out too but gives false, and a second call in a
        // row finds nothing, so call this once per expected fault.
        const java_lang_Throwable* exception = clearPendingException();
        return exception != nullptr &&
               exception->m_classIndex == index(ClassId::java_io_IOException);
    }
};

struct SettingsCase {
    const char* name;
    pack::LzmaSettings settings;
};

// The names read lc/lp/pb. The encoder accepts lc + lp up to 4 only, so larger sums are covered by
// the properties test, which needs no encoder.
const SettingsCase kSettings[] = {
    {"3/0/2", {}},
    {"0/2/0", {.lc = 0, .lp = 2, .pb = 0}},
    {"4/0/4", {.lc = 4, .lp = 0, .pb = 4}},
    {"1/3/1", {.lc = 1, .lp = 3, .pb = 1}},
    {"0/0/0", {.lc = 0, .lp = 0, .pb = 0}},
    {"0/4/2", {.lc = 0, .lp = 4, .pb = 2}},
    {"fast preset", {.preset = 0}},
    {"extreme preset", {.preset = 9 | LZMA_PRESET_EXTREME}},
    {"4 KiB dictionary", {.dictionarySize = 4096}},
};

struct DataCase {
    const char* name;
    Bytes data;
};

std::vector<DataCase> dataCases()
{
    return {{"empty", {}},
            {"one byte", {0xA7}},
            {"small text", mixed(300, 1)},
            {"100 KB mixed", mixed(100'000, 2)},
            {"long repeats", repeats(60'000)}};
}

TEST_F(LzmaTest, RealStreamsDecodeByteForByte)
{
    for (const DataCase& data : dataCases()) {
        for (const SettingsCase& settings : kSettings) {
            SCOPED_TRACE(std::string(data.name) + ", " + settings.name);
            const pack::LzmaPacked item = packed(data.data, settings.settings);
            ASSERT_EQ(item.error, "");
            EXPECT_EQ(item.item.type, 5 + 127);
            const Bytes& content = item.item.content;
            ASSERT_GE(content.size(), kHeaderSize);
            const std::uint32_t lc = settings.settings.lc;
            // The three values share one byte: 3/0/2 gives 3 + 9 * (0 + 5 * 2) = 93, or 0x5D, and
            // 4/0/4 gives 4 + 9 * 20 = 184.
            EXPECT_EQ(content[0], lc + 9 * (settings.settings.lp + 5 * settings.settings.pb));

            // The pure decoder goes first, so a failure here points to the decoder, and a failure
            // only in the next check points to LzmaItem.
            EXPECT_EQ(decodeStream(propertiesOf(content), streamOf(content), data.data.size()),
                      data.data);
            EXPECT_EQ(bytesOf(unpack(content)), data.data);
            EXPECT_EQ(getPendingException(), nullptr);
            // The model is working memory for one unpack; a static that still held it would keep
            // the array alive.
            EXPECT_EQ(statics().cGame_s_lzmaProbabilities, nullptr);
        }
    }
}

// A stream over test-owned bytes that gives at most three bytes a read, and raises a
// java_io_IOException of its own once failAt bytes are gone.
class TrickleStream final : public java_io_InputStream {
public:
    TrickleStream(const Bytes* bytes, std::size_t failAt)
        : java_io_InputStream(kTestClass), m_bytes(bytes), m_failAt(failAt)
    {
    }

    using java_io_InputStream::read;
    std::int32_t read(ByteArray* b, std::int32_t off, std::int32_t len) override
    {
        // The fault is tested before the end of the bytes, so it wins when both fall on the same
        // position. SIZE_MAX is never reached and gives a stream without faults.
        if (m_pos >= m_failAt) {
            throwNew(ClassId::java_io_IOException, newStringFromAscii("stream fault"));
            return -1;
        }
        if (m_pos == m_bytes->size()) return -1;
        // Including the distance to failAt makes the fault come at that exact byte: with failAt 5
        // the reads give 3, then 2, then raise.
        const std::size_t count = std::min({std::size_t{3}, static_cast<std::size_t>(len),
                                            m_bytes->size() - m_pos, m_failAt - m_pos});
        std::memcpy(b->data() + off, m_bytes->data() + m_pos, count);
        m_pos += count;
        return static_cast<std::int32_t>(count);
    }

    // Reports the end at once, so an item arrives whole only if it is read through the block
    // overload above.
    std::int32_t read() override { return -1; }

private:
    // Not owned: the bytes must outlive the stream, as the test's local content does.
    const Bytes* m_bytes;
    std::size_t m_failAt;
    std::size_t m_pos = 0;
};

TEST_F(LzmaTest, ReadsAnItemThatArrivesInPiecesAndStopsAtAStreamFault)
{
    const Bytes data = mixed(4000, 13);
    const Bytes content = packed(data).item.content;
    const auto size = static_cast<std::int32_t>(content.size());
    EXPECT_EQ(bytesOf(LzmaItem::unpackLzma(newObject<TrickleStream>(&content, SIZE_MAX), size)),
              data);
    EXPECT_EQ(getPendingException(), nullptr);

    // Byte 5 lies inside the 13-byte header and the middle lies in the stream data, so both stages
    // of reading meet a fault.
    for (const std::size_t failAt : {std::size_t{5}, content.size() / 2}) {
        SCOPED_TRACE(failAt);
        testing::internal::CaptureStdout();
        EXPECT_EQ(LzmaItem::unpackLzma(newObject<TrickleStream>(&content, failAt), size), nullptr);
        const std::string log = testing::internal::GetCapturedStdout();
        // Counting the newlines shows that the fault is logged once, not again by each caller it
        // passes through.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_TRUE(tookIoException());
    }
}

TEST_F(LzmaTest, TheUnpackedItemStaysInItsStaticField)
{
    const Bytes data = mixed(5000, 3);
    const ByteArray* unpacked = unpack(packed(data).item.content);
    ASSERT_NE(unpacked, nullptr);
    // Compares pointers: the caller gets the very array the static holds, not a copy of it.
    EXPECT_EQ(statics().cGame_s_unpackedItem, unpacked);
    EXPECT_EQ(bytesOf(unpacked), data);
}

// The output's size decides where decoding stops: short of the end marker it is a success,
// reaching the marker before the output is full is a fault.
TEST(LzmaDecoderTest, TheOutputSizeDecidesTheEnd)
{
    const Bytes data = mixed(20'000, 4);
    const Bytes content = packed(data).item.content;
    const lzma::Properties properties = propertiesOf(content);
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{777}, data.size() - 1}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(decodeStream(properties, streamOf(content), size),
                  Bytes(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(size)));
    }
    // One byte more than was packed: the decoder meets the end marker with a byte still to fill
    // and reports a fault.
    EXPECT_EQ(decodeStream(properties, streamOf(content), data.size() + 1), std::nullopt);
}

TEST(LzmaDecoderTest, PropertiesBytesAndModelSizes)
{
    struct Case {
        std::uint8_t byte;
        lzma::Properties properties;
        std::size_t count;
    };
    // The count is 1846 + (768 << (lc + lp)). For 0x5D = 93: 93 % 9 = 3 is lc, 93 / 9 = 10, 10 % 5
    // = 0 is lp and 10 / 5 = 2 is pb, which makes 1846 + 6144 = 7990. The byte 224 has each value
    // at its maximum, so it needs the largest model.
    const Case cases[] = {{0, {0, 0, 0}, 1846 + 768},
                          {0x5D, {3, 0, 2}, 1846 + (768 << 3)},
                          {8 + 9 * 1, {8, 1, 0}, 1846 + (768 << 9)},
                          {224, {8, 4, 4}, 1846 + (768 << 12)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.byte});
        // Nine is out of range for all three values, so a field that decodeProperties leaves unset
        // shows up.
        lzma::Properties properties{9, 9, 9};
        ASSERT_TRUE(lzma::decodeProperties(c.byte, properties));
        EXPECT_EQ(properties.lc, c.properties.lc);
        EXPECT_EQ(properties.lp, c.properties.lp);
        EXPECT_EQ(properties.pb, c.properties.pb);
        EXPECT_EQ(lzma::probabilityCount(properties), c.count);
    }
    lzma::Properties properties;
    // 9 * 5 * 5 = 225 combinations use the bytes 0 to 224, so 225 is the first that names none.
    EXPECT_FALSE(lzma::decodeProperties(225, properties));
    EXPECT_FALSE(lzma::decodeProperties(255, properties));
}

TEST(LzmaDecoderTest, RefusesWhatItCannotStart)
{
    const Bytes data = mixed(1000, 5);
    const Bytes content = packed(data).item.content;
    const lzma::Properties properties = propertiesOf(content);
    const Bytes stream = streamOf(content);
    std::vector<std::uint16_t> model(lzma::probabilityCount(properties));
    Bytes out(data.size());

    // One entry short of what the properties need, which has to be refused before decoding can
    // index past the end.
    std::vector<std::uint16_t> smallModel(model.size() - 1);
    EXPECT_FALSE(lzma::decode(properties, stream, out, smallModel));
    Bytes badStart = stream;
    // The range coder's first byte is 0 in a valid stream, so any other value is refused at the
    // start.
    badStart[0] = 1;
    EXPECT_FALSE(lzma::decode(properties, badStart, out, model));
    // The range coder takes five bytes to start, so four are not enough whatever they hold.
    EXPECT_FALSE(lzma::decode(properties, Bytes(stream.begin(), stream.begin() + 4), out, model));
    // lc goes up to 8, so 9 must be caught even when the properties did not come from
    // decodeProperties.
    EXPECT_FALSE(lzma::decode({9, 0, 0}, stream, out, model));
    // The same model and output that the refused calls were given must still work, so nothing left
    // by a refusal may disturb a good decode.
    EXPECT_TRUE(lzma::decode(properties, stream, out, model));
    EXPECT_EQ(out, data);
}

// Cut anywhere before the last bytes it needs, a stream fails; only the end marker and the
// range coder's final bytes may go.
TEST_F(LzmaTest, TruncatedStreamsFail)
{
    const Bytes data = mixed(3000, 6);
    const Bytes content = packed(data).item.content;
    const lzma::Properties properties = propertiesOf(content);
    const Bytes stream = streamOf(content);
    // Starts above every cut, so the first prefix that decodes sets it.
    std::size_t needed = stream.size() + 1;
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        const Bytes prefix(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
        const std::optional<Bytes> out = decodeStream(properties, prefix, data.size());
        if (out) {
            EXPECT_EQ(*out, data);
            needed = std::min(needed, cut);
        } else {
            // The cuts only grow, so once one prefix has decoded, each longer one has to decode
            // too.
            EXPECT_GT(needed, cut) << "a longer prefix decoded already";
        }
    }
    // At most 12 bytes at the end may be spared.
    EXPECT_GE(needed + 12, stream.size());
    // Every 97th failing cut also goes through LzmaItem, with the full size still in the header,
    // and must leave both statics null.
    for (std::size_t cut = 0; cut < needed; cut += 97) {
        SCOPED_TRACE(cut);
        const Bytes prefix(content.begin(),
                           content.begin() + static_cast<std::ptrdiff_t>(kHeaderSize + cut));
        EXPECT_EQ(unpack(prefix), nullptr);
        EXPECT_TRUE(tookIoException());
        EXPECT_EQ(statics().cGame_s_unpackedItem, nullptr);
        EXPECT_EQ(statics().cGame_s_lzmaProbabilities, nullptr);
    }
}

// Changed bytes anywhere, or streams of noise: each decodes to something of the right size
// or fails with an exception, inside its buffers (the sanitizer build checks).
TEST_F(LzmaTest, CorruptStreamsFailCleanly)
{
    const Bytes data = mixed(6000, 8);
    const Bytes content = packed(data).item.content;
    std::vector<Bytes> corrupt;
    // Damage starts behind the header, so the unpacked size stays known. Each seventh byte is
    // changed in three ways: lowest bit, highest bit, all bits.
    for (std::size_t at = kHeaderSize; at < content.size(); at += 7) {
        for (const std::uint8_t mask : {0x01, 0x80, 0xFF}) {
            corrupt.push_back(content);
            corrupt.back()[at] ^= mask;
        }
    }
    Noise noise(9);
    for (int i = 0; i < 60; ++i) {
        Bytes noisy(content.begin(), content.begin() + kHeaderSize);
        // The header is real and the first stream byte is 0, which gets the noise past the start
        // checks and into the decoding itself.
        noisy.push_back(0);
        appendRandom(noisy, kHeaderSize + 1 + noise.next(3000), noise);
        corrupt.push_back(noisy);
    }
    for (const Bytes& item : corrupt) {
        const ByteArray* unpacked = unpack(item);
        // A damaged stream can still decode, to other bytes than were packed, so only the length
        // is compared.
        if (unpacked != nullptr) {
            EXPECT_EQ(unpacked->m_length, static_cast<std::int32_t>(data.size()));
        } else {
            EXPECT_TRUE(tookIoException());
        }
        EXPECT_EQ(getPendingException(), nullptr);
        EXPECT_EQ(statics().cGame_s_lzmaProbabilities, nullptr);
    }
}

Bytes headerWith(std::uint8_t properties, std::uint64_t size)
{
    // The dictionary size is 0x00100000, or 1 MiB, low byte first; the unpacked size follows in
    // the same order.
    Bytes header{properties, 0, 0, 0x10, 0};
    for (int i = 0; i < 8; ++i) header.push_back(static_cast<std::uint8_t>(size >> (8 * i)));
    return header;
}

TEST_F(LzmaTest, FaultsGiveNullAnExceptionAndOneLogLine)
{
    const Bytes content = packed(mixed(2000, 10)).item.content;
    Bytes badStart = content;
    badStart[kHeaderSize] = 1;
    // The limit is 8388608, or 8 MiB, so this is one byte over. A real stream follows, which
    // leaves the size as the only reason to refuse the item.
    Bytes tooBig = headerWith(0x5D, LzmaItem::kMaxUnpackedSize + 1);
    tooBig.insert(tooBig.end(), content.begin() + kHeaderSize, content.end());
    struct Case {
        const char* name;
        Bytes bytes;
        std::int32_t itemSize;
        std::string log;
    };
    const auto size = static_cast<std::int32_t>(content.size());
    // The item size and the bytes given differ on purpose in some cases: 12 is refused although
    // the stream holds more, and 20 with only 7 bytes ends inside the header. The last case shows
    // that even an item of size 0 needs the range coder's starting bytes.
    const Case cases[] = {
        {"item below the header", content, 12, "item of 12 bytes has no header"},
        {"stream ends in the header", Bytes(content.begin(), content.begin() + 7), 20,
         "short header"},
        {"properties byte 225", headerWith(225, 10), 13, "properties byte 225 names no properties"},
        {"size above the limit", tooBig, size, "unpacked size 8388609 refused"},
        {"size with high bits", headerWith(0x5D, 1ull << 32), 13,
         "unpacked size 4294967296 refused"},
        {"unknown size", headerWith(0x5D, ~0ull), 13, "unpacked size 18446744073709551615 refused"},
        {"stream ends in the item", content, size + 1, "short item of " + std::to_string(size + 1)},
        {"bad first stream byte", badStart, size, "corrupt stream"},
        {"no stream bytes", headerWith(0x5D, 0), 13, "corrupt stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStdout();
        const ByteArray* unpacked = unpack(c.bytes, c.itemSize);
        // The whole output is compared, so a second line fails as much as a wrong one.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "LZMA item: " + c.log + "\n");
        EXPECT_EQ(unpacked, nullptr);
        EXPECT_TRUE(tookIoException());
        EXPECT_EQ(statics().cGame_s_unpackedItem, nullptr);
        EXPECT_EQ(statics().cGame_s_lzmaProbabilities, nullptr);
    }
}

TEST_F(LzmaTest, TheLargestSizeIsTaken)
{
    Bytes data(LzmaItem::kMaxUnpackedSize, 0);
    // Sparse marks in a field of zeros: 4099 is 16 * 256 + 3, so they run 0, 3, 6 and so on, and a
    // shifted copy would not match.
    for (std::size_t i = 0; i < data.size(); i += 4099) data[i] = static_cast<std::uint8_t>(i);
    const ByteArray* unpacked = unpack(packed(data).item.content);
    ASSERT_NE(unpacked, nullptr);
    EXPECT_EQ(bytesOf(unpacked), data);
}

TEST_F(LzmaTest, DecodeLzmaRaisesForBadArguments)
{
    const Bytes data = mixed(500, 11);
    const Bytes content = packed(data).item.content;
    ByteArray* input = byteArrayOf(content);
    ByteArray* output = newByteArray(static_cast<std::int32_t>(data.size()));
    // The valid call comes first: it fills the caller's array, with the properties passed in and
    // the stream starting right behind the header.
    LzmaItem::decodeLzma(content[0], input, static_cast<std::int32_t>(kHeaderSize), output);
    EXPECT_EQ(getPendingException(), nullptr);
    EXPECT_EQ(bytesOf(output), data);
    // Two properties values outside 0 to 224, then two starts outside the input, one before it and
    // one past its end.
    for (const auto& [properties, start] :
         {std::pair{225, 13}, std::pair{-1, 13}, std::pair{0x5D, -1}, std::pair{0x5D, 100'000}}) {
        SCOPED_TRACE(std::to_string(properties) + " from " + std::to_string(start));
        LzmaItem::decodeLzma(properties, input, start, output);
        EXPECT_TRUE(tookIoException());
    }
}

class LzmaStressTest : public StressedEngineTest {};

TEST_P(LzmaStressTest, UnpacksAndRefusesWhileBuffersMoveAndObjectsGo)
{
    const Bytes data = mixed(1500, 12);
    const Bytes content = packed(data).item.content;
    // Fresh objects are made for the stream and its bytes, so the unpack must cope with buffers
    // that move while it holds them.
    EXPECT_EQ(
        bytesOf(LzmaItem::unpackLzma(newObject<java_io_ByteArrayInputStream>(byteArrayOf(content)),
                                     static_cast<std::int32_t>(content.size()))),
        data);
    EXPECT_EQ(getPendingException(), nullptr);

    // A fault straight after a success: this path too must give up the model and leave exactly one
    // exception to take out.
    Bytes corrupt = content;
    corrupt[kHeaderSize] = 1;
    EXPECT_EQ(LzmaItem::unpackLzma(newObject<java_io_ByteArrayInputStream>(byteArrayOf(corrupt)),
                                   static_cast<std::int32_t>(corrupt.size())),
              nullptr);
    const java_lang_Throwable* exception = clearPendingException();
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->m_classIndex, index(ClassId::java_io_IOException));
    EXPECT_EQ(statics().cGame_s_lzmaProbabilities, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stress, LzmaStressTest, testing::ValuesIn(kEveryStress), stressName);

}  // namespace
