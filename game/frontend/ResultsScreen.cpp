#include "game/frontend/ResultsScreen.h"

#include "engine/ASprite.h"
#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"

#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

#include <algorithm>

// The ten text slots of LAYOUT_RESULTS, in slot order: the challenge bonus, the score bonus,
// the piece bonus (labelled the time bonus), the win bonus, the points before the deal, the
// level reward, the cleared score, the playing time, the deal's total and the points now.

namespace {

constexpr std::int32_t kNewWorldText = 272;
constexpr std::int32_t kFirstWorldName = 532;
constexpr std::int32_t kGiftText = 599;
constexpr std::int32_t kSpace = 54;
constexpr std::int32_t kPlus = 55;
constexpr std::int32_t kEmpty = 46;
constexpr std::int32_t kZero = 56;
constexpr std::int32_t kColon = 57;
constexpr std::int32_t kGift = 500;
constexpr std::int32_t kPointsCap = 9999999;
constexpr std::int32_t kNoDialog = -1;
constexpr std::int32_t kOkSoftkey = 4;
constexpr std::int32_t kNoSoftkey = -1;
// The world's background and figure (sprite slots), and the interface of the background.
constexpr std::int32_t kBackgroundSlot = 14;
constexpr std::int32_t kFigureSlot = 19;
constexpr std::int32_t kBackgroundInterface = 3;
constexpr std::int32_t kFigureY = 480;

StringBuffer* newText() { return newObject<StringBuffer>(24); }

void append(StringBuffer* text, String* part)
{
    if (part != nullptr) text->append(part);
}

// The plus sign before a gain, nothing before the rest; a loss carries its own sign.
String* signedText(std::int32_t value)
{
    StringBuffer* text = newText();
    if (text == nullptr) return nullptr;
    append(text, getStringConstant(value > 0 ? kPlus : kEmpty));
    append(text, cGame::formatNumber(value));
    return text->toString();
}

// Minutes, the separator, and the seconds with a leading zero below ten.
String* playingTime(std::int32_t ms)
{
    StringBuffer* text = newText();
    if (text == nullptr) return nullptr;
    const std::int32_t seconds = ms / 1000 % 60;
    text->append(ms / 60000);
    append(text, getStringConstant(kColon));
    if (seconds < 10) append(text, getStringConstant(kZero));
    text->append(seconds);
    return text->toString();
}

void putText(std::int32_t slot, String* text)
{
    ObjectArray* slots = statics().cGame_s_elemTexts;
    if (slots != nullptr && slots->inBounds(slot)) slots->set(slot, text);
}

void fillFields()
{
    const StaticFields& f = statics();
    const std::int32_t gains[] = {f.cGame_s_challengeBonus, f.cGame_s_scoreBonus,
                                  f.cGame_s_pieceBonus, f.cGame_s_winBonus};
    for (std::int32_t slot = 0; slot < 4; ++slot) putText(slot, signedText(gains[slot]));
    putText(4, cGame::formatNumber(f.cGame_s_pointsShown));
    putText(5, signedText(f.cGame_s_levelReward));
    putText(6, signedText(f.cGame_s_clearedScore));
    putText(7, playingTime(f.cGame_s_clock));
    putText(8, cGame::formatNumber(f.cGame_s_gameScore));
    putText(9, cGame::formatNumber(statics().cGame_s_points));
}

// The question that led here is noted when the screen is first entered; the new world's
// message comes back through the init and keeps it.
void noteDialog()
{
    StaticFields& f = statics();
    if (f.cGame_s_prevState == STATE_MESSAGE) return;
    const bool asked =
        f.cGame_s_prevState == STATE_DIALOG && (f.cGame_s_dialogId == cGame::DIALOG_SAVE_ON_LEAVE ||
                                                f.cGame_s_dialogId == cGame::DIALOG_END_GAME);
    f.cGame_s_resultsDialog = asked ? f.cGame_s_dialogId : kNoDialog;
}

void announceNewWorld()
{
    StaticFields& f = statics();
    f.cGame_s_newVariantUnlocked = false;
    StringBuffer* text = newText();
    if (text == nullptr) return;
    append(text, cGame::getString(kNewWorldText));
    append(text, getStringConstant(kSpace));
    append(text, cGame::getString(kFirstWorldName + f.cGame_s_world));
    cGame::showMessage(text->toString(), STATE_RESULTS, false, true);
}

std::int32_t firstWorldCost()
{
    const ShortArray* costs = statics().cGame_s_worldPointsNeeded;
    return costs != nullptr && costs->inBounds(0) ? costs->data()[0] : 0;
}

void showResults()
{
    StaticFields& f = statics();
    if (gameParts().clearSavedGame != nullptr) gameParts().clearSavedGame(true);
    RAISED(0) return;
    f.cGame_s_resultsMessage = 0;
    fillFields();
    RAISED(1) return;
    f.cGame_s_lowPointsGift = f.cGame_s_points < firstWorldCost();
    cGame::setSoftkeys(kOkSoftkey, kNoSoftkey);
    f.cGame_s_backgroundDirty = true;
}

// The gift is written at once, so it is kept however the game is left.
bool giveGift()
{
    StaticFields& f = statics();
    if (!f.cGame_s_lowPointsGift || f.cGame_s_resultsMessage != 0) return false;
    f.cGame_s_points = std::min(jmath::add(f.cGame_s_points, kGift), kPointsCap);
    f.cGame_s_resultsMessage = 1;
    f.cGame_s_messageText = cGame::getString(kGiftText);
    f.cGame_s_backgroundDirty = true;
    cGame::saveStatistics();
    return true;
}

// A tallied saved game was shown over the world map's sprites, which go with it.
void leaveSavedGame()
{
    StaticFields& f = statics();
    f.cGame_s_resultsFromSavedGame = false;
    if (f.cGame_s_careerFinished) {
        cGame::startLoading(STATE_FINALE);
        return;
    }
    cGame::unloadSprite(kFigureSlot);
    cGame::unloadSprite(kBackgroundSlot);
    f.cGame_s_cursorPlayer = nullptr;
    ObjectArray* interfaces = f.cGame_s_uiSprites;
    if (interfaces != nullptr && interfaces->inBounds(kBackgroundInterface)) {
        interfaces->set(kBackgroundInterface, nullptr);
    }
    cGame::setState(STATE_WORLD_MAP, false, true);
}

void leave()
{
    const StaticFields& f = statics();
    if (f.cGame_s_resultsDialog == cGame::DIALOG_SAVE_ON_LEAVE) {
        cGame::startLoading(STATE_MAIN_MENU);
    } else if (f.cGame_s_resultsDialog == cGame::DIALOG_END_GAME) {
        cGame::startLoading(STATE_WORLD_MAP);
    } else if (f.cGame_s_resultsFromSavedGame) {
        leaveSavedGame();
    } else if (f.cGame_s_careerFinished) {
        cGame::setState(STATE_FINALE, false, true);
    } else {
        cGame::startLoading(STATE_WORLD_VARIANTS);
    }
}

void paintSlotFrame(javax_microedition_lcdui_Graphics* g, std::int32_t slot, std::int32_t y)
{
    ASpriteEx* sprite = spriteInSlot(slot);
    if (sprite != nullptr) sprite->paintFrame(g, 0, 0, y, 0);
}

}  // namespace

