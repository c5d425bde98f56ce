/*
 * Runs a screen where one of twelve games is picked from a grid and its met challenges are counted
 * per tier. initAchievements settles the selection and the softkeys, and refreshAchievements
 * writes palettes and texts into the achievements layout. updateAchievements steps the grid and
 * refreshes when that step returns true; otherwise it may leave for the extras menu or the
 * challenge list. All of them work on s_selectedVariant, which has to be in range before a
 * refresh.
 */
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"

#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

#include <bit>

namespace {

constexpr std::int32_t kCells = 12;
constexpr std::int32_t kFirstTile = 1;
constexpr std::int32_t kFirstIcon = 20;
constexpr std::int32_t kSelectedPalette = 2;
constexpr std::int32_t kOtherPalette = 0;
constexpr std::int32_t kBackSoftkey = 0;
constexpr std::int32_t kVariantNameText = 16;
constexpr std::int32_t kSpaceConstant = 98;
constexpr std::int32_t kTierSuffixConstant = 115;
constexpr std::int32_t kChallengeList = 2;

// Element 40 names the game (text slot 0); 41..43 count the met challenges of the tiers,
// three bits each from bit 0, in text slots 1..3.
constexpr std::int32_t kNameElement = 40;
constexpr std::int32_t kFirstTierElement = 41;
constexpr std::int32_t kTiers = 3;
constexpr std::int32_t kTierBits = 3;

StaticFields& f() { return statics(); }

std::int32_t ownTextOf(std::int32_t id)
{
    // The id is set to -1 first, so a load that does not fill in this element cannot pass off an
    // earlier element's text id as its own; the result is then -1.
    f().cGame_s_elemId = -1;
    cGame::loadLayoutElement(cGame::LAYOUT_ACHIEVEMENTS, id);
    return f().cGame_s_elemId == id ? f().cGame_s_elemTextId : -1;
}

// The element's own text, a space, then tail; into text slot slot.
void showLabelled(std::int32_t id, std::int32_t slot, String* tail)
{
    StringBuffer* line = newStringBuffer(24);
    if (line == nullptr) return;
    line->append(cGame::getString(ownTextOf(id)))->append(getStringConstant(kSpaceConstant));
    element::setText(cGame::LAYOUT_ACHIEVEMENTS, id, slot, line->append(tail)->toString());
}

std::int32_t challengeBitsOf(std::int32_t variant)
{
    const ShortArray* bits = f().cGame_s_challengeBits;
    // A missing table or an index outside it counts as no challenges met.
    return bits != nullptr && bits->inBounds(variant) ? bits->get(variant) : 0;
}

// "2/3": the tier's met challenges and the tier's suffix.
String* tierCount(std::int32_t bits, std::int32_t tier)
{
    // With bits 43 (binary 101 011), tier 0 takes 3 and tier 1 takes 5, two set bits each, while
    // tier 2 takes 0. The mask also drops the sign bits of a negative value.
    const auto tierBits = static_cast<std::uint32_t>(bits >> (kTierBits * tier)) & 7U;
    StringBuffer* line = newStringBuffer(8);
    if (line == nullptr) return nullptr;
    line->append(std::popcount(tierBits))->append(getStringConstant(kTierSuffixConstant));
    return line->toString();
}

bool selectAsked()
{
    // The tap flag is read and cleared before the keys are tested, so one tap counts once.
    const bool tapped = f().cGame_s_gridTapSelect;
    f().cGame_s_gridTapSelect = false;
    return tapped || cGame::isActionPressed(cGame::kActionSelect) ||
           cGame::isActionPressed(cGame::kActionLeftSoftkey);
}

// The chosen game's challenge list.
void openChallengeList()
{
    f().cGame_s_textPageKind = kChallengeList;
    cGame::setState(STATE_TEXT_VIEWER, true, true);
}

}  // namespace

void Extras::initAchievements()
{
    StaticFields& s = f();
    // Cells and texts are derived from the variant: 12 would highlight no cell and ask for text
    // 28, past the twelve names at 16..27.
    if (s.cGame_s_selectedVariant < 0 || s.cGame_s_selectedVariant >= kCells) {
        s.cGame_s_selectedVariant = 0;
    }
    // A tap left over from before must not open the list on the first update.
    s.cGame_s_gridTapSelect = false;
    cGame::setSoftkeys(-1, kBackSoftkey);
    refreshAchievements();
    s.cGame_s_backgroundDirty = true;
}

void Extras::refreshAchievements()
{
    const std::int32_t variant = f().cGame_s_selectedVariant;
    for (std::int32_t cell = 0; cell < kCells; ++cell) {
        const std::int32_t palette = cell == variant ? kSelectedPalette : kOtherPalette;
        element::setPalette(LAYOUT_ACHIEVEMENTS, kFirstTile + cell, palette);
        element::setPalette(LAYOUT_ACHIEVEMENTS, kFirstIcon + cell, palette);
    }
    showLabelled(kNameElement, 0, cGame::getString(kVariantNameText + variant));
    const std::int32_t bits = challengeBitsOf(variant);
    for (std::int32_t tier = 0; tier < kTiers; ++tier) {
        showLabelled(kFirstTierElement + tier, 1 + tier, tierCount(bits, tier));
    }
}

void Extras::updateAchievements()
{
    StaticFields& s = f();
    if (cGame::stepGridSelection()) {
        refreshAchievements();
    } else if (cGame::isActionPressed(cGame::kActionRightSoftkey)) {
        return cGame::setState(STATE_EXTRAS_MENU, true, true);
    } else if (selectAsked()) {
        return openChallengeList();
    }
    RAISED(0) return;
    s.cGame_s_backgroundDirty = true;
}
