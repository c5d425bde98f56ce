#include "game/core/cGame.h"

#include "runtime/JavaMath.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace {

// Entries 0 .. a quarter turn of the cosine in the fixed point.
constexpr std::int32_t kTableEntries = 513;

bool s_missingTableLogged = false;

const ShortArray* cosineTable()
{
    const ShortArray* table = statics().cGame_s_cosineTable;
    if (table != nullptr && table->m_length >= kTableEntries) return table;
    if (!s_missingTableLogged) {
        s_missingTableLogged = true;
        logLine("cosFixed: no cosine table of %d entries; cosines are 0", kTableEntries);
    }
    return nullptr;
}

}  // namespace

// Folds the angle into the first quadrant of the quarter-wave table and takes the sign of
// its quadrant; |INT_MIN| stays INT_MIN, whose low bits are those of a whole number of turns.
// An index outside the table (a turn that is not 2048 units) gives 0.
std::int32_t cGame::cosFixed(std::int32_t angle)
{
    const ShortArray* table = cosineTable();
    if (table == nullptr) return 0;
    const StaticFields& f = statics();
    const std::int32_t d = (angle < 0 ? jmath::neg(angle) : angle) & (f.cGame_s_fullTurn - 1);
    std::int32_t index = d;
    std::int32_t sign = 1;
    if (d > 1536) {
        index = 2048 - d;
    } else if (d >= 1024) {
        index = d - 1024;
        sign = -1;
    } else if (d > 512) {
        index = 1024 - d;
        sign = -1;
    }
    if (!table->inBounds(index)) return 0;
    return sign * table->data()[index];
}
