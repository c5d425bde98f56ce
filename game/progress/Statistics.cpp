/*
 * Keeps the points, the play time and a table of results per variant in the statics, and stores
 * them as one flat run of ints. storeValue and valueAt map the same index k to the same place, one
 * for loading and one for saving, so a change to one needs the other. Loading sets the defaults
 * first and lays the stored values over them; saving fills a new array and stores it only when it
 * is complete.
 */
#include "game/progress/Progress.h"

#include "game/progress/RecordBuffer.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/Throwable.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t kStatisticsStore = 151;
constexpr std::int32_t kValueBytes = 4;
// StatisticsRecord: points, play seconds, then per variant 20 + i its best score, games
// started and games won; every value a big-endian int.
constexpr std::int32_t kHeaderValues = 2;
constexpr std::int32_t kValueCount =
    kHeaderValues + Progress::kVariantCount * Progress::kStatisticsPerVariant;
// Ties the number of values to the record size, so a new variant or value does not compile until
// kStatisticsBytes follows.
static_assert(kValueCount * kValueBytes == Progress::kStatisticsBytes);

// The index is the row, from 0, not the variant's number from 20. Null when the table is missing
// or has no such row.
IntArray* variantRow(std::int32_t variant)
{
    ObjectArray* rows = statics().cGame_s_statistics;
    if (rows == nullptr || !rows->inBounds(variant)) return nullptr;
    return static_cast<IntArray*>(rows->data()[variant]);
}

// Value k of the record's order into memory.
void storeValue(std::int32_t k, std::int32_t value)
{
    StaticFields& f = statics();
    // With three values per variant, k = 7 is 5 past the header: 5 / 3 gives row 1 and 5 % 3
    // column 2, the games won of variant 21.
    if (k == 0) {
        f.cGame_s_points = value;
    } else if (k == 1) {
        f.cGame_s_playSeconds = value;
    } else if (IntArray* row = variantRow((k - kHeaderValues) / Progress::kStatisticsPerVariant)) {
        row->set((k - kHeaderValues) % Progress::kStatisticsPerVariant, value);
    }
}

std::int32_t valueAt(std::int32_t k)
{
    const StaticFields& f = statics();
    if (k == 0) return f.cGame_s_points;
    if (k == 1) return f.cGame_s_playSeconds;
    IntArray* row = variantRow((k - kHeaderValues) / Progress::kStatisticsPerVariant);
    // A missing row is written as zeros, so the values after it keep their positions.
    return row == nullptr ? 0 : row->get((k - kHeaderValues) % Progress::kStatisticsPerVariant);
}

// Every whole value the record holds, in the record's order; a short record leaves the rest
// at their defaults.
void readValues(ByteArray* stored)
{
    if (stored->m_length != Progress::kStatisticsBytes) {
        logLine(
            "store stats: record of %d bytes, %d expected; the values it lacks keep their "
            "defaults",
            stored->m_length, Progress::kStatisticsBytes);
    }
    // The division drops a cut-off last value: 14 bytes give 3 values, the points, the play
    // seconds and the first variant's best score. A longer record is read only up to kValueCount.
    const std::int32_t whole = std::min(stored->m_length / kValueBytes, kValueCount);
    RecordBuffer::setRecordReader(stored, 0);
    for (std::int32_t k = 0; k < whole; ++k) {
        const std::int32_t value = RecordBuffer::readRecordInt();
        // The exception stays pending for loadStatistics to take; the values stored before it
        // remain.
        RAISED(0) return;
        storeValue(k, value);
    }
}

}  // namespace

void Progress::defaultStatistics()
{
    StaticFields& f = statics();
    const std::array<std::int32_t, 2> lengths = {kVariantCount, kStatisticsPerVariant};
    f.cGame_s_statistics = newMultiArray("[[I", lengths);
    f.cGame_s_points = kDefaultPoints;
    f.cGame_s_playSeconds = 0;
}

void Progress::loadStatistics()
{
    // Must come before the reading, which needs the table's rows and replaces only the values the
    // record holds.
    defaultStatistics();
    ByteArray* stored = RecordBuffer::readRecordStore(getStringConstant(kStatisticsStore));
    if (stored == nullptr) return;
    readValues(stored);
    if (java_lang_Throwable* thrown = clearPendingException()) thrown->printStackTrace();
}

void Progress::saveStatistics()
{
    ByteArray* record = newByteArray(kStatisticsBytes);
    if (record == nullptr) return;
    RecordBuffer::setRecordWriter(record, 0);
    for (std::int32_t k = 0; k < kValueCount; ++k) {
        RecordBuffer::writeRecordInt(valueAt(k));
        RAISED(0)
        {
            // Returning here leaves the stored record as it was, since the store is written only
            // after the last value.
            if (java_lang_Throwable* thrown = clearPendingException()) thrown->printStackTrace();
            return;
        }
    }
    RecordBuffer::writeRecordStore(getStringConstant(kStatisticsStore), record, 0,
                                   kStatisticsBytes);
}
