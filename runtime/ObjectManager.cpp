#include "runtime/ObjectManager.h"

#include "runtime/Application.h"
#include "runtime/BufferHeap.h"
#include "runtime/Log.h"
#include "runtime/NativeStack.h"
#include "runtime/Object.h"
#include "runtime/StackTrace.h"
#include "runtime/StaticClass.h"
#include "runtime/VirtualMemoryManager.h"
#include "runtime/lang/Array.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

std::uintptr_t addressOf(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

std::uintptr_t loadWord(const void* field)
{
    std::uintptr_t word;
    std::memcpy(&word, field, sizeof word);
    return word;
}

// Sets a flag for the lifetime of a collection, also when a native exception passes.
class CollectingScope {
public:
    explicit CollectingScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~CollectingScope() { m_flag = false; }
    CollectingScope(const CollectingScope&) = delete;
    CollectingScope& operator=(const CollectingScope&) = delete;

private:
    bool& m_flag;
};

}  // namespace

ObjectManager::ObjectManager(Application* application) : m_application(application)
{
    const VirtualMemoryManager* heap = application->m_objectHeap;
    m_starts.reset(heap->heapStart(), heap->heapSize());
}

ObjectManager::~ObjectManager() { freeList(); }

bool ObjectManager::add(Object* object)
{
    if (!m_application->m_objectHeap->contains(object)) return false;
    if (m_count == m_capacity) {
        const std::int32_t capacity = m_capacity == 0 ? kFirstCapacity : m_capacity * 2;
        auto* objects = new (std::nothrow) Object*[capacity];
        if (objects == nullptr) {
            logLine("ObjectManager::add capacity=%d failed", capacity);
            return false;
        }
        std::copy(m_objects, m_objects + m_count, objects);
        delete[] m_objects;
        m_objects = objects;
        m_capacity = capacity;
    }
    m_objects[m_count++] = object;
    m_starts.set(object);
    return true;
}

void ObjectManager::freeList()
{
    delete[] m_objects;
    m_objects = nullptr;
    m_capacity = 0;
    m_count = 0;
}

Object* ObjectManager::objectAt(std::uintptr_t address) const
{
    const VirtualMemoryManager* heap = m_application->m_objectHeap;
    const auto* pointer = reinterpret_cast<const void*>(address);
    if (!heap->contains(pointer)) return nullptr;
    const std::uint8_t* start = m_starts.findAtOrBelow(pointer);
    if (start == nullptr || address >= addressOf(start) + heap->dataCapacity(start)) {
        return nullptr;
    }
    return reinterpret_cast<Object*>(const_cast<std::uint8_t*>(start));
}

void ObjectManager::gc(int flags)
{
    if (m_collecting) return;
    CollectingScope collecting(m_collecting);
    NameScope name("ObjectManager::gc()");
    clearMarks();
    if (flags & kCollectEverything) {
        makeAllCollectable();
    } else {
        markRoots(flags);
    }
    sweep();
}

void ObjectManager::clearMarks()
{
    for (std::int32_t i = 0; i < m_count; ++i) m_objects[i]->m_mark = 0;
}

void ObjectManager::makeAllCollectable()
{
    for (std::int32_t i = 0; i < m_count; ++i) m_objects[i]->m_collectable = 1;
}

void ObjectManager::markRoots(int flags)
{
    markStaticRoots();
    markApplicationRoots();
    scanNativeStack(*this);
    if ((flags & kKeepNewest) && m_count > 0) markWord(addressOf(m_objects[m_count - 1]));
    rescanOverflowed();
}

void ObjectManager::markStaticRoots()
{
    const StaticClass* statics = m_application->m_staticClass;
    if (statics == nullptr) return;
    for (void* field : statics->m_roots) markWord(loadWord(field));
    markWord(addressOf(statics->m_constants));
}

