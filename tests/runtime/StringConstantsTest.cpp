/*
 * Checks how loadStringConstants turns a binary table into the constants array of the static
 * class. Table builds the bytes, sound or broken, load() passes them through a
 * ByteArrayInputStream and returns what was logged, and constant() reads the result back without
 * adding to the log. The tests cover a sound table, a long one loaded under memory stress, several
 * kinds of broken table and a null stream.
 */
#include "RuntimeFixture.h"

#include "runtime/Exceptions.h"
#include "runtime/StringConstants.h"
#include "runtime/VirtualMemoryManager.h"
#include "runtime/io/ByteArrayInputStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The constants table as the archive holds it: a big-endian count, then each string as a
// big-endian byte length and its bytes.
class Table {
public:
    // The count is written as given and not compared with the strings added later, which lets a
    // test claim more constants than it supplies.
    explicit Table(std::uint32_t count) { put32(count); }

    Table& add(const std::string& utf8)
    {
        // The length counts bytes, not characters: "caf\xC3\xA9" is 4 characters but is stored
        // with length 5. A string must stay within 65535 bytes, or the cast cuts its length.
        put16(static_cast<std::uint16_t>(utf8.size()));
        m_bytes.insert(m_bytes.end(), utf8.begin(), utf8.end());
        return *this;
    }
    // Appends bytes without a length in front, for entries that add() cannot express.
    Table& raw(const Bytes& bytes)
    {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    void put16(std::uint16_t v)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        m_bytes.push_back(static_cast<std::uint8_t>(v));
    }
    void put32(std::uint32_t v)
    {
        put16(static_cast<std::uint16_t>(v >> 16));
        put16(static_cast<std::uint16_t>(v));
    }

    Bytes m_bytes;
};

class StringConstantsTest : public RuntimeTest {
protected:
    // Loads the table from the bytes and returns the log it wrote.
    std::string load(const Bytes& bytes)
    {
        ByteArray* array = newByteArray(static_cast<std::int32_t>(bytes.size()));
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            array->data()[i] = static_cast<std::int8_t>(bytes[i]);
        }
        // The byte array is filled before the capture starts, so the returned log covers just the
        // creation of the stream and the load.
        testing::internal::CaptureStdout();
        loadStringConstants(newObject<java_io_ByteArrayInputStream>(array));
        return testing::internal::GetCapturedStdout();
    }

    ObjectArray* constants() { return application().m_staticClass->m_constants; }

    // The constant's text, "<null>" for a missing one; reading out of range logs nothing.
    std::u16string constant(std::int32_t i)
    {
        ObjectArray* table = constants();
        // A null table, an index out of range and a null element give the same answer, while an
        // empty constant gives empty text and so stays distinguishable from a missing one.
        const Object* element = table != nullptr && table->inBounds(i) ? table->data()[i] : nullptr;
        if (element == nullptr) return u"<null>";
        const auto* text = static_cast<const String*>(element);
        return {text->chars(), static_cast<std::size_t>(text->length())};
    }

    static bool logged(const std::string& log, const std::string& line)
    {
        return log.find(line + "\n") != std::string::npos;
    }
};

TEST_F(StringConstantsTest, LoadsEveryStringAsAnUncollectableConstant)
{
    const std::string log = load(Table(3).add("Deal").add("caf\xC3\xA9").add("").bytes());
    EXPECT_EQ(log, "");
    EXPECT_EQ(getPendingException(), nullptr);
    ASSERT_NE(constants(), nullptr);
    EXPECT_EQ(constants()->m_length, 3);
    scrubStack();
    // The texts are compared after a collection, so a constant that was wrongly freed would show
    // up here.
    collector().gc(kCollectNormal);
    EXPECT_EQ(constant(0), u"Deal");
    EXPECT_EQ(constant(1), u"caf\u00E9");
    EXPECT_EQ(constant(2), u"");
    EXPECT_EQ(getStringConstant(1)->m_collectable, 0);
}

