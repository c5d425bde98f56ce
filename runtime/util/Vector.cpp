#include "runtime/util/Vector.h"

#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/System.h"
#include "runtime/lang/Throwable.h"

namespace {
// The message of the exception for a negative initial capacity.
constexpr std::int32_t kIllegalCapacityMessage = 178;
constexpr std::int32_t kStackCapacity = 10;
}  // namespace

java_util_Vector::java_util_Vector(std::int32_t initialCapacity, std::int32_t capacityIncrement)
    : java_util_Vector(ClassId::java_util_Vector, initialCapacity, capacityIncrement)
{
}

// Registers before allocating: a collection inside the allocation walks this object.
java_util_Vector::java_util_Vector(ClassId id, std::int32_t initialCapacity,
                                   std::int32_t capacityIncrement)
    : Object(id), m_capacityIncrement(capacityIncrement)
{
    StaticClass::setReferenceOffsets(this, {&m_elementData});
    if (initialCapacity < 0) {
        throwNew(ClassId::java_lang_IllegalArgumentException,
                 getStringConstant(kIllegalCapacityMessage));
        return;
    }
    m_elementData = newObjectArray(initialCapacity);
}

std::int32_t java_util_Vector::size() { return m_elementCount; }

bool java_util_Vector::isEmpty() { return m_elementCount == 0; }

bool java_util_Vector::contains(Object* element) { return indexOf(element, 0) >= 0; }

void java_util_Vector::removeAllElements()
{
    for (std::int32_t i = 0; i < m_elementCount; ++i) m_elementData->set(i, nullptr);
    m_elementCount = 0;
}

void java_util_Vector::addElement(Object* object)
{
    if (capacity() < m_elementCount + 1 && !grow(m_elementCount + 1)) return;
    m_elementData->set(m_elementCount++, object);
}

Object* java_util_Vector::elementAt(std::int32_t index)
{
    if (index < 0 || index >= m_elementCount) {
        throwArrayIndexOutOfBounds(index);
        return nullptr;
    }
    return m_elementData->get(index);
}

void java_util_Vector::removeElementAt(std::int32_t index)
{
    if (index < 0 || index >= m_elementCount) {
        throwArrayIndexOutOfBounds(index);
        return;
    }
    java_lang_System::arraycopy(m_elementData, index + 1, m_elementData, index,
                                m_elementCount - index - 1);
    m_elementData->set(--m_elementCount, nullptr);
}

// The element's equals may allocate and so move the storage: each element is read afresh.
std::int32_t java_util_Vector::indexOf(Object* object, std::int32_t from)
{
    for (std::int32_t i = from < 0 ? 0 : from; i < m_elementCount; ++i) {
        Object* element = m_elementData->get(i);
        if (object == nullptr) {
            if (element == nullptr) return i;
            continue;
        }
        const bool equal = object->equals(element);
        RAISED(0) return -1;
        if (equal) return i;
    }
    return -1;
}

std::int32_t java_util_Vector::capacity() const
{
    return m_elementData != nullptr ? m_elementData->m_length : 0;
}

bool java_util_Vector::grow(std::int32_t minimum)
{
    const std::int64_t old = capacity();
    std::int64_t wanted = m_capacityIncrement > 0 ? old + m_capacityIncrement : 2 * old;
    if (wanted < minimum || wanted > INT32_MAX) wanted = minimum;
    ObjectArray* grown = newObjectArray(static_cast<std::int32_t>(wanted));
    if (!hasLength(grown, wanted)) return false;
    if (m_elementCount > 0) {
        java_lang_System::arraycopy(m_elementData, 0, grown, 0, m_elementCount);
    }
    m_elementData = grown;
    return true;
}

java_util_Stack::java_util_Stack() : java_util_Vector(ClassId::java_util_Stack, kStackCapacity, 0)
{
}
