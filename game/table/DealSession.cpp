/*
 * Prepares the shared statics for one deal and hands the table over to play. resetDealSession
 * wipes what the previous deal left behind and allocates fresh notice and recent-card arrays.
 * prepareGameStart opens input and, by play mode, shows the time or loads the challenge script,
 * taking a stored script before the packed one. finishDeal brings in a saved game when one is to
 * be resumed, and only then derives what depends on the cards and the cursor.
 */
#include "engine/TesselPlayer.h"
#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/BigEndianWords.h"
#include "game/table/CardTable.h"

#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

// The per-deal state of the challenges and notices, the start of a played deal (the timed
// game's message, the challenge script) and the common tail of every deal.

namespace {

constexpr std::int32_t kNoticeCapacity = 5;
constexpr std::int32_t kChallengeStore = 52;
constexpr std::int32_t kLessonPack = 102;
constexpr std::int32_t kSpace = 98;
constexpr std::int32_t kEmpty = 46;
constexpr std::int32_t kZero = 56;
constexpr std::int32_t kTimeText = 747;
constexpr std::int32_t kMinutesText = 748;
constexpr std::int32_t kSecondsText = 749;

void resetMoveRecord()
{
    StaticFields& f = statics();
    f.cGame_s_challengeFactC = true;
    // The empty record is -1 because 0 is a real value, the column zone for one.
    f.cGame_s_lastMoveType = f.cGame_s_lastMoveZone = f.cGame_s_lastMoveValue = -1;
    f.cGame_s_prevMoveType = f.cGame_s_prevMoveZone = f.cGame_s_prevMoveValue = -1;
    f.cGame_s_lastMoveExtra = -1;
    f.cGame_s_countedMoves = f.cGame_s_sequenceStreak = f.cGame_s_stockPasses = 0;
    f.cGame_s_challengeFactB = f.cGame_s_challengeFactD = f.cGame_s_challengeFactA = false;
    f.cGame_s_challengeFactE = f.cGame_s_challengeFactF = f.cGame_s_challengeFactG = false;
    f.cGame_s_baseRankFoundations = f.cGame_s_foundationsStarted = 0;
    f.cGame_s_freeCellsUsedMask = 0;
}

// Every score part but the piece bonus, which the deal itself decides, and the level's
// reward, which the level select sets before the deal.
void resetScoreParts()
{
    StaticFields& f = statics();
    f.cGame_s_challengeBonus = f.cGame_s_scoreBonus = 0;
    f.cGame_s_winBonus = f.cGame_s_clearedScore = f.cGame_s_gameScore = 0;
    f.cGame_s_challengeTier0Count = f.cGame_s_challengeTier2Count = 0;
    f.cGame_s_challengeTier1Count = 0;
}

void newNoticeQueue()
{
    StaticFields& f = statics();
    // A fresh queue holds -1 here, not 0. The three arrays share one capacity, so an index good
    // for one is good for the others.
    f.cGame_s_noticeCount = -1;
    f.cGame_s_noticeKinds = newByteArray(kNoticeCapacity);
    f.cGame_s_noticeTexts = newObjectArray(kNoticeCapacity);
    f.cGame_s_noticeTiers = newByteArray(kNoticeCapacity);
}

void append(StringBuffer* text, String* part)
{
    // A missing text is left out, so the message comes out shorter.
    if (part != nullptr) text->append(part);
}

// "TIME m MINUTES ss SECONDS", the minutes only from a minute up, the seconds two digits.
String* startMessage(std::int32_t clockMs)
{
    StringBuffer* text = newObject<StringBuffer>(32);
    if (text == nullptr) return nullptr;
    // 125000 ms gives s = 125 and m = 2, then s = 5, which is below 10 and gets the padding digit.
    // 45000 ms gives m = 0 and the minutes part is dropped.
    std::int32_t s = clockMs / 1000;
    const std::int32_t m = s < 60 ? 0 : clockMs / 60000;
    s -= 60 * m;
    append(text, cGame::getString(kTimeText));
    append(text, getStringConstant(kSpace));
    if (m > 0) {
        text->append(m);
        append(text, getStringConstant(kSpace));
        append(text, cGame::getString(kMinutesText));
        append(text, getStringConstant(kSpace));
    }
    if (s < 10) append(text, getStringConstant(kZero));
    append(text, getStringConstant(kEmpty));
    text->append(s);
    append(text, getStringConstant(kSpace));
    append(text, cGame::getString(kSecondsText));
    return text->toString();
}

// A stored script is a 16-bit count and that many 16-bit words; one whose count is negative
// or runs past the record is no script.
ShortArray* storedScript(const ByteArray* bytes)
{
    if (bytes == nullptr || bytes->m_length < 2) return nullptr;
    const auto* b = bytes->data();
    // The bytes are signed, so each is masked before it is joined, high byte first. The cast then
    // makes a count from 0x8000 up negative, and the next test refuses it.
    const std::int32_t count = static_cast<std::int16_t>((b[0] & 0xFF) << 8 | (b[1] & 0xFF));
    // A count of 3 needs 2 + 6 = 8 bytes. A longer record is accepted and its tail ignored; a
    // count of 0 is refused too, so the packed script is used instead.
    if (count <= 0 || 2 + 2 * count > bytes->m_length) return nullptr;
    ShortArray* words = newShortArray(count);
    if (words == nullptr) return nullptr;
    // The pointer is fetched again after newShortArray, so none is carried across an allocation.
    b = bytes->data();
    for (std::int32_t i = 0; i < count; ++i) {
        words->data()[i] =
            static_cast<std::int16_t>((b[2 + 2 * i] & 0xFF) << 8 | (b[3 + 2 * i] & 0xFF));
    }
    return words;
}

ShortArray* packScript(std::int32_t item)
{
    cGame::openPack(getStringConstant(kLessonPack));
    ShortArray* words = bigEndianWords(cGame::readPackItem(item));
    cGame::closePack();
    return words;
}

void loadChallengeScript()
{
    StaticFields& f = statics();
    const std::int32_t state = f.cGame_s_variant;
    StringBuffer* name = newObject<StringBuffer>(getStringConstant(kChallengeStore));
    if (name == nullptr) return;
    // The record's name ends in the variant's distance from STATE_VARIANT_FIRST, while the pack
    // item below counts from the state number itself.
    name->append(state - STATE_VARIANT_FIRST);
    ShortArray* script = storedScript(cGame::readRecordStore(name->toString()));
    // The packed script stands in whenever the store yields none, be the record missing, too short
    // or its count out of range.
    f.cGame_s_challengeScript = script != nullptr ? script : packScript(state + 8);
}

}  // namespace