// A long table grows its array as the strings arrive; every constant must survive the growth
// with buffers moving and collections running at every allocation.
TEST_F(StringConstantsTest, LongTableSurvivesMovesAndCollections)
{
    Table table(300);
    for (int i = 0; i < 300; ++i) table.add("constant number " + std::to_string(i));
    // This fixture takes no stress parameter, so both modes are switched on by hand for the load
    // and off again before the results are read.
    application().m_bufferHeap->setMoveEveryAllocation(true);
    application().m_objectHeap->setCollectEveryAllocation(true);
    const std::string log = load(table.bytes());
    application().m_bufferHeap->setMoveEveryAllocation(false);
    application().m_objectHeap->setCollectEveryAllocation(false);
    EXPECT_EQ(log, "");
    ASSERT_EQ(constants()->m_length, 300);
    // Steps of 37 sample nine constants, from 0 to 296, spread over the array's growth.
    for (int i = 0; i < 300; i += 37) {
        const std::string expected = "constant number " + std::to_string(i);
        EXPECT_EQ(constant(i), std::u16string(expected.begin(), expected.end())) << i;
    }
    EXPECT_EQ(application().m_bufferHeap->checkHeap(), "");
}

// A broken table logs one line naming the fault, keeps the constants read before it, leaves
// the rest missing and no exception pending.
TEST_F(StringConstantsTest, BrokenTableKeepsWhatCameBeforeTheFault)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::u16string first;
        std::string line;
    };
    // The count takes four bytes, so three end in an EOF while reading it, and 0xFFFFFFFF reads as
    // -1. Constants are numbered from 0 in the log: with one string present, "constant 1 of 3" is
    // the second. An entry announcing 9 bytes but holding one runs out of data, whereas a lone
    // 0xC3 has its full length and fails in decoding instead.
    const Case cases[] = {
        {"empty", {}, u"<null>", "/constants.bin: count: java_io_EOFException"},
        {"short count", {0, 0, 1}, u"<null>", "/constants.bin: count: java_io_EOFException"},
        {"negative count", Table(0xFFFFFFFF).add("a").bytes(), u"<null>",
         "/constants.bin: count -1 is negative"},
        {"count past the data", Table(3).add("one").bytes(), u"one",
         "/constants.bin: constant 1 of 3: java_io_EOFException"},
        {"huge count", Table(0x7FFFFFFF).add("one").add("two").bytes(), u"one",
         "/constants.bin: constant 2 of 2147483647: java_io_EOFException"},
        {"string cut short", Table(2).add("one").raw({0, 9, 'x'}).bytes(), u"one",
         "/constants.bin: constant 1 of 2: java_io_EOFException"},
        {"malformed string", Table(2).add("one").add("\xC3").bytes(), u"one",
         "/constants.bin: constant 1 of 2: java_io_UTFDataFormatException"},
    };
    // The cases share one application, so a load must also drop the previous table: the "two" left
    // by the huge count must be gone in the case after it.
    for (const Case& c : cases) {
        const std::string log = load(c.bytes);
        EXPECT_TRUE(logged(log, c.line)) << c.name << ":\n" << log;
        EXPECT_EQ(getPendingException(), nullptr) << c.name;
        EXPECT_EQ(constant(0), c.first) << c.name;
        EXPECT_EQ(constant(1) == u"two", std::string(c.name) == "huge count") << c.name;
        EXPECT_EQ(constant(2), u"<null>") << c.name;
        // The array holds what was read, not what the count claims.
        if (constants() != nullptr) {
            // No case supplies more than two readable strings, so 64 leaves room for spare slots
            // but fails an array sized by the claimed 2147483647.
            EXPECT_LE(constants()->m_length, 64) << c.name;
        }
    }
}

TEST_F(StringConstantsTest, MissingStreamIsLogged)
{
    testing::internal::CaptureStdout();
    loadStringConstants(nullptr);
    // The whole log is compared: the path, the heading and an empty stack trace.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "/constants.bin\nstacktrace:\n\n");
    EXPECT_EQ(constants(), nullptr);
    EXPECT_EQ(getPendingException(), nullptr);
}

}  // namespace
