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

// Rows land on destination columns. Bands of source rows are walked column by column, so
// each inner run writes neighbouring destination pixels and the band's source rows stay in
// the cache.
template <class Op>
void walkColumns(const RegionCopy& region, Op op)
{
    constexpr std::int32_t kBand = 16;
    for (std::int32_t r0 = 0; r0 < region.height; r0 += kBand) {
        const std::int32_t rows = std::min(kBand, region.height - r0);
        for (std::int32_t c = 0; c < region.width; ++c) {
            const std::uint16_t* src =
                region.source + std::ptrdiff_t{r0} * region.sourceRowPixels + c;
            std::uint16_t* dst = region.destination + std::ptrdiff_t{r0} * region.rowStep +
                                 std::ptrdiff_t{c} * region.pixelStep;
            for (std::int32_t r = 0; r < rows; ++r) {
                op(dst[std::ptrdiff_t{r} * region.rowStep],
                   src[std::ptrdiff_t{r} * region.sourceRowPixels]);
            }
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
    } else {
        walkColumns(region, op);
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
