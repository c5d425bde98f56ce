#pragma once

#include "runtime/ObjectStartMap.h"

#include <cstdint>

class Application;
class Object;

// Collection flags: bit 2 collects everything, bit 8 keeps the newest listed object (the one
// whose constructor may be allocating). Bits 1 and 4 have no effect of their own.
enum CollectionFlags : int {
    kCollectNormal = 0,
    kCollectPainted = 1,
    kCollectEverything = 2,
    kKeepNewest = 8,
    kCollectForAllocation = 9,
};

// The collector: lists every object of the object heap and frees, by mark and sweep, those
// that no root reaches. Objects never move.
//
// Roots: the static reference fields, the string constants, the Application's first five
// fields and every pointer-sized word of the native stack. A word or field that points
// anywhere inside a listed object keeps it alive: interface parts are how the code holds an
// enumeration or a player, and optimised code may keep only a field's address.
class ObjectManager {
public:
    static constexpr int kMarkStackDepth = 500;
    static constexpr std::int32_t kFirstCapacity = 512;

    explicit ObjectManager(Application* application);
    ~ObjectManager();
    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;

    // Lists a new object of the object heap. False when the list cannot grow.
    [[nodiscard]] bool add(Object* object);
    // One collection. A collection asked for while one runs (by a finalizer's allocation) is
    // not started.
    void gc(int flags);
    void freeList();

    std::int32_t count() const { return m_count; }
    // The listed object whose memory holds address, or null.
    Object* objectAt(std::uintptr_t address) const;
    // Marks the object that word points into, and everything it reaches. The native stack
    // scan calls it for every word.
    void markWord(std::uintptr_t word);

private:
    void clearMarks();
    void makeAllCollectable();
    void markRoots(int flags);
    void markStaticRoots();
    void markApplicationRoots();
    void markFrom(Object* object);
    Object* nextUnmarkedReferent(Object* object, std::int32_t& next) const;
    bool pushMark(Object* object, std::int32_t next);
    void rescanOverflowed();
    bool hasReferences(const Object* object) const;
    void sweep();
    void release(Object* object);

    Object** m_objects = nullptr;  // oldest first; the sweep reorders it
    std::int32_t m_capacity = 0;
    std::int32_t m_count = 0;
    Application* m_application;
    Object* m_markObjects[kMarkStackDepth] = {};
    std::int32_t m_markIndices[kMarkStackDepth] = {};
    std::int32_t m_markDepth = 0;

    ObjectStartMap m_starts;
    bool m_collecting = false;
    // Set when the mark stack was full: some marked objects' references are not yet walked.
    bool m_markOverflowed = false;
};
