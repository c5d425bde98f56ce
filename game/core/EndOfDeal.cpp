#include "engine/TesselPlayer.h"
#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The end of a deal: the play steps only raise s_gameWon or s_gameLost, or reach the career
// target; the end test of the frame step turns them into the target's message, the win
// animation or STATE_GAME_LOST, and the two end states book the deal and wait for the player.
// The variant (s_variant) says which table ended, since the state is then no table's.

namespace {

constexpr std::int32_t kTargetText = 586;
constexpr std::int32_t kWonText = 268;
constexpr std::int32_t kLostText = 269;
constexpr std::int32_t kTimeUpText = 270;
constexpr std::int32_t kSuccessTexts = 710;
constexpr std::int32_t kFailureTexts = 716;
constexpr std::int32_t kClosingTextCount = 6;
constexpr std::int32_t kConfirmValue = 10;
constexpr std::int32_t kPlayAgain = 13;
constexpr std::int32_t kOkSoftkey = 4;
constexpr std::int32_t kWins = 2;
constexpr std::int32_t kWorldCount = 6;

void playEffect(std::int32_t sound) { cGame::playSound(0, sound, 0, true); }

void startFireworks(std::int32_t ms)
{
    if (gameParts().startFireworks != nullptr) gameParts().startFireworks(ms);
}

bool targetJustReached()
{
    const StaticFields& f = statics();
    return !f.cGame_s_targetReached && f.cGame_s_levelReward >= 1 && f.cGame_s_careerTarget >= 1 &&
           f.cGame_s_clearedCards >= f.cGame_s_careerTarget;
}

void showTargetMessage()
{
    statics().cGame_s_targetReached = true;
    startFireworks(500);
    cGame::showMessage(cGame::getString(kTargetText), -1, false, false);
    playEffect(15);
}

void countWin()
{
    StaticFields& f = statics();
    ObjectArray* rows = f.cGame_s_statistics;
    const std::int32_t i = f.cGame_s_variant - STATE_VARIANT_FIRST;
    if (rows == nullptr || !rows->inBounds(i)) return;
    auto* row = static_cast<IntArray*>(rows->data()[i]);
    if (row != nullptr && row->inBounds(kWins)) {
        row->data()[kWins] = jmath::add(row->data()[kWins], 1);
    }
}

// A world outside 0..5 earns no bonus.
std::int32_t winBonus()
{
    const StaticFields& f = statics();
    const std::int32_t world = f.cGame_s_world;
    if (world < 0 || world >= kWorldCount) {
        logLine("win bonus: world %d is none of 0..%d, no bonus", world, kWorldCount - 1);
        return 0;
    }
    if (f.cGame_s_variant == STATE_MEMORY_PAIRS) return 2000 + 2000 * world;
    const ShortArray* bonus = f.cGame_s_worldWinBonus;
    return bonus != nullptr && bonus->inBounds(world) ? bonus->data()[world] : 0;
}

void bookWin()
{
    StaticFields& f = statics();
    countWin();
    f.cGame_s_winBonus = winBonus();
    f.cGame_s_messageText = cGame::getString(kWonText);
    startFireworks(5000);
    playEffect(12);
}

bool clockCountedDown()
{
    const StaticFields& f = statics();
    return (f.cGame_s_timedMode && f.cGame_s_playMode == PLAY_MODE_QUICK) ||
           f.cGame_s_variant == STATE_MEMORY_PAIRS;
}

void bookLoss()
{
    StaticFields& f = statics();
    f.cGame_s_messageText = cGame::getString(clockCountedDown() ? kTimeUpText : kLostText);
    if (f.cGame_s_playMode != PLAY_MODE_CAREER) playEffect(2);
}

void initEnd(bool won)
{
    StaticFields& f = statics();
    if (TesselPlayer* figure = f.cGame_s_cursorPlayer) figure->setAnim(won ? 1 : 0, 1);
    if (won) {
        bookWin();
    } else {
        bookLoss();
    }
    if (f.cGame_s_playMode == PLAY_MODE_CAREER && f.cGame_s_variant != STATE_BONUS_ROUND) {
        cGame::tallyScore();
        RAISED(0) return;
    }
    f.cGame_s_redrawRequest = 1;
    cGame::setSoftkeys(kOkSoftkey, -1);
    if (gameParts().recordGamePlayed != nullptr) {
        gameParts().recordGamePlayed(f.cGame_s_variant, won);
    }
    f.cGame_s_showHand = false;
    f.cGame_s_challengeCheck = false;
    f.cGame_s_backgroundDirty = true;
}

bool dealSucceeded()
{
    const StaticFields& f = statics();
    if (f.cGame_s_variant == STATE_MEMORY_PAIRS) return f.cGame_s_state == STATE_GAME_WON;
    return f.cGame_s_targetReached;
}

void closeCareerDeal()
{
    const StaticFields& f = statics();
    const std::int32_t r = cGame::getRandom(0, kClosingTextCount);
    const std::int32_t text = (dealSucceeded() ? kSuccessTexts : kFailureTexts) + r;
    if (f.cGame_s_targetReached) {
        startFireworks(5000);
        playEffect(3);
    } else {
        playEffect(2);
    }
    cGame::endGame();
    RAISED(0) return;
    cGame::showConfirmStart(text, kConfirmValue, false, true);
}

// A career deal's won or lost flag raised in this frame ends the deal before the next
// frame's scan: the scan runs once more first, so a challenge met by the last move is
// announced and paid. True when it queued a notice, which holds the end until shown.
bool challengeMetByLastMove()
{
    const StaticFields& f = statics();
    if (f.cGame_s_playMode != PLAY_MODE_CAREER || !f.cGame_s_challengeCheck ||
        f.cGame_s_tutorialActive || gameParts().checkChallenges == nullptr) {
        return false;
    }
    gameParts().checkChallenges();
    return f.cGame_s_noticeCount != -1;
}

}  // namespace

void cGame::endOfDeal()
{
    StaticFields& f = statics();
    if (!isTableState(f.cGame_s_state) || f.cGame_s_playPhase != PLAY_INPUT ||
        f.cGame_s_noticeCount != -1) {
        return;
    }
    if (targetJustReached()) {
        showTargetMessage();
    } else if (f.cGame_s_gameWon || f.cGame_s_gameLost) {
        if (challengeMetByLastMove()) return;
        RAISED(0) return;
        setState(f.cGame_s_gameWon ? STATE_WIN_ANIMATION : STATE_GAME_LOST, false, true);
        f.cGame_s_gameWon = f.cGame_s_gameLost = false;
    }
}

void cGame::initGameEnd() { initEnd(statics().cGame_s_state == STATE_GAME_WON); }

void cGame::updateGameEnd()
{
    StaticFields& f = statics();
    if (!isActionPressed(kActionLeftSoftkey) && !isActionPressed(kActionSelect)) return;
    f.cGame_s_celebrationOn = false;
    f.cGame_s_effectBusy = false;
    const bool won = f.cGame_s_state == STATE_GAME_WON;
    if (f.cGame_s_playMode == PLAY_MODE_CAREER) {
        closeCareerDeal();
    } else {
        openDialog(kPlayAgain);
    }
    RAISED(0) return;
    setCursorAnim(won ? 1 : 0);
}
