#include "game/table/MemoryPairs.h"

#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/System.h"

// Memory pairs' deal and run step. Invariant in PLAY_INPUT: the only face-up card is the
// first pick; in PLAY_APPLY_PAIR the cursor card is face up too. A pair is two cells, never
// one cell picked twice, holding the same card (rank and suit).

namespace memorypairs {
namespace {

constexpr std::int32_t kWorlds = 6;
constexpr std::int32_t kFullClockMs = 100000;
constexpr std::int32_t kWorldClockMs = 10000;
constexpr std::int32_t kTurnBackMs = 1000;
constexpr std::int32_t kPairSound = 11;
constexpr std::int32_t kNone = -1;

bool sameCard(std::int32_t a, std::int32_t b)
{
    return card::present(a) && (a & ~card::kFaceUp) == (b & ~card::kFaceUp);
}

void setFaceUp(std::int32_t column, std::int32_t row, bool up)
{
    const std::int32_t c = cardAt(column, row);
    if (!card::present(c)) return;
    putSlot(tablePile(column), row, up ? (c | card::kFaceUp) : (c & ~card::kFaceUp));
}

bool isFirstPick(std::int32_t column, std::int32_t row)
{
    const StaticFields& f = statics();
    return f.cGame_s_firstPickPile == column && f.cGame_s_firstPickCard == row;
}

bool hasFirstPick() { return statics().cGame_s_firstPickPile != kNone; }

void setFirstPick(std::int32_t column, std::int32_t row)
{
    statics().cGame_s_firstPickPile = column;
    statics().cGame_s_firstPickCard = row;
}

void startTimer(std::int32_t ms)
{
    statics().cGame_s_timerLo = java_lang_System::currentTimeMillis() + ms;
}

// 100 s less 10 s a world; a world outside 0..5 plays world 0's clock.
std::int32_t clockOfWorld(std::int32_t world)
{
    if (world < 0 || world >= kWorlds) {
        logLine("memory pairs: world %d is none of 0..%d, world 0's clock", world, kWorlds - 1);
        world = 0;
    }
    return kFullClockMs - kWorldClockMs * world;
}

// The deck's first eight cards twice, in a deck of 16 shuffled again.
void pairDeck()
{
    StaticFields& f = statics();
    ByteArray* pairs = newByteArray(kCards);
    if (pairs == nullptr) return;
    for (std::int32_t i = 0; i < kCards; ++i) {
        putSlot(pairs, i, slotOf(f.cGame_s_deck, i % (kCards / 2)));
    }
    f.cGame_s_deck = pairs;
    f.cGame_s_deckSize = kCards;
    CardTable::shuffleDeck();
}

// Column j takes the deck's cards 4j .. 4j + 3 in rows 0..3.
void fillGrid()
{
    const ByteArray* deck = statics().cGame_s_deck;
    for (std::int32_t i = 0; i < kCards; ++i)
        putSlot(tablePile(i / kSize), i % kSize, slotOf(deck, i));
}

std::int32_t clampToGrid(std::int32_t i) { return i < 0 ? 0 : i >= kSize ? kSize - 1 : i; }

// A kept game goes on from its own fields: a phase the turn cannot go on from starts over in
// PLAY_INPUT, a first pick on a cell without a face-up card is none, and every card the
// phase does not show face up is turned down.
void settleResumedGame()
{
    StaticFields& f = statics();
    const std::int32_t phase = f.cGame_s_playPhase;
    if (phase != PLAY_INPUT && phase != kTurnPhase && phase != PLAY_APPLY_PAIR &&
        phase != PLAY_HAND_DONE) {
        logLine("memory pairs: kept play phase %d, the turn starts over", phase);
        f.cGame_s_playPhase = PLAY_INPUT;
        setFirstPick(kNone, kNone);
    }
    if (hasFirstPick() && !card::faceUp(cardAt(f.cGame_s_firstPickPile, f.cGame_s_firstPickCard))) {
        setFirstPick(kNone, kNone);
    }
    placeCursor(clampToGrid(f.cGame_s_cursorPile), clampToGrid(f.cGame_s_cursorCard));
    const bool cursorShown = f.cGame_s_playPhase == PLAY_APPLY_PAIR;
    for (std::int32_t i = 0; i < kCards; ++i) {
        const std::int32_t column = i / kSize;
        const std::int32_t row = i % kSize;
        const bool atCursor = column == f.cGame_s_cursorPile && row == f.cGame_s_cursorCard;
        if (!isFirstPick(column, row) && !(cursorShown && atCursor)) setFaceUp(column, row, false);
    }
    if (f.cGame_s_playPhase == PLAY_APPLY_PAIR) startTimer(kTurnBackMs);
}

void input()
{
    CardTable::onTouchMemoryPairs();
    if (CardTable::selectTaken()) {
        select();
    } else {
        navigate();
    }
}

// The cursor card face up: the first pick, or the second card of a pair to be judged.
void turn()
{
    StaticFields& f = statics();
    f.cGame_s_stateChanged = true;
    const std::int32_t column = f.cGame_s_cursorPile;
    const std::int32_t row = f.cGame_s_cursorCard;
    f.cGame_s_playPhase = PLAY_INPUT;
    if (!card::present(cardAt(column, row))) return;
    setFaceUp(column, row, true);
    if (hasFirstPick() && !isFirstPick(column, row)) {
        f.cGame_s_playPhase = PLAY_APPLY_PAIR;
        startTimer(kTurnBackMs);
    } else {
        setFirstPick(column, row);
    }
}

void removePair()
{
    StaticFields& f = statics();
    putSlot(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard, 0);
    putSlot(tablePile(f.cGame_s_firstPickPile), f.cGame_s_firstPickCard, 0);
    f.cGame_s_clearedCards += 2;
    const TesselPlayer* hand = f.cGame_s_handPlayer;
    if (hand != nullptr) CardTable::playOverlayEffect(0, hand->m_x, hand->m_y);
    CardTable::setCursorAnim(1);
    cGame::playSound(0, kPairSound, 0, true);
    if (f.cGame_s_clearedCards == f.cGame_s_deckSize) f.cGame_s_gameWon = true;
}

void applyPair()
{
    StaticFields& f = statics();
    if (!cGame::isTimerExpired()) return;
    f.cGame_s_stateChanged = true;
    const std::int32_t column = f.cGame_s_cursorPile;
    const std::int32_t row = f.cGame_s_cursorCard;
    if (hasFirstPick() && !isFirstPick(column, row) &&
        sameCard(cardAt(column, row), cardAt(f.cGame_s_firstPickPile, f.cGame_s_firstPickCard))) {
        removePair();
    }
    setFaceUp(column, row, false);
    if (hasFirstPick()) setFaceUp(f.cGame_s_firstPickPile, f.cGame_s_firstPickCard, false);
    setFirstPick(kNone, kNone);
    f.cGame_s_playPhase = PLAY_INPUT;
}

// The pause menu's leave asks every table to place its cursor again; the grid's cursor has
// no glide, so it is placed where it stands and the player goes on.
void retarget()
{
    StaticFields& f = statics();
    placeCursor(f.cGame_s_cursorPile, f.cGame_s_cursorCard);
    f.cGame_s_playPhase = PLAY_INPUT;
}

}  // namespace

std::int32_t cardAt(std::int32_t column, std::int32_t row)
{
    return slotOf(tablePile(column), row);
}

void placeCursor(std::int32_t column, std::int32_t row)
{
    StaticFields& f = statics();
    f.cGame_s_cursorPile = column;
    f.cGame_s_cursorCard = row;
    f.cGame_s_cursorX = kGridX + kCellWidth * column;
    f.cGame_s_cursorY = kGridY + kCellHeight * row;
    if (TesselPlayer* hand = f.cGame_s_handPlayer) {
        hand->m_x = f.cGame_s_cursorX;
        hand->m_y = f.cGame_s_cursorY;
    }
}

// The turn follows in the next frames whether or not the hand's carry is still running.
void select()
{
    StaticFields& f = statics();
    if (card::present(cardAt(f.cGame_s_cursorPile, f.cGame_s_cursorCard))) {
        CardTable::setHandAction(5);
        f.cGame_s_playPhase = PLAY_HAND_DONE;
    } else {
        CardTable::setCursorAnim(2);
    }
}

}  // namespace memorypairs

