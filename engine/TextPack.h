#pragma once

#include <cstdint>

class ByteArray;
class String;
class java_io_InputStream;

// The text pack: every text the game shows, in one language, as one pack item. Content after
// the item's type byte, little-endian: u32 text count n; n u32 end offsets (text i spans
// [end[i - 1], end[i]), end[-1] = 0); the texts' bytes in UTF-8. One text pack is loaded at
// a time (cGame_s_text...); with TesselConfig_s_cacheTexts on every text is decoded once at
// load and the raw tables are dropped. cGame's methods of the format; cGame takes them by
// inheritance.
struct TextPack {
    // Texts past this count are refused: ids are 16-bit.
    static constexpr std::int32_t kMaxTexts = 65536;
    // String constant of the texts' encoding name, and of the text given for malformed UTF-8.
    static constexpr std::int32_t kEncodingName = 170;
    static constexpr std::int32_t kMalformedText = 46;

    // Replaces the loaded text pack with item of the pack; a missing item leaves no texts.
    static void loadTextPack(String* pack, std::int32_t item);
    // Reads a text pack's content from in, a stream that reports the bytes it has left (as
    // the pack streams do). The bytes consumed. A table that ends early, runs backwards or
    // points past the bytes keeps the texts before the fault, with one log line.
    static std::int32_t readTextPack(java_io_InputStream* in);
    // Text i; an empty String for an empty text and, after a log line, for an id that the
    // pack does not hold. Never null.
    static String* getString(std::int32_t i);
    // Decodes every text into cGame_s_textCache and drops the raw tables.
    static void cacheAllStrings();
    // bytes[start, start + length) as UTF-8 of at most three-byte sequences; string constant
    // 46 as a whole for a malformed sequence, an empty String for a range outside bytes.
    static String* decodeUtf8(const ByteArray* bytes, std::int32_t start, std::int32_t length);

private:
    static void clearTexts();
    static std::int32_t readEndOffsets(java_io_InputStream* in, std::int32_t count);
    static String* decodeText(std::int32_t i);
};
