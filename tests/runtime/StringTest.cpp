/*
 * Checks String: where its characters are stored, searching, comparing, derived strings, and
 * construction from characters and encoded bytes. Each TEST_P body runs once for every value in
 * kEveryStress, so the same results must hold while buffers move or objects are collected. Refused
 * arguments give an empty string and a message on standard output, which logOf() captures and
 * logged() searches. The decoding tests feed bytes() into the constructors and compare through
 * text(), which takes the length from the string and so also shows embedded zeros.
 */
#include "RuntimeFixture.h"

#include "runtime/VirtualMemoryManager.h"
#include "runtime/lang/StringBuffer.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

class StringTest : public StressedRuntimeTest {
protected:
    static String* ascii(const char* text) { return newStringFromAscii(text); }

    static std::u16string text(const String* string)
    {
        return {string->chars(), static_cast<std::size_t>(string->length())};
    }

    // Takes wide integers so that tests can write bytes above 0x7F directly; the cast stores 0xE9
    // as -23 with the same bit pattern.
    static ByteArray* bytes(const std::vector<std::int32_t>& values)
    {
        ByteArray* array = newByteArray(static_cast<std::int32_t>(values.size()));
        for (std::int32_t i = 0; i < array->m_length; ++i) {
            array->set(i, static_cast<std::int8_t>(values[static_cast<std::size_t>(i)]));
        }
        return array;
    }

    static std::string logOf(const std::function<void()>& work)
    {
        testing::internal::CaptureStdout();
        work();
        return testing::internal::GetCapturedStdout();
    }
};

