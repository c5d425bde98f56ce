/*
 * Checks the growth rule, the text and the fault reports of StringBuffer, running each test once
 * for every value in kEveryStress. A test edits a buffer through append, insert, deleteRange or
 * setLength and compares its contents through text(), which also looks at the zero unit behind
 * them. A refused call leaves the text as it was and reports on standard output, so such calls run
 * inside logOf() and the captured output goes to logged().
 */
#include "RuntimeFixture.h"

#include "runtime/VirtualMemoryManager.h"
#include "runtime/lang/StringBuffer.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

namespace {

class StringBufferTest : public StressedRuntimeTest {
protected:
    static String* ascii(const char* text) { return newStringFromAscii(text); }

    // The characters, and a check of the zero unit that must follow them below the capacity.
    static std::u16string text(const StringBuffer* buffer)
    {
        // With the length equal to the capacity there is no unit left for the zero, and reading
        // one would run past the block; setLength(7) on a capacity of 7 gives such a buffer.
        if (buffer->length() < buffer->capacity()) {
            EXPECT_EQ(buffer->chars()[buffer->length()], 0) << "no zero behind the text";
        }
        // A buffer made with capacity 0 has a null block, so the empty case returns before chars()
        // reaches the string constructor.
        if (buffer->length() == 0) return {};
        return {buffer->chars(), static_cast<std::size_t>(buffer->length())};
    }

    // Standard output can have one capture at a time, so the work must not call logOf itself.
    static std::string logOf(const std::function<void()>& work)
    {
        testing::internal::CaptureStdout();
        work();
        return testing::internal::GetCapturedStdout();
    }

