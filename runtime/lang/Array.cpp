/*
 * Creates, fills, nests and copies the runtime's arrays. The factories make the header on the
 * object heap, and the constructor then gets the element block from allocBuffer. When that block
 * cannot be had the array still exists, but with length 0, so callers that need the room compare
 * lengths afterwards. Each allocation may move element blocks, which is why elements are reached
 * through data() again after one. arraycopy works on raw bytes and therefore checks classes and
 * ranges first.
 */
#include "runtime/lang/Array.h"

#include "runtime/BufferHeap.h"
#include "runtime/Log.h"
#include "runtime/StackTrace.h"
#include "runtime/lang/String.h"

#include <cstring>
#include <limits>

// The storage allocation may collect, and the stack scan finds the half-built array. Until
// the constructor ends the header says Object, which has no references, so the collector
// keeps the array without walking it as a class whose constructor has not run; the length is
// set only once the storage exists. Nothing after this constructor allocates.
Array::Array(ClassId id, std::int32_t length, std::int32_t elementSize)
{
    // A negative length raises nothing: it is logged and leaves an array of length 0 without
    // storage.
    if (length < 0) {
        logLine("length of array should be >= 0");
        dumpStack();
    } else {
        m_data = allocBuffer(length, elementSize);
    }
    // The heap is given the address of m_data itself, so that the pointer can follow the block
    // when compaction moves it. m_length stays 0 without a block, which keeps inBounds false for
    // every index.
    if (m_data != nullptr) {
        registerRelocatable(&m_data);
        m_length = length;
    }
    m_classIndex = index(id);
}

void* Array::allocBuffer(std::int32_t length, std::int32_t elementSize)
{
    // An empty array needs no block, so null here is normal and is not logged.
    if (length < 1) return nullptr;
    // Multiplied in 64 bits so the limit test sees the true size: 268435456 elements of 8 bytes
    // make 2147483648, one more than the limit, and are refused.
    const std::int64_t bytes = std::int64_t{length} * elementSize;
    void* buffer = nullptr;
    if (bytes <= std::numeric_limits<std::int32_t>::max()) {
        buffer = tsl_malloc(static_cast<std::size_t>(bytes));
    } else {
        logLine("array of %d elements of %d bytes is too large", length, elementSize);
        dumpStack();
    }
    // Reached for an oversized request too, which therefore logs both messages.
    if (buffer == nullptr) {
        logLine("allocBuffer=null");
        dumpStack();
    }
    return buffer;
}

void Array::finalize()
{
    if (m_data != nullptr) tsl_free(m_data);
    // Clearing both fields makes a second call free nothing and leaves no index in bounds.
    m_data = nullptr;
    m_length = 0;
}

String* CharArray::toString()
{
    // Units a, b, 0, c give a length of 2; without a zero unit the scan ends at m_length.
    std::int32_t length = 0;
    while (length < m_length && data()[length] != 0) ++length;
    String* text = newString(length);
    if (text != nullptr) std::memcpy(text->chars(), data(), static_cast<std::size_t>(length) * 2);
    return text;
}

ObjectArray* newObjectArray(std::int32_t length) { return newObject<ObjectArray>(length); }
BoolArray* newBoolArray(std::int32_t length) { return newObject<BoolArray>(length); }
ByteArray* newByteArray(std::int32_t length) { return newObject<ByteArray>(length); }
CharArray* newCharArray(std::int32_t length) { return newObject<CharArray>(length); }
ShortArray* newShortArray(std::int32_t length) { return newObject<ShortArray>(length); }
IntArray* newIntArray(std::int32_t length) { return newObject<IntArray>(length); }
Long64Array* newLong64Array(std::int32_t length) { return newObject<Long64Array>(length); }
FloatArray* newFloatArray(std::int32_t length) { return newObject<FloatArray>(length); }
DoubleArray* newDoubleArray(std::int32_t length) { return newObject<DoubleArray>(length); }

namespace {

template <class ArrayClass>
ArrayClass* fill(ArrayClass* array, std::initializer_list<std::int32_t> values)
{
    if (array == nullptr) return nullptr;
    using Element = std::remove_reference_t<decltype(*array->data())>;
    std::int32_t i = 0;
    for (std::int32_t value : values) {
        // An array whose storage could not be had has length 0, so its first value already raises,
        // for index 0. Three values for two elements store two and raise for index 2.
        if (!array->inBounds(i)) {
            throwArrayIndexOutOfBounds(i);
            break;
        }
        // The cast keeps the low bits: 200 stored in a ByteArray reads back as -56.
        array->data()[i++] = static_cast<Element>(value);
    }
    return array;
}

}  // namespace

ByteArray* fillByteArray(ByteArray* array, std::initializer_list<std::int32_t> values)
{
    return fill(array, values);
}

ShortArray* fillShortArray(ShortArray* array, std::initializer_list<std::int32_t> values)
{
    return fill(array, values);
}

