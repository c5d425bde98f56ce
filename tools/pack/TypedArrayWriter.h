#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The writer of typed arrays, the self-describing integer arrays of the packs. Little-endian:
//   header h (bits 0-2 kind, bit 3 a 16-bit count, bits 4-7 stored element width code);
//   count, u8 or u16; the elements. Kinds: 0 bytes (always 1 byte each), 1 shorts, 2 ints,
//   3 to 7 an array of typed arrays (each with its own header, one after the other).
//   Width codes: 0 one byte, 1 two bytes, 2 four bytes (sign-extended when read); shorts
//   read any code but 0 as two bytes.
namespace pack {

inline constexpr int kNarrowestWidth = -1;

struct TypedArray {
    enum class Kind : std::uint8_t { Bytes = 0, Shorts = 1, Ints = 2, Arrays = 3 };

    Kind kind = Kind::Ints;
    std::vector<std::int32_t> values;  // Bytes, Shorts, Ints
    std::vector<TypedArray> elements;  // Arrays
    // The stored width code, or kNarrowestWidth: the narrowest that holds every value.
    int widthCode = kNarrowestWidth;
    bool wideCount = false;      // a u16 count even when the count fits a byte
    std::uint8_t arrayKind = 3;  // the kind written for Arrays: 3 to 7
};

struct TypedArrayBytes {
    std::vector<std::uint8_t> bytes;
    std::string error;  // names the fault; bytes empty then
};

// Refuses a count above 65535, a value that the kind or the given width cannot hold (bytes
// take -128..255, shorts -32768..65535), a width code above 15 and an array kind outside 3..7.
[[nodiscard]] TypedArrayBytes encodeTypedArray(const TypedArray& array);

}  // namespace pack