std::string stressName(const testing::TestParamInfo<Stress>& info)
{
    // The position of a name must match the numeric value of its Stress enumerator.
    constexpr const char* kNames[] = {"Plain", "MoveEveryBuffer", "CollectEveryObject"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Stress, StringTest, testing::ValuesIn(kEveryStress), stressName);

// The message must stand directly before the stack trace heading, but text may precede it on its
// line, so an exception can be matched by the end of its name.
bool logged(const std::string& log, const char* line)
{
    return log.find(std::string(line) + "\nstacktrace:\n") != std::string::npos;
}

TEST_P(StringTest, FourteenCharactersStayInlineFifteenTakeABlock)
{
    String* shortText = ascii("abcdefghijklmn");
    String* longText = ascii("abcdefghijklmno");
    // An inline string hands out the address of its own m_inline member, so comparing pointers
    // shows where the text lives.
    EXPECT_EQ(shortText->chars(), shortText->m_inline);
    EXPECT_NE(longText->chars(), longText->m_inline);
    EXPECT_TRUE(application().m_bufferHeap->contains(longText->chars()));
    // m_count includes the terminating zero: 15 characters give 16, and the zero sits at index 15.
    EXPECT_EQ(longText->m_count, 16);
    EXPECT_EQ(longText->chars()[15], 0);
    EXPECT_EQ(text(longText), u"abcdefghijklmno");
}

TEST_P(StringTest, IndexOfBothForms)
{
    String* haystack = ascii("abcabcab");
    struct Case {
        const char* needle;
        std::int32_t from;
        std::int32_t expected;
    };
    // A negative start counts as 0, so "c" from -7 is found at 2. An empty needle is found at 8,
    // the end of the text, but not at 9. "cab" from 6 fails because its last match begins at 5,
    // and a needle of 9 characters cannot fit into 8.
    for (const Case& c :
         {Case{"c", 0, 2}, Case{"c", 3, 5}, Case{"c", -7, 2}, Case{"c", 8, -1}, Case{"bca", 0, 1},
          Case{"bca", 2, 4}, Case{"cab", 6, -1}, Case{"abx", 0, -1}, Case{"", -2, 0},
          Case{"", 8, 8}, Case{"", 9, -1}, Case{"abcabcabc", 0, -1}}) {
        EXPECT_EQ(haystack->indexOf(ascii(c.needle), c.from), c.expected)
            << c.needle << " from " << c.from;
    }
    EXPECT_EQ(haystack->indexOf(u'b', 2), 4);
    EXPECT_EQ(haystack->indexOf(u'z'), -1);
    EXPECT_EQ(haystack->indexOf(u'\0'), -1);  // the terminating zero is not text
}

TEST_P(StringTest, CompareToCountsTheTerminatingZero)
{
    // The result is the difference of the first units that differ, and the shorter text supplies
    // its zero there: 0 - 'c' is -99. The Java library would return the difference in length, -1.
    EXPECT_EQ(ascii("ab")->compareTo(ascii("abc")), -99);
    EXPECT_EQ(ascii("abc")->compareTo(ascii("ab")), 99);
    EXPECT_EQ(ascii("abc")->compareTo(ascii("abc")), 0);
    EXPECT_EQ(ascii("abd")->compareTo(ascii("abc")), 1);
    EXPECT_EQ(ascii("")->compareTo(ascii("")), 0);
}

TEST_P(StringTest, StartsWithAndEndsWithStayInsideTheText)
{
    String* abc = ascii("abc");
    EXPECT_TRUE(abc->startsWith(ascii("ab")));
    EXPECT_FALSE(abc->startsWith(ascii("abcd")));
    EXPECT_TRUE(abc->startsWith(ascii("c"), 2));
    // An empty prefix matches at offset 3, the end of the text, but not at 4, which lies beyond
    // it.
    EXPECT_TRUE(abc->startsWith(ascii(""), 3));
    EXPECT_FALSE(abc->startsWith(ascii(""), 4));
    EXPECT_FALSE(abc->startsWith(ascii("a"), -1));
    // Adding the prefix length to INT_MAX would overflow, so the range test has to hold without
    // that sum.
    EXPECT_FALSE(abc->startsWith(ascii("c"), INT_MAX));
    EXPECT_TRUE(abc->endsWith(ascii("bc")));
    EXPECT_TRUE(abc->endsWith(ascii("")));
    // A suffix longer than the text would have to start at 3 - 4 = -1, so it must be refused
    // before any character is read.
    EXPECT_FALSE(abc->endsWith(ascii("abcd")));
    EXPECT_FALSE(abc->endsWith(ascii("zabc")));
}

TEST_P(StringTest, RegionMatches)
{
    String* text = ascii("Hello World");
    String* other = ascii("xWORLD");
    EXPECT_FALSE(text->regionMatches(false, 6, other, 1, 5));
    // Both regions cover five letters, "World" from index 6 and "WORLD" from index 1, and differ
    // in case alone.
    EXPECT_TRUE(text->regionMatches(true, 6, other, 1, 5));
    EXPECT_FALSE(text->regionMatches(true, 5, other, 0, 6));  // ' ' against 'x'
    EXPECT_FALSE(text->regionMatches(true, -1, other, 1, 1));
    EXPECT_FALSE(text->regionMatches(true, 6, other, -1, 1));
    // A region may reach the terminating zero but not beyond it.
    EXPECT_TRUE(text->regionMatches(true, 6, other, 1, 6));
    // Seven units from index 6 would end at 13, past the 11 characters and their zero.
    EXPECT_FALSE(text->regionMatches(true, 6, other, 1, 7));
    EXPECT_FALSE(text->regionMatches(false, INT_MAX, other, 0, 1));
    // '@' and '`' are not the upper and lower case of one letter.
    EXPECT_FALSE(ascii("@")->regionMatches(true, 0, ascii("`"), 0, 1));
}

TEST_P(StringTest, HashEqualsAndObjectText)
{
    // The value is 97 * 31, one multiplication by 31 more than the Java library makes, which gives
    // 97 for the same text.
    EXPECT_EQ(ascii("a")->hashCode(), 3007);
    EXPECT_EQ(ascii("")->hashCode(), 0);
    EXPECT_TRUE(ascii("abcdefghijklmnopq")->equals(ascii("abcdefghijklmnopq")));
    EXPECT_FALSE(ascii("ab")->equals(ascii("abc")));
    // Equality needs another String: a StringBuffer with the same characters does not count, and
    // neither does null.
    EXPECT_FALSE(ascii("ab")->equals(newStringBuffer(ascii("ab"))));
    EXPECT_FALSE(ascii("ab")->equals(nullptr));

    Object* object = newObject<Node>(&m_finalized);
    std::ostringstream expected;
    // The class index must be written before std::hex, which stays in force for the numbers that
    // follow it.
    expected << "Object_id=" << object->m_classIndex << " @0x" << std::hex
             << reinterpret_cast<std::uintptr_t>(object);
    const std::string narrow = expected.str();
    const std::u16string wanted(narrow.begin(), narrow.end());
    EXPECT_EQ(text(object->toString()), wanted);
}

TEST_P(StringTest, SubstringCopiesAndRefusesBadRanges)
{
    String* source = ascii("0123456789abcdefghij");
    // Fifteen characters are one too many for inline storage, so this substring needs a block of
    // its own.
    EXPECT_EQ(text(source->substring(3, 18)), u"3456789abcdefgh");
    EXPECT_EQ(text(source->substring(18)), u"ij");
    EXPECT_EQ(text(source->substring(20, 20)), u"");
    // The pairs are an end before the start, a negative start, an end past the 20 characters and a
    // start past them. A start and end of exactly 20 are valid and give empty text.
    for (auto [start, end] :
         {std::pair{5, 4}, std::pair{-1, 3}, std::pair{3, 21}, std::pair{21, 22}}) {
        String* result = nullptr;
        const std::string log = logOf([&] { result = source->substring(start, end); });
        EXPECT_TRUE(logged(log, "substring index")) << start << ".." << end;
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->length(), 0);
    }
}