IntArray* fillIntArray(IntArray* array, std::initializer_list<std::int32_t> values)
{
    return fill(array, values);
}

namespace {

// Takes the type letter of a descriptor. Anything that is not one of the eight primitive letters,
// '\0' included, gives an object array.
Array* newArrayOfLetter(char letter, std::int32_t length)
{
    switch (letter) {
    case 'B': return newByteArray(length);
    case 'C': return newCharArray(length);
    case 'D': return newDoubleArray(length);
    case 'F': return newFloatArray(length);
    case 'I': return newIntArray(length);
    case 'J': return newLong64Array(length);
    case 'S': return newShortArray(length);
    case 'Z': return newBoolArray(length);
    default: return newObjectArray(length);
    }
}

// Fills outer, an array of dimension `dimension` of the descriptor, with its inner arrays.
void fillDimension(ObjectArray* outer, const char* descriptor, std::size_t dimension,
                   std::span<const std::int32_t> lengths)
{
    // outer belongs to the last length given, so its elements stay null.
    if (dimension + 1 >= lengths.size()) return;
    const bool innermost = dimension + 2 == lengths.size();
    // Looks one dimension further in. For "[[I" with lengths 2 and 3 the letter is I, and outer
    // gets two int arrays of 3. For "[[[I" with the same lengths it is '[', which gives object
    // arrays of 3 nulls.
    const char letter = descriptor[dimension + 1] == '[' ? descriptor[dimension + 2] : '\0';
    for (std::int32_t i = 0; i < outer->m_length; ++i) {
        Array* inner = innermost ? newArrayOfLetter(letter, lengths[dimension + 1])
                                 : newObjectArray(lengths[dimension + 1]);
        // Stops filling this level; the remaining elements stay null and the caller is not told.
        if (inner == nullptr) return;
        // data() is read after inner was allocated, since that may have moved outer's elements.
        outer->data()[i] = inner;
        if (!innermost)
            fillDimension(static_cast<ObjectArray*>(inner), descriptor, dimension + 1, lengths);
    }
}

}  // namespace

ObjectArray* newMultiArray(const char* descriptor, std::span<const std::int32_t> lengths)
{
    // lengths[0] is read next, so there must be at least one length.
    if (lengths.empty()) return nullptr;
    ObjectArray* outer = newObjectArray(lengths[0]);
    if (outer != nullptr) fillDimension(outer, descriptor, 0, lengths);
    return outer;
}

bool isArray(const Object* object)
{
    // The range test relies on the array classes standing together in ClassId, with ObjectArray
    // first and DoubleArray last.
    return object != nullptr && object->m_classIndex >= index(ClassId::ObjectArray) &&
           object->m_classIndex <= index(ClassId::DoubleArray);
}

namespace {

// The first failed position check of arraycopy, in their fixed order; null when all pass.
const char* positionFault(const Array* from, std::int32_t srcPos, const Array* to,
                          std::int32_t dstPos, std::int32_t length)
{
    // The order decides which name is logged when both positions are bad. With 4 source elements,
    // srcPos 2 and length 3 the end is 5 and src_position fails, but a dstPos at or past the end
    // of its array is reported first.
    if (srcPos < 0) return "src_position";
    if (dstPos < 0) return "dst_position";
    if (srcPos >= from->m_length) return "src_position";
    if (dstPos >= to->m_length) return "dst_position";
    // Added in 64 bits so that a large length cannot wrap past the test.
    if (std::int64_t{srcPos} + length > from->m_length) return "src_position";
    if (std::int64_t{dstPos} + length > to->m_length) return "dst_position";
    return nullptr;
}

}  // namespace

void arraycopy(Object* src, std::int32_t srcPos, Object* dst, std::int32_t dstPos,
               std::int32_t length)
{
    if (src == nullptr || dst == nullptr) return logFault("NullPointerException");
    // Equal classes mean equal element sizes, so the one size read below serves both arrays; the
    // test also makes the casts to Array valid.
    if (src->m_classIndex != dst->m_classIndex || !isArray(src)) {
        return logFault("ArrayStoreException");
    }
    if (length < 0) return logFault("arraycopy length");
    // Returns before the positions are checked, so a copy of no elements accepts any position.
    if (length == 0) return;
    auto* from = static_cast<Array*>(src);
    auto* to = static_cast<Array*>(dst);
    if (const char* fault = positionFault(from, srcPos, to, dstPos, length)) return logFault(fault);
    const std::size_t size = static_cast<std::size_t>(from->elementSize());
    // Positions become byte offsets: in an IntArray, position 2 is byte 8. memmove is needed
    // because src and dst may be the same array with overlapping ranges.
    std::memmove(static_cast<char*>(to->m_data) + dstPos * size,
                 static_cast<const char*>(from->m_data) + srcPos * size, length * size);
}
