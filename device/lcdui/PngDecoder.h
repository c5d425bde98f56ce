#pragma once

#include <cstdint>

class ByteArray;
class javax_microedition_lcdui_Image;

// Decodes the PNG file in data[offset, offset + length) into a new immutable image: ARGB4444
// for files with an alpha channel (colour types 4 and 6), else RGB565, colour-keyed (0xF81F)
// where a tRNS chunk makes a pixel transparent or a pixel is pure magenta. Every colour type,
// bit depth and interlacing is read. Reads nothing outside the range. A fault in the image
// data keeps the image as it was made (all pixels 0), with one log line naming the fault;
// null, with that line, when even the header cannot be read, for a size too large, or no room.
javax_microedition_lcdui_Image* decodePng(ByteArray* data, std::int32_t offset,
                                          std::int32_t length);
