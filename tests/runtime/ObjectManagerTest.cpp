/*
 * Exercises the object collector: what a collection keeps, what it finalizes and how often, and
 * whether marking follows chains, cycles, interface pointers and root fields. An object meant to
 * be unreachable is allocated in a noinline helper and carried only as its address XORed with
 * kHidden; the stack is then scrubbed before collecting, since the collector scans it and a stale
 * pointer there would keep the object alive. Finalizers count into the fixture's counters, which
 * the expectations read.
 */
#include "RuntimeFixture.h"

#include "runtime/VirtualMemoryManager.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using CollectorTest = RuntimeTest;

// The only reference to the new node leaves this function disguised.
__attribute__((noinline)) std::uintptr_t allocateUnreachable(int* finalized)
{
    // XOR with kHidden undoes itself, so hidden ^ kHidden gives the address back. A null result
    // comes out as kHidden itself.
    return reinterpret_cast<std::uintptr_t>(newObject<Node>(finalized)) ^ kHidden;
}

__attribute__((noinline)) void collect(int flags) { Application::getObjectManager()->gc(flags); }

__attribute__((noinline)) bool survivesWhileHeldByALocal(int* finalized)
{
    Node* node = newObject<Node>(finalized);
    collect(kCollectNormal);
    // Holds node live across the collection, so the stack scan has a copy of the pointer to find.
    keepAlive(node);
    return *finalized == 0 && node->m_classIndex == index(kTestClass);
}

// Reads the class index of the header at a freed object's address: it follows the virtual
// table pointer.
std::int16_t classIndexAt(std::uintptr_t hidden)
{
    std::int16_t classIndex;
    // Copies the bytes rather than reading through an Object*, because the object at this address
    // has already been finalized.
    std::memcpy(&classIndex, reinterpret_cast<const char*>(hidden ^ kHidden) + sizeof(void*),
                sizeof classIndex);
    return classIndex;
}

// Uncovers a hidden object into a root field in a frame of its own, so that no copy of the
// pointer stays in the test's frame.
template <class Field>
__attribute__((noinline)) void uncoverInto(Field*& field, std::uintptr_t hidden)
{
    field = reinterpret_cast<Field*>(hidden ^ kHidden);
}

__attribute__((noinline)) void makeUncollectable(std::uintptr_t hidden)
{
    // Done in a frame of its own, like the uncovering above, so the plain pointer does not linger
    // in the test.
    reinterpret_cast<Object*>(hidden ^ kHidden)->m_collectable = 0;
}

TEST_F(CollectorTest, ObjectHeldOnlyByANativeLocalSurvives)
{
    EXPECT_TRUE(survivesWhileHeldByALocal(&m_finalized));
}

TEST_F(CollectorTest, UnreachableObjectIsFinalizedOnceAndMarkedFreed)
{
    // Counted before the allocation, so equality at the end shows that the freed object has left
    // the collector's count.
    const std::int32_t listed = collector().count();
    const std::uintptr_t hidden = allocateUnreachable(&m_finalized);
    scrubStack();
    collect(kCollectNormal);
    collect(kCollectNormal);
    EXPECT_EQ(m_finalized, 1);
    EXPECT_EQ(classIndexAt(hidden), kFreedClassIndex);
    EXPECT_EQ(collector().count(), listed);
}

TEST_F(CollectorTest, AllocationCollectionKeepsTheNewestObject)
{
    allocateUnreachable(&m_finalized);
    scrubStack();
    collect(kCollectForAllocation);
    // Nothing refers to the object, yet a collection made for an allocation spares it as the
    // newest one; the normal collection below then takes it.
    EXPECT_EQ(m_finalized, 0);
    scrubStack();  // the collection's own frames held the newest object
    collect(kCollectNormal);
    EXPECT_EQ(m_finalized, 1);
}

