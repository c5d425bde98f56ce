#pragma once

#include "runtime/Class.h"
#include "runtime/StaticFields.h"

#include <array>
#include <initializer_list>

class ObjectArray;

// The documented design holds 207 static reference fields; the lists must not outgrow it.
inline constexpr int kDesignStaticRootCount = 207;
inline constexpr int kStaticRootCount = static_cast<int>(kStaticRootOffsets.size());
static_assert(kStaticRootCount <= kDesignStaticRootCount,
              "more static reference fields than the static-root table was designed for");

// The one block with every static field of every class, the collector's static roots, the
// string constants and the class records. Owned by the Application; made once at start-up.
class StaticClass {
public:
    StaticFields m_fields{};
    // The address of every reference field of m_fields: what each holds is a collector root.
    std::array<void*, kStaticRootCount> m_roots{};
    ObjectArray* m_constants = nullptr;  // the string constants, also a root
    std::array<Class, kClassCount> m_classes;

    // Fills the block at start-up, in the fixed order of the class initialisers.
    void initStatics();

    // Registers the reference fields of object's class: the addresses of all the fields the
    // object has, its own and the inherited ones. Only the first registration for a class
    // counts; a class without reference fields never registers.
    static void setReferenceOffsets(Object* object, std::initializer_list<const void*> fields);
    void freeReferenceOffsets();

private:
    void clear();
    void fillClassRecords();
    void loadConstantsFromArchive();
    void fillStaticRoots();
};

// The class initialisers of the layers above the runtime, which the runtime cannot name:
// initStatics runs each at its fixed place. The program installs them before
// Application::init; a runtime without them (the runtime's own tests) skips those places.
struct ClassInitialisers {
    void (*configuration)() =
        nullptr;               // right after java_lang_System's: the engine's build configuration
    void (*game)() = nullptr;  // right after java_lang_Boolean's: the game's classes, in order
};
void setClassInitialisers(ClassInitialisers initialisers);

// The static fields of every class, as the classes' code reaches them:
// statics().java_lang_System_s_out.
StaticFields& statics();
