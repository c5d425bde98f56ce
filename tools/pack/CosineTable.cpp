/*
 * Computes the quarter-wave cosine table in fixed point and wraps it as the typed array that the
 * data pack stores.
 */
#include "tools/pack/CosineTable.h"

#include "tools/pack/TypedArrayWriter.h"

#include <cmath>
#include <numbers>

namespace pack {

namespace {

constexpr double kFullTurn = 2048.0;
constexpr int kTwoByteWidth = 1;

}  // namespace

std::vector<std::int32_t> cosineTable()
{
    std::vector<std::int32_t> table;
    for (std::int32_t d = 0; d < kCosineEntries; ++d) {
        const double angle = 2.0 * std::numbers::pi * d / kFullTurn;
        // Rounds to nearest instead of cutting off: d = 256 is an eighth of a turn, 4096 * 0.70711
        // = 2896.3, stored as 2896.
        table.push_back(static_cast<std::int32_t>(std::lround(kCosineOne * std::cos(angle))));
    }
    return table;
}

std::vector<std::uint8_t> cosineItem()
{
    pack::TypedArray array;
    array.kind = pack::TypedArray::Kind::Shorts;
    array.values = cosineTable();
    array.widthCode = kTwoByteWidth;
    array.wideCount = true;
    return pack::encodeTypedArray(array).bytes;
}

}  // namespace pack
