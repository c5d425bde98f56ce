#pragma once

#include "game/core/GameParts.h"
#include "game/core/cGame.h"

// The calendar's and the text viewer's paints on the background image, and the viewer's
// step arrows on the frame (TextPageCells.cpp).
void paintCalendarCell();
void paintTextViewerCell();
void paintTextViewerOverlay();

// The diary's entries, the calendar and the text viewer.
constexpr void addDiaryParts(GameParts& parts)
{
    parts.rollDiaryDay = &cGame::rollDiaryDay;
    parts.recordGamePlayed = &cGame::recordGamePlayed;
    parts.prepareDiaryPage = &cGame::prepareDayPage;
    auto& s = parts.states;
    s[STATE_CALENDAR] = StateParts{.init = &cGame::initCalendar,
                                   .run = &cGame::updateCalendar,
                                   .background = &paintCalendarCell};
    s[STATE_TEXT_VIEWER] = StateParts{.init = &cGame::initTextViewer,
                                      .run = &cGame::updateTextViewer,
                                      .background = &paintTextViewerCell,
                                      .overlay = &paintTextViewerOverlay};
}

// The saved progress's entries in the game's state table (GameParts.cpp calls this).
constexpr void addProgressParts(GameParts& parts)
{
    addDiaryParts(parts);
    parts.setWorldAchievement = &cGame::setWorldAchievement;
    parts.showCareerPiece = &cGame::claimCareerPiece;
    parts.saveGame = &Progress::saveGame;
    parts.clearSavedGame = &Progress::clearSavedGame;
    parts.resetAllData = &Progress::resetAllData;
    parts.loadSavedGame = &Progress::loadSavedGame;
    parts.saveOnExit = &Progress::saveOnExit;
    parts.loadChallengeFlags = &Progress::loadChallengeFlags;
    parts.checkChallenges = &Progress::checkChallenges;
}