void CardTable::dealMemoryPairs()
{
    using namespace memorypairs;
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_MEMORY_PAIRS;
    newGame();
    f.cGame_s_clock = clockOfWorld(f.cGame_s_world);
    f.cGame_s_pointsShown = f.cGame_s_points;
    f.cGame_s_zone = 0;
    f.cGame_s_piles = emptyPiles(kSize, kSize);
    f.cGame_s_deckSize = 52;
    buildDeck(13, 4);
    shuffleDeck();
    pairDeck();
    fillGrid();
    placeCursor(0, 0);
    const bool resumed = f.cGame_s_resumeSavedGame;
    finishDeal();
    if (resumed) settleResumedGame();
    f.cGame_s_memoryPairsResumed = false;
    f.cGame_s_redrawRequest = 1;
}

void CardTable::updateMemoryPairs()
{
    using namespace memorypairs;
    if (!beginPlayStep()) return;
    StaticFields& f = statics();
    switch (f.cGame_s_playPhase) {
    case PLAY_INPUT: input(); break;
    case PLAY_HAND_DONE: f.cGame_s_playPhase = kTurnPhase; break;
    case kTurnPhase: turn(); break;
    case PLAY_APPLY_PAIR: applyPair(); break;
    case PLAY_RETARGET: retarget(); break;
    default: break;
    }
    endPlayStep();
}
