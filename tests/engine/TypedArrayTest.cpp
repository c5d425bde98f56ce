/*
 * Checks the reader of packed arrays from two sides: hand-written bytes with known results, and
 * arrays encoded by the pack tool's writer and read back. The fixture's encode and read form that
 * path, and shapeOf turns the resulting object into text so that nested arrays compare as one
 * string. Each read restarts a shared byte counter, which the tests then compare with the input's
 * length. The remaining tests cover truncated input, nesting depth, the shared little-endian
 * readers and a null stream.
 */
#include "engine/LittleEndian.h"
#include "engine/TypedArray.h"
#include "runtime/Exceptions.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "tests/engine/EngineFixture.h"
#include "tools/pack/TypedArrayWriter.h"

#include <string>
#include <vector>

namespace {

using Kind = pack::TypedArray::Kind;

pack::TypedArray numbers(Kind kind, std::vector<std::int32_t> values,
                         int widthCode = pack::kNarrowestWidth, bool wideCount = false)
{
    pack::TypedArray array;
    array.kind = kind;
    array.values = std::move(values);
    array.widthCode = widthCode;
    array.wideCount = wideCount;
    return array;
}

// The stored kind number is kept apart from Kind::Arrays because several numbers read back as an
// array of arrays: the tests use 3, 5 and 7.
pack::TypedArray arrays(std::vector<pack::TypedArray> elements, std::uint8_t arrayKind = 3)
{
    pack::TypedArray array;
    array.kind = Kind::Arrays;
    array.elements = std::move(elements);
    array.arrayKind = arrayKind;
    return array;
}

// What the reader gives, as a nested list of numbers: "[1,-1]" or "[[1,2],[3]]".
std::string shapeOf(const Object* array)
{
    // Inner arrays come through here too, so a null element shows up as "null" inside the text.
    if (array == nullptr) return "null";
    std::string text = "[";
    auto appendAll = [&text](const auto* typed, auto each) {
        for (std::int32_t i = 0; i < typed->m_length; ++i) {
            if (i > 0) text += ",";
            text += each(typed->data()[i]);
        }
    };
    // A byte element is promoted to int here, so 65 prints as "65" and not as a letter.
    auto number = [](auto value) { return std::to_string(value); };
    switch (static_cast<ClassId>(array->m_classIndex)) {
    case ClassId::ByteArray: appendAll(static_cast<const ByteArray*>(array), number); break;
    case ClassId::ShortArray: appendAll(static_cast<const ShortArray*>(array), number); break;
    case ClassId::IntArray: appendAll(static_cast<const IntArray*>(array), number); break;
    case ClassId::ObjectArray:
        appendAll(static_cast<const ObjectArray*>(array),
                  [](const Object* o) { return shapeOf(o); });
        break;
    default: return "not an array";
    }
    return text + "]";
}

class TypedArrayTest : public EngineTest {
protected:
    Object* read(const std::vector<std::uint8_t>& bytes)
    {
        // The counter adds up across calls, so it must restart here for a test to compare it with
        // one input's size.
        statics().cGame_s_typedArrayBytes = 0;
        Object* array =
            TypedArray::readTypedArray(newObject<java_io_ByteArrayInputStream>(byteArrayOf(bytes)));
        // This holds for bad input as well: a refused array is reported by a null result, with no
        // exception left pending.
        EXPECT_EQ(getPendingException(), nullptr);
        return array;
    }

