// Feeds arbitrary bytes as a saved-game slot: byte 0 picks the stress switches, bit 0 of byte
// 1 the play mode (quick play or career, each with its own slot), the rest is the record.
// The peek must leave no exception and name a game only when it offers one; the load must
// restore exactly what the peek offered, a table within its arrays (the table's own check),
// and nothing at all from a record the peek refused.

#include "FuzzProgress.h"

#include "game/core/Play.h"
#include "game/table/CardTable.h"

namespace {

// A table no record can match, so a refused load is seen to leave it.
void sentinelTable()
{
    StaticFields& f = statics();
    f.cGame_s_variant = -1;
    f.cGame_s_piles = nullptr;
    f.cGame_s_foundations = nullptr;
    f.cGame_s_deck = nullptr;
    f.cGame_s_waste = nullptr;
    f.cGame_s_freeCells = nullptr;
    f.cGame_s_heldCards = nullptr;
    f.cGame_s_heldCount = f.cGame_s_wasteCount = f.cGame_s_stockCount = 0;
    f.cGame_s_deckSize = 0;
    f.cGame_s_clock = -7;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startProgressRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    applyStress(data, size);
    StaticFields& f = statics();
    f.cGame_s_playMode = (data[1] & 1) != 0 ? PLAY_MODE_CAREER : PLAY_MODE_QUICK;
    storeRecord(f.cGame_s_playMode == PLAY_MODE_QUICK ? 165 : 166, data + 2, size - 2, false);
    const bool offered = cGame::peekSavedGame();
    check(getPendingException() == nullptr, "no exception left by the peek");
    check(!offered || isTableState(f.cGame_s_savedVariant), "an offered game is of a table");
    sentinelTable();
    cGame::loadSavedGame();
    check(getPendingException() == nullptr, "no exception left by the load");
    check(offered == (f.cGame_s_variant != -1), "the load restores what the peek offered");
    check(offered || f.cGame_s_clock == -7, "a refused record changes nothing");
    check(!offered || CardTable::checkTable(nullptr).empty(), "a restored table is sound");
    finishInput();
    return 0;
}
