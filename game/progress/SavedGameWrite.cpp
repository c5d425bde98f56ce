/*
 * Writes the running game from the statics in the field order that parseRecord reads. The caller
 * must have set the record writer on its array first, and takes the length from cGame_s_writePos
 * afterwards. All values pass through one FieldWriter, which remembers a failure, so writeRecord
 * tests for it once, at the end.
 */
#include "game/core/Play.h"
#include "game/progress/RecordBuffer.h"
#include "game/progress/SavedGameRecord.h"
#include "game/table/Cards.h"

#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The running game's record through the shared bounded writer. The first write that does not
// fit stops the writing; the writes after it do nothing.

namespace savedgame {
namespace {

// m_ok goes from true to false and never back, so each record needs a new writer.
class FieldWriter {
public:
    void byte(std::int32_t v) { write(v, 1); }
    void shortValue(std::int32_t v) { write(v, 2); }
    void intValue(std::int32_t v) { write(v, 4); }
    void array(ByteArray* bytes)
    {
        if (!m_ok) return;
        RecordBuffer::writeRecordBytes(bytes);
        settle();
    }
    // The piles of an array of piles, after their count; null counts 0.
    void piles(ObjectArray* piles)
    {
        const std::int32_t n = piles == nullptr ? 0 : piles->m_length;
        // A game without foundations stores the single byte 0 here, which readPlay turns into an
        // empty list.
        byte(n);
        for (std::int32_t i = 0; i < n; ++i) array(static_cast<ByteArray*>(piles->data()[i]));
    }
    bool ok() const { return m_ok; }

private:
    void write(std::int32_t v, std::int32_t width)
    {
        if (!m_ok) return;
        if (width == 1) RecordBuffer::writeRecordByte(v);
        else if (width == 2) RecordBuffer::writeRecordShort(v);
        else RecordBuffer::writeRecordInt(v);
        settle();
    }
    void settle()
    {
        RAISED(0)
        {
            // Taking the exception leaves the false from ok() as the only sign of failure, so
            // saveGame can go on to log it.
            clearPendingException();
            m_ok = false;
        }
    }

    bool m_ok = true;
};

void writeTable(FieldWriter& out)
{
    StaticFields& f = statics();
    // checkValues refuses a negative clock, so the sign is dropped before writing. The static
    // itself changes too: at -5000 the record gets 5000 and the running game goes on with 5000.
    if (f.cGame_s_clock < 0) f.cGame_s_clock = jmath::neg(f.cGame_s_clock);
    out.byte(1);
    out.shortValue(f.cGame_s_variant);
    out.byte(f.cGame_s_world);
    out.intValue(f.cGame_s_clock);
    // The list order is fields 5 to 14. With the 8 bytes before them these ten shorts make 28
    // bytes, so the deck's count starts at position 28.
    for (std::int32_t v :
         {f.cGame_s_cursorX, f.cGame_s_cursorY, f.cGame_s_cursorPile, f.cGame_s_cursorCard,
          f.cGame_s_deckSize, f.cGame_s_stockCount, f.cGame_s_baseCard, f.cGame_s_wasteCount,
          f.cGame_s_clearedCards, f.cGame_s_stockPasses}) {
        out.shortValue(v);
    }
    out.array(f.cGame_s_deck);
    out.piles(f.cGame_s_piles);
}

void writePlay(FieldWriter& out)
{
    const StaticFields& f = statics();
    out.byte(f.cGame_s_heldCount);
    // The loop runs on the same count that was just written, which keeps the fields after the hand
    // where the reader expects them.
    for (std::int32_t i = 0; i < f.cGame_s_heldCount; ++i) {
        out.byte(slotOf(f.cGame_s_heldCards, i));
    }
    out.byte(f.cGame_s_heldFrom);
    out.array(f.cGame_s_waste);
    out.array(f.cGame_s_freeCells);
    out.piles(f.cGame_s_foundations);
    out.byte(f.cGame_s_zoneSlot);
    // The reader takes only the byte 1 as true, so flags are written as exactly 1 or 0.
    out.byte(f.cGame_s_timedMode ? 1 : 0);
    out.byte(f.cGame_s_selectedVariant);
}

void writeCareer(FieldWriter& out)
{
    const StaticFields& f = statics();
    out.byte(f.cGame_s_targetReached ? 1 : 0);
    out.byte(f.cGame_s_newVariantUnlocked ? 1 : 0);
    // Tiers go out as 2, 0, 1; readCareer depends on this order.
    out.intValue(f.cGame_s_challengeTier2Count);
    out.intValue(f.cGame_s_challengeTier0Count);
    out.intValue(f.cGame_s_challengeTier1Count);
    out.intValue(f.cGame_s_levelReward);
    out.byte(f.cGame_s_selectedLevel);
    for (std::int32_t v :
         {f.cGame_s_careerTarget, f.cGame_s_points, f.cGame_s_pieceBonus, f.cGame_s_winBonus}) {
        out.intValue(v);
    }
    out.byte(f.cGame_s_careerFinished ? 1 : 0);
    out.intValue(f.cGame_s_pointsShown);
}

void writePairs(FieldWriter& out)
{
    const StaticFields& f = statics();
    out.shortValue(f.cGame_s_playPhase);
    out.byte(f.cGame_s_firstPickPile);
    out.byte(f.cGame_s_firstPickCard);
}

}  // namespace

bool writeRecord(std::int32_t playMode)
{
    FieldWriter out;
    writeTable(out);
    writePlay(out);
    if (playMode == PLAY_MODE_CAREER) writeCareer(out);
    // This is the variant writeTable stored, so the reader, which decides by the stored one,
    // expects the same tail.
    if (statics().cGame_s_variant == STATE_MEMORY_PAIRS) writePairs(out);
    // On false the array holds only the front part of a record and must not be stored.
    return out.ok();
}

}  // namespace savedgame