TEST_P(StringTest, ReplaceAndCaseAndTrim)
{
    String* source = ascii("a-b-c-d-e-f-g-h-i");
    // When nothing changes, replace returns the same object, so the pointers are compared and not
    // the texts.
    EXPECT_EQ(source->replace(u'-', u'-'), source);
    EXPECT_EQ(source->replace(u'x', u'+'), source);
    EXPECT_EQ(text(source->replace(u'-', u'+')), u"a+b+c+d+e+f+g+h+i");
    EXPECT_EQ(text(source), u"a-b-c-d-e-f-g-h-i");

    // The characters @, [, ` and { border the ASCII letter ranges and must stay as they are. Case
    // conversion covers ASCII letters alone, so the accented pair is unchanged in both directions.
    String* mixed = newStringFromUtf16z(u"Az@[`{\u00C9\u00E9 Long enough to need a block");
    EXPECT_EQ(text(mixed->toLowerCase()), u"az@[`{\u00C9\u00E9 long enough to need a block");
    EXPECT_EQ(text(mixed->toUpperCase()), u"AZ@[`{\u00C9\u00E9 LONG ENOUGH TO NEED A BLOCK");

    EXPECT_EQ(text(ascii("  x  ")->trim()), u"x");
    EXPECT_EQ(text(ascii("   ")->trim()), u"");
    EXPECT_EQ(text(ascii("\t\n ab c\r")->trim()), u"ab c");
    String* clean = ascii("x");
    // Unlike replace, trim gives a new object even when there is nothing to remove.
    EXPECT_NE(clean->trim(), clean);
}

TEST_P(StringTest, GetBytesTakesTheLowByteAndValueOfIsDecimal)
{
    // Units above 0xFF lose their high byte: U+0141 becomes 0x41, the same byte as 'A'. The
    // conversion therefore cannot be reversed for such text.
    ByteArray* array = newStringFromUtf16z(u"A\u00E9\u0141 and more text to fill")->getBytes();
    ASSERT_EQ(array->m_length, 25);
    EXPECT_EQ(array->get(0), 'A');
    EXPECT_EQ(array->get(1), static_cast<std::int8_t>(0xE9));
    EXPECT_EQ(array->get(2), 0x41);
    EXPECT_EQ(ascii("")->getBytes()->m_length, 0);

    EXPECT_EQ(text(String::valueOf(0)), u"0");
    EXPECT_EQ(text(String::valueOf(-42)), u"-42");
    EXPECT_EQ(text(String::valueOf(INT_MIN)), u"-2147483648");
}

// A prefix of a name is not the name: an empty encoding must not count as "UTF-8".
TEST_P(StringTest, AsciiComparisonsTakeTheWholeName)
{
    EXPECT_TRUE(ascii("UTF-8")->equalsAscii("UTF-8"));
    EXPECT_FALSE(ascii("utf-8")->equalsAscii("UTF-8"));
    EXPECT_TRUE(ascii("utf-8")->equalsIgnoreCaseAscii("UTF-8"));
    // The names are empty, too short and one character too long, so a comparison that stops at the
    // end of the shorter side would fail here.
    for (const char* name : {"", "UTF", "UTF-89"}) {
        EXPECT_FALSE(ascii(name)->equalsAscii("UTF-8")) << name;
        EXPECT_FALSE(ascii(name)->equalsIgnoreCaseAscii("UTF-8")) << name;
    }
    EXPECT_FALSE(ascii("UTF-8")->equalsAscii("UTF-8X"));
    EXPECT_FALSE(ascii("UTF-8")->equalsIgnoreCaseAscii(nullptr));
    // U+0155 has the low byte 0x55, which is 'U', so the comparison must use the full 16-bit unit.
    EXPECT_FALSE(newStringFromUtf16z(u"\u0155")->equalsIgnoreCaseAscii("U"));
}

