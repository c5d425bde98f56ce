#pragma once

#include <cstdint>

// One source region walked row by row, left to right, onto a destination that a transform
// has turned into a start pixel and two steps, one of which is 1 or -1 (a transform keeps
// rows on rows or turns them onto columns). The caller has clipped both sides: every pixel
// the walk reads and writes lies inside its image.
struct RegionCopy {
    const std::uint16_t* source;  // the region's top-left pixel
    std::int32_t sourceRowPixels;
    std::uint16_t* destination;  // where the region's top-left pixel lands
    std::int32_t pixelStep;      // destination step per source pixel, in pixels
    std::int32_t rowStep;        // destination step per source row, in pixels
    std::int32_t width;
    std::int32_t height;
};

// Pixel type 0 copies, 1 copies all but 0xF81F, 2 blends ARGB4444 over RGB565.
void copyRegion(const RegionCopy& region, std::int32_t pixelType);
