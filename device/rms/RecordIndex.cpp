/*
 * Converts a record store's index between file bytes and an id list. Decoding reads the two header
 * numbers, limits the id count to what the bytes can hold, checks the ids one by one and only then
 * compares the file's length with the count, so an id fault takes precedence over a length fault.
 * Encoding writes the same layout without checking it, so the caller must pass ids that already
 * keep the order.
 */
#include "device/rms/RecordIndex.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t kHeaderBytes = 8;
constexpr std::size_t kIdBytes = 4;

std::int32_t readInt(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // Each byte is widened to unsigned 32 bits first; shifted as an int, a top byte of 0x80 or
    // more would reach the sign bit.
    const std::uint32_t value = std::uint32_t{bytes[at]} << 24 |
                                std::uint32_t{bytes[at + 1]} << 16 |
                                std::uint32_t{bytes[at + 2]} << 8 | std::uint32_t{bytes[at + 3]};
    return static_cast<std::int32_t>(value);
}

void appendInt(std::vector<std::uint8_t>& bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

// A header cut short: the last id survives when all four of its bytes do.
DecodedRecordIndex decodeShortHeader(std::span<const std::uint8_t> bytes)
{
    DecodedRecordIndex decoded;
    decoded.fault =
        "truncated: " + std::to_string(bytes.size()) + " bytes, shorter than the header";
    if (bytes.size() >= kIdBytes && readInt(bytes, 0) >= 0) {
        decoded.index.lastId = readInt(bytes, 0);
    }
    return decoded;
}

// Keeps ids while they climb within 1..lastId; the fault names the first one that does not.
void decodeIds(std::span<const std::uint8_t> bytes, std::size_t count, DecodedRecordIndex& decoded)
{
    std::int32_t previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t id = readInt(bytes, kHeaderBytes + i * kIdBytes);
        // Starting from previous = 0 also rejects 0 and negative ids. With last id 5 and ids 1, 3,
        // 3 the list keeps 1 and 3, and the fault names entry 2.
        if (id <= previous || id > decoded.index.lastId) {
            decoded.fault = "corrupt: id " + std::to_string(id) + " at entry " + std::to_string(i) +
                            " out of order or above the last id";
            return;
        }
        decoded.index.ids.push_back(id);
        previous = id;
    }
}

}  // namespace

DecodedRecordIndex decodeRecordIndex(std::span<const std::uint8_t> bytes)
{
    if (bytes.empty()) return {};
    if (bytes.size() < kHeaderBytes) return decodeShortHeader(bytes);
    DecodedRecordIndex decoded;
    const std::int32_t lastId = readInt(bytes, 0);
    const std::int32_t count = readInt(bytes, kIdBytes);
    if (lastId < 0) return {{}, "corrupt: negative last id " + std::to_string(lastId)};
    decoded.index.lastId = lastId;
    // Checked before the cast to size_t, which would turn -1 into a huge count.
    if (count < 0) {
        return {decoded.index, "corrupt: negative record count " + std::to_string(count)};
    }
    // Rounds down to whole ids: 14 bytes with count 2 leave room for 1, so one id is checked and
    // kept, and the fault reports the shortage.
    const std::size_t room = (bytes.size() - kHeaderBytes) / kIdBytes;
    const std::size_t listed = static_cast<std::size_t>(count);
    decodeIds(bytes, std::min(listed, room), decoded);
    if (!decoded.fault.empty()) return decoded;
    if (listed > room) {
        decoded.fault = "truncated: count " + std::to_string(count) + " but room for " +
                        std::to_string(room) + " ids";
    } else if (bytes.size() > kHeaderBytes + listed * kIdBytes) {
        decoded.fault =
            "corrupt: " + std::to_string(bytes.size() - kHeaderBytes - listed * kIdBytes) +
            " bytes after the ids";
    }
    return decoded;
}

std::vector<std::uint8_t> encodeRecordIndex(std::int32_t lastId, std::span<const std::int32_t> ids)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kHeaderBytes + ids.size() * kIdBytes);
    appendInt(bytes, lastId);
    appendInt(bytes, static_cast<std::int32_t>(ids.size()));
    for (const std::int32_t id : ids) appendInt(bytes, id);
    return bytes;
}