void CardTable::resetDealSession()
{
    StaticFields& f = statics();
    // The hook is optional. It runs before the resets, so a field both of them write ends with the
    // reset's value.
    if (gameParts().loadChallengeFlags != nullptr) gameParts().loadChallengeFlags();
    resetMoveRecord();
    resetScoreParts();
    newNoticeQueue();
    // Both recent-card arrays must have the same length: 35 for Golf, 4 for the other variants.
    const std::int32_t recent = f.cGame_s_variant == STATE_GOLF ? 35 : 4;
    f.cGame_s_recentCardsSaved = newByteArray(recent);
    f.cGame_s_recentCards = newByteArray(recent);
}

void CardTable::prepareGameStart()
{
    StaticFields& f = statics();
    f.cGame_s_playPhase = PLAY_INPUT;
    cGame::setSoftkeysForState(f.cGame_s_variant);
    // The message is built from cGame_s_clock in milliseconds, so the clock must be set before
    // this call.
    if (f.cGame_s_playMode == PLAY_MODE_QUICK && f.cGame_s_timedMode) {
        cGame::showMessage(startMessage(f.cGame_s_clock), f.cGame_s_variant, false, false);
    }
    if (f.cGame_s_playMode == PLAY_MODE_CAREER) loadChallengeScript();
}

void CardTable::finishDeal()
{
    StaticFields& f = statics();
    if (f.cGame_s_variant == f.cGame_s_nextState) cGame::setSoftkeysForState(f.cGame_s_variant);
    if (f.cGame_s_resumeSavedGame) {
        if (gameParts().loadSavedGame != nullptr) gameParts().loadSavedGame();
        // Cleared even without a load hook; left set, it would make the next deal resume as well.
        f.cGame_s_resumeSavedGame = false;
    }
    // Taken after the load, so that the mask describes the resumed table and not the fresh deal.
    if (f.cGame_s_variant == STATE_GRID_CAPTURE) f.cGame_s_suitMask = suitMaskOfFirstCards();
    if (f.cGame_s_handPlayer != nullptr) {
        f.cGame_s_handPlayer->m_x = f.cGame_s_cursorX;
        f.cGame_s_handPlayer->m_y = f.cGame_s_cursorY;
    }
}