TEST_P(StringTest, FromCharsChecksTheRange)
{
    CharArray* chars = newCharArray(20);
    for (std::int32_t i = 0; i < 20; ++i) chars->set(i, static_cast<char16_t>(u'a' + i));
    EXPECT_EQ(text(newStringFromChars(chars, 2, 16)), u"cdefghijklmnopqr");
    EXPECT_EQ(text(newStringFromChars(chars, 20, 0)), u"");
    // The array holds 20 characters, so 19 + 2 runs one past its end. INT_MAX + INT_MAX would wrap
    // to -2 in 32 bits and pass a plain test of the sum against the length.
    for (auto [offset, count] :
         {std::pair{-1, 2}, std::pair{19, 2}, std::pair{0, -1}, std::pair{INT_MAX, INT_MAX}}) {
        String* result = nullptr;
        const std::string log = logOf([&] { result = newStringFromChars(chars, offset, count); });
        EXPECT_TRUE(logged(log, "String::init index out of range")) << offset << "+" << count;
        EXPECT_EQ(result->length(), 0);
    }
    String* fromNull = nullptr;
    // A null array has its own message, separate from the range fault, but also gives an empty
    // string.
    EXPECT_TRUE(logged(logOf([&] { fromNull = newStringFromChars(nullptr, 0, 3); }),
                       "String::init ca=null"));
    EXPECT_EQ(fromNull->length(), 0);
}

TEST_P(StringTest, FromBytesByEncodingName)
{
    // The bytes also contain a UTF-8 pair, C3 A9, and a Shift-JIS pair, 82 A0. Without a name or
    // with ISO-8859-1 each byte must become one character, so the choice of a wrong decoder would
    // change the text.
    ByteArray* latin = bytes({0x41, 0xE9, 0xC3, 0xA9, 0x82, 0xA0});
    struct Case {
        const char* encoding;  // null: no name
        std::u16string expected;
    };
    for (const Case& c : {Case{nullptr, u"A\u00E9\u00C3\u00A9\u0082\u00A0"},
                          Case{"ISO-8859-1", u"A\u00E9\u00C3\u00A9\u0082\u00A0"}}) {
        const String* name = c.encoding ? ascii(c.encoding) : nullptr;
        EXPECT_EQ(text(newStringFromBytes(latin, name)), c.expected);
    }
    ByteArray* utf8 = bytes({0xC3, 0xA9});
    // The UTF-8 names are matched without regard to case and also without the hyphen.
    for (const char* name : {"utf-8", "UTF-8", "Utf8"}) {
        EXPECT_EQ(text(newStringFromBytes(utf8, ascii(name))), u"\u00E9") << name;
    }
    // The pair is kept as its raw two-byte value, high byte first, and not mapped to the Unicode
    // character it encodes.
    EXPECT_EQ(text(newStringFromBytes(bytes({0x82, 0xA0}), ascii("SJIS"))), u"\u82A0");
    // Without an encoding name, offset and count select the byte 0xE9, which becomes U+00E9.
    EXPECT_EQ(text(newStringFromBytes(latin, 1, 1)), u"\u00E9");

    // SJIS and ISO-8859-1 must be spelled in capitals, unlike UTF-8, so their lower-case forms are
    // refused.
    for (const char* name : {"", "UTF", "sjis", "iso-8859-1"}) {
        String* result = nullptr;
        const std::string log = logOf([&] { result = newStringFromBytes(utf8, ascii(name)); });
        EXPECT_TRUE(logged(log, "encoding not supported")) << name;
        EXPECT_EQ(result->length(), 0);
    }
}

TEST_P(StringTest, ByteConstructionsCheckTheRange)
{
    ByteArray* array = bytes({0x41, 0x42, 0x43});
    // The range and null checks must give the same messages whichever decoder the name selects.
    for (const char* name : {"ISO-8859-1", "UTF-8", "SJIS"}) {
        for (auto [offset, count] : {std::pair{-1, 1}, std::pair{2, 2}, std::pair{0, -3}}) {
            String* result = nullptr;
            const std::string log =
                logOf([&] { result = newStringFromBytes(array, offset, count, ascii(name)); });
            EXPECT_TRUE(logged(log, "String::init index out of range")) << name << offset;
            EXPECT_EQ(result->length(), 0);
        }
        EXPECT_TRUE(logged(logOf([&] { newStringFromBytes(nullptr, ascii(name)); }),
                           "String::init ba=null"));
    }
}

// One input for a decoder. With count below the number of bytes, the sequence is cut short inside
// a larger array, and a decoder that reads on would produce the complete character instead of the
// expected one.
struct DecodeCase {
    std::vector<std::int32_t> bytes;
    std::int32_t count;  // of the bytes from offset 0; the bytes after it must not be read
    std::u16string expected;
    const char* fault;  // the log line, or null for none
};

