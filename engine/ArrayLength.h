#pragma once

#include "runtime/lang/Array.h"

#include <cstdint>
#include <initializer_list>

// The check made on every array that is about to hold loaded or built data: it holds all
// length elements it was made for. A null array (no room for its header) fails, and so does
// one whose storage could not be had, which has a length of 0.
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