    static bool logged(const std::string& log, const char* line)
    {
        return log.find(std::string(line) + "\nstacktrace:\n") != std::string::npos;
    }
};

std::string stressName(const testing::TestParamInfo<Stress>& info)
{
    // Indexed by the numeric value of Stress, so the names must keep the order of its enumerators.
    constexpr const char* kNames[] = {"Plain", "MoveEveryBuffer", "CollectEveryObject"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Stress, StringBufferTest, testing::ValuesIn(kEveryStress), stressName);

TEST_P(StringBufferTest, CapacityGrowsToTwiceOrToWhatIsNeeded)
{
    StringBuffer* buffer = newStringBuffer(0);
    EXPECT_EQ(buffer->chars(), nullptr);
    EXPECT_EQ(text(buffer), u"");
    // Two characters and the zero need 3 units, more than twice 0. Twenty more need 22 + 1 = 23,
    // more than twice 3. The 'w' then needs 24, so doubling 23 to 46 wins.
    buffer->append(ascii("ab"));
    EXPECT_EQ(buffer->capacity(), 3);
    buffer->append(ascii("cdefghijklmnopqrstuv"));
    EXPECT_EQ(buffer->capacity(), 23);
    buffer->append(u'w');
    EXPECT_EQ(buffer->capacity(), 46);
    EXPECT_EQ(text(buffer), u"abcdefghijklmnopqrstuvw");
    EXPECT_TRUE(application().m_bufferHeap->contains(buffer->chars()));

    StringBuffer* fromString = newStringBuffer(ascii("0123456789abcdefg"));
    EXPECT_EQ(fromString->capacity(), 18);
    EXPECT_EQ(text(fromString), u"0123456789abcdefg");
    EXPECT_EQ(newStringBuffer(-5)->capacity(), 0);
}

TEST_P(StringBufferTest, AppendsEveryKindOfValue)
{
    StringBuffer* buffer = newStringBuffer(4);
    // The typed null pointers select the String and the Object overload, and both append the word
    // null.
    String* noString = nullptr;
    Object* noObject = nullptr;
    buffer->append(noString)->append(u'|')->append(noObject)->append(u'|');
    buffer->append(true)->append(false)->append(u'|');
    buffer->append(INT_MIN)->append(u'|')->append(0)->append(u'|')->append(-7)->append(u'|');
    buffer->append(static_cast<Object*>(ascii("object")))->append("|ascii");
    EXPECT_EQ(text(buffer), u"null|null|truefalse|-2147483648|0|-7|object|ascii");

    Object* object = newObject<Node>(&m_finalized);
    StringBuffer* viaToString = newStringBuffer(0)->append(object);
    EXPECT_TRUE(viaToString->toString()->equals(object->toString()));
}

TEST_P(StringBufferTest, InsertPlacesTextAndRefusesBadOffsets)
{
    StringBuffer* buffer = newStringBuffer(ascii("ace"));
    // Each offset counts in the text left by the call before it: ace, abce, abcde, >abcde.
    buffer->insert(1, ascii("b"))->insert(3, ascii("d"))->insert(0, ascii(">"));
    buffer->insert(buffer->length(), ascii("<"));
    EXPECT_EQ(text(buffer), u">abcde<");
    // A long source in a block of its own, inserted while the buffer must grow.
    buffer->insert(4, ascii("0123456789ABCDEFGHIJ"));
    EXPECT_EQ(text(buffer), u">abc0123456789ABCDEFGHIJde<");
    buffer->insert(1, nullptr);
    EXPECT_EQ(text(buffer), u">nullabc0123456789ABCDEFGHIJde<");

    // Valid offsets run from 0 through the length. INT_MAX would overflow in a check that adds to
    // the offset before comparing.
    for (std::int32_t offset : {-1, buffer->length() + 1, INT_MAX}) {
        const std::string log = logOf([&] { buffer->insert(offset, ascii("x")); });
        EXPECT_TRUE(logged(log, "StringBuffer insert offset")) << offset;
    }
    EXPECT_EQ(text(buffer), u">nullabc0123456789ABCDEFGHIJde<");
}

TEST_P(StringBufferTest, DeleteRemovesAClampedRange)
{
    struct Case {
        std::int32_t start;
        std::int32_t end;
        std::u16string expected;
        const char* fault;  // the log line, or null
    };
    // The start must lie between 0 and the length, here 6, while an end past the length is cut
    // back to it, so 2..100 removes cdef. For 7..9 the log has to name the start, although the end
    // is too large as well.
    for (const Case& c :
         {Case{1, 3, u"adef", nullptr}, Case{2, 100, u"ab", nullptr}, Case{0, 6, u"", nullptr},
          Case{6, 6, u"abcdef", nullptr},
          Case{4, 3, u"abcdef", "StringBuffer::delete end >= start"},
          Case{-1, 2, u"abcdef", "StringBuffer::delete start >= 0 && start <= currentLength"},
          Case{7, 9, u"abcdef", "StringBuffer::delete start >= 0 && start <= currentLength"}}) {
        StringBuffer* buffer = newStringBuffer(ascii("abcdef"));
        const std::string log = logOf([&] { buffer->deleteRange(c.start, c.end); });
        EXPECT_EQ(text(buffer), c.expected) << c.start << ".." << c.end;
        if (c.fault != nullptr) {
            EXPECT_TRUE(logged(log, c.fault)) << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
    StringBuffer* empty = newStringBuffer(0);
    empty->deleteRange(0, 5);
    EXPECT_EQ(text(empty), u"");
}

// Growing a buffer's length pads with zero units, whatever the block held before.
TEST_P(StringBufferTest, SetLengthTruncatesOrPadsWithZeros)
{
    StringBuffer* buffer = newStringBuffer(ascii("abcdef"));
    buffer->setLength(2);
    EXPECT_EQ(text(buffer), u"ab");
    buffer->setLength(5);
    EXPECT_EQ(text(buffer), std::u16string(u"ab\0\0\0", 5));
    EXPECT_EQ(buffer->capacity(), 7);

    // setLength reserves no unit for the zero: 7 fits a capacity of 7, 9 doubles it to 14, and 40,
    // more than twice 14, gives exactly 40.
    buffer->setLength(7);
    EXPECT_EQ(buffer->length(), 7);
    EXPECT_EQ(buffer->capacity(), 7);
    buffer->setLength(9);
    EXPECT_EQ(buffer->capacity(), 14);
    EXPECT_EQ(text(buffer), std::u16string(u"ab\0\0\0\0\0\0\0", 9));
    buffer->setLength(40);
    EXPECT_EQ(buffer->capacity(), 40);
    EXPECT_EQ(buffer->length(), 40);

    const std::string log = logOf([&] { buffer->setLength(-1); });
    EXPECT_TRUE(logged(log, "StringBuffer::setLength n >= 0"));
    EXPECT_EQ(buffer->length(), 40);
}

TEST_P(StringBufferTest, ToStringCopiesAndTheBufferGoesOn)
{
    StringBuffer* buffer = newStringBuffer(0)->append("a text longer than inline");
    String* first = buffer->toString();
    // Appending after toString() shows that the first string has its own characters and does not
    // follow the buffer.
    buffer->append(u'!');
    EXPECT_EQ(first->length(), 25);
    EXPECT_TRUE(first->equals(ascii("a text longer than inline")));
    EXPECT_TRUE(buffer->toString()->equals(ascii("a text longer than inline!")));
    EXPECT_EQ(newStringBuffer(0)->toString()->length(), 0);
}

}  // namespace
