#include "game/core/Play.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"
#include "game/table/FamilySteps.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// A script of steps played one a frame in PLAY_AUTO_QUEUE: most steps start a hand action, so
// the queue waits for the hand and the glide between steps.

void CardTable::queueCommand(std::initializer_list<std::int32_t> steps)
{
    StaticFields& f = statics();
    IntArray* command = newIntArray(static_cast<std::int32_t>(steps.size()));
    if (command == nullptr) return;
    std::int32_t i = 0;
    for (std::int32_t step : steps) command->data()[i++] = step;
    f.cGame_s_command = command;
    f.cGame_s_commandIndex = 0;
    f.cGame_s_commandPending = true;
}

namespace {

// The game's closing work at the script's end.
void finishScript()
{
    StaticFields& f = statics();
    f.cGame_s_playPhase = PLAY_RETARGET;
    f.cGame_s_commandIndex = 0;
    f.cGame_s_commandPending = false;
    f.cGame_s_fastHand = false;
    if (f.cGame_s_variant == STATE_KLONDIKE) CardTable::turnUpColumnTops();
    CardTable::checkCursorAfterMove();
}

// A carry, a draw or a recycle with every column open starts the script again at the fast
// hand: the game finishes itself, each stock pass placing a card, so it ends.
bool finishesItself(std::int32_t step)
{
    return (step == family::kCarry || step == family::kDraw || step == family::kRecycle) &&
           CardTable::allColumnsOpen();
}

}  // namespace

void CardTable::runFamilyCommand()
{
    StaticFields& f = statics();
    const IntArray* command = f.cGame_s_command;
    if (command == nullptr || f.cGame_s_commandIndex >= command->m_length ||
        f.cGame_s_commandIndex < 0) {
        finishScript();
        return;
    }
    f.cGame_s_stateChanged = true;
    const std::int32_t step = command->data()[f.cGame_s_commandIndex];
    const std::int32_t operands = family::playStep(step);
    f.cGame_s_commandIndex += 1 + operands;
    if (f.cGame_s_commandPending && finishesItself(step)) {
        f.cGame_s_commandIndex = 0;
        f.cGame_s_fastHand = true;
    }
}

void CardTable::startFoundationCommand()
{
    const StaticFields& f = statics();
    if (f.cGame_s_heldCount == 0) {
        queueCommand({family::kFindFoundationCard, family::kCarry});
    } else if (f.cGame_s_heldCount == 1 && family::fitsFoundation(slotOf(f.cGame_s_heldCards, 0))) {
        queueCommand({family::kToFoundationZone, family::kPutDown});
    }
}

// Won when each of the four foundations holds its thirteen cards up to the King.
void CardTable::checkWinKings()
{
    StaticFields& f = statics();
    if (foundationCount() < 4) return;
    for (std::int32_t i = 0; i < 4; ++i) {
        const ByteArray* pile = foundationPile(i);
        if (countLeading(pile) != 13 || card::rank(slotOf(pile, 12)) != card::kKing) return;
    }
    f.cGame_s_gameWon = true;
}
