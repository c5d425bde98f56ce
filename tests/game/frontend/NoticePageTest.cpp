/*
 * Boots the game to its first dialog, then checks layout 9 by queueing notices and reading its
 * elements back through the shared element fields of the statics. Expected positions are worked
 * out from the font's metrics and the wrapped line count, not fixed in advance. A last test swaps
 * an element's sprite to see the wrap fail.
 */
#include "tests/game/boot/BuiltArchiveFixture.h"

#include "engine/ASprite.h"
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"

namespace {

constexpr std::int32_t kNotice = 9;

// The notice page of the default archive over a world's table background, with the table
// sprites it names loaded.
class NoticePageTest : public BuiltArchiveTest {
protected:
    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        ASSERT_NE(bootGame(), nullptr);
        ASSERT_TRUE(framesUntil(STATE_DIALOG, 400));
        for (std::int32_t id : {14, 42, 43, 44}) cGame::loadResource(id);
        statics().cGame_s_soundOn = true;
    }

    // Each call overwrites the shared element fields, so the value is returned as a copy before
    // another element is loaded.
    std::int32_t element(std::int32_t id, std::int32_t StaticFields::*field)
    {
        cGame::loadLayoutElement(kNotice, id);
        return statics().*field;
    }
};

// The panel grows with the wrapped text: its bottom edge and height follow the line count.
TEST_F(NoticePageTest, ThePanelGrowsWithTheNoticeText)
{
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_YUKON;
    // The tops are read before any refresh and serve as fixed origins for both texts.
    const std::int32_t b = element(1, &StaticFields::cGame_s_elemY);
    const std::int32_t c = element(2, &StaticFields::cGame_s_elemY);
    const ASpriteEx* font = spriteInSlot(22);
    const std::int32_t spacing = font->m_lineSpacing;
    std::int32_t previous = 0;
    for (const auto& [text, tier] :
         {std::pair{"Win the game", 0}, std::pair{"Clear thirty cards in a row without a single "
                                                  "undo and win within seven minutes of play",
                                                  2}}) {
        SCOPED_TRACE(text);
        cGame::queueNotice(newStringFromAscii(text), 4, tier);
        // Cleared on each pass, so finding 10 afterwards shows that this refresh started the
        // sound.
        f.cGame_s_soundPlayId = -1;
        gameParts().refreshNoticePage();
        const std::int32_t lines = cGame::wrapIntoElement(newStringFromAscii(text), kNotice, 2);
        ASSERT_GT(lines, 0);
        // Two gaps more than lines: 3 lines take 3 font heights and 5 spacings.
        const std::int32_t height = lines * font->m_fontHeight + (lines + 2) * spacing;
        EXPECT_EQ(element(3, &StaticFields::cGame_s_elemY), c + height);
        EXPECT_EQ(element(5, &StaticFields::cGame_s_elemH), c + height - b);
        EXPECT_GT(height, previous);
        previous = height;
        EXPECT_EQ(element(9, &StaticFields::cGame_s_elemFrame), STATE_YUKON - STATE_KLONDIKE);
        EXPECT_EQ(spriteInSlot(42)->m_currentPalette, tier);
        EXPECT_EQ(spriteInSlot(43)->m_currentPalette, tier);
        EXPECT_EQ(f.cGame_s_soundPlayId, 10);
    }
    // The loop's last notice, tier 2, is still laid out; the background goes first so the page
    // covers it.
    f.cGame_s_frameG->setClip(0, 0, 800, 480);
    spriteInSlot(14)->paintFrame(f.cGame_s_frameG, 0, 0, 0, 0);
    cGame::paintLayout(f.cGame_s_frameG, kNotice, 0, 0);
    expectGolden("notice-page-gold");
}

// An element whose font is no loaded interface gives no line table.
TEST_F(NoticePageTest, AnElementWithoutItsFontWrapsToNothing)
{
    // Wrapping works beforehand, so the later -1 comes from the sprite change alone.
    ASSERT_GT(cGame::wrapIntoElement(newStringFromAscii("text"), kNotice, 2), 0);
    // Loading first fills the other fields, so the store changes only the sprite.
    cGame::loadLayoutElement(kNotice, 2);
    statics().cGame_s_elemSprite = 27;
    cGame::storeLayoutElement(kNotice, 2);
    EXPECT_EQ(cGame::wrapIntoElement(newStringFromAscii("text"), kNotice, 2), -1);
}

}  // namespace
