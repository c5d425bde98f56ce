#pragma once

#include "runtime/Object.h"

#include <cstdint>
#include <memory>

class String;
class java_io_InputStream;

// The record of one class, kept in the static-field block. Records are never listed with the
// collector: their collectable and mark bytes stay 0.
class Class : public Object {
public:
    Class() : Object(ClassId::Class)
    {
        m_collectable = 0;
        m_mark = 0;
    }

    const char* m_name = nullptr;
    std::int32_t m_index = 0;
    std::int32_t m_superIndex = kNoSuperclass;
    // Offsets of the reference fields of this class's objects from the object's start; the
    // first registration for the class is the one that stays.
    std::unique_ptr<std::int32_t[]> m_refOffsets;
    std::int32_t m_refCount = 0;

    // The one way to open a resource: a stream over the named resource of the game's
    // archive, or null when there is none (or no host to ask).
    static java_io_InputStream* getResourceAsStream(String* name);
};
