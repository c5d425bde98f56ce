/*
 * Connects the card games to the state table through function pointers, so that a state's number
 * leads to its functions. addTableParts first sets the hooks shared by the whole table, then one
 * entry per state: init deals or sets up, run advances the state, background paints it, and shape
 * gives the sizes of its table. The functions themselves live elsewhere; here they are only
 * declared or named through cGame.
 */
#pragma once

#include "game/core/GameParts.h"
#include "game/core/cGame.h"
#include "game/table/BlackHole.h"
#include "game/table/FlowerGarden.h"
#include "game/table/FreeCell.h"
#include "game/table/Golf.h"
#include "game/table/GridCapture.h"
#include "game/table/Klondike.h"
#include "game/table/MemoryPairs.h"
#include "game/table/MonteCarlo.h"
#include "game/table/Pyramid.h"
#include "game/table/Spider.h"
#include "game/table/SuitPairs.h"
#include "game/table/ThirteenReserve.h"
#include "game/table/Yukon.h"

// The table base's entries in the game's state table (GameParts.cpp calls this); each game
// fills its own state's cells in its own file.
void advanceTablePlayers();
void dropHeldFromToolbar(std::int32_t x, std::int32_t y);
void pickUpFromToolbar();
// The background cells take functions without arguments, while a game's own painter needs a
// Graphics. These free functions bridge the two: paintSuitPairsTable, for one, passes
// cGame_s_backgroundG on to cGame::paintSuitPairs, which returns at once when it is null.
void paintKlondikeTable();
void paintSpiderTable();
void paintGolfTable();
void paintMonteCarloTable();
void paintYukonTable();
void paintFlowerGardenTable();
void paintGridCaptureTable();
void paintPyramidTable();
void paintFreeCellTable();
void paintThirteenReserveTable();
void paintWinAnimationTrail();
void paintBlackHoleTable();
void paintSuitPairsTable();
void paintMemoryPairsTable();
void paintBonusRoundTable();
void paintBonusRoundSwap();

