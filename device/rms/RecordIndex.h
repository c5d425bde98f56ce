#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The index file of a record store, big-endian: the last id given out (s32), the record count
// n (s32), then n record ids (s32 each) in the order of the store's id list.
//
// Invariant of every index the store writes: 0 <= last id, and the ids are strictly
// increasing within 1..last id (ids are given out as last id + 1 and only ever removed).
// Reading holds an index to that invariant and keeps the longest sound beginning:
// - 0 bytes: the empty index of a cleared store, no fault;
// - fewer than 8 bytes: truncated; a whole last id is kept when it is not negative;
// - a negative last id: corrupt, nothing is kept;
// - a negative count: corrupt, no ids;
// - fewer ids than the count: truncated, the whole ids that are there are checked and kept;
// - an id that is not above the one before it or above the last id: corrupt, the list ends
//   before it;
// - bytes after the last id of the list: corrupt, the list stays.
struct RecordIndex {
    std::int32_t lastId = 0;
    std::vector<std::int32_t> ids;
};

struct DecodedRecordIndex {
    RecordIndex index;
    std::string fault;  // empty when the index was whole
};

DecodedRecordIndex decodeRecordIndex(std::span<const std::uint8_t> bytes);

std::vector<std::uint8_t> encodeRecordIndex(std::int32_t lastId, std::span<const std::int32_t> ids);
