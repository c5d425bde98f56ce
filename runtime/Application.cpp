/*
 * Brings the runtime up in dependency order and takes it down in reverse. Heaps come first, then
 * the collector that both heaps are given, then the static-field block, whose initialisers run
 * last. Closing starts with the midlet and ends with the heaps, and each step passes over a part
 * that is already null.
 */
#include "runtime/Application.h"

#include "runtime/Log.h"
#include "runtime/MIDlet.h"
#include "runtime/ObjectManager.h"
#include "runtime/StaticClass.h"
#include "runtime/VirtualMemoryManager.h"

namespace {
Application* s_instance = nullptr;
}

Application* Application::getInstance() { return s_instance; }

void Application::setInstance(Application* application) { s_instance = application; }

// This and getObjectManager dereference the instance unchecked, so setInstance must come first;
// before init has made the part, the result is null.
StaticClass* Application::getStaticClass() { return s_instance->m_staticClass; }

ObjectManager* Application::getObjectManager() { return s_instance->m_objectManager; }

bool Application::init()
{
    logLifecycleLine("new MemoryManagers");
    m_objectHeap = new VirtualMemoryManager(kObjectHeapSize, false);
    m_bufferHeap = new VirtualMemoryManager(kBufferHeapSize, true);
    // After this early return the collector and static block are still null, so close skips them
    // and frees just the two heaps.
    if (!m_objectHeap->isValid() || !m_bufferHeap->isValid()) return false;
    m_bufferHeap->setOwnerHeap(m_objectHeap);

    logLifecycleLine("new ObjectManager");
    m_objectManager = new ObjectManager(this);
    m_objectHeap->setCollector(m_objectManager);
    m_bufferHeap->setCollector(m_objectManager);

    logLifecycleLine("new StaticClass");
    m_staticClass = new StaticClass();

    for (const char*& name : m_nameStack) name = nullptr;
    m_nameStackDepth = 0;
    m_pendingException = nullptr;
    m_scratchBuffer = nullptr;

    logLifecycleLine("Application::init");
    // Runs last because the initialisers can already reach the heaps, the collector and the block
    // through the instance.
    m_staticClass->initStatics();
    m_paintCount = 0;
    return true;
}

void Application::close()
{
    logLifecycleLine("Application::close");
    logLifecycleLine("Application::destoryMIDlet");
    destroyMidlet();
    m_screenImage = nullptr;
    m_screenGraphics = nullptr;
    m_midlet = nullptr;
    m_scratchBuffer = nullptr;
    closeStaticClass();
    closeObjectManager();
    closeHeaps();
}

void Application::destroyMidlet()
{
    if (m_midlet == nullptr) {
        logLifecycleLine("m_midlet is already NULL.");
        return;
    }
    m_midlet->destroyApp(true);
}

void Application::closeStaticClass()
{
    if (m_staticClass == nullptr) return;
    m_staticClass->m_constants = nullptr;
    m_staticClass->freeReferenceOffsets();
    delete m_staticClass;
    m_staticClass = nullptr;
}

// Finalizers run here with the static-field block already gone: they must not read statics.
void Application::closeObjectManager()
{
    if (m_objectManager == nullptr) return;
    m_objectManager->gc(kCollectEverything);
    m_objectManager->freeList();
    // Both heaps outlive the collector, so their pointers to it are cleared before it is deleted.
    for (VirtualMemoryManager* heap : {m_objectHeap, m_bufferHeap}) {
        if (heap != nullptr) heap->setCollector(nullptr);
    }
    delete m_objectManager;
    m_objectManager = nullptr;
}

// The peak use tells whether the build's heap sizes still fit the game.
void Application::closeHeaps()
{
    closeHeap(m_objectHeap, "object");
    closeHeap(m_bufferHeap, "buffer");
}

// Taking the pointer by reference nulls the member itself, so a repeated close does nothing here.
void Application::closeHeap(VirtualMemoryManager*& heap, const char* name)
{
    if (heap == nullptr) return;
    logLifecycleLine("%s heap peak=%d m_heapSize=%d", name, heap->peakUsed(), heap->heapSize());
    delete heap;
    heap = nullptr;
}
