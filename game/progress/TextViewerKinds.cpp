/*
 * Fills the text viewer's layout for three page kinds from the shared statics, then calls
 * cGame::layoutTextPage, which wraps and measures the page. The piece page supplies its text in
 * cGame_s_textPage; the challenge list and the statistics page set that field to null and write
 * into elements of layouts of their own, which the paint code draws in the text area.
 * cGame_s_textPageKind must already name the page being built, since the layout step picks the
 * page height by it.
 */
#include "game/core/States.h"
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"
#include "game/progress/TextViewerParts.h"

#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace viewer;

constexpr std::int32_t kViewer = cGame::LAYOUT_TEXT_VIEWER;
constexpr std::int32_t kPieceTitle = 510;
constexpr std::int32_t kChallengeTitle = 511;
constexpr std::int32_t kStatisticsTitle = 512;
constexpr std::int32_t kPieceWord = 659;
constexpr std::int32_t kEarnedWord = 660;
constexpr std::int32_t kWorldWord = 669;
constexpr std::int32_t kGameWord = 560;
constexpr std::int32_t kPieceNames = 287;
constexpr std::int32_t kWorldNames = 531;
constexpr std::int32_t kVariantNames = 16;
constexpr std::int32_t kSpace = 98;
constexpr std::int32_t kLineBreak = 111;
constexpr std::int32_t kPageStart = 116;
constexpr std::int32_t kColon = 117;
constexpr std::int32_t kParagraph = 118;
constexpr std::int32_t kPercentSign = 95;
constexpr std::int32_t kGalleryColumns = 9;
constexpr std::int32_t kPiecesPerWorld = 12;
constexpr std::int32_t kEarned = 2;
constexpr std::int32_t kChallenges = 9;
constexpr std::int32_t kTableVariants = 12;
// A piece's pair index within its world (piece mod 12 / 2) names the world slot it belongs to.
constexpr std::int32_t kPairSlots[] = {0, 1, 2, 4, 6, 7};

StaticFields& f() { return statics(); }

// Reads 0 for a null array or an index outside it. A negative byte stays negative; buildPiecePage
// strips the sign with std::abs.
std::int32_t byteOf(const ByteArray* bytes, std::int32_t i)
{
    return bytes != nullptr && bytes->inBounds(i) ? bytes->data()[i] : 0;
}

String* constant(std::int32_t i) { return getStringConstant(i); }

// The state of the world's slot; 0 when the table lacks it.
std::int32_t slotState(std::int32_t world, std::int32_t slot)
{
    const ObjectArray* rows = f().cGame_s_worldVariants;
    // A null row needs no check of its own here, because byteOf answers 0 for it.
    if (rows == nullptr || !rows->inBounds(world)) return 0;
    return byteOf(static_cast<const ByteArray*>(rows->data()[world]), slot);
}

// The piece must not be negative, or the index into kPairSlots would be too. Piece 31 is in world
// 31 / 12 = 2 with remainder 7, so its pair is 7 / 2 = 3 and its slot is kPairSlots[3] = 4.
void appendEarned(StringBuffer* text, std::int32_t piece)
{
    const std::int32_t world = piece / kPiecesPerWorld;
    const std::int32_t slot = kPairSlots[piece % kPiecesPerWorld / 2];
    // The slot holds a state number; taking STATE_VARIANT_FIRST off turns it into an offset from
    // the first variant name.
    text->append(constant(kParagraph))
        ->append(cGame::getString(kEarnedWord))
        ->append(constant(kColon))
        ->append(cGame::getString(kWorldWord))
        ->append(constant(kSpace))
        ->append(cGame::getString(kWorldNames + world))
        ->append(constant(kLineBreak))
        ->append(cGame::getString(kGameWord))
        ->append(constant(kSpace))
        ->append(cGame::getString(kVariantNames + slotState(world, slot) - STATE_VARIANT_FIRST));
}

String* caption(String* word, std::int32_t number)
{
    StringBuffer* text = newStringBuffer(word);
    if (text == nullptr) return nullptr;
    return text->append(constant(kSpace))->append(number)->toString();
}

// The challenge list and the statistics page both start from this value: 11 passes, while 12 or -1
// becomes 0.
std::int32_t selectedVariant()
{
    const std::int32_t selected = f().cGame_s_selectedVariant;
    return selected >= 0 && selected < kTableVariants ? selected : 0;
}

// Element n takes its text from slot n - 1, so the elements passed here start at 1.
void setValue(std::int32_t element, String* value)
{
    element::setText(cGame::LAYOUT_STATISTICS, element, element - 1, value);
}

String* percentText(std::int32_t won, std::int32_t started)
{
    // The division drops the fraction: 3 won of 7 started is 300 / 7 = 42. With nothing started
    // the result is 0 and no division takes place.
    const std::int32_t percent = started > 0 ? std::clamp(won * 100 / started, 0, 100) : 0;
    StringBuffer* text = newStringBuffer(8);
    if (text == nullptr) return nullptr;
    return text->append(percent)->append(constant(kPercentSign))->toString();
}

