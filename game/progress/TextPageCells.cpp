/*
 * Forwards paint calls to cGame: both pages get cGame_s_backgroundG, the viewer's arrows
 * cGame_s_g.
 */
#include "game/core/cGame.h"
#include "game/progress/ProgressParts.h"

#include "runtime/StaticClass.h"

void paintCalendarCell() { cGame::paintCalendar(statics().cGame_s_backgroundG); }

void paintTextViewerCell() { cGame::paintTextViewer(statics().cGame_s_backgroundG); }

void paintTextViewerOverlay() { cGame::paintTextViewerArrows(statics().cGame_s_g); }
