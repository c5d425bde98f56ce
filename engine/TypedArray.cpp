/*
 * Decodes a tree of arrays by recursion: readNested takes a header and a count, then hands over to
 * readElements for numbers or to readChildren, which calls readNested again one level deeper for
 * each child. A null from any step passes straight up, so the caller gets a complete tree or
 * nothing. An array of count 0 is a valid result, distinct from null.
 */
#include "engine/TypedArray.h"

#include "engine/LittleEndian.h"
#include "engine/ResourcePack.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/io/InputStream.h"
#include "runtime/lang/Array.h"

namespace {

// Reads an unsigned little-endian value of bytes bytes; false at the end or on an exception,
// which is taken.
bool readUnsigned(java_io_InputStream* in, std::int32_t bytes, std::uint32_t& value)
{
    if (LittleEndian::read(in, bytes, value)) return true;
    clearPendingException();
    return false;
}

// A stored element of bytes bytes, sign-extended.
bool readSigned(java_io_InputStream* in, std::int32_t bytes, std::int32_t& value)
{
    std::uint32_t raw = 0;
    if (!readUnsigned(in, bytes, raw)) return false;
    const std::uint32_t signBit = 1u << (8 * bytes - 1);
    // Flipping the sign bit and subtracting it extends the sign without a branch: one byte 0xFE
    // gives 0x7E - 0x80 = -2, while 0x05 gives 0x85 - 0x80 = 5.
    value = static_cast<std::int32_t>((raw ^ signBit) - signBit);
    return true;
}

template <class Array, class Element>
Object* readNumbers(Array* array, java_io_InputStream* in, std::int32_t count, std::int32_t bytes)
{
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t value = 0;
        if (!readSigned(in, bytes, value)) return nullptr;
        array->data()[i] = static_cast<Element>(value);
    }
    return array;
}

}  // namespace

Object* TypedArray::readTypedArray(java_io_InputStream* in)
{
    if (in == nullptr) return nullptr;
    return readNested(in, 0);
}

Object* TypedArray::readNested(java_io_InputStream* in, std::int32_t depth)
{
    // The outermost array has depth 0, so depth 16 is still read and 17 is refused before its
    // header is touched.
    if (depth > kMaxDepth) {
        logLine("typed array: nested deeper than %d levels", kMaxDepth);
        return nullptr;
    }
    std::uint32_t header = 0;
    std::uint32_t count = 0;
    // The header must come first, since its bit 3 sets the size of the count. Header 0x19 means
    // kind 1, a two-byte count and width code 1.
    if (!readUnsigned(in, 1, header) || !readUnsigned(in, (header & 8) != 0 ? 2 : 1, count)) {
        return nullptr;
    }
    const auto kind = static_cast<std::int32_t>(header & 7);
    if (kind >= 3) return readChildren(in, static_cast<std::int32_t>(count), depth);
    return readElements(in, kind, static_cast<std::int32_t>(count),
                        static_cast<std::int32_t>(header >> 4));
}

Object* TypedArray::readElements(java_io_InputStream* in, std::int32_t kind, std::int32_t count,
                                 std::int32_t width)
{
    if (kind == 0) {
        ByteArray* bytes = newByteArray(count);
        if (!hasLength(bytes, count)) return nullptr;
        // Bytes are read in one block and the width code is ignored; a short read discards the
        // array.
        return ResourcePack::streamRead(in, bytes, 0, count) == count ? bytes : nullptr;
    }
    if (kind == 1) {
        ShortArray* shorts = newShortArray(count);
        if (!hasLength(shorts, count)) return nullptr;
        return readNumbers<ShortArray, std::int16_t>(shorts, in, count, width == 0 ? 1 : 2);
    }
    IntArray* ints = newIntArray(count);
    if (!hasLength(ints, count)) return nullptr;
    return readNumbers<IntArray, std::int32_t>(ints, in, count,
                                               width == 0   ? 1
                                               : width == 1 ? 2
                                                            : 4);
}

Object* TypedArray::readChildren(java_io_InputStream* in, std::int32_t count, std::int32_t depth)
{
    ObjectArray* children = newObjectArray(count);
    if (!hasLength(children, count)) return nullptr;
    for (std::int32_t i = 0; i < count; ++i) {
        // The child is finished before children->data() is fetched, so no element pointer is held
        // across the allocations of the nested read.
        Object* child = readNested(in, depth + 1);
        if (child == nullptr) return nullptr;
        children->data()[i] = child;
    }
    return children;
}