// A missing table, row or entry counts as 0, so the page shows zeros instead of failing.
std::int32_t statistic(std::int32_t variant, std::int32_t k)
{
    const ObjectArray* rows = f().cGame_s_statistics;
    if (rows == nullptr || !rows->inBounds(variant)) return 0;
    const auto* row = static_cast<const IntArray*>(rows->data()[variant]);
    return row != nullptr && row->inBounds(k) ? row->data()[k] : 0;
}

}  // namespace

void viewer::buildPiecePage()
{
    StaticFields& s = f();
    // The cursor card is the gallery row and the cursor pile the column: row 2, column 4 is cell 2
    // * 9 + 4 = 22, captioned 23.
    const std::int32_t cell = s.cGame_s_cursorPile + kGalleryColumns * s.cGame_s_cursorCard;
    // The name and the earned test go by the mapped piece, whereas the caption's number goes by
    // the cell.
    const std::int32_t piece = std::abs(byteOf(s.cGame_s_pieceMap, cell));
    element::setTextId(kViewer, kTitle, kPieceTitle);
    element::setText(kViewer, kCaption, kCaptionSlot,
                     caption(cGame::getString(kPieceWord), cell + 1));
    StringBuffer* text = newStringBuffer(constant(kPageStart));
    if (text == nullptr) return;
    text->append(cGame::getString(kPieceWord))
        ->append(constant(kColon))
        ->append(cGame::getString(kPieceNames + piece));
    if (byteOf(s.cGame_s_puzzlePieces, piece) == kEarned) appendEarned(text, piece);
    s.cGame_s_textPage = text->toString();
    cGame::layoutTextPage();
}

// The nine goals of the variant, each shown met or unmet by its bit of the challenge flags.
void viewer::buildChallengeList()
{
    StaticFields& s = f();
    const std::int32_t variant = selectedVariant();
    element::setTextId(kViewer, kTitle, kChallengeTitle);
    element::setText(kViewer, kCaption, kCaptionSlot, cGame::getString(kVariantNames + variant));
    const ShortArray* flags = s.cGame_s_challengeBits;
    const std::int32_t met =
        flags != nullptr && flags->inBounds(variant) ? flags->data()[variant] : 0;
    for (std::int32_t i = 0; i < kChallenges; ++i) {
        String* goal = cGame::getChallengeText(variant, i);
        // A goal for which the wrap reports more than 1 gets a line break in front. If the buffer
        // can't be allocated, the goal is shown without it.
        if (cGame::wrapIntoElement(goal, cGame::LAYOUT_CHALLENGES, i + 1) > 1) {
            StringBuffer* prefixed = newStringBuffer(constant(kLineBreak));
            if (prefixed != nullptr) goal = prefixed->append(goal)->toString();
        }
        element::setText(cGame::LAYOUT_CHALLENGES, i + 1, i, goal);
        // Bit i belongs to goal i. With flags 5, goals 0 and 2 are met and show elements 31 and
        // 33, while goal 1 is unmet and shows 12 and 22; the opposite elements are hidden, so
        // nothing stays from an earlier build.
        const bool done = (met & (1 << i)) != 0;
        element::setVisible(cGame::LAYOUT_CHALLENGES, i + 11, !done);
        element::setVisible(cGame::LAYOUT_CHALLENGES, i + 21, !done);
        element::setVisible(cGame::LAYOUT_CHALLENGES, i + 31, done);
    }
    // Without page text, layoutTextPage also drops the wrapped lines of an earlier page, so no old
    // text is painted under the goals.
    s.cGame_s_textPage = nullptr;
    cGame::layoutTextPage();
}

void viewer::startStatisticsPage()
{
    // The selection is copied, so a later change of cGame_s_statisticsVariant moves this page
    // without touching the selected variant.
    f().cGame_s_statisticsVariant = selectedVariant();
    cGame::buildStatisticsPage();
}

// Takes its variant from the shared field, not from a parameter: set the field first, then call
// this to show another variant.
void TextPages::buildStatisticsPage()
{
    StaticFields& s = f();
    const std::int32_t variant = s.cGame_s_statisticsVariant;
    element::setTextId(kViewer, kTitle, kStatisticsTitle);
    element::setText(kViewer, kCaption, kCaptionSlot, cGame::getString(kVariantNames + variant));
    const std::int32_t started = statistic(variant, 1);
    const std::int32_t won = statistic(variant, 2);
    setValue(1, cGame::formatNumber(statistic(variant, 0)));
    setValue(2, String::valueOf(started));
    setValue(3, String::valueOf(won));
    setValue(4, percentText(won, started));
    // Time and points come from single fields and not from the variant's row, so they read the
    // same whichever variant is shown.
    setValue(5, cGame::formatTime(s.cGame_s_playSeconds));
    setValue(6, cGame::formatNumber(s.cGame_s_points));
    s.cGame_s_textPage = nullptr;
    cGame::layoutTextPage();
}
