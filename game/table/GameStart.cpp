/*
 * Prepares the shared table state for a deal and routes it to a lesson, a counted game or an offer
 * dialog. The variant must be set beforehand, because it indexes the first-play flags, the
 * statistics rows and the lesson pack. Deck, foundations and cells must be set up afterwards, as
 * dealGolf does, since the reset drops them. The first-play flags live in one cached array:
 * loadFirstPlayFlags fills it, playedBefore reads it, and recordFirstPlay changes it and writes it
 * back.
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

#include <algorithm>

// The common start of every deal: what the last deal left is dropped, the undo log emptied,
// the clock set; then the tutorial starts, or a game of a variant played before is counted,
// or the tutorial is offered for a first play.

namespace {

// The store and the pack are given as string constant indexes, which getStringConstant turns into
// names.
constexpr std::int32_t kFirstPlayStore = 127;
constexpr std::int32_t kFirstPlayBytes = 15;
constexpr std::int32_t kLessonPack = 102;
constexpr std::int32_t kTutorialOffer = 1;
constexpr std::int32_t kTutorialSoftkeyLeft = 5;
constexpr std::int32_t kTutorialSoftkeyRight = 7;
constexpr std::int32_t kGamesStarted = 1;

// Everything of the last deal a new one must not see.
void dropLastDeal()
{
    StaticFields& f = statics();
    f.cGame_s_heldCards = nullptr;
    f.cGame_s_heldCount = 0;
    f.cGame_s_foundations = nullptr;
    f.cGame_s_waste = nullptr;
    f.cGame_s_wasteCount = 0;
    f.cGame_s_freeCells = nullptr;
    f.cGame_s_deck = nullptr;
    f.cGame_s_stockCount = 0;
}

void resetPlay()
{
    StaticFields& f = statics();
    // Only a default: startTutorial later replaces it with PLAY_TUTORIAL, so the reset has to run
    // first.
    f.cGame_s_playPhase = PLAY_INPUT;
    f.cGame_s_tutorialRow = -1;
    f.cGame_s_showHand = true;
    f.cGame_s_redrawRequest = 1;
    f.cGame_s_firstPickPile = f.cGame_s_firstPickCard = -1;
    f.cGame_s_backgroundDirty = true;
    f.cGame_s_tutorialNote = -1;
    // -1 stands for no source: columns count up from 0, and FreeCell encodes a lift from cell k as
    // -2 - k.
    f.cGame_s_heldFrom = -1;
    f.cGame_s_injectedKeyPending = false;
    f.cGame_s_commandPending = false;
    f.cGame_s_baseCard = 0;
    f.cGame_s_deckStyle = 0;
    f.cGame_s_gameWon = f.cGame_s_gameLost = false;
    dropLastDeal();
    f.cGame_s_zone = 0;
    f.cGame_s_commandIndex = 0;
    // The hint searches number their candidates from 1, so a counter of 0 lets the first one
    // qualify again.
    f.cGame_s_hintCounter = 0;
    f.cGame_s_hintShown = false;
    f.cGame_s_idleFramesLo = 0;
}

void resetDealState()
{
    StaticFields& f = statics();
    f.cGame_s_zoneSlot = 0;
    f.cGame_s_challengeCheck = false;
    f.cGame_s_careerTarget = 0;
    f.cGame_s_idleFramesLo = 0;
    CardTable::initUndoLog();
    CardTable::resetDealSession();
    resetPlay();
    cGame::resetClock();
    f.cGame_s_handAction = -1;
    if (f.cGame_s_handPlayer != nullptr) f.cGame_s_handPlayer->setAnimLooping(0);
    f.cGame_s_tutorialSpotPileA = f.cGame_s_tutorialSpotCardA = -1;
    f.cGame_s_tutorialSpotPileB = f.cGame_s_tutorialSpotCardB = -1;
    f.cGame_s_challengeScript = nullptr;
    // Not counted in the diary until its start counts it; an end counts a deal left uncounted.
    f.cGame_s_dealCounted = false;
}

}  // namespace

// A record shorter than the fifteen flags reads its missing flags as clear.
void CardTable::loadFirstPlayFlags()
{
    // The store is read only while no array is cached. If the allocation fails the field stays
    // null, so the next call tries again.
    StaticFields& f = statics();
    if (f.cGame_s_firstPlayFlags != nullptr) return;
    ByteArray* stored = cGame::readRecordStore(getStringConstant(kFirstPlayStore));
    ByteArray* flags = newByteArray(kFirstPlayBytes);
    if (flags == nullptr) return;
    // A missing record copies nothing, and one longer than fifteen bytes is cut to the first
    // fifteen.
    for (std::int32_t i = 0; stored != nullptr && i < std::min(stored->m_length, kFirstPlayBytes);
         ++i) {
        flags->data()[i] = stored->data()[i];
    }
    f.cGame_s_firstPlayFlags = flags;
}

namespace {

bool playedBefore()
{
    // No flags, or a variant outside the array, counts as not played, which leads newGame to the
    // tutorial offer.
    const StaticFields& f = statics();
    const ByteArray* flags = f.cGame_s_firstPlayFlags;
    const std::int32_t i = f.cGame_s_variant - STATE_VARIANT_FIRST;
    return flags != nullptr && flags->inBounds(i) && flags->data()[i] != 0;
}

void loadLesson()
{
    StaticFields& f = statics();
    const std::int32_t state = f.cGame_s_variant;
    cGame::openPack(getStringConstant(kLessonPack));
    // The script and the deck are two items of the same pack, both picked by the variant, so both
    // are read before the pack is closed.
    f.cGame_s_tutorialScript = bigEndianWords(cGame::readPackItem(state - 6));
    f.cGame_s_tutorialDeck = cGame::readPackItem(state - STATE_VARIANT_FIRST);
    f.cGame_s_tutorialPc = 0;
    f.cGame_s_tutorialNote = -1;
    const ShortArray* script = f.cGame_s_tutorialScript;
    // The first opcode is fetched here to match a tutorialPc of 0; a missing or empty script gives
    // opcode 0.
    f.cGame_s_tutorialOpcode = script != nullptr && script->m_length > 0 ? script->data()[0] : 0;
    cGame::closePack();
}

void startTutorial()
{
    StaticFields& f = statics();
    f.cGame_s_tutorialSceneOn = false;
    f.cGame_s_tutorialPanel = -1;
    cGame::setSoftkeys(kTutorialSoftkeyLeft, kTutorialSoftkeyRight);
    f.cGame_s_redrawRequest = 1;
    f.cGame_s_backgroundDirty = true;
    f.cGame_s_showHand = true;
    f.cGame_s_tutorialActive = true;
    f.cGame_s_playPhase = PLAY_TUTORIAL;
    loadLesson();
}

void countGamesStarted()
{
    StaticFields& f = statics();
    ObjectArray* rows = f.cGame_s_statistics;
    const std::int32_t i = f.cGame_s_variant - STATE_VARIANT_FIRST;
    if (rows == nullptr || !rows->inBounds(i)) return;
    auto* row = static_cast<IntArray*>(rows->data()[i]);
    if (row != nullptr && row->inBounds(kGamesStarted)) row->data()[kGamesStarted] += 1;
}

void startPlayedVariant()
{
    StaticFields& f = statics();
    const GameParts& parts = gameParts();
    if (parts.recordGamePlayed != nullptr) parts.recordGamePlayed(f.cGame_s_variant, false);
    CardTable::prepareGameStart();
    // Only a fresh career deal of a variant other than Memory Pairs goes to the level select. The
    // others start a sound chosen by world, so world 2 plays sound 6.
    if (f.cGame_s_resumeSavedGame || f.cGame_s_playMode != PLAY_MODE_CAREER ||
        f.cGame_s_variant == STATE_MEMORY_PAIRS) {
        cGame::playSound(0, f.cGame_s_world + 4, 0, true);
    } else {
        cGame::setState(STATE_LEVEL_SELECT, false, true);
    }
    countGamesStarted();
}

bool careerPieceShown()
{
    // True makes newGame stop right after the reset, with no tutorial, count or offer. Without a
    // current piece or a registered hook the deal goes on as usual.
    const StaticFields& f = statics();
    if (f.cGame_s_playMode != PLAY_MODE_CAREER || f.cGame_s_variant == STATE_MEMORY_PAIRS ||
        f.cGame_s_currentPiece == -1 || gameParts().showCareerPiece == nullptr) {
        return false;
    }
    return gameParts().showCareerPiece();
}

}  // namespace

void CardTable::recordFirstPlay()
{
    StaticFields& f = statics();
    // The whole array is written back below, so the stored flags must be loaded first or those of
    // the other variants would be lost.
    loadFirstPlayFlags();
    ByteArray* flags = f.cGame_s_firstPlayFlags;
    const std::int32_t i = f.cGame_s_variant - STATE_VARIANT_FIRST;
    if (flags == nullptr || !flags->inBounds(i)) return;
    flags->data()[i] = 1;
    cGame::writeRecordStore(getStringConstant(kFirstPlayStore), flags, 0, kFirstPlayBytes);
}

void CardTable::newGame()
{
    StaticFields& f = statics();
    resetDealState();
    if (f.cGame_s_variant == STATE_BONUS_ROUND || careerPieceShown()) return;
    // Must come before playedBefore, which takes a null array as never played.
    CardTable::loadFirstPlayFlags();
    f.cGame_s_tutorialPc = 0;
    // Tested before the flags, so a lesson starts whether or not the variant was played, and is
    // not added to the games started.
    if (f.cGame_s_playMode == PLAY_MODE_LEARN || f.cGame_s_tutorialActive) {
        startTutorial();
    } else if (playedBefore()) {
        startPlayedVariant();
    } else {
        cGame::openDialog(kTutorialOffer);
        // Undoes the showHand that resetPlay has just set, so the hand is off when the offer
        // opens.
        f.cGame_s_showHand = false;
    }
    f.cGame_s_backgroundDirty = true;
}
