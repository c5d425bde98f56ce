#include "device/lcdui/RegionCopy.h"

#include "device/lcdui/Image.h"
#include "device/lcdui/Pixels.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

constexpr std::int32_t kTile = 32;

// The part of the region from source row r and column c on, rows x columns large.
RegionCopy part(const RegionCopy& region, std::int32_t r, std::int32_t c, std::int32_t rows,
                std::int32_t columns)
{
    return {region.source + std::ptrdiff_t{r} * region.sourceRowPixels + c,
            region.sourceRowPixels,
            region.destination + std::ptrdiff_t{r} * region.rowStep +
                std::ptrdiff_t{c} * region.pixelStep,
            region.pixelStep,
            region.rowStep,
            columns,
            rows};
}

// Each source column of the tile becomes one destination run, kStep a source row.
template <int kStep, class Op>
void turnTile(const RegionCopy& tile, Op op)
{
    for (std::int32_t c = 0; c < tile.width; ++c) {
        const std::uint16_t* in = tile.source + c;
        std::uint16_t* out = tile.destination + std::ptrdiff_t{c} * tile.pixelStep;
        for (std::int32_t r = 0; r < tile.height; ++r) {
            op(out[kStep * r], in[std::ptrdiff_t{r} * tile.sourceRowPixels]);
        }
    }
}

// Rows land on destination columns, running down (kStep 1) or up (kStep -1). The region is
// turned one square tile at a time, so the tile's source rows and destination runs both stay
// in the cache.
template <int kStep, class Op>
void walkTiles(const RegionCopy& region, Op op)
{
    for (std::int32_t r = 0; r < region.height; r += kTile) {
        const std::int32_t rows = std::min(kTile, region.height - r);
        for (std::int32_t c = 0; c < region.width; c += kTile) {
            turnTile<kStep>(part(region, r, c, rows, std::min(kTile, region.width - c)), op);
        }
    }
}

#if defined(__SSE2__)

// v[i] holds row i of an 8 x 8 block of 16-bit pixels; afterwards v[j] holds its column j.
void transpose8x8(__m128i v[8])
{
    __m128i a[8];
    for (int i = 0; i < 4; ++i) {
        a[2 * i] = _mm_unpacklo_epi16(v[2 * i], v[2 * i + 1]);
        a[2 * i + 1] = _mm_unpackhi_epi16(v[2 * i], v[2 * i + 1]);
    }
    __m128i b[8];
    for (int i = 0; i < 2; ++i) {
        b[4 * i] = _mm_unpacklo_epi32(a[4 * i], a[4 * i + 2]);
        b[4 * i + 1] = _mm_unpackhi_epi32(a[4 * i], a[4 * i + 2]);
        b[4 * i + 2] = _mm_unpacklo_epi32(a[4 * i + 1], a[4 * i + 3]);
        b[4 * i + 3] = _mm_unpackhi_epi32(a[4 * i + 1], a[4 * i + 3]);
    }
    for (int j = 0; j < 4; ++j) {
        v[2 * j] = _mm_unpacklo_epi64(b[j], b[j + 4]);
        v[2 * j + 1] = _mm_unpackhi_epi64(b[j], b[j + 4]);
    }
}

// The block at source row r, column c. Running up (kStep -1), the rows are taken last first,
// so each column leaves the transpose in the order of the destination's addresses.
template <int kStep>
void turnBlock(const RegionCopy& region, std::int32_t r, std::int32_t c)
{
    __m128i v[8];
    for (int i = 0; i < 8; ++i) {
        const std::int32_t row = kStep == 1 ? r + i : r + 7 - i;
        v[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(
            region.source + std::ptrdiff_t{row} * region.sourceRowPixels + c));
    }
    transpose8x8(v);
    const std::ptrdiff_t first = kStep == 1 ? r : -(std::ptrdiff_t{r} + 7);
    for (int j = 0; j < 8; ++j) {
        std::uint16_t* out = region.destination + std::ptrdiff_t{c + j} * region.pixelStep + first;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v[j]);
    }
}

// The opaque turn in whole 8 x 8 blocks, a tile of 32 source rows at a time and down each
// block column of the tile, so each destination run of the tile is written in one go; the
// edges that fill no block go pixel by pixel.
template <int kStep>
void turnOpaque(const RegionCopy& region)
{
    const std::int32_t rows = region.height & ~7;
    const std::int32_t columns = region.width & ~7;
    for (std::int32_t r0 = 0; r0 < rows; r0 += kTile) {
        const std::int32_t end = std::min(r0 + kTile, rows);
        for (std::int32_t c = 0; c < columns; c += 8) {
            for (std::int32_t r = r0; r < end; r += 8) turnBlock<kStep>(region, r, c);
        }
    }
    walkTiles<kStep>(part(region, 0, columns, rows, region.width - columns), Copy{});
    walkTiles<kStep>(part(region, rows, 0, region.height - rows, region.width), Copy{});
}

#else

template <int kStep>
void turnOpaque(const RegionCopy& region)
{
    walkTiles<kStep>(region, Copy{});
}

#endif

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
    } else if (pixelType == kPixelRgb565 && region.pixelStep == -1) {
        walkRows<-1>(region, Copy{});
    } else if (pixelType == kPixelRgb565 && region.rowStep == 1) {
        turnOpaque<1>(region);
    } else if (pixelType == kPixelRgb565) {
        turnOpaque<-1>(region);
    } else if (pixelType == kPixelRgb565Keyed) {
        walk(region, Keyed{});
    } else {
        walk(region, Blend{});
    }
}
