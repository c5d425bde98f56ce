/*
 * Plays a four-column card game of sixteen cards in the Klondike state's place, built from cGame's
 * shared table functions. deal lays the columns from s_layout or from a shuffle, and run then
 * handles one play phase a frame: input chooses an action, handDone moves the cards once the hand
 * has finished, and retarget and the glide bring the cursor along. After each finished hand action
 * the table is checked against the deck, and the first broken rule stays in s_brokenRule. The
 * phase, cursor and hand are shared with cGame through the static fields.
 */
#include "tests/game/table/TestVariant.h"

#include "device/lcdui/Graphics.h"
#include "engine/TesselPlayer.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/Cards.h"
#include "runtime/Exceptions.h"
#include "tests/game/table/TableFixture.h"

namespace test_variant {
namespace {

constexpr std::int32_t kColumns = 4;
constexpr std::int32_t kMaxOpen = 6;
// The foundation order as well as the deck's ranks: index n is the rank wanted by a foundation
// holding n cards, so Ace, 2, 3, 4.
constexpr std::int32_t kRanks[] = {card::kAce, 0, 1, 2};

void newPiles()
{
    StaticFields& f = statics();
    f.cGame_s_piles = newObjectArray(kColumns);
    for (std::int32_t i = 0; i < kColumns; ++i) {
        // Seventeen slots hold all sixteen cards and still leave an empty one at the end.
        ByteArray* pile = newByteArray(17);
        statics().cGame_s_piles->data()[i] = pile;
    }
    f.cGame_s_foundations = notation::pilesOf({"", "", "", ""}, 4);
    f.cGame_s_heldCards = newByteArray(4);
}

void dealShuffled()
{
    StaticFields& f = statics();
    f.cGame_s_deckSize = 16;
    f.cGame_s_deck = newByteArray(16);
    for (std::int32_t i = 0; i < 16; ++i) {
        // Four ranks to a suit: i = 6 gives kRanks[2], the 3, of suit 1.
        putSlot(f.cGame_s_deck, i, card::make(kRanks[i % 4], i / 4));
    }
    cGame::shuffleDeck();
    for (std::int32_t i = 0; i < 16; ++i) {
        // Four cards go to each column and the last is face up: i = 7 lands face up in slot 3 of
        // column 1. The flag goes on the dealt copy only, so the deck keeps its plain cards for
        // checkTable.
        const std::int32_t c = slotOf(f.cGame_s_deck, i) | (i % 4 == 3 ? card::kFaceUp : 0);
        putSlot(tablePile(i / 4), i % 4, c);
    }
}

// A layout that is not empty must name at least four piles, with an empty string for an empty
// column, since the loop below reads s_layout[0] to s_layout[3]. Cards of a fifth pile would enter
// the deck but lie nowhere on the table.
void deal()
{
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_KLONDIKE;
    cGame::newGame();
    newPiles();
    s_brokenRule.clear();
    if (s_layout.empty()) {
        dealShuffled();
    } else {
        // The laid cards stand in the deck too, all drawn, so the one-place rule can count them.
        std::vector<std::int32_t> laid;
        for (const std::string& pile : s_layout) {
            for (std::int32_t c : notation::cardsOf(pile)) laid.push_back(c & ~card::kFaceUp);
        }
        f.cGame_s_deckSize = static_cast<std::int32_t>(laid.size());
        f.cGame_s_deck = newByteArray(f.cGame_s_deckSize);
        for (std::size_t i = 0; i < laid.size(); ++i) {
            putSlot(f.cGame_s_deck, static_cast<std::int32_t>(i), laid[i]);
        }
        for (std::int32_t i = 0; i < kColumns; ++i) {
            const std::vector<std::int32_t> cards = notation::cardsOf(s_layout[i]);
            for (std::size_t j = 0; j < cards.size(); ++j) {
                putSlot(tablePile(i), static_cast<std::int32_t>(j), cards[j]);
            }
        }
    }
    f.cGame_s_cursorPile = 0;
    cGame::moveColumnCursor(1, false);
    cGame::cursorToColumn(kColumnX, kColumnY, kColumnWidth, kStep, kMaxOpen);
    cGame::finishDeal();
}

std::int32_t lastCard(std::int32_t pile)
{
    return slotOf(tablePile(pile), lastCardIndex(tablePile(pile)));
}

// The foundation is picked by suit and must be built from the Ace up: with two cards on it only
// the 3 fits. The n < 4 test comes before kRanks[n] and keeps a full foundation from reading past
// the array.
bool fitsFoundation(std::int32_t c)
{
    const ByteArray* f = foundationPile(card::suit(c));
    const std::int32_t n = cGame::countLeading(f);
    return card::faceUp(c) && n < 4 && card::rank(c) == kRanks[n];
}

// Looks only at the last card of each column, as select lifts no other, and tries it on its
// foundation and on every other column.
bool anyMove()
{
    for (std::int32_t i = 0; i < kColumns; ++i) {
        const std::int32_t c = lastCard(i);
        if (!card::present(c)) continue;
        if (fitsFoundation(c)) return true;
        for (std::int32_t j = 0; j < kColumns; ++j) {
            if (j != i && cGame::canStackOn(c, lastCard(j))) return true;
        }
    }
    return false;
}

void endTests()
{
    StaticFields& f = statics();
    bool won = true;
    for (std::int32_t i = 0; i < 4; ++i) won = won && cGame::countLeading(foundationPile(i)) == 4;
    f.cGame_s_gameWon = won;
    // A card in hand is missing from the columns, so anyMove could overlook its moves; the loss is
    // therefore judged only with an empty hand.
    f.cGame_s_gameLost = !won && f.cGame_s_heldCount == 0 && !anyMove();
}

// Only starts the hand's action for a drop; the held cards stay in hand until handDone sees action
// 4 finished. A card may go back to the column it came from whatever the stacking rule says, and a
// refused select just changes the cursor's animation.
void select()
{
    StaticFields& f = statics();
    if (f.cGame_s_heldCount == 0) {
        if (!card::faceUp(lastCard(f.cGame_s_cursorPile))) {
            cGame::setCursorAnim(2);
            return;
        }
        // Source column and card index are set before pickUpCard, which is given no arguments and
        // works from the static fields.
        f.cGame_s_heldFrom = f.cGame_s_cursorPile;
        f.cGame_s_cursorCard = lastCardIndex(tablePile(f.cGame_s_cursorPile));
        cGame::pickUpCard();
        cGame::setHandAction(3);
        f.cGame_s_playPhase = PLAY_HAND_DONE;
        return;
    }
    const std::int32_t c = slotOf(f.cGame_s_heldCards, f.cGame_s_heldCount - 1);
    if (f.cGame_s_cursorPile == f.cGame_s_heldFrom ||
        cGame::canStackOn(c, lastCard(f.cGame_s_cursorPile))) {
        cGame::setHandAction(4);
        f.cGame_s_playPhase = PLAY_HAND_DONE;
    } else {
        cGame::setCursorAnim(2);
    }
}

// The hint: the first column whose last card fits a foundation.
void hint()
{
    StaticFields& f = statics();
    std::int32_t candidates = 0;
    for (std::int32_t i = 0; i < kColumns; ++i) candidates += fitsFoundation(lastCard(i));
    const std::int32_t k = cGame::nextHintNumber(candidates);
    for (std::int32_t i = 0, n = 0; i < kColumns && k > 0; ++i) {
        // Counts fitting columns up to the k-th: if columns 1 and 3 fit and k is 2, column 1
        // brings n to 1 and column 3 is chosen. Later fits push n past k and leave the choice
        // alone.
        if (!fitsFoundation(lastCard(i)) || ++n != k) continue;
        f.cGame_s_hintFromZone = 0;
        f.cGame_s_hintFromPile = i;
        f.cGame_s_hintFromCard = lastCardIndex(tablePile(i));
        f.cGame_s_hintToZone = 1;
        f.cGame_s_hintToPile = card::suit(lastCard(i));
    }
    cGame::showHint(k > 0);
}

// One action of the frame: a cursor step, a select, '0', '*' or '#'.
void act()
{
    StaticFields& f = statics();
    const bool selected = f.cGame_s_touchSelect || cGame::isActionPressed(cGame::kActionSelect);
    // Cleared whichever branch runs, so a touch select arriving together with an arrow is dropped
    // and does not fire a frame later.
    f.cGame_s_touchSelect = false;
    if (f.cGame_s_touchLeftArrow || cGame::isActionPressed(3)) {
        cGame::moveColumnCursor(2, false);
    } else if (f.cGame_s_touchRightArrow || cGame::isActionPressed(4)) {
        cGame::moveColumnCursor(3, false);
    } else if (selected) {
        select();
    } else if (cGame::isActionPressed(6)) {
        cGame::startFoundationCommand();
    } else if (cGame::isActionPressed(16)) {
        hint();
    } else if (cGame::isActionPressed(17)) {
        cGame::undoCommand();
    }
}

void input()
{
    StaticFields& f = statics();
    // A pending command takes the frame over, and keys and touches are not read until the phase
    // returns to input.
    if (f.cGame_s_commandPending) {
        f.cGame_s_playPhase = PLAY_AUTO_QUEUE;
        return;
    }
    cGame::touchColumns(kColumnX, kColumnY, kColumnWidth, kStep);
    cGame::syncTouchSelect();
    act();
    cGame::hideHintIfDue();
}

// The carried cursor card onto its foundation.
void carry()
{
    StaticFields& f = statics();
    const std::int32_t c = slotOf(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard);
    f.cGame_s_foundationSuit = card::suit(c);
    // Recorded before either pile changes, so the undo step sees the table as it was.
    cGame::recordUndo(5, false);
    putSlot(tablePile(f.cGame_s_cursorPile), f.cGame_s_cursorCard, 0);
    ByteArray* to = foundationPile(card::suit(c));
    // The leading count is also the first free slot: two cards on the foundation put this one in
    // slot 2.
    putSlot(to, cGame::countLeading(to), c);
    f.cGame_s_clearedCards += 1;
}

void handDone()
{
    StaticFields& f = statics();
    if (!f.cGame_s_handDone) return;
    // Kept in a local because setHandAction(-1) below replaces the field while the end tests still
    // need to know which action finished.
    const std::int32_t action = f.cGame_s_handAction;
    if (action == 4) {
        cGame::dropAllHeld(false);
        cGame::turnUpColumnTops();
    }
    if (action == 5) carry();
    cGame::setHandAction(-1);
    cGame::checkCursorAfterMove();
    f.cGame_s_playPhase = PLAY_RETARGET;
    if (action == 4 || action == 5) endTests();
    const std::string rule = cGame::checkTable(f.cGame_s_deck);
    // Later results never overwrite the first message, which is the one nearest the cause; deal
    // clears it for the next game.
    if (s_brokenRule.empty()) s_brokenRule = rule;
}

void retarget()
{
    StaticFields& f = statics();
    if (f.cGame_s_zone == 1) {
        // Matches the start and spacing given to drawFoundations in paint: slot 2 puts the cursor
        // at x 300.
        f.cGame_s_cursorX = 100 + 100 * f.cGame_s_zoneSlot;
        f.cGame_s_cursorY = 20;
    } else {
        cGame::cursorToColumn(kColumnX, kColumnY, kColumnWidth, kStep, kMaxOpen);
    }
    f.cGame_s_playPhase = PLAY_GLIDE;
}

void run()
{
    StaticFields& f = statics();
    // A handler that changes the phase takes effect on the next frame, since the switch runs once
    // per call.
    switch (f.cGame_s_playPhase) {
    case PLAY_INPUT: input(); break;
    case PLAY_RETARGET: retarget(); break;
    case PLAY_GLIDE: cGame::glideHand(); break;
    case PLAY_HAND_DONE: handDone(); break;
    case PLAY_AUTO_QUEUE: cGame::runFamilyCommand(); break;
    default: break;
    }
    f.cGame_s_backgroundDirty = true;
    f.cGame_s_redrawRequest = 1;
}

void paint()
{
    StaticFields& f = statics();
    javax_microedition_lcdui_Graphics* g = f.cGame_s_backgroundG;
    if (g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    g->setColor(0x1E6B3A);
    g->fillRect(0, 0, kFrameWidth, kFrameHeight);
    cGame::drawFoundations(g, 100, 20, 100, false);
    for (std::int32_t i = 0; i < kColumns; ++i) {
        f.cGame_s_paintPile = i;
        cGame::drawColumn(g, i, kColumnX + kColumnWidth * i, kColumnY, kStep, kMaxOpen,
                          i == f.cGame_s_cursorPile ? 0 : 1, -1);
    }
}

}  // namespace

// Copies the built parts and replaces only the Klondike entry, so the other states run as usual.
GameParts parts()
{
    GameParts p = builtGameParts();
    p.states[STATE_KLONDIKE] = StateParts{.init = &deal, .run = &run, .background = &paint};
    return p;
}

// One line per column, then one per foundation such as "f0 A:0* 2:0*", then the hand. Each pile's
// text stops at its first empty slot, so a card beyond a gap does not show.
std::string dump()
{
    const StaticFields& f = statics();
    std::string text;
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        text += notation::textOf(tablePile(i)) + "\n";
    }
    for (std::int32_t i = 0; i < foundationCount(); ++i) {
        text += "f" + std::to_string(i) + " " + notation::textOf(foundationPile(i)) + "\n";
    }
    text += "held " + notation::textOf(f.cGame_s_heldCards) + "\n";
    return text;
}

}  // namespace test_variant
