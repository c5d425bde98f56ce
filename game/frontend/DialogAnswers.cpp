/*
 * Carries out the yes or no given to a dialog, known by its number. answerDialog looks the id up
 * in kAnswers and runs one function of the pair; the saved-game question is taken out beforehand,
 * because its no can also end the dialog's own steps. An answer changes the shared static fields,
 * calls hooks from gameParts (a null hook is skipped) and names the next state through cGame.
 * RAISED after a hook leaves the answer when an exception was raised, so the steps behind it do
 * not run; a caller of such a helper checks again for the same reason.
 */
#include "game/frontend/DialogAnswers.h"

#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/StringBuffer.h"

#include <array>

namespace {

constexpr std::int32_t kStorageLowText = 961;
constexpr std::int32_t kBonusRoundText = 283;
constexpr std::int32_t kResetDoneText = 582;
constexpr std::int32_t kSuccessClosingText = 710;
constexpr std::int32_t kMissClosingText = 716;
constexpr std::int32_t kClosingTexts = 6;
constexpr std::int32_t kCelebrationMs = 5000;
constexpr std::int32_t kEffectChannel = 0;
constexpr std::int32_t kSuccessSound = 3;
constexpr std::int32_t kMissSound = 2;
constexpr std::int32_t kScreensPack = 1;
constexpr std::int32_t kNumberedPackPrefix = 94;
// The per-world sprites the results screen paints (resource ids).
constexpr std::int32_t kWorldFigure = 19;
constexpr std::int32_t kWorldBackground = 14;
constexpr std::int32_t kWorldCount = 6;

using Answer = void (*)();

StaticFields& f() { return statics(); }

void clearSavedGame()
{
    if (gameParts().clearSavedGame != nullptr) gameParts().clearSavedGame(true);
}

void endGame()
{
    if (gameParts().endGame != nullptr) gameParts().endGame();
}

void tallyScore()
{
    if (gameParts().tallyScore != nullptr) gameParts().tallyScore();
}

void saveGame()
{
    if (gameParts().saveGame != nullptr) gameParts().saveGame();
}

void recordFirstPlay()
{
    if (gameParts().recordFirstPlay != nullptr) gameParts().recordFirstPlay();
}

// Variants are numbered as states, so the variant field is itself the state to enter. The last
// argument is true here, unlike in goBack, so the deal starts with its init.
void dealVariant() { cGame::setState(f().cGame_s_variant, false, true); }

bool inCareer() { return f().cGame_s_playMode == PLAY_MODE_CAREER; }

// The state before the dialog goes on without its init, under the softkeys it had.
void goBack()
{
    cGame::setState(f().cGame_s_prevState, false, false);
    cGame::setSoftkeys(f().cGame_s_savedSoftkeyLeft, f().cGame_s_savedSoftkeyRight);
    f().cGame_s_forceRepaint = true;
}

// The question's band goes with it: the next state starts from the repainted background.
void answerSound(bool on)
{
    f().cGame_s_soundOn = on;
    // Saved before the state changes, so the choice is kept whichever of the two ways below leads
    // to the title.
    cGame::saveSettings();
    f().cGame_s_forceRepaint = true;
    if (f().cGame_s_storageLow) {
        cGame::showMessage(cGame::getString(kStorageLowText), STATE_TITLE, false, true);
    } else {
        cGame::setState(STATE_TITLE, false, true);
    }
}

void soundOn() { answerSound(true); }
void soundOff() { answerSound(false); }

void restartDeal()
{
    // The old save goes before the new deal starts; if clearing it raises, no deal is started and
    // the dialog's state stays.
    clearSavedGame();
    RAISED(0) return;
    dealVariant();
}

void learnFirst()
{
    f().cGame_s_tutorialActive = true;
    dealVariant();
}

void playWithoutLesson()
{
    recordFirstPlay();
    RAISED(0) return;
    // Cleared only once the first play is recorded: when the hook raises, the flag keeps its value
    // and nothing is dealt.
    f().cGame_s_tutorialActive = false;
    dealVariant();
}

// The no of the bonus questions and of "play again": the game ends, back to the world in
// career, else to the variant selection.
void leaveFinishedGame()
{
    clearSavedGame();
    RAISED(0) return;
    endGame();
    RAISED(1) return;
    // The play mode is read after endGame has run, so endGame must leave it as it was for this
    // choice to be right.
    cGame::startLoading(inCareer() ? STATE_WORLD_VARIANTS : STATE_VARIANT_SELECT);
}

void playBonusRound()
{
    cGame::showMessage(cGame::getString(kBonusRoundText), STATE_BONUS_ROUND, false, false);
}

void backToBonusResult() { cGame::setState(STATE_BONUS_RESULT, false, false); }

// The closing text of a career deal ended by hand, and its celebration when the target was
// reached; the results follow.
void closeCareerDeal()
{
    tallyScore();
    RAISED(0) return;
    // Read after tallyScore and kept in a local, so text, fireworks and sound all follow the same
    // result.
    const bool reached = f().cGame_s_targetReached;
    // The two blocks of closing texts start six ids apart, matching kClosingTexts. A draw of 2
    // gives text 712 when the target was reached and 718 when it was missed.
    const std::int32_t text =
        (reached ? kSuccessClosingText : kMissClosingText) + cGame::getRandom(0, kClosingTexts);
    cGame::showConfirmStart(text, STATE_RESULTS, false, true);
    if (reached && gameParts().startFireworks != nullptr) {
        gameParts().startFireworks(kCelebrationMs);
        RAISED(1) return;
    }
    cGame::playSound(kEffectChannel, reached ? kSuccessSound : kMissSound, 0, true);
}

void endCareerDeal()
{
    clearSavedGame();
    RAISED(0) return;
    f().cGame_s_challengeCheck = false;
    // A bonus round has no closing text or tally: it goes straight back to the world. Other career
    // deals are tallied and closed first, and endGame comes last on both paths, after the score
    // has been taken.
    if (f().cGame_s_variant == STATE_BONUS_ROUND) {
        f().cGame_s_bonusReplay = false;
        cGame::startLoading(STATE_WORLD_VARIANTS);
    } else {
        closeCareerDeal();
        RAISED(1) return;
    }
    endGame();
}

// No game to keep: a learn deal, the rules' and the tutorial's modes, or the bonus round.
bool nothingToSave()
{
    const std::int32_t mode = f().cGame_s_playMode;
    return f().cGame_s_tutorialActive || mode == PLAY_MODE_LEARN ||
           f().cGame_s_variant == STATE_BONUS_ROUND || mode == PLAY_MODE_RULES;
}

void saveAndExit()
{
    const std::int32_t mode = f().cGame_s_playMode;
    // A deal that is not worth keeping skips the save but still exits. If saving raises, the exit
    // state is not set, so the program does not leave with the game unsaved.
    if (!f().cGame_s_tutorialActive && mode != PLAY_MODE_LEARN &&
        f().cGame_s_variant != STATE_BONUS_ROUND) {
        saveGame();
        RAISED(0) return;
    }
    cGame::setState(STATE_EXIT, false, true);
}

void toMainMenu()
{
    // A game worth keeping is not ended here: this answer only opens the next question, and
    // saveAndLeave or leaveWithoutSaving then finishes the job.
    if (!nothingToSave()) {
        cGame::openDialog(cGame::DIALOG_SAVE_ON_LEAVE);
        return;
    }
    endGame();
    RAISED(0) return;
    cGame::startLoading(STATE_MAIN_MENU);
}

void leaveToWorld()
{
    f().cGame_s_playPhase = PLAY_INPUT;
    f().cGame_s_bonusReplay = false;
    endGame();
    RAISED(0) return;
    cGame::startLoading(STATE_WORLD_VARIANTS);
}

void leaveTutorial()
{
    // A learn deal was started from the variant selection and returns there. Elsewhere the lesson
    // came before a real game, so the first play is recorded and the current variant is dealt
    // without the tutorial.
    if (f().cGame_s_playMode == PLAY_MODE_LEARN) {
        endGame();
        RAISED(0) return;
        cGame::startLoading(STATE_VARIANT_SELECT);
        f().cGame_s_tutorialActive = false;
        return;
    }
    f().cGame_s_tutorialActive = false;
    recordFirstPlay();
    RAISED(1) return;
    dealVariant();
}

void leaveToVariantSelect()
{
    clearSavedGame();
    RAISED(0) return;
    endGame();
    RAISED(1) return;
    cGame::startLoading(STATE_VARIANT_SELECT);
}

// The finished game is ended first, so its time and its result are booked; the same variant
// is dealt again.
void playAgain()
{
    // Held across endGame and written back, so the same variant is dealt whatever endGame leaves
    // in the field.
    const std::int32_t variant = f().cGame_s_variant;
    endGame();
    RAISED(0) return;
    f().cGame_s_variant = variant;
    clearSavedGame();
    RAISED(1) return;
    dealVariant();
}

void resetData()
{
    // A missing hook and a hook that returns false are treated alike: back to the options without
    // the confirming message.
    const bool reset = gameParts().resetAllData != nullptr && gameParts().resetAllData();
    RAISED(0) return;
    if (reset) {
        cGame::showMessage(cGame::getString(kResetDoneText), STATE_OPTIONS, false, true);
    } else {
        cGame::setState(STATE_OPTIONS, false, true);
    }
}

void saveAndLeave()
{
    // Saving comes before endGame, while the game is still there to be written; a raised save
    // leaves the game running.
    saveGame();
    RAISED(0) return;
    endGame();
    RAISED(1) return;
    cGame::startLoading(STATE_MAIN_MENU);
}

void leaveWithoutSaving()
{
    clearSavedGame();
    RAISED(0) return;
    // Only a career deal outside the bonus round has results to show. It is tallied before
    // endGame; the others go to the main menu untallied.
    if (!inCareer() || f().cGame_s_variant == STATE_BONUS_ROUND) {
        cGame::startLoading(STATE_MAIN_MENU);
    } else {
        tallyScore();
        RAISED(1) return;
        cGame::setState(STATE_RESULTS, false, true);
    }
    endGame();
}

void exitGame() { cGame::setState(STATE_EXIT, false, true); }

void endToResults()
{
    tallyScore();
    RAISED(0) return;
    endGame();
    RAISED(1) return;
    cGame::setState(STATE_RESULTS, false, true);
}

// Indexed by dialog id, yes first and no second, so the rows must keep the order of the DIALOG_
// constants 0 to 18. A new dialog needs both a row and a larger size: with too few rows the array
// still compiles, and the rest are null functions.
constexpr std::array<std::array<Answer, 2>, 19> kAnswers = {{
    {&restartDeal, &goBack},
    {&learnFirst, &playWithoutLesson},
    {&playBonusRound, &leaveFinishedGame},
    {&backToBonusResult, &leaveFinishedGame},
    {&dealVariant, &leaveFinishedGame},
    {&dealVariant, &leaveFinishedGame},
    {&soundOn, &soundOff},
    {&endCareerDeal, &goBack},
    {&saveAndExit, &goBack},
    {&toMainMenu, &goBack},
    {&leaveToWorld, &goBack},
    {&leaveTutorial, &goBack},
    {&leaveToVariantSelect, &goBack},
    {&playAgain, &leaveFinishedGame},
    {&resetData, &goBack},
    {&saveAndLeave, &leaveWithoutSaving},
    {nullptr, nullptr},  // the saved game's answers below
    {&exitGame, &goBack},
    {&endToResults, &goBack},
}};

// A saved game's record names a table state and a world, or it counts as no saved game.
bool savedGameValid()
{
    const std::int32_t variant = f().cGame_s_savedVariant;
    const std::int32_t world = f().cGame_s_savedWorld;
    // Both values come from the record and are used later as a state and a world, so they are
    // checked first. Worlds run from 0 to 5; world 6 is refused.
    if (isTableState(variant) && world >= 0 && world < kWorldCount) return true;
    logLine("saved game: variant %d of world %d is no game; it counts as none", variant, world);
    return false;
}

void forgetSavedGame()
{
    // The record is cleared before going back, so a refused or unusable save is gone by the time
    // the earlier state continues.
    clearSavedGame();
    RAISED(0) return;
    goBack();
}

void resumeSavedGame()
{
    if (!savedGameValid()) return forgetSavedGame();
    // The flags and the world are set before loading starts, so they are in place when the saved
    // variant's state is entered.
    f().cGame_s_resumeSavedGame = true;
    if (f().cGame_s_savedVariant == STATE_MEMORY_PAIRS) f().cGame_s_memoryPairsResumed = true;
    f().cGame_s_world = f().cGame_s_savedWorld;
    cGame::startLoading(f().cGame_s_savedVariant);
}

void loadWorldSprites()
{
    StringBuffer* name = newStringBuffer(4);
    if (name == nullptr) return;
    // The pack's name is the constant prefix followed by the number 1. Both sprites must be loaded
    // between openPack and closePack.
    name->append(getStringConstant(kNumberedPackPrefix))->append(kScreensPack);
    cGame::openPack(name->toString());
    cGame::loadResource(kWorldFigure);
    cGame::loadResource(kWorldBackground);
    cGame::closePack();
}

// In career the saved game is tallied into the results instead; false: the dialog's own
// steps end here.
bool tallySavedGame()
{
    // The order matters: the saved game is loaded before its score can be tallied, and it is ended
    // only after the tally. Each path returns false, also after an exception.
    if (gameParts().loadSavedGame != nullptr) gameParts().loadSavedGame();
    RAISED(0) return false;
    f().cGame_s_resultsFromSavedGame = true;
    loadWorldSprites();
    RAISED(1) return false;
    tallyScore();
    RAISED(2) return false;
    endGame();
    RAISED(3) return false;
    cGame::setState(STATE_RESULTS, false, true);
    return false;
}

bool answerSavedGame(bool resume)
{
    if (resume) {
        resumeSavedGame();
        return true;
    }
    const std::int32_t variant = f().cGame_s_savedVariant;
    // The record is checked last, so a bad one is logged here and then forgotten like any other
    // declined save. Outside career and for a bonus round there is nothing to tally.
    if (inCareer() && variant != STATE_BONUS_ROUND && savedGameValid()) return tallySavedGame();
    forgetSavedGame();
    return true;
}

}  // namespace

bool answerDialog(std::int32_t id, bool yes)
{
    // Must stay ahead of the table lookup, since row 16 holds null functions that would otherwise
    // be called.
    if (id == cGame::DIALOG_RESUME_SAVED_GAME) return answerSavedGame(yes);
    // An unknown id acts as a no for either answer: the state before the dialog goes on.
    if (id < 0 || id >= static_cast<std::int32_t>(kAnswers.size())) {
        goBack();
        return true;
    }
    kAnswers[static_cast<std::size_t>(id)][yes ? 0 : 1]();
    return true;
}
