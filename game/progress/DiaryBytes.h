#pragma once

#include "game/progress/Diary.h"

#include <cstdint>

class ByteArray;

// The byte-level view of the diary's records (Diary.h gives their layout): reads and writes
// bounded by the array, and the soundness test the readers of the stores apply. Main thread
// only.
namespace diary {

// Unsigned byte, big-endian short and int at offset; 0 for bytes outside the array, and a
// write outside it writes nothing.
std::int32_t byteAt(const ByteArray* bytes, std::int32_t at);
std::int32_t shortAt(const ByteArray* bytes, std::int32_t at);
std::int32_t intAt(const ByteArray* bytes, std::int32_t at);
void putByte(ByteArray* bytes, std::int32_t at, std::int32_t value);
void putShort(ByteArray* bytes, std::int32_t at, std::int32_t value);
void putInt(ByteArray* bytes, std::int32_t at, std::int32_t value);

// The length of the sound day record at offset `at` that ends at or before `end`; 0 when it
// is not sound (a fault in it, or not whole before end).
std::int32_t soundRecordLength(const ByteArray* bytes, std::int32_t at, std::int32_t end);

// A new byte[length] holding the day record at `at` of from, the rest zero; null when out of
// memory.
ByteArray* copyRecord(const ByteArray* from, std::int32_t at, std::int32_t recordLength,
                      std::int32_t length);

// A draw in 0..count - 1 for a comment. The diary draws from a generator of its own, so that
// counting a game at a deal's start leaves the deal of a seeded game as it was.
std::int32_t drawComment(std::int32_t count);
// The generator starts from today's key and the clock, once a run.
void seedCommentDraws();

// The store name constants.
inline constexpr std::int32_t kTodayStore = 119;
inline constexpr std::int32_t kReservedStore = 120;
inline constexpr std::int32_t kHistoryStore = 121;

void storeToday();
void storeHistory();
void storeReserved();

}  // namespace diary
