#pragma once

// What every fuzz target shares: a runtime started once, inputs that pick the stress switches
// (which act on a share of the inputs only), and the checks after each input.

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

inline void setStress(bool moveEveryBuffer, bool collectEveryAllocation)
{
    Application* application = Application::getInstance();
    application->m_bufferHeap->setMoveEveryAllocation(moveEveryBuffer);
    application->m_objectHeap->setCollectEveryAllocation(collectEveryAllocation);
}

// The stress modes act on one input in this many: collecting at every allocation makes a
// reader of many small objects (typed arrays, packs) about 200 times slower, and a short run
// must still reach the readers' depth.
constexpr std::uint32_t kStressShare = 16;

// FNV-1a over the input, so that an input always runs in the same modes.
inline std::uint32_t inputHash(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

// The switches of an input: on one input in kStressShare (by its hash), bit 0 of byte 0 moves
// every buffer at every buffer allocation and bit 1 collects at every allocation; the others
// run without either.
inline void applyStress(const std::uint8_t* data, std::size_t size)
{
    const bool stressed = size > 0 && inputHash(data, size) % kStressShare == 0;
    setStress(stressed && (data[0] & 1) != 0, stressed && (data[0] & 2) != 0);
}

// Ends an input: the switches off, a collection, and both heaps sound.
inline void finishInput()
{
    setStress(false, false);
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
