#include "runtime/BufferHeap.h"

#include "runtime/Application.h"
#include "runtime/Log.h"
#include "runtime/StackTrace.h"
#include "runtime/VirtualMemoryManager.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

void* tsl_malloc(std::size_t size)
{
    void* buffer = nullptr;
    if (size <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        buffer = Application::getInstance()->m_bufferHeap->malloc(static_cast<std::int32_t>(size));
    }
    if (buffer == nullptr) buffer = std::malloc(size);
    if (buffer == nullptr) {
        logLine("tsl_malloc returned null");
        dumpStack();
        return nullptr;
    }
    std::memset(buffer, 0, size);
    return buffer;
}

void tsl_free(void* pointer)
{
    if (pointer == nullptr) {
        logLine("tsl_free null");
        dumpStack();
        return;
    }
    // A heap logs and refuses a pointer of its block that is no used fragment's data (one
    // freed already); such a pointer must never reach the process heap's free.
    const Application* application = Application::getInstance();
    for (VirtualMemoryManager* heap : {application->m_bufferHeap, application->m_objectHeap}) {
        if (heap->contains(pointer)) {
            heap->free(pointer);
            return;
        }
    }
    std::free(pointer);
}

void registerRelocatable(void* ownerField)
{
    void* buffer;
    std::memcpy(&buffer, ownerField, sizeof buffer);
    if (buffer != nullptr)
        Application::getInstance()->m_bufferHeap->setFragmentRelocPointer(buffer, ownerField);
}
