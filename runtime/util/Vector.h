#pragma once

#include "runtime/Object.h"

#include <cstdint>

class ObjectArray;

// The growable object list. The length of m_elementData is the capacity; the slots from
// m_elementCount on hold null. The element array moves to a new one when it grows, and its
// storage may move at any allocation: every access indexes through m_elementData afresh.
class java_util_Vector : public Object {
public:
    // Raises java_lang_IllegalArgumentException for a negative initial capacity, leaving a
    // vector of capacity 0. An increment of 0 or less doubles the capacity on growth.
    java_util_Vector(std::int32_t initialCapacity, std::int32_t capacityIncrement);

    virtual std::int32_t size();             // slot 6
    virtual bool isEmpty();                  // slot 7
    virtual bool contains(Object* element);  // slot 8: indexOf(element, 0) >= 0
    virtual void removeAllElements();        // slot 9

    // Appends object; nothing is stored when the array cannot grow.
    void addElement(Object* object);
    // A bad index raises java_lang_ArrayIndexOutOfBoundsException.
    Object* elementAt(std::int32_t index);
    // Shifts the later elements down by one; a bad index raises as elementAt does.
    void removeElementAt(std::int32_t index);
    // The first index >= from (a negative from counts as 0) of an element that object equals,
    // or of a null element for a null object; -1 when there is none.
    std::int32_t indexOf(Object* object, std::int32_t from);

    ObjectArray* m_elementData = nullptr;
    std::int32_t m_elementCount = 0;
    std::int32_t m_capacityIncrement = 0;

protected:
    java_util_Vector(ClassId id, std::int32_t initialCapacity, std::int32_t capacityIncrement);

private:
    std::int32_t capacity() const;
    // False, changing nothing, when no array of the new capacity could be had.
    bool grow(std::int32_t minimum);
};

// The last-in first-out list: a vector of capacity 10 that doubles.
class java_util_Stack final : public java_util_Vector {
public:
    java_util_Stack();
};
