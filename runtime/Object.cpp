/*
 * Gives collected objects their default virtual operations, their memory and the run-time type
 * test. An object's bytes come from the object heap, are cleared and are listed with the
 * ObjectManager before newObject runs the constructor in them. getClass and instanceOf both use
 * the header's class index to find a record in the StaticClass table.
 */
#include "runtime/Object.h"

#include "runtime/Application.h"
#include "runtime/BufferHeap.h"
#include "runtime/Log.h"
#include "runtime/ObjectManager.h"
#include "runtime/StackTrace.h"
#include "runtime/StaticClass.h"
#include "runtime/VirtualMemoryManager.h"
#include "runtime/lang/String.h"

#include <cstdio>
#include <cstring>
#include <limits>

void Object::finalize() {}

bool Object::equals(Object* other) { return other == this; }

Object* Object::clone()
{
    logLine("clone");
    dumpStack();
    return nullptr;
}

String* Object::toString()
{
    char text[64];
    std::snprintf(text, sizeof text, "Object_id=%d @0x%llx", m_classIndex,
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(this)));
    return newStringFromAscii(text);
}

std::int32_t Object::hashCode()
{
    // The cast keeps the address's low 32 bits: 0x7f0012345678 hashes to 0x12345678.
    return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(this));
}

void* Object::castInterface(std::int32_t) { return nullptr; }

Class* Object::getClass() const
{
    StaticClass* statics = Application::getStaticClass();
    if (statics == nullptr || m_classIndex < 0 || m_classIndex >= kClassCount) return nullptr;
    return &statics->m_classes[m_classIndex];
}

namespace {

void* allocListedObject(std::size_t size)
{
    Application* application = Application::getInstance();
    void* memory = nullptr;
    // The heap takes a 32-bit signed size; a larger request would change value in the cast, so it
    // goes straight to the failure path.
    if (size <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        memory = application->m_objectHeap->malloc(static_cast<std::int32_t>(size));
    }
    if (memory != nullptr) {
        // Cleared before listing, because a collection may meet the object unconstructed: the zero
        // collectable byte keeps an ordinary sweep off it, and the zero first word makes release
        // skip finalize.
        std::memset(memory, 0, size);
        if (application->m_objectManager->add(static_cast<Object*>(memory))) return memory;
        // The collector frees only what it lists, so unlisted memory must go back here.
        application->m_objectHeap->free(memory);
    }
    logLine("Malloc returned null");
    dumpStack();
    return nullptr;
}

}  // namespace

void* allocObject(std::size_t size, bool inBufferHeap)
{
    return inBufferHeap ? tsl_malloc(size) : allocListedObject(size);
}

bool instanceOf(Object* object, std::int32_t classIndex)
{
    if (object == nullptr) return false;
    // Interfaces are asked first, on the object's own override; the loop below follows only
    // superclass links.
    if (object->castInterface(classIndex) != nullptr) return true;
    const StaticClass* statics = Application::getStaticClass();
    std::int32_t current = object->m_classIndex;
    // A chain longer than the table has a cycle: no answer will come.
    for (int steps = 0; current != kNoSuperclass && steps <= kClassCount; ++steps) {
        if (current < 0 || current >= kClassCount) {
            logLine("superClass not found");
            dumpStack();
            return false;
        }
        const Class& record = statics->m_classes[current];
        if (record.m_index == classIndex) return true;
        current = record.m_superIndex;
    }
    return false;
}
