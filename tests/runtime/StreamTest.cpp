/*
 * Tests the runtime's io streams by stacking them over byte arrays and over two stubs, one that
 * hands out data in limited chunks or raises, and one that fails from a chosen write on. Every
 * test runs once for each Stress value, so that a buffer pointer kept across an allocation, or an
 * object the collector cannot see, can show up as a wrong result. Failures are not C++ exceptions:
 * a call returns normally and leaves an exception pending, which takeException reads and clears
 * before the next check.
 */
#include "RuntimeFixture.h"

#include "runtime/Exceptions.h"
#include "runtime/VirtualMemoryManager.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/io/ByteArrayOutputStream.h"
#include "runtime/io/ConsoleOutputStream.h"
#include "runtime/io/DataInputStream.h"
#include "runtime/io/DataOutputStream.h"
#include "runtime/io/PrintStream.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

class StreamTest : public StressedRuntimeTest {
protected:
    void SetUp() override
    {
        // Must come first: it starts the runtime that the constants are allocated in. It also sets
        // the stress switches, so the constants are already built under stress.
        StressedRuntimeTest::SetUp();
        // The default message of the exceptions, so that raising one logs nothing.
        installConstants(47, {{46, "no message"}});
    }

    void TearDown() override
    {
        // The buffer heap has to be checked before the base class closes the runtime. An empty
        // text means that no damage was found.
        EXPECT_EQ(application().m_bufferHeap->checkHeap(), "");
        RuntimeTest::TearDown();
    }

    // Bytes are stored signed, so 0xFF becomes -1 in the array; bytesOf casts back to get 0xFF
    // again.
    static ByteArray* byteArray(const Bytes& bytes)
    {
        ByteArray* array = newByteArray(static_cast<std::int32_t>(bytes.size()));
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            array->data()[i] = static_cast<std::int8_t>(bytes[i]);
        }
        return array;
    }

    static Bytes bytesOf(const ByteArray* array)
    {
        Bytes bytes;
        for (std::int32_t i = 0; i < array->m_length; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(array->data()[i]));
        }
        return bytes;
    }

    static java_io_DataInputStream* dataOver(const Bytes& bytes)
    {
        // The array and the inner stream are held only by native temporaries while the next object
        // is allocated, which the collecting stress run puts to the test.
        return newObject<java_io_DataInputStream>(
            newObject<java_io_ByteArrayInputStream>(byteArray(bytes)));
    }

    // Every byte up to the end, through read().
    static Bytes drain(java_io_InputStream* in)
    {
        Bytes bytes;
        // A byte comes back as 0 to 255 and the end as a negative value, so a 0xFF byte does not
        // end the loop.
        for (std::int32_t value = in->read(); value >= 0; value = in->read()) {
            bytes.push_back(static_cast<std::uint8_t>(value));
        }
        return bytes;
    }

    static std::u16string text(const String* string)
    {
        // Lets a call that failed and returned null be compared like any other text. The length is
        // passed explicitly below, so a zero character inside a string is kept.
        if (string == nullptr) return u"<null>";
        return {string->chars(), static_cast<std::size_t>(string->length())};
    }

    // The class index of the pending exception, which it takes out; -1 when none is pending.
    static std::int32_t takeException()
    {
        const java_lang_Throwable* exception = clearPendingException();
        return exception != nullptr ? exception->m_classIndex : -1;
    }
};

