/*
 * Sets up an empty column table: foundations, hand and piles are allocated at the shape's sizes,
 * and the cursor starts at pile 0 in the column zone.
 */
#include "game/core/GameParts.h"
#include "game/table/CardTable.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

void CardTable::newColumnTable(const TableShape& shape, std::int32_t cursorCard)
{
    StaticFields& f = statics();
    f.cGame_s_foundations = emptyPiles(shape.foundations, shape.foundationSlots);
    f.cGame_s_heldCards = newByteArray(shape.handSlots);
    f.cGame_s_zone = 0;
    f.cGame_s_cursorPile = 0;
    f.cGame_s_cursorCard = cursorCard;
    f.cGame_s_piles = emptyPiles(shape.piles, shape.pileSlots);
}
