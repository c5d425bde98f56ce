#pragma once

#include "game/core/GameParts.h"
#include "game/core/cGame.h"
#include "game/frontend/ExtrasParts.h"

// STATE_NOTICE's page: the notice on show laid out in LAYOUT_NOTICE.
void refreshNoticePage();
// The menus' paint cells on cGame_s_g: the main menu's overlay, the pause menu's list over
// the table picture and its overlay (the arrows and the cursor).
void paintMainMenuCell();
void paintPauseMenuCell();
void paintPauseMenuOverlay();
// The options, the help menu, the help page and the credits: their frame paints on cGame_s_g,
// the lists' cursors and arrows, and the credits' background.
void paintOptionsMenuCell();
void paintOptionsMenuOverlay();
void paintHelpMenuCell();
void paintHelpMenuOverlay();
void paintHelpPageCell();
void paintHelpPageOverlay();
void paintCreditsCell();
void paintCreditsBackground();
// The finale's background into the background image and its overlay on cGame_s_g.
void paintFinaleBackgroundCell();
void paintFinaleOverlayCell();

// The first-run hint's and the world story's background paints (FirstRunHint.cpp,
// WorldStory.cpp).
void paintFirstRunHintBackground();
void paintWorldStoryBackground();

constexpr void addMenuParts(GameParts& parts)
{
    auto& s = parts.states;
    s[STATE_TITLE].init = &cGame::initTitleScreen;
    s[STATE_TITLE].run = &cGame::updateTitleScreen;
    s[STATE_MAIN_MENU].init = &cGame::initMainMenu;
    s[STATE_MAIN_MENU].run = &cGame::updateMainMenu;
    s[STATE_MAIN_MENU].overlay = &paintMainMenuCell;
    s[STATE_PAUSE_MENU] = StateParts{.init = &cGame::initPauseMenu,
                                     .run = &cGame::updatePauseMenu,
                                     .leave = &cGame::leavePauseMenu,
                                     .frame = &paintPauseMenuCell,
                                     .overlay = &paintPauseMenuOverlay};
}

// The options, the help menu and its pages, and the credits. The help page's init (the
// background repainted) is the core's.
constexpr void addMenuScreenParts(GameParts& parts)
{
    auto& s = parts.states;
    s[STATE_OPTIONS] = StateParts{.init = &cGame::initOptionsMenu,
                                  .run = &cGame::updateOptionsMenu,
                                  .frame = &paintOptionsMenuCell,
                                  .overlay = &paintOptionsMenuOverlay};
    s[STATE_HELP_MENU] = StateParts{.init = &cGame::initHelpMenu,
                                    .run = &cGame::updateHelpMenu,
                                    .frame = &paintHelpMenuCell,
                                    .overlay = &paintHelpMenuOverlay};
    s[STATE_HELP_PAGE].run = &cGame::updateHelpPage;
    s[STATE_HELP_PAGE].frame = &paintHelpPageCell;
    s[STATE_HELP_PAGE].overlay = &paintHelpPageOverlay;
    s[STATE_CREDITS] = StateParts{.init = &cGame::updateCredits,
                                  .run = &cGame::updateCredits,
                                  .background = &paintCreditsBackground,
                                  .frame = &paintCreditsCell};
}

// The game grids and the game information; state 6's overlay, its two fixed side arrows, is
// the core's.
constexpr void addVariantSelectionParts(GameParts& parts)
{
    auto& s = parts.states;
    s[STATE_VARIANT_SELECT] = StateParts{.init = &cGame::updateVariantSelect,
                                         .run = &cGame::updateVariantSelect,
                                         .background = &cGame::paintGridBackground,
                                         .overlay = &cGame::paintRunArrows};
    s[STATE_WORLD_VARIANTS].init = &cGame::updateVariantSelect;
    s[STATE_WORLD_VARIANTS].run = &cGame::updateVariantSelect;
    s[STATE_WORLD_VARIANTS].frame = &cGame::paintGridFrame;
    s[STATE_VARIANT_INFO] = StateParts{.init = &cGame::initVariantInfo,
                                       .run = &cGame::updateVariantInfo,
                                       .background = &cGame::paintInfoBackground,
                                       .overlay = &cGame::paintRunArrows};
}

// The finale, and the fireworks that won deals and the finale start.
constexpr void addFinaleParts(GameParts& parts)
{
    parts.states[STATE_FINALE] = StateParts{.init = &cGame::initFinale,
                                            .run = &cGame::updateFinale,
                                            .leave = &cGame::leaveFinale,
                                            .background = &paintFinaleBackgroundCell,
                                            .overlay = &paintFinaleOverlayCell};
    parts.startFireworks = &cGame::startFireworks;
    parts.paintFireworks = &cGame::paintFireworks;
}

// The screens told once; their inits (the background repainted) are the core's.
constexpr void addFirstVisitParts(GameParts& parts)
{
    parts.showFirstRunHint = &cGame::showFirstRunHint;
    parts.showWorldStory = &cGame::showWorldStory;
    auto& s = parts.states;
    s[STATE_FIRST_RUN_HINT].run = &cGame::updateFirstRunHint;
    s[STATE_FIRST_RUN_HINT].background = &paintFirstRunHintBackground;
    s[STATE_WORLD_STORY].run = &cGame::updateWorldStory;
    s[STATE_WORLD_STORY].background = &paintWorldStoryBackground;
}

// The front end's cells and entries in the game's state table (GameParts.cpp calls this).
constexpr void addFrontendParts(GameParts& parts)
{
    parts.paintLayout = &cGame::paintLayout;
    parts.paintSoftkeysAndToolbar = &cGame::paintSoftkeysAndToolbar;
    parts.paintGameHud = &cGame::paintGameHud;
    auto& s = parts.states;
    s[STATE_DIALOG].init = &cGame::initDialogState;
    s[STATE_DIALOG].run = &cGame::updateDialog;
    s[STATE_SOUND_QUESTION].init = &cGame::initSoundQuestion;
    s[STATE_MESSAGE].frame = &cGame::paintMessageFrame;
    s[STATE_RESULTS] = StateParts{.init = &cGame::initResultsScreen,
                                  .run = &cGame::updateResultsScreen,
                                  .frame = &cGame::paintResultsScreen};
    parts.refreshNoticePage = &refreshNoticePage;
    parts.tallyScore = &cGame::tallyScore;
    addVariantSelectionParts(parts);
    addMenuParts(parts);
    addMenuScreenParts(parts);
    addFinaleParts(parts);
    addExtrasParts(parts);
    addFirstVisitParts(parts);
}
