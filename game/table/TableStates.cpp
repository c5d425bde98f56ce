#include "game/table/TableParts.h"

#include "runtime/StaticClass.h"

// The table's paints into the background image, as state cells.

void paintKlondikeTable() { cGame::paintKlondike(statics().cGame_s_backgroundG); }
void paintYukonTable() { cGame::paintYukon(statics().cGame_s_backgroundG); }

void paintSpiderTable() { cGame::paintSpider(statics().cGame_s_backgroundG); }

void paintGolfTable() { cGame::paintGolf(statics().cGame_s_backgroundG); }

void paintWinAnimationTrail() { cGame::paintWinAnimation(statics().cGame_s_backgroundG); }