std::string stressName(const testing::TestParamInfo<Stress>& info)
{
    // Indexed by the enumerator's value, so the names must stay in the order of Stress and grow
    // with it.
    constexpr const char* kNames[] = {"Plain", "MoveEveryBuffer", "CollectEveryObject"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Stress, StreamTest, testing::ValuesIn(kEveryStress), stressName);

// Equal to what takeException returns when nothing is pending, so one table column covers both
// success and failure.
constexpr std::int32_t kNoException = -1;
constexpr std::int32_t kEof = index(ClassId::java_io_EOFException);
constexpr std::int32_t kUtf = index(ClassId::java_io_UTFDataFormatException);
constexpr std::int32_t kIOException = index(ClassId::java_io_IOException);
constexpr std::int32_t kIndex = index(ClassId::java_lang_IndexOutOfBoundsException);
constexpr std::int32_t kNull = index(ClassId::java_lang_NullPointerException);

// An input stream that hands out at most chunk bytes of its data per read(b, off, len): 0
// stands for a stream stuck at its end, which reports 0 bytes for ever. With raise set, every
// read raises a java_io_IOException instead.
class ChunkedStream final : public java_io_InputStream {
public:
    ChunkedStream(std::int32_t size, std::int32_t chunk, bool raise)
        : java_io_InputStream(ClassId::javax_microedition_io_ResourceInputStream),
          m_left(size),
          m_chunk(chunk),
          m_raise(raise)
    {
    }

    using java_io_InputStream::read;
    std::int32_t read(ByteArray* b, std::int32_t off, std::int32_t len) override
    {
        if (m_raise) {
            throwNew(ClassId::java_io_IOException);
            // The value means nothing here; the caller has to look at the pending exception.
            return 0;
        }
        // A chunk of 0 skips this end report on purpose: n below is then 0 on every call, which
        // makes the stuck stream.
        if (m_left == 0 && m_chunk > 0) return -1;
        // With size 10, chunk 3 and a request for all that remains, successive reads give 3, 3, 3
        // and 1 bytes.
        const std::int32_t n = std::min({len, m_chunk, m_left});
        // Values restart at 0 in each read, so the filled array shows where one read ended and the
        // next began.
        for (std::int32_t i = 0; i < n; ++i) b->data()[off + i] = static_cast<std::int8_t>(i);
        m_left -= n;
        // Counts only reads that hand back a byte count, not those that report the end or raise.
        ++m_reads;
        return n;
    }
    // Always at its end, so a caller can get data only through the array read.
    std::int32_t read() override { return -1; }

    std::int32_t m_left;
    std::int32_t m_chunk;
    bool m_raise;
    std::int32_t m_reads = 0;
};

// An output stream that keeps its bytes and raises an exception of class failure from its
// write number failAt on (counting from 0).
class FailingOutput final : public java_io_OutputStream {
public:
    FailingOutput(std::int32_t failAt, ClassId failure)
        : java_io_OutputStream(ClassId::java_io_OutputStream), m_failAt(failAt), m_failure(failure)
    {
    }

    using java_io_OutputStream::write;
    void write(std::int32_t v) override
    {
        if (m_writes >= m_failAt) {
            // Failed attempts count too, so m_writes tells how often the caller went on trying
            // after the failure.
            ++m_writes;
            throwNew(m_failure);
            return;
        }
        // In range because m_writes is below m_failAt, which is at most the array's size.
        m_bytes[m_writes++] = static_cast<std::uint8_t>(v);
    }

    // The bytes written before the failure; collected objects are never destroyed, so they
    // hold nothing that needs a destructor.
    Bytes bytes() const
    {
        // min leaves out the failed attempts: with failAt 1 and two writes tried, one byte is
        // returned.
        return {m_bytes.begin(), m_bytes.begin() + std::min(m_writes, m_failAt)};
    }

    std::int32_t m_failAt;  // at most the room in m_bytes
    ClassId m_failure;
    std::int32_t m_writes = 0;
    std::array<std::uint8_t, 4> m_bytes{};
};

TEST_P(StreamTest, DataInputReadsBigEndianValuesAndEndsWithEof)
{
    using Read = std::function<std::int32_t(java_io_DataInputStream*)>;
    // The cases below hold references to these functions, so they are named objects that live as
    // long as the table.
    const Read readInt = [](java_io_DataInputStream* in) { return in->readInt(); };
    const Read readShort = [](java_io_DataInputStream* in) { return in->readShort(); };
    const Read readUnsigned = [](java_io_DataInputStream* in) { return in->readUnsignedShort(); };
    const Read readByte = [](java_io_DataInputStream* in) { return in->readByte(); };
    struct Case {
        const char* name;
        Bytes bytes;
        const Read& read;
        std::int32_t value;
        std::int32_t exception;
    };
    // The bytes 80 00 00 01 are 0x80000001, or -2147483647 as a signed int. FF FE gives -2 or
    // 65534 depending only on the method. A value cut short returns 0, so only the pending
    // exception tells it from a real zero.
    const Case cases[] = {
        {"int", {0x80, 0, 0, 1}, readInt, -2147483647, kNoException},
        {"int -1", {0xFF, 0xFF, 0xFF, 0xFF}, readInt, -1, kNoException},
        {"short", {0xFF, 0xFE}, readShort, -2, kNoException},
        {"unsigned short", {0xFF, 0xFE}, readUnsigned, 65534, kNoException},
        {"byte", {0x80}, readByte, -128, kNoException},
        {"int of 3 bytes", {1, 2, 3}, readInt, 0, kEof},
        {"short of 1 byte", {1}, readShort, 0, kEof},
        {"byte of none", {}, readByte, 0, kEof},
    };
    for (const Case& c : cases) {
        java_io_DataInputStream* in = dataOver(c.bytes);
        EXPECT_EQ(c.read(in), c.value) << c.name;
        EXPECT_EQ(takeException(), c.exception) << c.name;
    }
}

TEST_P(StreamTest, ReadUtfDecodesModifiedUtf8AndRefusesBadText)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::u16string expected;
        std::int32_t exception;
    };
    // The first two bytes give the length in bytes, not characters: 3 covers 'a' and the pair C3
    // A9, which decodes as 3 << 6 | 0x29 = 0xE9. Modified UTF-8 writes the zero character as C0 80
    // and has no four-byte form, so a lead byte of F0 is refused. Bad text and missing data raise
    // different exceptions.
    const Case cases[] = {
        {"two-byte", {0, 3, 0x61, 0xC3, 0xA9}, u"a\u00E9", kNoException},
        {"three-byte", {0, 3, 0xE2, 0x82, 0xAC}, u"\u20AC", kNoException},
        {"encoded zero", {0, 2, 0xC0, 0x80}, std::u16string(1, u'\0'), kNoException},
        {"empty", {0, 0}, u"", kNoException},
        {"cut sequence", {0, 1, 0xC3}, u"<null>", kUtf},
        {"bad continuation", {0, 2, 0xC3, 0x41}, u"<null>", kUtf},
        {"continuation as lead", {0, 1, 0x80}, u"<null>", kUtf},
        {"four-byte lead", {0, 4, 0xF0, 0x9F, 0x98, 0x80}, u"<null>", kUtf},
        {"length past the data", {0, 5, 0x61, 0x62}, u"<null>", kEof},
        {"no length", {0}, u"<null>", kEof},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text(dataOver(c.bytes)->readUTF()), c.expected) << c.name;
        EXPECT_EQ(takeException(), c.exception) << c.name;
    }
}