void ObjectManager::markApplicationRoots()
{
    markWord(addressOf(m_application->m_midlet));
    markWord(addressOf(m_application->m_currentDisplayable));
    markWord(addressOf(m_application->m_screenImage));
    markWord(addressOf(m_application->m_screenGraphics));
    markWord(addressOf(m_application->m_scratchBuffer));
}

void ObjectManager::markWord(std::uintptr_t word)
{
    Object* object = objectAt(word);
    if (object == nullptr || object->m_mark) return;
    object->m_mark = 1;
    markFrom(object);
}

// Depth first without recursion: the current object is a local, its parents wait on the mark
// stack with the index of their next reference. Referents without references are only marked.
void ObjectManager::markFrom(Object* object)
{
    Object* current = object;
    std::int32_t next = 0;
    m_markDepth = 0;
    for (;;) {
        Object* referent = nextUnmarkedReferent(current, next);
        if (referent != nullptr) {
            referent->m_mark = 1;
            if (hasReferences(referent) && pushMark(current, next)) {
                current = referent;
                next = 0;
            }
            continue;
        }
        if (m_markDepth == 0) return;
        --m_markDepth;
        current = m_markObjects[m_markDepth];
        next = m_markIndices[m_markDepth];
    }
}

// The references of an object array are its elements; of any other object the fields its
// class registered. An array is read as an Array: a collection inside an object array's own
// buffer allocation meets it before its ObjectArray part exists (and with a length of 0).
Object* ObjectManager::nextUnmarkedReferent(Object* object, std::int32_t& next) const
{
    if (object->m_classIndex == index(ClassId::ObjectArray)) {
        const auto* array = static_cast<const Array*>(object);
        const auto* elements = static_cast<Object* const*>(array->m_data);
        while (next < array->m_length) {
            Object* referent = objectAt(addressOf(elements[next++]));
            if (referent != nullptr && !referent->m_mark) return referent;
        }
        return nullptr;
    }
    const Class* record = object->getClass();
    if (record == nullptr) return nullptr;
    const auto* start = reinterpret_cast<const std::uint8_t*>(object);
    while (next < record->m_refCount) {
        Object* referent = objectAt(loadWord(start + record->m_refOffsets[next++]));
        if (referent != nullptr && !referent->m_mark) return referent;
    }
    return nullptr;
}

// A full stack leaves the referent marked with its references unwalked; the rescan after
// the roots walks them, so no reachable object is swept however deep the chain.
bool ObjectManager::pushMark(Object* object, std::int32_t next)
{
    if (m_markDepth >= kMarkStackDepth - 1) {
        logLine("%s", "");
        dumpStack();
    }
    if (m_markDepth >= kMarkStackDepth) {
        m_markOverflowed = true;
        return false;
    }
    m_markObjects[m_markDepth] = object;
    m_markIndices[m_markDepth] = next;
    ++m_markDepth;
    return true;
}

void ObjectManager::rescanOverflowed()
{
    while (m_markOverflowed) {
        m_markOverflowed = false;
        for (std::int32_t i = 0; i < m_count; ++i) {
            Object* object = m_objects[i];
            if (object->m_mark && hasReferences(object)) markFrom(object);
        }
    }
}

bool ObjectManager::hasReferences(const Object* object) const
{
    if (object->m_classIndex == index(ClassId::ObjectArray)) {
        return static_cast<const Array*>(object)->m_length > 0;
    }
    const Class* record = object->getClass();
    return record != nullptr && record->m_refCount > 0;
}

// Downward, so the entry moved into a freed slot has been visited already.
void ObjectManager::sweep()
{
    for (std::int32_t i = m_count - 1; i >= 0; --i) {
        Object* object = m_objects[i];
        if (object->m_mark || !object->m_collectable) continue;
        m_objects[i] = m_objects[m_count - 1];
        m_objects[--m_count] = nullptr;
        release(object);
    }
}

void ObjectManager::release(Object* object)
{
    m_starts.clear(object);
    // An object listed but never constructed has no virtual table yet.
    if (loadWord(object) != 0) object->finalize();
    object->m_classIndex = kFreedClassIndex;
    tsl_free(object);
}
