#include "device/lcdui/RegionCopy.h"

#include "device/lcdui/Image.h"
#include "device/lcdui/Pixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace {

struct Copy {
    void operator()(std::uint16_t& dst, std::uint16_t src) const { dst = src; }
};
struct Keyed {
    void operator()(std::uint16_t& dst, std::uint16_t src) const
    {
        if (src != kColorKey) dst = src;
    }
};
struct Blend {
    void operator()(std::uint16_t& dst, std::uint16_t src) const { dst = blend4444(dst, src); }
};

// Rows land on destination rows, running forwards (kStep 1) or backwards (kStep -1); a
// constant step lets the compiler vectorise the row.
template <int kStep, class Op>
void walkRows(const RegionCopy& region, Op op)
{
    for (std::int32_t r = 0; r < region.height; ++r) {
        const std::uint16_t* src = region.source + std::ptrdiff_t{r} * region.sourceRowPixels;
        std::uint16_t* dst = region.destination + std::ptrdiff_t{r} * region.rowStep;
        for (std::int32_t c = 0; c < region.width; ++c) op(dst[kStep * c], src[c]);
    }
}

// Rows land on destination columns, running down (kStep 1) or up (kStep -1). The region is
// turned one square tile at a time, so the tile's source rows and destination rows both stay
// in the cache; inside a tile each source column becomes one run of a destination row.
template <int kStep, class Op>
void turnTile(const RegionCopy& region, std::int32_t r0, std::int32_t c0, std::int32_t rows,
              std::int32_t columns, Op op)
{
    const std::uint16_t* src = region.source + std::ptrdiff_t{r0} * region.sourceRowPixels + c0;
    std::uint16_t* dst =
        region.destination + std::ptrdiff_t{r0} * kStep + std::ptrdiff_t{c0} * region.pixelStep;
    for (std::int32_t c = 0; c < columns; ++c) {
        std::uint16_t* out = dst + std::ptrdiff_t{c} * region.pixelStep;
        for (std::int32_t r = 0; r < rows; ++r) {
            op(out[kStep * r], src[std::ptrdiff_t{r} * region.sourceRowPixels + c]);
        }
    }
}

template <int kStep, class Op>
void walkTiles(const RegionCopy& region, Op op)
{
    constexpr std::int32_t kTile = 32;
    for (std::int32_t r0 = 0; r0 < region.height; r0 += kTile) {
        const std::int32_t rows = std::min(kTile, region.height - r0);
        for (std::int32_t c0 = 0; c0 < region.width; c0 += kTile) {
            turnTile<kStep>(region, r0, c0, rows, std::min(kTile, region.width - c0), op);
        }
    }
}

template <class Op>
void walk(const RegionCopy& region, Op op)
{
    if (region.pixelStep == 1) {
        walkRows<1>(region, op);
    } else if (region.pixelStep == -1) {
        walkRows<-1>(region, op);
    } else if (region.rowStep == 1) {
        walkTiles<1>(region, op);
    } else {
        walkTiles<-1>(region, op);
    }
}

// The untransformed opaque case: whole rows at once.
void copyRows(const RegionCopy& region)
{
    const std::size_t bytes = static_cast<std::size_t>(region.width) * 2;
    for (std::int32_t r = 0; r < region.height; ++r) {
        std::memmove(region.destination + std::ptrdiff_t{r} * region.rowStep,
                     region.source + std::ptrdiff_t{r} * region.sourceRowPixels, bytes);
    }
}

}  // namespace

void copyRegion(const RegionCopy& region, std::int32_t pixelType)
{
    if (pixelType == kPixelRgb565 && region.pixelStep == 1) {
        copyRows(region);
    } else if (pixelType == kPixelRgb565) {
        walk(region, Copy{});
    } else if (pixelType == kPixelRgb565Keyed) {
        walk(region, Keyed{});
    } else {
        walk(region, Blend{});
    }
}
