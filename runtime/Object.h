#pragma once

#include "runtime/ClassTable.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

class Class;
class String;

// The header and the base operations of every collected object.
//
// Layout: the C++ virtual table pointer, the class index, the collectable byte and the mark
// byte; an object's own fields follow. The six base operations are the first six virtual
// slots in this order, so every class's own operations follow from slot 6. No virtual
// destructor: it would take slots; objects are finalized and freed by the collector, never
// deleted, so their fields stay trivially destructible.
//
// Interfaces are C++ base classes of their own (their first virtual slot is the interface's
// first method); castInterface answers an interface's class index with that part.
class Object {
public:
    explicit Object(ClassId id = ClassId::Object)
        : m_classIndex(index(id)), m_collectable(1), m_mark(1)
    {
    }

    virtual void finalize();                               // slot 0: frees what the object owns
    virtual bool equals(Object* other);                    // slot 1: identity
    virtual Object* clone();                               // slot 2: not supported, null
    virtual String* toString();                            // slot 3
    virtual std::int32_t hashCode();                       // slot 4: identity
    virtual void* castInterface(std::int32_t classIndex);  // slot 5: no interfaces, null

    // The class record of this object's class; null for a freed or broken header.
    Class* getClass() const;

    std::int16_t m_classIndex;   // kFreedClassIndex once the collector has freed the object
    std::uint8_t m_collectable;  // 0: the sweep never frees it
    std::uint8_t m_mark;         // 1: reached by the current collection

protected:
    ~Object() = default;
};

// Takes size zero-filled bytes for an object. With inBufferHeap false (every object) they come
// from the object heap and the object is listed with the collector; with it true they form an
// unlisted block of the buffer heap, or of the process heap. Null, after "Malloc returned null"
// and the stack trace, when there is no room. A collection may run inside.
void* allocObject(std::size_t size, bool inBufferHeap);

// Allocates and constructs a collected object; null when there is no room.
template <class T, class... Args>
T* newObject(Args&&... args)
{
    void* memory = allocObject(sizeof(T), false);
    return memory ? ::new (memory) T(std::forward<Args>(args)...) : nullptr;
}

// Whether object is an instance of the class classIndex: through an interface it implements,
// or through its chain of superclasses. Null is no instance.
bool instanceOf(Object* object, std::int32_t classIndex);
