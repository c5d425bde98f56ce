#pragma once

#include "runtime/Application.h"
#include "runtime/Object.h"
#include "runtime/ObjectManager.h"
#include "runtime/StaticClass.h"
#include "runtime/VirtualMemoryManager.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class Node;

// A started runtime for each test, closed at its end unless the test closed it.
class RuntimeTest : public testing::Test {
protected:
    // Finalizers count here: the counters outlive the final collection of TearDown.
    int m_finalized = 0;
    int m_kept = 0;
    int m_garbage = 0;
    int m_destroyed = 0;

    void SetUp() override
    {
        Application::setInstance(m_application.get());
        ASSERT_TRUE(m_application->init());
    }

    void TearDown() override
    {
        if (m_application->m_objectManager != nullptr) m_application->close();
        Application::setInstance(nullptr);
    }

    Application& application() { return *m_application; }
    ObjectManager& collector() { return *m_application->m_objectManager; }
    StaticFields& statics() { return m_application->m_staticClass->m_fields; }

    // A static reference field that the tests use as their root.
    void setRoot(Object* object)
    {
        statics().java_lang_Runtime_s_instance = reinterpret_cast<java_lang_Runtime*>(object);
    }
    template <class T>
    T* rootAs()
    {
        return reinterpret_cast<T*>(statics().java_lang_Runtime_s_instance);
    }
    Node* rootNode() { return rootAs<Node>(); }

    // Installs string constants as the archive's table would: count entries, each "#i" unless
    // given here.
    void installConstants(std::int32_t count,
                          std::initializer_list<std::pair<std::int32_t, const char*>> texts = {})
    {
        ObjectArray* constants = newObjectArray(count);
        m_application->m_staticClass->m_constants = constants;
        for (std::int32_t i = 0; i < count; ++i) {
            std::string fallback = "#";
            fallback += std::to_string(i);
            const char* text = fallback.c_str();
            for (const auto& [at, given] : texts) {
                if (at == i) text = given;
            }
            String* constant = newStringFromAscii(text);
            constant->m_collectable = 0;
            constants->data()[i] = constant;
        }
    }

private:
    // On the process heap, so the stack scan does not see the runtime's root fields.
    std::unique_ptr<Application> m_application = std::make_unique<Application>();
};

// Runs each case three ways: plainly; moving every buffer at every buffer allocation, which
// breaks any raw pointer into a buffer kept across an allocation; and collecting at every
// object allocation, which frees any object that only a hidden pointer holds.
enum class Stress { None, MoveEveryBuffer, CollectEveryObject };
inline constexpr Stress kEveryStress[] = {Stress::None, Stress::MoveEveryBuffer,
                                          Stress::CollectEveryObject};

class StressedRuntimeTest : public RuntimeTest, public testing::WithParamInterface<Stress> {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
        application().m_objectHeap->setCollectEveryAllocation(GetParam() ==
                                                              Stress::CollectEveryObject);
    }
};

inline std::string stressName(const testing::TestParamInfo<Stress>& info)
{
    constexpr const char* kNames[] = {"Plain", "MoveEveryBuffer", "CollectEveryObject"};
    return kNames[static_cast<int>(info.param)];
}

// The text of a String as ASCII (each unit's low byte); "" for null or another object.
inline std::string asciiOf(const Object* object)
{
    if (object == nullptr || object->m_classIndex != index(ClassId::String)) return "";
    const auto* text = static_cast<const String*>(object);
    std::string ascii;
    for (std::int32_t i = 0; i < text->length(); ++i) ascii += static_cast<char>(text->chars()[i]);
    return ascii;
}

// Test objects take the indices of the two classes that have no code of their own, so no
// registration of a real class gets in their way.
inline constexpr ClassId kTestClass = ClassId::IGP;

// A collected object with two reference fields that counts its finalizations.
class Node : public Object {
public:
    explicit Node(int* finalized) : Object(kTestClass), m_finalized(finalized)
    {
        StaticClass::setReferenceOffsets(this, {&m_next, &m_other});
    }

    void finalize() override { ++*m_finalized; }

    Node* m_next = nullptr;
    Object* m_other = nullptr;
    int* m_finalized;  // not a reference: a counter of the test's
};

// Zeroes the stack below the caller's frame, so that no stale copy of a pointer from an
// earlier call lies where the collector's frames will be. Without ASan's red zones, which
// would leave gaps in the area.
__attribute__((noinline, no_sanitize("address"))) inline void scrubStack()
{
    volatile unsigned char area[32 * 1024];
    for (auto& byte : area) byte = 0;
}

// Makes the compiler keep pointer live up to here, as code that goes on using it would.
inline void keepAlive(const void* pointer) { asm volatile("" : : "g"(pointer) : "memory"); }

// An address the stack scan does not take for a pointer.
inline constexpr std::uintptr_t kHidden = 0x5a5a5a5a5a5a5a5a;