    std::vector<std::uint8_t> encode(const pack::TypedArray& array)
    {
        pack::TypedArrayBytes encoded = pack::encodeTypedArray(array);
        EXPECT_EQ(encoded.error, "");
        return encoded.bytes;
    }
};

struct GoldenArray {
    std::vector<std::uint8_t> bytes;
    const char* shape;
};

TEST_F(TypedArrayTest, StoredBytesReadAsTheirArrays)
{
    // In the first byte, the low three bits give the kind, bit 3 a two-byte count and the high
    // four bits the element width. 0x12 is kind 2 with width code 1, so after the count 2 the
    // pairs 01 00 and FF FF read as 1 and -1.
    const GoldenArray cases[] = {
        {{0x12, 0x02, 0x01, 0x00, 0xFF, 0xFF}, "[1,-1]"},
        {{0x02, 0x02, 0x80, 0x7F}, "[-128,127]"},
        {{0x22, 0x01, 0x00, 0x00, 0x00, 0x80}, "[-2147483648]"},
        {{0x01, 0x02, 0xFF, 0x05}, "[-1,5]"},
        {{0xF1, 0x01, 0xFF, 0x7F}, "[32767]"},
        {{0x08, 0x01, 0x00, 0xAB}, "[-85]"},
        {{0x0B, 0x02, 0x00, 0x00, 0x02, 0x01, 0x02, 0x00, 0x01, 0x03}, "[[1,2],[3]]"},
        {{0x07, 0x00}, "[]"},
    };
    for (const GoldenArray& c : cases) {
        EXPECT_EQ(shapeOf(read(c.bytes)), c.shape);
        // Equality shows that the reader took the header, count and elements to the last byte,
        // nested arrays included.
        EXPECT_EQ(statics().cGame_s_typedArrayBytes, static_cast<std::int32_t>(c.bytes.size()));
    }
}

TEST_F(TypedArrayTest, EveryKindAndWidthRoundTripsThroughTheWriter)
{
    // 300 elements do not fit a one-byte count, and the values run from -1495950 to 1485977,
    // beyond 16 bits.
    std::vector<std::int32_t> wide(300);
    for (std::int32_t i = 0; i < 300; ++i) wide[i] = (i - 150) * 9973;
    const std::vector<pack::TypedArray> written = {
        numbers(Kind::Bytes, {0, 1, -128, 127}),
        numbers(Kind::Shorts, {-3, 100}, 0),
        numbers(Kind::Shorts, {-32768, 32767, 7}),
        numbers(Kind::Ints, {-128, 127}, 0),
        numbers(Kind::Ints, {-32768, 32767}),
        numbers(Kind::Ints, wide),
        numbers(Kind::Ints, {5}, 2, true),
        arrays({numbers(Kind::Bytes, {4}), arrays({numbers(Kind::Ints, {-9})}, 7)}, 5),
    };
    // Matched to written by index, so both lists must keep the same order and length. The null
    // entry marks the 300-element array, which is compared by value below.
    const char* shapes[] = {
        "[0,1,-128,127]", "[-3,100]", "[-32768,32767,7]", "[-128,127]", "[-32768,32767]",
        nullptr,          "[5]",      "[[4],[[-9]]]"};
    for (std::size_t i = 0; i < written.size(); ++i) {
        const std::vector<std::uint8_t> bytes = encode(written[i]);
        Object* array = read(bytes);
        // Comparing a std::string with a null pointer is undefined, so the entry without a shape
        // is skipped.
        if (shapes[i] != nullptr) {
            EXPECT_EQ(shapeOf(array), shapes[i]) << "array " << i;
        }
        EXPECT_EQ(statics().cGame_s_typedArrayBytes, static_cast<std::int32_t>(bytes.size()));
    }
    auto* ints = static_cast<IntArray*>(read(encode(written[5])));
    ASSERT_NE(ints, nullptr);
    EXPECT_EQ(std::vector<std::int32_t>(ints->data(), ints->data() + ints->m_length), wide);
}

TEST_F(TypedArrayTest, AnArrayCutAnywhereReadsAsNull)
{
    const std::vector<std::uint8_t> bytes =
        encode(arrays({numbers(Kind::Shorts, {1, 2, 3}), numbers(Kind::Ints, {70000})}));
    // The cuts run from the empty input to one byte short, so they also fall inside the inner
    // arrays' headers and elements.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_EQ(read({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)}), nullptr)
            << "cut at " << cut;
    }
    // The uncut bytes must read, or the nulls above would prove nothing.
    EXPECT_NE(read(bytes), nullptr);
}

TEST_F(TypedArrayTest, NestingIsRefusedPastItsDepthLimit)
{
    auto nested = [](std::int32_t depth) {
        std::vector<std::uint8_t> bytes;
        // Each pair wraps the rest in an array of one element; the innermost array holds the
        // single byte 42. The limit counts the wrappers alone, since kMaxDepth of them around that
        // array still read.
        for (std::int32_t i = 0; i < depth; ++i) bytes.insert(bytes.end(), {0x03, 0x01});
        bytes.insert(bytes.end(), {0x00, 0x01, 0x2A});
        return bytes;
    };
    EXPECT_NE(read(nested(TypedArray::kMaxDepth)), nullptr);
    EXPECT_EQ(read(nested(TypedArray::kMaxDepth + 1)), nullptr);
    EXPECT_EQ(read(nested(100000)), nullptr);
}

TEST_F(TypedArrayTest, TheSharedReadersReadLittleEndianAndCountTheirBytes)
{
    statics().cGame_s_typedArrayBytes = 0;
    auto* in = newObject<java_io_ByteArrayInputStream>(
        byteArrayOf({0x34, 0x12, 0x78, 0x56, 0x34, 0x92, 0xFE, 0x01}));
    EXPECT_EQ(LittleEndian::readUnsignedShortLE(in), 0x1234);
    EXPECT_EQ(LittleEndian::readIntLE(in), static_cast<std::int32_t>(0x92345678));
    EXPECT_EQ(LittleEndian::readUnsignedByte(in), 0xFE);
    std::uint32_t value = 0;
    // The failed read still uses up the last byte, which is why the next read finds the end.
    EXPECT_FALSE(LittleEndian::read(in, 2, value));  // one byte left
    EXPECT_EQ(LittleEndian::readUnsignedByte(in), -1);
    EXPECT_EQ(LittleEndian::readUnsignedShortLE(in), 0xFFFF);  // past the end: -1 masked
    // 2 + 4 + 1 bytes, plus the one taken by the failed read; attempts past the end add nothing.
    EXPECT_EQ(statics().cGame_s_typedArrayBytes, 8);
}

TEST_F(TypedArrayTest, ANullStreamReadsAsNull)
{
    EXPECT_EQ(TypedArray::readTypedArray(nullptr), nullptr);
}

}  // namespace