TEST_P(StreamTest, ReadUtfTakesExactlyItsBytes)
{
    // Two strings lie back to back, with lengths 2 and 1, followed by a single byte. Reading one
    // byte too many would swallow 0x7F, and one too few would shift the second length.
    java_io_DataInputStream* in = dataOver({0, 2, 0x68, 0x69, 0, 1, 0x21, 0x7F});
    EXPECT_EQ(text(in->readUTF()), u"hi");
    EXPECT_EQ(text(in->readUTF()), u"!");
    EXPECT_EQ(in->read(), 0x7F);
    EXPECT_EQ(in->read(), -1);
    EXPECT_EQ(takeException(), kNoException);
}

TEST_P(StreamTest, ReadFullyGathersShortReadsAndEndsAtAStuckOrShortStream)
{
    struct Case {
        const char* name;
        std::int32_t size;
        std::int32_t chunk;
        std::int32_t exception;
    };
    // The first case needs four reads. The second gets 4 and 2 bytes, then the end, with 4 still
    // wanted. The third gets 0 bytes each time and must still finish with an EOFException.
    const Case cases[] = {
        {"short reads", 10, 3, kNoException},
        {"short stream", 6, 4, kEof},
        {"stuck at its end", 6, 0, kEof},
    };
    for (const Case& c : cases) {
        auto* source = newObject<ChunkedStream>(c.size, c.chunk, false);
        ByteArray* b = newByteArray(12);
        newObject<java_io_DataInputStream>(source)->readFully(b, 1, 10);
        EXPECT_EQ(takeException(), c.exception) << c.name;
        // Limits how often a read of 0 bytes may be retried.
        EXPECT_LE(source->m_reads, 5) << c.name;
    }
    ByteArray* b = newByteArray(12);
    newObject<java_io_DataInputStream>(newObject<ChunkedStream>(10, 3, false))->readFully(b, 1, 10);
    // Offset 1 and length 10 leave the first and last elements untouched; between them lie the
    // runs 0 1 2 three times and a single 0.
    EXPECT_EQ(bytesOf(b), (Bytes{0, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 0}));
}

