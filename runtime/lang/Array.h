#pragma once

#include "runtime/Object.h"
#include "runtime/lang/Throwable.h"

#include <cstdint>
#include <initializer_list>
#include <span>

// The nine array classes. The header lives on the object heap; the elements, zero-filled at
// creation and packed without gaps, in one buffer-heap block that m_data owns (registered, so
// compaction may move it: reread data() after every allocation). An array without storage (a
// length of 0, or storage that could not be had) has a length of 0 and a null m_data.
class Array : public Object {
public:
    virtual std::int32_t elementSize() const = 0;  // slot 6
    void finalize() override;

    bool inBounds(std::int32_t index) const { return index >= 0 && index < m_length; }

    std::int32_t m_length = 0;
    void* m_data = nullptr;

protected:
    Array(ClassId id, std::int32_t length, std::int32_t elementSize);
    ~Array() = default;

private:
    static void* allocBuffer(std::int32_t length, std::int32_t elementSize);
};

// Elements are read and written through get and set, which check the index as Java does: a
// bad one raises java_lang_ArrayIndexOutOfBoundsException and touches nothing.
template <class Element, ClassId kClass>
class ArrayOf : public Array {
public:
    explicit ArrayOf(std::int32_t length) : Array(kClass, length, sizeof(Element)) {}

    std::int32_t elementSize() const override { return sizeof(Element); }

    Element get(std::int32_t index) const
    {
        if (!inBounds(index)) {
            throwArrayIndexOutOfBounds(index);
            return Element{};
        }
        return data()[index];
    }

    void set(std::int32_t index, Element value)
    {
        if (!inBounds(index)) {
            throwArrayIndexOutOfBounds(index);
            return;
        }
        data()[index] = value;
    }

    // The elements, valid until the next allocation.
    Element* data() { return static_cast<Element*>(m_data); }
    const Element* data() const { return static_cast<const Element*>(m_data); }
    std::span<Element> elements() { return {data(), static_cast<std::size_t>(m_length)}; }

protected:
    ~ArrayOf() = default;
};

class ObjectArray final : public ArrayOf<Object*, ClassId::ObjectArray> {
public:
    using ArrayOf::ArrayOf;
};
class BoolArray final : public ArrayOf<bool, ClassId::BoolArray> {
public:
    using ArrayOf::ArrayOf;
};
class ByteArray final : public ArrayOf<std::int8_t, ClassId::ByteArray> {
public:
    using ArrayOf::ArrayOf;
};
class CharArray final : public ArrayOf<char16_t, ClassId::CharArray> {
public:
    using ArrayOf::ArrayOf;
    // The characters up to the first zero unit or the end.
    String* toString() override;
};
class ShortArray final : public ArrayOf<std::int16_t, ClassId::ShortArray> {
public:
    using ArrayOf::ArrayOf;
};
class IntArray final : public ArrayOf<std::int32_t, ClassId::IntArray> {
public:
    using ArrayOf::ArrayOf;
};
class Long64Array final : public ArrayOf<std::int64_t, ClassId::Long64Array> {
public:
    using ArrayOf::ArrayOf;
};
class FloatArray final : public ArrayOf<float, ClassId::FloatArray> {
public:
    using ArrayOf::ArrayOf;
};
class DoubleArray final : public ArrayOf<double, ClassId::DoubleArray> {
public:
    using ArrayOf::ArrayOf;
};

// New arrays; null when the object heap has no room for the header. The element class of an
// object array is not recorded.
ObjectArray* newObjectArray(std::int32_t length);
BoolArray* newBoolArray(std::int32_t length);
ByteArray* newByteArray(std::int32_t length);
CharArray* newCharArray(std::int32_t length);
ShortArray* newShortArray(std::int32_t length);
IntArray* newIntArray(std::int32_t length);
Long64Array* newLong64Array(std::int32_t length);
FloatArray* newFloatArray(std::int32_t length);
DoubleArray* newDoubleArray(std::int32_t length);

// The check made on every array that is about to hold loaded, copied or built data: it holds
// all length elements it was made for. A null array (no room for its header) fails, and so
// does one whose storage could not be had, which has a length of 0.
inline bool hasLength(const Array* array, std::int32_t length)
{
    return array != nullptr && array->m_length == length;
}

// hasLength for each array of a set made together, such as the parallel tables of a section.
inline bool allHaveLength(std::int32_t length, std::initializer_list<const Array*> arrays)
{
    for (const Array* array : arrays) {
        if (!hasLength(array, length)) return false;
    }
    return true;
}

// Array literals: values narrowed to the element type into elements 0..values.size() - 1.
// More values than elements raises java_lang_ArrayIndexOutOfBoundsException after the
// elements that fit. The array is returned.
ByteArray* fillByteArray(ByteArray* array, std::initializer_list<std::int32_t> values);
ShortArray* fillShortArray(ShortArray* array, std::initializer_list<std::int32_t> values);
IntArray* fillIntArray(IntArray* array, std::initializer_list<std::int32_t> values);

// Nested arrays for a descriptor such as "[[I" or "[[Ljavax/microedition/lcdui/Image;" with
// one length per given dimension, outermost first: dimensions beyond the lengths given stay
// null, the innermost given one takes the class that the descriptor names.
ObjectArray* newMultiArray(const char* descriptor, std::span<const std::int32_t> lengths);

// True for the nine array classes.
bool isArray(const Object* object);

// The checked copy of the class library: both arrays of one class, the ranges inside them;
// any failed check logs its message with the stack trace and copies nothing. Copies within
// one array as if through a temporary.
void arraycopy(Object* src, std::int32_t srcPos, Object* dst, std::int32_t dstPos,
               std::int32_t length);
