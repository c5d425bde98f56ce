#include "game/frontend/VariantSelection.h"

#include "game/core/cGame.h"
#include "game/frontend/GridCells.h"

#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

using namespace grid;

namespace {

constexpr std::int32_t kNoSoftkey = -1;
constexpr std::int32_t kBackSoftkey = 0;
constexpr std::int32_t kPlaySoftkey = 1;
constexpr std::int32_t kVariantNameText = 16;
constexpr std::int32_t kLockedText = 558;
constexpr std::int32_t kBonusLabelText = 563;
constexpr std::int32_t kPiecesText = 276;
constexpr std::int32_t kPieceNameText = 287;
constexpr std::int32_t kEmptyConstant = 46;
constexpr std::int32_t kSpaceConstant = 98;
// The level table's mark of a world's bonus slots.
constexpr std::int32_t kBonusLevel = 2;

// Layout 5: the chosen slot's icon and the lock.
constexpr std::int32_t kIconElement = 6;
constexpr std::int32_t kLockElement = 7;
// Layouts 6 and 12: the name and the two style words, in text slots 5, 6 and 7.
constexpr std::int32_t kPanelTexts[] = {1, 2, 3};
constexpr std::int32_t kNameSlot = 5;
constexpr std::int32_t kNoSlot = -1;
constexpr std::int32_t kNoText = -1;
constexpr std::int32_t kFirstStyleSlot = 6;
// Layout 7: the pieces found, those still to find, and an empty line; layout 8: the piece.
constexpr std::int32_t kFoundElement = 11;
constexpr std::int32_t kToFindElement = 1;
constexpr std::int32_t kEmptyElement = 6;
constexpr std::int32_t kPieceElement = 1;

StaticFields& f() { return statics(); }

void showIcon(std::int32_t variant, bool visible)
{
    cGame::loadLayoutElement(kCareerLayout, kIconElement);
    f().cGame_s_elemFrame = variant;
    f().cGame_s_elemVisible = visible;
    cGame::storeLayoutElement(kCareerLayout, kIconElement);
}

void showLock(bool visible)
{
    cGame::loadLayoutElement(kCareerLayout, kLockElement);
    f().cGame_s_elemVisible = visible;
    cGame::storeLayoutElement(kCareerLayout, kLockElement);
}

// A text element shows text slot slot, or with slot -1 the text textId.
void showText(std::int32_t layout, std::int32_t element, std::int32_t slot, std::int32_t textId)
{
    cGame::loadLayoutElement(layout, element);
    f().cGame_s_elemTextSlot = slot;
    f().cGame_s_elemTextId = textId;
    cGame::storeLayoutElement(layout, element);
}

// The element keeps its text id.
void showSlot(std::int32_t layout, std::int32_t element, std::int32_t slot, String* text)
{
    putTextSlot(slot, text);
    cGame::loadLayoutElement(layout, element);
    f().cGame_s_elemTextSlot = slot;
    cGame::storeLayoutElement(layout, element);
}

// The number, a space, and the text.
String* counted(std::int32_t number, std::int32_t textId)
{
    StringBuffer* line = newStringBuffer(16);
    if (line == nullptr) return nullptr;
    line->append(number)->append(getStringConstant(kSpaceConstant));
    return line->append(cGame::getString(textId))->toString();
}

template <typename Array>
std::int32_t entryOf(const Array* array, std::int32_t i)
{
    return array != nullptr && array->inBounds(i) ? array->get(i) : 0;
}

bool onBonusLevel(std::int32_t slot)
{
    const StaticFields& s = f();
    const ObjectArray* table = s.cGame_s_levelUnlockTable;
    if (table == nullptr || !table->inBounds(s.cGame_s_world)) return false;
    return entryOf(static_cast<ByteArray*>(table->get(s.cGame_s_world)), slot) == kBonusLevel;
}

// The bonus label and a space on a world's bonus slots, else nothing; then the game's name,
// in capitals outside the career.
String* gameName(std::int32_t cell, std::int32_t variant)
{
    StringBuffer* line = newStringBuffer(24);
    if (line == nullptr) return nullptr;
    if (inCareer() && onBonusLevel(cell)) {
        line->append(cGame::getString(kBonusLabelText))->append(getStringConstant(kSpaceConstant));
    } else {
        line->append(getStringConstant(kEmptyConstant));
    }
    String* name = cGame::getString(kVariantNameText + variant);
    if (!inCareer() && name != nullptr) name = name->toUpperCase();
    return line->append(name)->toString();
}

std::int32_t styleText(std::int32_t variant, std::int32_t i)
{
    const ObjectArray* styles = f().cGame_s_variantStyle;
    if (styles == nullptr || !styles->inBounds(variant)) return 0;
    return entryOf(static_cast<ByteArray*>(styles->get(variant)), i);
}

void refreshGamePanel(std::int32_t layout, std::int32_t cell)
{
    const std::int32_t variant = cellVariant(cell);
    showSlot(layout, kPanelTexts[0], kNameSlot, gameName(cell, variant));
    for (std::int32_t i = 0; i < 2; ++i) {
        showSlot(layout, kPanelTexts[i + 1], kFirstStyleSlot + i,
                 cGame::getString(styleText(variant, i)));
    }
    cGame::setSoftkeys(kNoSoftkey, kBackSoftkey);
}

// The name's line says the slot is closed; the style lines stay empty, since one word said
// three times reads as a fault.
void refreshLockedPanel()
{
    showText(kSlotPanel, kPanelTexts[0], kNoSlot, kLockedText);
    showText(kSlotPanel, kPanelTexts[1], kNoSlot, kNoText);
    showText(kSlotPanel, kPanelTexts[2], kNoSlot, kNoText);
    cGame::setSoftkeys(kNoSoftkey, kBackSoftkey);
}

void refreshBonusPanel()
{
    const StaticFields& s = f();
    showSlot(kBonusPanel, kFoundElement, kNameSlot, counted(s.cGame_s_bonusCredits, kPiecesText));
    showSlot(kBonusPanel, kToFindElement, kFirstStyleSlot,
             counted(s.cGame_s_bonusCost - s.cGame_s_bonusCredits, kPiecesText));
    showSlot(kBonusPanel, kEmptyElement, kFirstStyleSlot + 1, getStringConstant(kEmptyConstant));
    cGame::setSoftkeys(kPlaySoftkey, kBackSoftkey);
}

void refreshPiecePanel()
{
    showSlot(kPiecePanel, kPieceElement, kNameSlot,
             cGame::getString(kPieceNameText + f().cGame_s_currentPiece));
    cGame::setSoftkeys(kNoSoftkey, kBackSoftkey);
}

void refreshCareerPanel(std::int32_t slot)
{
    const bool closed = cellClosed(slot);
    showIcon(cellVariant(slot), !closed);
    showLock(closed);
    switch (careerPanel(slot)) {
    case kBonusPanel: return refreshBonusPanel();
    case kPiecePanel: return refreshPiecePanel();
    default: return closed ? refreshLockedPanel() : refreshGamePanel(kSlotPanel, slot);
    }
}

}  // namespace

void VariantSelection::refreshVariantGrid()
{
    const std::int32_t cell = f().cGame_s_selectedVariant;
    if (inCareer()) return refreshCareerPanel(cell);
    refreshGamePanel(kQuickLayout, cell);
}