void ResultsScreen::initResultsScreen()
{
    StaticFields& f = statics();
    noteDialog();
    f.cGame_s_celebrationOn = false;
    if (f.cGame_s_newVariantUnlocked) {
        announceNewWorld();
        return;
    }
    showResults();
}

void ResultsScreen::updateResultsScreen()
{
    if (!cGame::isActionPressed(cGame::kActionLeftSoftkey) &&
        !cGame::isActionPressed(cGame::kActionSelect)) {
        return;
    }
    if (giveGift()) return;
    RAISED(0) return;
    statics().cGame_s_pieceBonus = 0;
    leave();
}

void ResultsScreen::paintResultsScreen()
{
    const StaticFields& f = statics();
    javax_microedition_lcdui_Graphics* g = f.cGame_s_g;
    if (g == nullptr || f.cGame_s_nextState == STATE_MESSAGE) return;
    paintSlotFrame(g, kBackgroundSlot, 0);
    if (f.cGame_s_resultsMessage != 0) {
        cGame::paintMessageBox(f.cGame_s_messageText, g, kFrameWidth / 2, kFrameHeight / 2, false);
    } else {
        cGame::paintLayout(g, LAYOUT_RESULTS, 0, 0);
    }
    RAISED(0) return;
    paintSlotFrame(g, kFigureSlot, kFigureY);
}
