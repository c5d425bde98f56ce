#pragma once

#include <cstddef>

// Buffers of the relocatable buffer heap: array elements and string characters. A buffer has
// exactly one owner field, the field of an object that points at it. The owner registers it
// right after storing the buffer, and compaction then moves the buffer and rewrites the
// field. Any allocation from the buffer heap may move buffers: reread the owner field after
// one, and keep no raw pointer into a buffer across it.

// A zero-filled buffer from the buffer heap, or from the process heap when the buffer heap has
// no room; null, after "tsl_malloc returned null" and the stack trace, when neither has.
void* tsl_malloc(std::size_t size);

// Gives a buffer back to whichever memory it came from: the buffer heap, the object heap or
// the process heap.
void tsl_free(void* pointer);

// Records ownerField (which holds a buffer's address) as that buffer's owner; nothing when the
// field holds null.
void registerRelocatable(void* ownerField);
