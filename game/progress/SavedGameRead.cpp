/*
 * Reads a slot's bytes into a Record in one forward pass. parseRecord points the shared
 * RecordBuffer reader at the bytes and passes one FieldReader through the read functions, whose
 * statement order is the record's field order and must match writeRecord's. No step reports
 * failure to the next: the FieldReader keeps the first fault, and parseRecord copies it into
 * Parsed at the end. Only counts are bounded here; other values are taken as they come and left to
 * checkValues and checkShape.
 */
#include "game/core/Play.h"
#include "game/progress/RecordBuffer.h"
#include "game/progress/SavedGameRecord.h"

#include "runtime/Exceptions.h"

#include <string>

// The whole record through the shared bounded reader. The first read that would pass the
// record's end, or a count outside its array, stops the reading with the field named; the
// reads after it return 0 and read nothing.

namespace savedgame {
namespace {

// The read position belongs to RecordBuffer, not to this object, so two of these cannot read
// different records in turn. An empty m_fault means that every read so far succeeded.
class FieldReader {
public:
    std::int32_t byte(const std::string& field) { return read(1, field); }
    std::int32_t shortValue(const std::string& field) { return read(2, field); }
    std::int32_t intValue(const std::string& field) { return read(4, field); }
    bool flag(const std::string& field) { return byte(field) == 1; }

    // A count read in width bytes that must lie in 0..kMostCards.
    std::int32_t count(std::int32_t width, const std::string& field)
    {
        const std::int32_t n = read(width, field);
        // A failed read passes its 0 through here, which keeps the fault that names the record's
        // end. A count of 105 is refused although the bytes may be there, so a damaged count never
        // drives a long loop.
        if (failed() || (n >= 0 && n <= kMostCards)) return n;
        m_fault =
            field + " counts " + std::to_string(n) + ", outside 0.." + std::to_string(kMostCards);
        return 0;
    }

    // n card bytes without a count.
    Cards cards(std::int32_t n, const std::string& field)
    {
        Cards bytes;
        // The failing read still appends its 0 before the loop ends, so the result has a meaning
        // only while failed() is false.
        for (std::int32_t i = 0; i < n && !failed(); ++i) {
            // The cast brings a byte read as -1 back to 255.
            bytes.push_back(static_cast<std::uint8_t>(byte(field)));
        }
        return bytes;
    }

    // A byte array: its 16-bit count, then its bytes.
    Cards array(const std::string& field) { return cards(count(2, field), field); }

    bool failed() const { return !m_fault.empty(); }
    const std::string& fault() const { return m_fault; }

private:
    std::int32_t read(std::int32_t width, const std::string& field)
    {
        // Later counts become 0 through this, so their loops do not run and the callers need no
        // test after each field.
        if (failed()) return 0;
        std::int32_t value = 0;
        if (width == 1) value = RecordBuffer::readRecordByte();
        else if (width == 2) value = RecordBuffer::readRecordShort();
        else value = RecordBuffer::readRecordInt();
        RAISED(0)
        {
            // The exception is turned into fault text here; left pending, it would be taken for a
            // failure of the next call that tests for one.
            clearPendingException();
            m_fault = "the record ends inside " + field;
            return 0;
        }
        return value;
    }

    std::string m_fault;
};

// Fields 4 to 17: the clock, the cursor, the counters, the deck and the piles.
void readTable(FieldReader& in, Record& r)
{
    r.clock = in.intValue("the clock");
    r.cursorX = in.shortValue("the cursor x");
    r.cursorY = in.shortValue("the cursor y");
    r.cursorPile = in.shortValue("the cursor pile");
    r.cursorCard = in.shortValue("the cursor card");
    r.deckSize = in.shortValue("the deck size");
    r.stockCount = in.shortValue("the stock count");
    r.baseCard = in.shortValue("the base card");
    r.wasteCount = in.shortValue("the waste count");
    r.clearedCards = in.shortValue("the cleared cards");
    r.stockPasses = in.shortValue("the stock passes");
    r.deck = in.array("the deck");
    // The number of piles takes one byte, while each pile carries its own 16-bit count. The bound
    // of 104 serves for both.
    const std::int32_t piles = in.count(1, "the pile count");
    for (std::int32_t i = 0; i < piles && !in.failed(); ++i) {
        r.piles.push_back(in.array("pile " + std::to_string(i)));
    }
}

// Fields 18 to 27: the hand, the waste, the cells, the foundations and the options.
void readPlay(FieldReader& in, Record& r)
{
    // The hand has a one-byte count, so it cannot go through array(), which expects two bytes.
    r.held = in.cards(in.count(1, "the held count"), "the held cards");
    r.heldFrom = in.byte("the held cards' origin");
    r.waste = in.array("the waste");
    r.cells = in.array("the cells");
    const std::int32_t foundations = in.count(1, "the foundation count");
    for (std::int32_t i = 0; i < foundations && !in.failed(); ++i) {
        r.foundations.push_back(in.array("foundation " + std::to_string(i)));
    }
    r.zoneSlot = in.byte("the zone slot");
    r.timed = in.flag("the count-down option");
    r.selection = in.byte("the selection index");
}

void readCareer(FieldReader& in, CareerTail& c)
{
    c.targetReached = in.flag("the target flag");
    c.worldUnlocked = in.flag("the world-unlocked flag");
    // Tier 2 comes before 0 and 1, as writeCareer puts them. All three are ints, so a changed
    // order would still read without a fault and only mix up the values.
    c.tier2 = in.intValue("the tier 2 challenges");
    c.tier0 = in.intValue("the tier 0 challenges");
    c.tier1 = in.intValue("the tier 1 challenges");
    c.levelReward = in.intValue("the level reward");
    c.level = in.byte("the level");
    c.careerTarget = in.intValue("the career target");
    c.points = in.intValue("the points");
    c.pieceBonus = in.intValue("the piece bonus");
    c.winBonus = in.intValue("the win bonus");
    c.careerFinished = in.flag("the career-finished flag");
    c.pointsShown = in.intValue("the points shown");
}

void readPairs(FieldReader& in, PairsTail& p)
{
    p.playPhase = in.shortValue("the play phase");
    p.firstPickPile = in.byte("the first pick's pile");
    p.firstPickCard = in.byte("the first pick's card");
}

}  // namespace

// playMode is not stored in the record: the caller must pass the mode the slot was saved in, or
// the bytes after the selection index are read as the wrong fields.
Parsed parseRecord(ByteArray* bytes, std::int32_t playMode)
{
    RecordBuffer::setRecordReader(bytes, 0);
    FieldReader in;
    Parsed parsed;
    Record& r = parsed.record;
    // These three are read even when there is no game, because peekSavedGame reports the variant
    // and world of an empty slot. 00 FF FF FF 00 gives saved false, variant -1, world -1 and no
    // fault.
    r.saved = in.flag("the saved flag");
    r.variant = in.shortValue("the variant");
    r.world = in.byte("the world");
    if (r.saved) {
        readTable(in, r);
        readPlay(in, r);
        r.hasCareer = playMode == PLAY_MODE_CAREER;
        if (r.hasCareer) readCareer(in, r.career);
        // The variant just read decides this tail, not the running game's. A career record of
        // memory pairs has both tails, the career one first.
        r.hasPairs = r.variant == STATE_MEMORY_PAIRS;
        if (r.hasPairs) readPairs(in, r.pairs);
    }
    parsed.fault = in.fault();
    return parsed;
}

}  // namespace savedgame