TEST_F(CollectorTest, UncollectableObjectSurvivesAllButTheFinalCollection)
{
    const std::uintptr_t hidden = allocateUnreachable(&m_finalized);
    makeUncollectable(hidden);
    scrubStack();
    collect(kCollectNormal);
    collect(kCollectPainted);
    EXPECT_EQ(m_finalized, 0);
    collect(kCollectEverything);
    EXPECT_EQ(m_finalized, 1);
}

// Builds a chain from a static root, one node at a time, and returns its length.
__attribute__((noinline)) void buildChain(Node*& root, int length, int* finalized)
{
    root = newObject<Node>(finalized);
    Node* tail = root;
    for (int i = 1; i < length; ++i) {
        // Each node is linked before the next allocation, so a collection started by that
        // allocation reaches the whole chain from the caller's root.
        tail->m_next = newObject<Node>(finalized);
        tail = tail->m_next;
    }
}

// Stops at the first unmarked node, so the result equals the chain's length only if the last
// collection marked every node. Not for cycles: a fully marked one would never end.
int markedLength(const Node* node)
{
    int length = 0;
    for (; node != nullptr && node->m_mark; node = node->m_next) ++length;
    return length;
}

// Deeper than the mark stack: marking must still reach the far end.
TEST_F(CollectorTest, LongChainsFromAStaticRootAreMarkedCompletely)
{
    for (int length : {600, 5000}) {
        m_finalized = 0;
        Node* root = nullptr;
        buildChain(root, length, &m_finalized);
        setRoot(root);
        // Leaves the static field as the only root; with the local still set, the stack scan could
        // reach the chain by itself.
        root = nullptr;
        scrubStack();
        testing::internal::CaptureStdout();
        collect(kCollectNormal);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(m_finalized, 0) << length;
        EXPECT_EQ(markedLength(rootNode()), length);
        EXPECT_NE(log.find("stacktrace:\nObjectManager::gc()\n"), std::string::npos);

        setRoot(nullptr);
        scrubStack();
        collect(kCollectNormal);
        // Without its root the whole chain goes in one collection, each node counted once.
        EXPECT_EQ(m_finalized, length);
    }
}

__attribute__((noinline)) std::uintptr_t makeCycle(int* finalized)
{
    Node* first = newObject<Node>(finalized);
    // The local first keeps the first node alive during this second allocation.
    first->m_next = newObject<Node>(finalized);
    first->m_next->m_next = first;
    return reinterpret_cast<std::uintptr_t>(first) ^ kHidden;
}

TEST_F(CollectorTest, CycleLivesWhileRootedAndDiesOnce)
{
    const std::uintptr_t hidden = makeCycle(&m_finalized);
    uncoverInto(statics().java_lang_Runtime_s_instance, hidden);
    scrubStack();
    collect(kCollectNormal);
    EXPECT_EQ(m_finalized, 0);
    statics().java_lang_Runtime_s_instance = nullptr;
    collect(kCollectNormal);
    collect(kCollectNormal);
    // Two nodes, one finalization each: the second collection must not count them again.
    EXPECT_EQ(m_finalized, 2);
}

// An interface of its own, as a player or an enumeration has.
class Greeter {
public:
    virtual int greet() = 0;

protected:
    ~Greeter() = default;
};

// Object is the first base, so the Greeter part lies further in and a Greeter* points inside the
// object, not at its start.
class Talker : public Object, public Greeter {
public:
    explicit Talker(int* finalized) : Object(ClassId::SCREEN_TOUCH), m_finalized(finalized) {}
    int greet() override { return 42; }
    void finalize() override { ++*m_finalized; }
    void* castInterface(std::int32_t classIndex) override
    {
        // The cast moves the pointer to the Greeter part; returning this unchanged would hand out
        // the address of the Object part.
        return classIndex == index(ClassId::java_lang_Runnable) ? static_cast<Greeter*>(this)
                                                                : nullptr;
    }

private:
    int* m_finalized;
};

