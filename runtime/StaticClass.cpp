/*
 * Brings the static-field block to its starting state: old contents are cleared, class records are
 * filled from the class table, string constants are loaded, root addresses are taken, and the
 * class initialisers run last. Reference offsets are left empty here; setReferenceOffsets fills
 * them class by class as objects register.
 */
#include "runtime/StaticClass.h"

#include "runtime/Application.h"
#include "runtime/HostSeams.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Boolean.h"
#include "runtime/lang/Runtime.h"
#include "runtime/lang/String.h"
#include "runtime/lang/System.h"

namespace {
ClassInitialisers s_initialisers;

void runInitialiser(void (*initialiser)())
{
    if (initialiser != nullptr) initialiser();
}
}  // namespace

void setClassInitialisers(ClassInitialisers initialisers) { s_initialisers = initialisers; }

void StaticClass::initStatics()
{
    clear();
    fillClassRecords();
    loadConstantsFromArchive();
    fillStaticRoots();
    // The class initialisers, in their fixed order: a later one may read what an earlier
    // one wrote.
    java_lang_System::staticInit();
    runInitialiser(s_initialisers.configuration);
    java_lang_Boolean::staticInit();
    runInitialiser(s_initialisers.game);
    java_lang_Runtime::staticInit();
}

// A runtime without a host (the tests') has no archive and so no constants to load.
void StaticClass::loadConstantsFromArchive()
{
    if (!hasResourceOpener()) return;
    loadStringConstants(Class::getResourceAsStream(newStringFromAscii("/constants.bin")));
}

java_io_InputStream* Class::getResourceAsStream(String* name) { return openHostResource(name); }

void StaticClass::clear()
{
    m_fields = StaticFields{};
    m_roots.fill(nullptr);
    m_constants = nullptr;
    // Resetting these pointers also lets every class register its reference fields again.
    freeReferenceOffsets();
}

void StaticClass::fillClassRecords()
{
    for (int i = 0; i < kClassCount; ++i) {
        Class& record = m_classes[i];
        record.m_name = kClassTable[i].name;
        record.m_index = i;
        record.m_superIndex = kClassTable[i].superIndex;
    }
}

void StaticClass::fillStaticRoots()
{
    auto* fields = reinterpret_cast<unsigned char*>(&m_fields);
    // Each root is the address of a field, not its value, so later assignments to the field need
    // no update here. The addresses hold only while this block stays where it is.
    for (int i = 0; i < kStaticRootCount; ++i) m_roots[i] = fields + kStaticRootOffsets[i];
}

void StaticClass::setReferenceOffsets(Object* object, std::initializer_list<const void*> fields)
{
    Class* record = object->getClass();
    // A non-null offset array marks the class as registered, even one made from an empty list, so
    // later lists are ignored.
    if (record == nullptr || record->m_refOffsets) return;
    auto offsets = std::make_unique<std::int32_t[]>(fields.size());
    const auto* start = reinterpret_cast<const unsigned char*>(object);
    std::int32_t count = 0;
    for (const void* field : fields) {
        // Offsets count from the object's start: a field at 1012 in an object at 1000 gives 12,
        // which serves every object of that class.
        offsets[count++] =
            static_cast<std::int32_t>(static_cast<const unsigned char*>(field) - start);
    }
    record->m_refOffsets = std::move(offsets);
    record->m_refCount = count;
}

void StaticClass::freeReferenceOffsets()
{
    for (Class& record : m_classes) {
        record.m_refOffsets.reset();
        record.m_refCount = 0;
    }
}

// The Application's block must exist before the first call, since the pointer is followed without
// a test.
StaticFields& statics() { return Application::getStaticClass()->m_fields; }