TEST_P(StreamTest, ReadFullyPassesTheStreamsExceptionAndRefusesABadRange)
{
    newObject<java_io_DataInputStream>(newObject<ChunkedStream>(10, 3, true))
        ->readFully(newByteArray(4), 0, 4);
    EXPECT_EQ(takeException(), kIOException);

    auto* source = newObject<ChunkedStream>(10, 3, false);
    auto* in = newObject<java_io_DataInputStream>(source);
    struct Range {
        std::int32_t off;
        std::int32_t len;
    };
    // For {3, 2} the range ends at 5 in an array of 4. For {INT_MAX, 2} the sum overflows 32 bits,
    // so a check that simply added the two could let it through.
    for (const Range r : {Range{-1, 2}, Range{0, -1}, Range{3, 2}, Range{INT_MAX, 2}}) {
        in->readFully(newByteArray(4), r.off, r.len);
        EXPECT_EQ(takeException(), kIndex) << r.off << ", " << r.len;
    }
    // A null array is refused even when no bytes are asked for.
    in->readFully(nullptr, 0, 0);
    EXPECT_EQ(takeException(), kNull);
    // The ranges and the null array were refused before the source was read, so no data is lost.
    EXPECT_EQ(source->m_reads, 0);
}

TEST_P(StreamTest, FilterStreamsOverNullRaiseNullPointer)
{
    const std::function<void()> uses[] = {
        [] { newObject<java_io_DataInputStream>(nullptr)->readInt(); },
        [] { newObject<java_io_DataInputStream>(nullptr)->readUTF(); },
        [] { newObject<java_io_DataInputStream>(nullptr)->available(); },
        [] { newObject<java_io_DataOutputStream>(nullptr)->writeInt(1); },
        [] { newObject<java_io_PrintStream>(nullptr)->println(newStringFromAscii("x")); },
    };
    for (const auto& use : uses) {
        // Each use has to come back with the exception pending instead of following the null
        // stream.
        use();
        EXPECT_EQ(takeException(), kNull);
    }
}

TEST_P(StreamTest, ByteArrayInputKeepsItsRangeInsideTheArray)
{
    struct Case {
        const char* name;
        std::int32_t offset;
        std::int32_t length;
        Bytes expected;
    };
    // The range is cut to the array rather than refused. A negative offset becomes 0 and keeps its
    // length, so -3 and 2 give the first two bytes. Offset 3 with INT_MAX must not overflow and
    // leaves just the last byte.
    const Case cases[] = {
        {"range past the end", 2, 10, {3, 4}}, {"inside", 1, 2, {2, 3}},
        {"negative offset", -3, 2, {1, 2}},    {"offset past the end", 9, 2, {}},
        {"negative length", 1, -5, {}},        {"largest length", 3, INT_MAX, {4}},
    };
    for (const Case& c : cases) {
        auto* in =
            newObject<java_io_ByteArrayInputStream>(byteArray({1, 2, 3, 4}), c.offset, c.length);
        EXPECT_EQ(in->available(), static_cast<std::int32_t>(c.expected.size())) << c.name;
        EXPECT_EQ(drain(in), c.expected) << c.name;
        EXPECT_EQ(in->available(), 0) << c.name;
    }
    // A null array reads as an empty stream.
    EXPECT_EQ(drain(newObject<java_io_ByteArrayInputStream>(nullptr)), Bytes{});
}

TEST_P(StreamTest, ByteArrayInputReadsIntoTheRangeItIsGiven)
{
    auto* in = newObject<java_io_ByteArrayInputStream>(byteArray({1, 2, 3, 4, 5}));
    ByteArray* b = byteArray({9, 9, 9, 9});
    struct Range {
        std::int32_t off;
        std::int32_t len;
    };
    // {5, 0} is refused although it asks for nothing, because 5 lies past the array's 4 elements;
    // offset 4 with length 0, further down, is allowed.
    const Range bad[] = {{-1, 1}, {0, -1}, {2, 3}, {5, 0}, {1, INT_MAX}};
    for (const Range r : bad) {
        // A refused read returns 0, not the -1 that stands for the end.
        EXPECT_EQ(in->read(b, r.off, r.len), 0) << r.off << ", " << r.len;
        EXPECT_EQ(takeException(), kIndex) << r.off << ", " << r.len;
    }
    EXPECT_EQ(in->read(nullptr, 0, 1), 0);
    EXPECT_EQ(takeException(), kNull);
    EXPECT_EQ(bytesOf(b), (Bytes{9, 9, 9, 9}));
    // None of the refused reads used up any input.
    EXPECT_EQ(in->available(), 5);

    EXPECT_EQ(in->read(b, 4, 0), 0);
    EXPECT_EQ(in->read(b, 1, 2), 2);
    // The read before left b as 9 1 2 9. This one asks for 4, gets the 3 that remain and
    // overwrites from the start, so the final 9 stays.
    EXPECT_EQ(in->read(b), 3);
    EXPECT_EQ(bytesOf(b), (Bytes{3, 4, 5, 9}));
    EXPECT_EQ(in->read(b, 0, 1), -1);
    EXPECT_EQ(takeException(), kNoException);
}

