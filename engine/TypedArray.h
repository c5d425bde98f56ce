#pragma once

#include <cstdint>

class Object;
class java_io_InputStream;

// Typed arrays: self-describing, possibly nested integer arrays stored compactly in packs
// (the fonts' character maps, the cosine table). Little-endian:
//   header h: bits 0-2 kind, bit 3 a u16 count (else u8), bits 4-7 the stored width code;
//   the count; the elements.
//   Kind 0: a ByteArray (one byte each); 1: a ShortArray (width code 0 one byte
//   sign-extended, any other two bytes); 2: an IntArray (code 0 one byte, 1 two bytes, both
//   sign-extended, 2 and up four bytes); 3 to 7: an ObjectArray of typed arrays.
// cGame's method of the format; cGame takes it by inheritance.
struct TypedArray {
    // Nesting deeper than this is refused: no real item comes near it, and a hostile one
    // would otherwise recurse as deep as its bytes allow.
    static constexpr std::int32_t kMaxDepth = 16;

    // The array read from in, or null when in ends early, raises (taken, not left pending) or
    // nests too deep. Every byte read counts in cGame_s_typedArrayBytes.
    static Object* readTypedArray(java_io_InputStream* in);

private:
    static Object* readNested(java_io_InputStream* in, std::int32_t depth);
    static Object* readElements(java_io_InputStream* in, std::int32_t kind, std::int32_t count,
                                std::int32_t width);
    static Object* readChildren(java_io_InputStream* in, std::int32_t count, std::int32_t depth);
};