// Being constexpr, this can run while a constant table is built, so it may do no more than store
// addresses and constant shapes. A new game needs its header above, its painter's declaration and
// an entry here.
constexpr void addTableParts(GameParts& parts)
{
    parts.advanceTablePlayers = &advanceTablePlayers;
    parts.paintHand = &cGame::paintHand;
    parts.paintCursor = &cGame::paintCursor;
    parts.paintCardPreview = &cGame::paintCardPreview;
    parts.paintOverlayEffect = &cGame::paintOverlayEffect;
    parts.playOverlayEffect = &cGame::playOverlayEffect;
    parts.updateCardPreview = &cGame::updateCardPreview;
    // These two hooks go through free functions, unlike their neighbours, which point straight at
    // cGame's static members.
    parts.dropHeldCard = &dropHeldFromToolbar;
    parts.pickUpAtCursor = &pickUpFromToolbar;
    parts.endGame = &cGame::endGame;
    parts.recordFirstPlay = &cGame::recordFirstPlay;
    // The assignment replaces the whole entry, so cells set earlier for the same state are lost
    // and cells not named here get their defaults. Anything that adds further cells to a state has
    // to run after this function. The designators must also keep the order in which StateParts
    // declares its members, or the code does not compile.
    parts.states[STATE_KLONDIKE] = StateParts{.init = &cGame::dealKlondike,
                                              .run = &cGame::updateKlondike,
                                              .background = &paintKlondikeTable,
                                              .shape = klondike::kShape};
    parts.states[STATE_SPIDER] = StateParts{.init = &cGame::dealSpider,
                                            .run = &cGame::updateSpider,
                                            .background = &paintSpiderTable,
                                            .shape = spider::kShape};
    parts.states[STATE_GOLF] = StateParts{.init = &cGame::dealGolf,
                                          .run = &cGame::updateGolf,
                                          .background = &paintGolfTable,
                                          .shape = golf::kShape};
    parts.states[STATE_MONTE_CARLO] = StateParts{.init = &cGame::dealMonteCarlo,
                                                 .run = &cGame::updateMonteCarlo,
                                                 .background = &paintMonteCarloTable,
                                                 .shape = montecarlo::kShape};
    parts.states[STATE_YUKON] = StateParts{.init = &cGame::dealYukon,
                                           .run = &cGame::updateYukon,
                                           .background = &paintYukonTable,
                                           .shape = yukon::kShape};
    parts.states[STATE_FLOWER_GARDEN] = StateParts{.init = &cGame::dealFlowerGarden,
                                                   .run = &cGame::updateFlowerGarden,
                                                   .background = &paintFlowerGardenTable,
                                                   .shape = flower::kShape};
    parts.states[STATE_BLACK_HOLE] = StateParts{.init = &cGame::dealBlackHole,
                                                .run = &cGame::updateBlackHole,
                                                .background = &paintBlackHoleTable,
                                                .shape = blackhole::kShape};
    // The shape must agree with what init builds. dealSuitPairs takes its deck size of 52 from
    // this same kShape and makes 4 piles of 13 slots; the zeros for foundations, waste, cells and
    // hand match the arrays newTable() sets to null. Each header has its own kShape, so a wrong
    // namespace here would still compile and give the state another game's sizes.
    parts.states[STATE_SUIT_PAIRS] = StateParts{.init = &cGame::dealSuitPairs,
                                                .run = &cGame::updateSuitPairs,
                                                .background = &paintSuitPairsTable,
                                                .shape = suitpairs::kShape};
    parts.states[STATE_MEMORY_PAIRS] = StateParts{.init = &cGame::dealMemoryPairs,
                                                  .run = &cGame::updateMemoryPairs,
                                                  .background = &paintMemoryPairsTable,
                                                  .shape = memorypairs::kShape};
    // The bonus round names no shape, which leaves that cell at its default, and it sets a frame
    // function besides the background.
    parts.states[STATE_BONUS_ROUND] = StateParts{.init = &cGame::dealBonusRound,
                                                 .run = &cGame::updateBonusRound,
                                                 .background = &paintBonusRoundTable,
                                                 .frame = &paintBonusRoundSwap};
    // The result state reuses the bonus round's background painter, so a change to
    // paintBonusRoundTable shows in both states. It does not take over the frame function, which
    // belongs to the round alone.
    parts.states[STATE_BONUS_RESULT] = StateParts{.init = &cGame::initBonusResult,
                                                  .run = &cGame::updateBonusResult,
                                                  .background = &paintBonusRoundTable};
    parts.states[STATE_GRID_CAPTURE] = StateParts{.init = &cGame::dealGridCapture,
                                                  .run = &cGame::updateGridCapture,
                                                  .background = &paintGridCaptureTable,
                                                  .shape = gridcapture::kShape};
    parts.states[STATE_PYRAMID] = StateParts{.init = &cGame::dealPyramid,
                                             .run = &cGame::updatePyramid,
                                             .background = &paintPyramidTable,
                                             .shape = pyramid::kShape};
    parts.states[STATE_FREECELL] = StateParts{.init = &cGame::dealFreeCell,
                                              .run = &cGame::updateFreeCell,
                                              .background = &paintFreeCellTable,
                                              .shape = freecell::kShape};
    parts.states[STATE_THIRTEEN_RESERVE] = StateParts{.init = &cGame::dealThirteenReserve,
                                                      .run = &cGame::updateThirteenReserve,
                                                      .background = &paintThirteenReserveTable,
                                                      .shape = thirteen::kShape};
    // No shape here either: the entry supplies only setup, update and the painter of the trail, so
    // code reading shapes by state finds the default for this one.
    parts.states[STATE_WIN_ANIMATION] = StateParts{.init = &cGame::initWinAnimation,
                                                   .run = &cGame::updateWinAnimation,
                                                   .background = &paintWinAnimationTrail};
}
