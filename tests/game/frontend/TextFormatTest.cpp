/*
 * Checks the time, number and challenge text formatters against the built archive's own constants
 * and texts. Expected strings are mostly put together from those constants, so the tests follow
 * the archive's number prefix and wording. The last suite repeats the same calls while the heaps
 * move buffers or collect objects, and compares them with results taken beforehand.
 */
#include "tests/game/boot/BuiltArchiveFixture.h"

#include "runtime/StringConstants.h"
#include "runtime/lang/String.h"

#include <climits>
#include <string>

namespace {

constexpr std::int32_t kTextPackName = 90;

// The default archive's constants and texts: constant 46 empty, 56 "0", 57 ":", 167 the
// number prefix, 168 ",", 169 "-", 53 "#".
class TextFormatTest : public BuiltArchiveTest {
protected:
    // The archive has to be set up first, because the pack's name is itself one of its constants.
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        cGame::loadTextPack(getStringConstant(kTextPackName), 0);
    }

    // Copies the characters out of the heap string, so the result outlives any later move or
    // collection; a null string becomes a readable mismatch instead of a crash.
    static std::u16string units(const String* text)
    {
        return text == nullptr ? u"(null)" : std::u16string(text->chars(), text->length());
    }
    static std::u16string constant(std::int32_t i) { return units(getStringConstant(i)); }
    static std::u16string text(std::int32_t i) { return units(cGame::getString(i)); }
};

TEST_F(TextFormatTest, TimesShowMinutesOrHoursWithPaddedDigits)
{
    // The literals in the table below assume these two constants, so a different archive stops the
    // test here.
    ASSERT_EQ(constant(57), u":");
    ASSERT_EQ(constant(56), u"0");
    // Hours appear from 3600 on, and only then are minutes padded: 3725 is 3600 + 2 * 60 + 5,
    // shown as 1:02:05. Negative times show as zero.
    const struct {
        std::int32_t seconds;
        const char16_t* shown;
    } cases[] = {
        {0, u"0:00"},         {9, u"0:09"},     {59, u"0:59"},      {60, u"1:00"},
        {600, u"10:00"},      {3599, u"59:59"}, {3600, u"1:00:00"}, {3725, u"1:02:05"},
        {36000, u"10:00:00"}, {-5, u"0:00"},    {INT_MIN, u"0:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(units(cGame::formatTime(c.seconds)), c.shown) << c.seconds;
    }
}

TEST_F(TextFormatTest, NumbersAreGroupedAfterThePrefix)
{
    const std::u16string prefix = constant(167);
    // The negative form below takes the first two units of the prefix, so it must have at least
    // that many.
    ASSERT_GE(prefix.size(), 2u);
    ASSERT_TRUE(constant(46).empty());
    // A negative number repeats the prefix: its first two units, the minus sign, then the whole
    // prefix before the digits.
    const std::u16string negative = prefix.substr(0, 2) + constant(169) + prefix;
    // At most two commas are set, so 1234567890 keeps four digits in front. INT_MIN is included
    // because its magnitude does not fit a signed 32-bit integer.
    const struct {
        std::int32_t value;
        std::u16string shown;
    } cases[] = {
        {0, prefix + u"0"},
        {999, prefix + u"999"},
        {1000, prefix + u"1,000"},
        {123456, prefix + u"123,456"},
        {9999999, prefix + u"9,999,999"},
        {1234567890, prefix + u"1234,567,890"},
        {-7, negative + u"7"},
        {-1500, negative + u"1,500"},
        {INT_MIN, negative + u"2147,483,648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(units(cGame::formatNumber(c.value)), c.shown) << c.value;
    }
}

// Each call starts from an empty buffer: the two formatters never leak into each other.
TEST_F(TextFormatTest, EachCallStartsAfresh)
{
    // Both results are dropped; they are longer than the ones checked next, so leftover characters
    // would show.
    cGame::formatNumber(123456);
    cGame::formatTime(3725);
    EXPECT_EQ(units(cGame::formatNumber(5)), constant(167) + u"5");
    EXPECT_EQ(units(cGame::formatTime(5)), u"0:05");
}

TEST_F(TextFormatTest, ChallengeTextsPutTheirNumbersInPlace)
{
    // Replaces each placeholder and searches on behind the inserted number, so the number itself
    // is never scanned; an empty number just removes the placeholder.
    auto with = [](std::u16string text, const std::u16string& number) {
        for (std::size_t at = text.find(u'#'); at != std::u16string::npos;
             at = text.find(u'#', at + number.size())) {
            text.replace(at, 1, number);
        }
        return text;
    };
    // The last four rows step outside the variants or levels that have a text, on both sides, and
    // expect constant 46.
    const struct {
        std::int32_t variant;
        std::int32_t level;
        std::u16string shown;
    } cases[] = {
        {0, 0, with(text(242), u"7")},  // a win with a number is the timed win
        {0, 6, with(text(193), u"")},   // a text without a number loses its placeholder
        {0, 1, with(text(196), u"30")},
        {10, 7, with(text(213), u"2")},
        {10, 8, text(212)},  // one run of a suit reads as its own text
        {11, 8, with(text(196), u"2")},
        {8, 3, text(960)},
        {12, 0, constant(46)},
        {-1, 0, constant(46)},
        {0, 9, constant(46)},
        {0, -1, constant(46)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(units(cGame::getChallengeText(c.variant, c.level)), c.shown)
            << c.variant << " " << c.level;
    }
    // Without a placeholder in text 242 the first row would pass without showing that a number was
    // inserted.
    EXPECT_NE(text(242).find(u'#'), std::u16string::npos);
}

// Under each stress switch every formatter builds the same text: none holds a raw pointer
// into a buffer across an allocation, and nothing it makes is collected while in use.
class StressedTextFormatTest : public TextFormatTest, public testing::WithParamInterface<Stress> {};

TEST_P(StressedTextFormatTest, TheTextsStayWholeUnderStress)
{
    // The reference texts are taken before either switch is on, as copies that the heaps cannot
    // touch.
    const std::u16string number = units(cGame::formatNumber(-1234567));
    const std::u16string time = units(cGame::formatTime(3725));
    const std::u16string goal = units(cGame::getChallengeText(0, 0));
    const std::u16string run = units(cGame::getChallengeText(10, 7));
    // The parameter turns on at most one switch, so a failure points to either moved buffers or
    // collected objects.
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(units(cGame::formatNumber(-1234567)), number);
        EXPECT_EQ(units(cGame::formatTime(3725)), time);
        EXPECT_EQ(units(cGame::getChallengeText(0, 0)), goal);
        EXPECT_EQ(units(cGame::getChallengeText(10, 7)), run);
    }
    // The checks in the loop do not abort the test, so the switches are turned off even after a
    // mismatch.
    application().m_bufferHeap->setMoveEveryAllocation(false);
    application().m_objectHeap->setCollectEveryAllocation(false);
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedTextFormatTest, testing::ValuesIn(kEveryStress),
                         stressName);

}  // namespace