// A fault is logged but does not stop decoding. Stray bytes such as 0x80 and 0xF5 are skipped. A
// wrong second byte is used up and still gives its low six bits: C3 41 becomes 0xC0 + 0x01 =
// U+00C1. A byte beyond the count adds zero bits, so E2 82 becomes 0x2000 + 0x80 = U+2080, and C3
// alone becomes U+00C0. The pair C0 80 is valid and stands for U+0000.
TEST_P(StringTest, ModifiedUtf8)
{
    for (const DecodeCase& c : {
             DecodeCase{{0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}, 6, u"A\u00E9\u20AC", nullptr},
             DecodeCase{{0xC0, 0x80, 0x7F}, 3, std::u16string(1, u'\0') + u"\u007F", nullptr},
             DecodeCase{{0x41, 0x80, 0xF5, 0x42}, 4, u"AB", "UTFDataFormatException"},
             DecodeCase{{0xC3, 0x41, 0x42}, 3, u"\u00C1B", "UTFDataFormatException"},
             DecodeCase{{0xE2, 0x82, 0xAC}, 2, u"\u2080", "UTFDataFormatException"},
             DecodeCase{{0xC3, 0xA9}, 1, u"\u00C0", "UTFDataFormatException"},
         }) {
        ByteArray* array = bytes(c.bytes);
        String* result = nullptr;
        const std::string log = logOf([&] { result = newStringFromUtf8(array, 0, c.count); });
        EXPECT_EQ(text(result), c.expected);
        if (c.fault != nullptr) {
            EXPECT_TRUE(logged(log, c.fault)) << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

// 0xB1 and 0xDF are single bytes that keep their value, while 0x82 and 0xE0 each take the next
// byte as the low half: E0 40 becomes U+E040. A first byte cut off by the count gets a low half of
// zero, so 82 becomes U+8200, and the fault is logged.
TEST_P(StringTest, ShiftJisPairs)
{
    for (const DecodeCase& c : {
             DecodeCase{{0x41, 0xB1, 0x82, 0xA0, 0xDF, 0xE0, 0x40},
                        7,
                        u"A\u00B1\u82A0\u00DF\uE040",
                        nullptr},
             DecodeCase{{0x41, 0x82, 0xA0}, 2, u"A\u8200", "SJISDataFormatException"},
         }) {
        ByteArray* array = bytes(c.bytes);
        String* result = nullptr;
        const std::string log = logOf([&] { result = newStringFromSjis(array, 0, c.count); });
        EXPECT_EQ(text(result), c.expected);
        if (c.fault != nullptr) {
            EXPECT_TRUE(logged(log, c.fault)) << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
}

// Text longer than the scratch buffer's first block makes it grow while the input is read.
TEST_P(StringTest, DecodersShareOneScratchBufferThatGrows)
{
    ByteArray* array = newByteArray(1000);
    // Each pair C2, 0x80 + i % 64 decodes to the value of its second byte, so the character at
    // index k is 0x80 + (2 * k) % 64, and 1000 bytes give 500 characters.
    for (std::int32_t i = 0; i < 1000; i += 2) {
        array->set(i, static_cast<std::int8_t>(0xC2));
        array->set(i + 1, static_cast<std::int8_t>(0x80 + i % 64));
    }
    String* first = newStringFromUtf8(array, 0, 1000);
    StringBuffer* scratch = application().m_scratchBuffer;
    ASSERT_NE(scratch, nullptr);
    ASSERT_EQ(first->length(), 500);
    for (std::int32_t i = 0; i < 500; ++i) ASSERT_EQ(first->chars()[i], 0x80 + (2 * i) % 64);

    // The scratch buffer must outlive a collection and serve another decoder as the same object.
    // The result "A" also shows that the 500 characters decoded before it do not leak into the
    // next text.
    collector().gc(kCollectNormal);
    EXPECT_EQ(text(newStringFromSjis(bytes({0x41}), 0, 1)), u"A");
    EXPECT_EQ(application().m_scratchBuffer, scratch);
    EXPECT_EQ(scratch->m_classIndex, index(ClassId::StringBuffer));
}

TEST_P(StringTest, Utf16zStopsAtTheFirstZero)
{
    // The literal holds five characters, but the length is found by looking for a zero, so "cd" is
    // not taken. A null pointer gives an empty string.
    EXPECT_EQ(text(newStringFromUtf16z(u"ab\0cd")), u"ab");
    EXPECT_EQ(newStringFromUtf16z(nullptr)->length(), 0);
}

}  // namespace