TEST_P(StreamTest, ByteArrayInputSkipsMarksAndResets)
{
    auto* in = newObject<java_io_ByteArrayInputStream>(byteArray({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(in->skip(-4), 0);
    EXPECT_EQ(in->skip(2), 2);
    EXPECT_TRUE(in->markSupported());
    // The argument sets no limit: reset still returns to position 2 after four more bytes have
    // been passed.
    in->mark(0);
    // Adding INT64_MAX to the position would overflow; the skip is held to the 4 bytes left.
    EXPECT_EQ(in->skip(INT64_MAX), 4);
    EXPECT_EQ(in->read(), -1);
    in->reset();
    EXPECT_EQ(drain(in), (Bytes{3, 4, 5, 6}));
    EXPECT_EQ(in->skip(1), 0);
}

TEST_P(StreamTest, ByteArrayOutputGrowsAndKeepsWhatWasWritten)
{
    auto* out = newObject<java_io_ByteArrayOutputStream>();
    for (std::int32_t i = 0; i < 32; ++i) out->write(i);
    EXPECT_EQ(out->m_buf->m_length, 32);
    // Only the low byte is kept, 0xFF. This 33rd byte no longer fits, so the array doubles to 64.
    out->write(0x1FF);
    EXPECT_EQ(out->m_buf->m_length, 64);
    EXPECT_EQ(out->size(), 33);
    const Bytes written = bytesOf(out->toByteArray());
    EXPECT_EQ(written.size(), 33u);
    EXPECT_EQ(written[31], 31);
    EXPECT_EQ(written[32], 0xFF);

    auto* bulk = newObject<java_io_ByteArrayOutputStream>();
    bulk->write(newByteArray(100), 0, 100);
    // When doubling is not enough, the array grows straight to the size needed.
    EXPECT_EQ(bulk->m_buf->m_length, 100);
    EXPECT_EQ(bulk->size(), 100);
    bulk->reset();
    // After reset the old 100 bytes no longer count, and offset 1 with length 2 takes 8 and 9.
    bulk->write(byteArray({7, 8, 9}), 1, 2);
    EXPECT_EQ(bytesOf(bulk->toByteArray()), (Bytes{8, 9}));
}

TEST_P(StreamTest, ByteArrayOutputRefusesABadRange)
{
    auto* out = newObject<java_io_ByteArrayOutputStream>();
    out->write(5);
    ByteArray* b = byteArray({1, 2, 3});
    out->write(b, 2, 2);
    EXPECT_EQ(takeException(), kIndex);
    out->write(b, -1, 1);
    EXPECT_EQ(takeException(), kIndex);
    out->write(nullptr, 0, 0);
    EXPECT_EQ(takeException(), kNull);
    // The byte written earlier is still the only content: a refused write adds nothing.
    EXPECT_EQ(bytesOf(out->toByteArray()), Bytes{5});
}

TEST_P(StreamTest, ToByteArrayIsAlwaysACopy)
{
    auto* out = newObject<java_io_ByteArrayOutputStream>();
    for (std::int32_t i = 0; i < 32; ++i) out->write(i);
    out->close();  // closed, and the count equals the array's length
    // An exactly full array is the case where handing out the buffer itself would look right; the
    // 99 set below would then turn up in the stream's own data.
    ByteArray* copy = out->toByteArray();
    EXPECT_NE(copy, out->m_buf);
    copy->set(0, 99);
    out->write(32);  // writing goes on after close
    const Bytes kept = bytesOf(out->toByteArray());
    EXPECT_EQ(kept.size(), 33u);
    EXPECT_EQ(kept[0], 0);
}

TEST_P(StreamTest, ByteArrayOutputToStringTakesBytesAsUnsigned)
{
    auto* out = newObject<java_io_ByteArrayOutputStream>();
    for (const std::int32_t v : {0x41, 0xE9, 0x80}) out->write(v);
    // 0xE9 and 0x80 are negative as signed bytes; widened with their sign they would become U+FFE9
    // and U+FF80.
    EXPECT_EQ(text(out->toString()), u"A\u00E9\u0080");
    for (std::int32_t i = 0; i < 40; ++i) out->write(0x30 + i % 10);
    // 3 + 40 characters: the text follows the count of bytes written, not the array's larger
    // length.
    EXPECT_EQ(out->toString()->length(), 43);
}

TEST_P(StreamTest, DataOutputRoundTripsThroughDataInput)
{
    auto* bytes = newObject<java_io_ByteArrayOutputStream>();
    auto* out = newObject<java_io_DataOutputStream>(bytes);
    const std::int32_t ints[] = {0, 1, -1, INT_MIN, INT_MAX, 0x12345678};
    for (const std::int32_t v : ints) out->writeInt(v);
    out->writeShort(0x1FFFE);
    out->write(0x1AB);
    // Six ints of 4 bytes, a short of 2 and a single byte. Higher bits are dropped: 0x1FFFE is
    // written as FF FE and reads back as -2, 0x1AB as AB and reads back as -0x55.
    EXPECT_EQ(bytes->size(), 27);

    auto* in = newObject<java_io_DataInputStream>(
        newObject<java_io_ByteArrayInputStream>(bytes->toByteArray()));
    for (const std::int32_t v : ints) EXPECT_EQ(in->readInt(), v);
    EXPECT_EQ(in->readShort(), -2);
    EXPECT_EQ(in->readByte(), -0x55);
    EXPECT_EQ(in->read(), -1);
    EXPECT_EQ(takeException(), kNoException);
}

TEST_P(StreamTest, DataOutputStopsAValueAtTheFirstFailedWrite)
{
    auto* failing = newObject<FailingOutput>(1, ClassId::java_io_IOException);
    newObject<java_io_DataOutputStream>(failing)->writeInt(0x01020304);
    EXPECT_EQ(takeException(), kIOException);
    EXPECT_EQ(failing->bytes(), Bytes{1});
    // One byte stored and one refused; the other two bytes of the int must not be tried.
    EXPECT_EQ(failing->m_writes, 2);
}

TEST_P(StreamTest, PrintStreamWritesLowBytesAndDropsOnlyIOExceptions)
{
    auto* bytes = newObject<java_io_ByteArrayOutputStream>();
    auto* print = newObject<java_io_PrintStream>(bytes);
    const char16_t units[] = {u'h', u'\u00E9', u'\u4E2D'};
    print->print(newStringFromUnits(units, 3));
    print->println(nullptr);
    // Each unit keeps only its low byte, so U+4E2D is written as 0x2D. A null string prints as the
    // word null, and println adds a line feed, 10.
    EXPECT_EQ(bytesOf(bytes->toByteArray()), (Bytes{'h', 0xE9, 0x2D, 'n', 'u', 'l', 'l', 10}));

    // EOFException is a subclass of IOException, so the stream has to drop subclasses too, not
    // only the exact class.
    auto* broken = newObject<FailingOutput>(0, ClassId::java_io_EOFException);
    auto* dropping = newObject<java_io_PrintStream>(broken);
    dropping->println(newStringFromAscii("ab"));
    dropping->write(1);
    dropping->flush();
    EXPECT_EQ(takeException(), kNoException);
    EXPECT_EQ(broken->m_writes, 3);  // 'a' ends the text; then the line feed, then 1

    auto* faulty = newObject<FailingOutput>(0, ClassId::java_lang_NullPointerException);
    newObject<java_io_PrintStream>(faulty)->println(newStringFromAscii("ab"));
    EXPECT_EQ(takeException(), kNull);
    // Any other exception stays pending and ends println at once: not even the line feed is tried.
    EXPECT_EQ(faulty->m_writes, 1);
}

TEST_P(StreamTest, ConsoleStreamAcceptsEverything)
{
    auto* console = newObject<java_io_PrintStream>(newObject<java_io_ConsoleOutputStream>());
    console->println(newStringFromAscii("shown nowhere"));
    console->write(newByteArray(2000), 0, 2000);
    console->close();
    // Other streams refuse a null array or a negative offset, but this one takes them without
    // raising.
    newObject<java_io_ConsoleOutputStream>()->write(nullptr, -1, 5);
    EXPECT_EQ(takeException(), kNoException);
}

}  // namespace
