#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"

#include "engine/ASprite.h"
#include "game/frontend/LayoutWalk.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <algorithm>

namespace {

constexpr std::int32_t kNoticeLayout = 9;
// The page's elements: the frame's top, the wrapped text, the bottom edge, the frame that
// grows with the text, and the variant's picture.
constexpr std::int32_t kFrameTop = 1;
constexpr std::int32_t kText = 2;
constexpr std::int32_t kBottomEdge = 3;
constexpr std::int32_t kGrowingFrame = 5;
constexpr std::int32_t kVariantPicture = 9;
constexpr std::int32_t kTextSlot = 0;
constexpr std::int32_t kFontSlot = 22;
// The decoration whose palettes are the notice tiers.
constexpr std::int32_t kTierSprites[] = {18, 19};
constexpr std::int32_t kNoticeChannel = 0;
constexpr std::int32_t kNoticeSound = 10;

std::int32_t elementY(std::int32_t element)
{
    cGame::loadLayoutElement(kNoticeLayout, element);
    return statics().cGame_s_elemY;
}

void useTier(std::int32_t tier)
{
    for (std::int32_t slot : kTierSprites) {
        ASprite* sprite = layout::interfaceSprite(slot);
        if (sprite != nullptr && tier >= 0 && tier < sprite->m_paletteCount) {
            sprite->m_currentPalette = tier;
        }
    }
}

void putText(String* text)
{
    StaticFields& f = statics();
    if (f.cGame_s_elemTexts != nullptr && f.cGame_s_elemTexts->inBounds(kTextSlot)) {
        f.cGame_s_elemTexts->set(kTextSlot, text);
    }
    cGame::loadLayoutElement(kNoticeLayout, kText);
    f.cGame_s_elemTextSlot = kTextSlot;
    cGame::storeLayoutElement(kNoticeLayout, kText);
}

// The height of n wrapped lines in the dialog font, with a line's spacing above and below.
std::int32_t textHeight(std::int32_t lines)
{
    const ASpriteEx* font = spriteInSlot(kFontSlot);
    if (font == nullptr) return 0;
    return lines * font->m_fontHeight + (lines + 2) * font->m_lineSpacing;
}

void setY(std::int32_t element, std::int32_t y)
{
    cGame::loadLayoutElement(kNoticeLayout, element);
    statics().cGame_s_elemY = y;
    cGame::storeLayoutElement(kNoticeLayout, element);
}

void setHeight(std::int32_t element, std::int32_t h)
{
    cGame::loadLayoutElement(kNoticeLayout, element);
    statics().cGame_s_elemH = h;
    cGame::storeLayoutElement(kNoticeLayout, element);
}

void setFrame(std::int32_t element, std::int32_t frame)
{
    cGame::loadLayoutElement(kNoticeLayout, element);
    statics().cGame_s_elemFrame = frame;
    cGame::storeLayoutElement(kNoticeLayout, element);
}

template <typename Array>
std::int32_t entryOf(Array* array, std::int32_t i)
{
    return array != nullptr && array->inBounds(i) ? array->data()[i] : 0;
}

}  // namespace

// The page of the notice on show: its tier's colours, its text, and the frame grown to the
// wrapped text. A notice outside the queue shows an empty page.
void refreshNoticePage()
{
    StaticFields& f = statics();
    const std::int32_t i = f.cGame_s_noticeCount;
    useTier(entryOf(f.cGame_s_noticeTiers, i));
    const std::int32_t b = elementY(kFrameTop);
    const std::int32_t c = elementY(kText);
    ObjectArray* texts = f.cGame_s_noticeTexts;
    String* text =
        texts != nullptr && texts->inBounds(i) ? static_cast<String*>(texts->get(i)) : nullptr;
    putText(text);
    const std::int32_t lines = std::max(cGame::wrapIntoElement(text, kNoticeLayout, kText), 0);
    const std::int32_t height = textHeight(lines);
    setY(kBottomEdge, c + height);
    setHeight(kGrowingFrame, c + height - b);
    setFrame(kVariantPicture, f.cGame_s_variant - STATE_VARIANT_FIRST);
    cGame::playSound(kNoticeChannel, kNoticeSound, 0, false);
}
