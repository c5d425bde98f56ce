#include "game/core/States.h"
#include "game/table/CardTable.h"

#include "runtime/StaticClass.h"

// The games whose hand carries a stock card that is in no place of the table while it flies.
void CardTable::landCardInFlight()
{
    if (statics().cGame_s_variant == STATE_THIRTEEN_RESERVE) landStockCardThirteenReserve();
}
