#pragma once

// What every fuzz target shares: a runtime started once, inputs that pick the stress switches,
// and the checks after each input.

#include "runtime/Application.h"
#include "runtime/NativeStack.h"
#include "runtime/ObjectManager.h"
#include "runtime/VirtualMemoryManager.h"
#include "runtime/lang/Array.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

inline void check(bool holds, const char* what)
{
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

// Called from LLVMFuzzerInitialize, which the fuzzer's driver calls in a frame above every
// later call of LLVMFuzzerTestOneInput: that frame is the stack base of the collector's scan.
inline Application* startRuntime(const void* stackBase)
{
    setNativeStackBase(stackBase);
    auto* application = new Application();
    Application::setInstance(application);
    check(application->init(), "runtime starts");
    return application;
}

// Bit 0 moves every buffer at every buffer allocation, bit 1 collects at every allocation.
inline void applyStress(std::uint8_t switches)
{
    Application* application = Application::getInstance();
    application->m_bufferHeap->setMoveEveryAllocation((switches & 1) != 0);
    application->m_objectHeap->setCollectEveryAllocation((switches & 2) != 0);
}

// Ends an input: the switches off, a collection, and both heaps sound.
inline void finishInput()
{
    applyStress(0);
    Application::getObjectManager()->gc(kCollectNormal);
    check(Application::getInstance()->m_bufferHeap->checkHeap().empty(), "buffer heap sound");
    check(Application::getInstance()->m_objectHeap->checkHeap().empty(), "object heap sound");
}

inline ByteArray* byteArrayOf(const std::uint8_t* data, std::size_t size)
{
    ByteArray* array = newByteArray(static_cast<std::int32_t>(size));
    check(array != nullptr && array->m_length == static_cast<std::int32_t>(size), "room");
    if (size > 0) std::memcpy(array->data(), data, size);
    return array;
}