__attribute__((noinline)) Greeter* makeGreeter(int* finalized)
{
    return static_cast<Greeter*>(newObject<Talker>(finalized));
}

TEST_F(CollectorTest, InterfacePointerKeepsItsObjectAlive)
{
    Greeter* greeter = makeGreeter(&m_finalized);
    ASSERT_NE(static_cast<void*>(greeter), nullptr);
    scrubStack();
    collect(kCollectNormal);
    // The only reference the test holds is this interior pointer, which the collector has to trace
    // back to the Talker.
    keepAlive(greeter);
    EXPECT_EQ(m_finalized, 0);
}

__attribute__((noinline)) std::uintptr_t holdGreeterInAField(int* finalized)
{
    Node* holder = newObject<Node>(finalized);
    // reinterpret_cast keeps the interior address as it is, so the field does not hold the start
    // of an Object. It is there to be marked, and nothing may be called through it.
    holder->m_other = reinterpret_cast<Object*>(makeGreeter(finalized));
    return reinterpret_cast<std::uintptr_t>(holder) ^ kHidden;
}

TEST_F(CollectorTest, InterfacePointerInAFieldKeepsItsObjectAlive)
{
    const std::uintptr_t hidden = holdGreeterInAField(&m_finalized);
    uncoverInto(statics().java_lang_Runtime_s_instance, hidden);
    scrubStack();
    collect(kCollectNormal);
    EXPECT_EQ(m_finalized, 0);
    statics().java_lang_Runtime_s_instance = nullptr;
    collect(kCollectNormal);
    // The holder and the Talker, one each.
    EXPECT_EQ(m_finalized, 2);
}

TEST_F(CollectorTest, ApplicationRootFieldsKeepTheirObjects)
{
    const std::uintptr_t hidden = allocateUnreachable(&m_finalized);
    uncoverInto(application().m_scratchBuffer, hidden);
    scrubStack();
    collect(kCollectNormal);
    EXPECT_EQ(m_finalized, 0);
    application().m_scratchBuffer = nullptr;
    collect(kCollectNormal);
    EXPECT_EQ(m_finalized, 1);
}

// Every allocation collects: any reference the collector cannot see is lost at once.
TEST_F(CollectorTest, StructuresSurviveACollectionAtEveryAllocation)
{
    application().m_objectHeap->setCollectEveryAllocation(true);
    Node* root = nullptr;
    buildChain(root, 300, &m_kept);
    setRoot(root);
    for (Node* node = root; node != nullptr; node = node->m_next) {
        allocateUnreachable(&m_garbage);
        node->m_other = newObject<Node>(&m_kept);
    }
    // Switched off before the last collection, which takes whatever garbage the allocations left,
    // so exactly 300 can be expected.
    application().m_objectHeap->setCollectEveryAllocation(false);
    scrubStack();
    collect(kCollectNormal);
    EXPECT_EQ(m_kept, 0);
    EXPECT_EQ(m_garbage, 300);
    int length = 0;
    for (Node* node = rootNode(); node != nullptr; node = node->m_next) {
        ASSERT_NE(node->m_other, nullptr);
        EXPECT_EQ(node->m_other->m_classIndex, index(kTestClass));
        ++length;
    }
    EXPECT_EQ(length, 300);
}

TEST_F(CollectorTest, ObjectsAfterAFullHeapAreCollectedToMakeRoom)
{
    const int fits = kObjectHeapSize / static_cast<int>(sizeof(Node) + 8);
    // Twice the estimated capacity is allocated with nothing kept, so about one heapful has to be
    // finalized along the way. A failed allocation would show as kHidden, the disguise of null.
    for (int i = 0; i < 2 * fits; ++i) ASSERT_NE(allocateUnreachable(&m_finalized), kHidden);
    EXPECT_GE(m_finalized, fits);
    EXPECT_EQ(application().m_objectHeap->checkHeap(), "");
}

}  // namespace
