/*
 * Exercises the runtime's arrays from creation to collection: element sizes and zero filling,
 * index checks, narrowing fills, arraycopy and nested arrays. Failures show up in two ways here,
 * as a pending exception that a test must clear or as a log on stdout that it captures. The later
 * tests put the heaps under stress, so that buffers move and collections run while arrays are
 * being built. There the fixture's root is what holds the arrays that must survive.
 */
#include "RuntimeFixture.h"

#include "runtime/Exceptions.h"
#include "runtime/VirtualMemoryManager.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using ArrayTest = RuntimeTest;

TEST_F(ArrayTest, NewArraysAreZeroFilledWithTheirElementSize)
{
    struct Case {
        Array* array;
        ClassId id;
        std::int32_t elementSize;
    };
    const Case cases[] = {
        {newObjectArray(3), ClassId::ObjectArray, 8}, {newBoolArray(3), ClassId::BoolArray, 1},
        {newByteArray(3), ClassId::ByteArray, 1},     {newCharArray(3), ClassId::CharArray, 2},
        {newShortArray(3), ClassId::ShortArray, 2},   {newIntArray(3), ClassId::IntArray, 4},
        {newLong64Array(3), ClassId::Long64Array, 8}, {newFloatArray(3), ClassId::FloatArray, 4},
        {newDoubleArray(3), ClassId::DoubleArray, 8},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.array, nullptr);
        EXPECT_EQ(c.array->m_classIndex, index(c.id));
        EXPECT_EQ(c.array->elementSize(), c.elementSize);
        EXPECT_EQ(c.array->m_length, 3);
        const auto* bytes = static_cast<const unsigned char*>(c.array->m_data);
        for (int i = 0; i < 3 * c.elementSize; ++i)
            EXPECT_EQ(bytes[i], 0) << kClassTable[c.array->m_classIndex].name;
    }
}

// An array without storage must not claim a length: every later access would run off it.
TEST_F(ArrayTest, ArraysWithoutStorageHaveNoLength)
{
    struct Case {
        std::int32_t length;
        const char* log;
    };
    // Zero is a quiet, valid length, while the other two log and still return an array object. The
    // last asks for 0x40000000 * 8 = 2^33 bytes, more than a 32-bit size can hold, so the size has
    // to be judged before it is cut down.
    const Case cases[] = {
        {0, ""},
        {-1, "length of array should be >= 0\nstacktrace:\n\n"},
        {0x40000000,
         "array of 1073741824 elements of 8 bytes is too large\nstacktrace:\n\n"
         "allocBuffer=null\nstacktrace:\n\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        Long64Array* array = newLong64Array(c.length);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log) << c.length;
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->m_length, 0);
        EXPECT_EQ(array->m_data, nullptr);
    }
}

TEST_F(ArrayTest, BadIndexRaisesAndTouchesNothing)
{
    installConstants(230, {{219, "Array index out of range: "}});
    IntArray* array = fillIntArray(newIntArray(2), {5, 6});
    // These are just below the range, just past it (the length is 2) and far out. At 4 bytes an
    // element, 1 << 30 is a byte offset of 2^32, which would wrap to 0 in 32 bits and hit element
    // 0.
    for (std::int32_t bad : {-1, 2, 1 << 30}) {
        array->set(bad, 99);
        java_lang_Throwable* exception = clearPendingException();
        ASSERT_NE(exception, nullptr) << bad;
        EXPECT_EQ(exception->m_classIndex,
                  index(ClassId::java_lang_ArrayIndexOutOfBoundsException));
        EXPECT_EQ(asciiOf(exception->m_message),
                  "Array index out of range: " + std::to_string(bad));
        // A bad read gives 0 and raises as well, so its exception is cleared too before the next
        // index is tried.
        EXPECT_EQ(array->get(bad), 0);
        EXPECT_NE(clearPendingException(), nullptr);
    }
    EXPECT_EQ(array->get(0), 5);
    EXPECT_EQ(array->get(1), 6);
    EXPECT_EQ(getPendingException(), nullptr);
}

TEST_F(ArrayTest, FillNarrowsAndRefusesTooManyValues)
{
    // Only the low byte is kept: 255 is 0xFF, read back as -1, and -129 ends in 0x7F, which is
    // 127.
    ByteArray* bytes = fillByteArray(newByteArray(3), {1, 255, -129});
    EXPECT_EQ(bytes->get(1), -1);
    EXPECT_EQ(bytes->get(2), 127);
    ShortArray* shorts = fillShortArray(newShortArray(1), {70000, 2});
    // 70000 - 65536 = 4464. The value that fits is stored even though the second one, past the
    // length of 1, raises.
    EXPECT_EQ(shorts->get(0), 4464);
    EXPECT_NE(clearPendingException(), nullptr);
}

TEST_F(ArrayTest, CharArrayTextEndsAtTheFirstZero)
{
    CharArray* chars = newCharArray(4);
    const char16_t units[] = {u'a', u'b', 0, u'c'};
    // All four units are written, so the 'c' behind the zero is really there and toString has to
    // stop before it.
    std::memcpy(chars->data(), units, sizeof units);
    EXPECT_EQ(asciiOf(chars->toString()), "ab");
}

TEST_F(ArrayTest, ArraycopyChecksInOrderAndCopiesNothingOnFailure)
{
    IntArray* source = fillIntArray(newIntArray(4), {1, 2, 3, 4});
    IntArray* target = newIntArray(4);
    Object* notAnArray = newObject<Object>();
    struct Case {
        Object* src;
        std::int32_t srcPos;
        Object* dst;
        std::int32_t dstPos;
        std::int32_t length;
        const char* log;
    };
    // Checks run in the order null, array type, length, positions. Both starts are judged before
    // either end: in the last row the length overruns the source too, yet dst_position is logged.
    // Where both ends overrun, as with 2 + 3 and 3 + 3 against 4, the source is named. That last
    // row's end, 2 * 2147483647, also overflows 32 bits, so a plain signed sum could pass for
    // small.
    const Case cases[] = {
        {nullptr, 0, target, 0, 1, "NullPointerException"},
        {source, 0, newByteArray(4), 0, 1, "ArrayStoreException"},
        {notAnArray, 0, notAnArray, 0, 1, "ArrayStoreException"},
        {source, 0, target, 0, -1, "arraycopy length"},
        {source, -1, target, -1, 1, "src_position"},
        {source, 0, target, -1, 1, "dst_position"},
        {source, 4, target, 4, 1, "src_position"},
        {source, 0, target, 4, 1, "dst_position"},
        {source, 2, target, 3, 3, "src_position"},
        {source, 0, target, 2, 3, "dst_position"},
        {source, 0, target, 2147483647, 2147483647, "dst_position"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        arraycopy(c.src, c.srcPos, c.dst, c.dstPos, c.length);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(c.log) + "\nstacktrace:\n\n")
            << "case " << &c - cases;
    }
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(target->get(i), 0);
    testing::internal::CaptureStdout();
    // A length of 0 returns before the positions are looked at, so 9 and -5 log nothing.
    arraycopy(newIntArray(0), 9, target, -5, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ArrayTest, ArraycopyWithinOneArrayDoesNotSmear)
{
    IntArray* array = fillIntArray(newIntArray(4), {1, 2, 3, 4});
    // Copying upwards one element at a time would read what it had just written and give 1, 1, 1,
    // 1.
    arraycopy(array, 0, array, 1, 3);
    EXPECT_EQ((std::vector<std::int32_t>(array->data(), array->data() + 4)),
              (std::vector<std::int32_t>{1, 1, 2, 3}));
    DoubleArray* doubles = newDoubleArray(3);
    doubles->set(0, 1.5);
    doubles->set(1, -2.25);
    arraycopy(doubles, 0, doubles, 1, 2);
    // The same overlap with 8-byte elements: a smearing copy would leave 1.5 here.
    EXPECT_EQ(doubles->get(2), -2.25);
}

TEST_F(ArrayTest, MultiArraysFollowTheDescriptor)
{
    const std::int32_t both[] = {3, 4};
    ObjectArray* ints = newMultiArray("[[I", both);
    ASSERT_EQ(ints->m_length, 3);
    for (Object* inner : ints->elements()) {
        EXPECT_EQ(inner->m_classIndex, index(ClassId::IntArray));
        EXPECT_EQ(static_cast<IntArray*>(inner)->m_length, 4);
    }
    ObjectArray* images = newMultiArray("[[Ljavax/microedition/lcdui/Image;", both);
    for (Object* inner : images->elements()) {
        EXPECT_EQ(inner->m_classIndex, index(ClassId::ObjectArray));
        for (Object* element : static_cast<ObjectArray*>(inner)->elements())
            EXPECT_EQ(element, nullptr);
    }
    // With fewer lengths than brackets, just the outer level is made and its elements stay null.
    const std::int32_t one[] = {5};
    ObjectArray* bytes = newMultiArray("[[B", one);
    ASSERT_EQ(bytes->m_length, 5);
    for (Object* element : bytes->elements()) EXPECT_EQ(element, nullptr);
    const std::int32_t three[] = {2, 2, 2};
    ObjectArray* cube = newMultiArray("[[[S", three);
    Object* leaf = static_cast<ObjectArray*>(cube->get(1))->get(1);
    EXPECT_EQ(leaf->m_classIndex, index(ClassId::ShortArray));
}

// Moving every buffer at every allocation: the elements follow their array, and an object
// array keeps its elements alive.
TEST_F(ArrayTest, ElementsSurviveMovesAndCollections)
{
    application().m_bufferHeap->setMoveEveryAllocation(true);
    application().m_objectHeap->setCollectEveryAllocation(true);
    ObjectArray* holder = newObjectArray(50);
    setRoot(holder);
    // The collector also scans the native stack, so the local is cleared to leave the root holding
    // the array. The loop then fetches it through the root each time.
    holder = nullptr;
    for (std::int32_t i = 0; i < 50; ++i) {
        IntArray* inner = fillIntArray(newIntArray(10), {i, i + 1, i + 2});
        rootAs<ObjectArray>()->set(i, inner);
    }
    // Stress ends before the checks; one ordinary collection then gives any inner array that the
    // holder failed to keep a last chance to vanish.
    application().m_bufferHeap->setMoveEveryAllocation(false);
    application().m_objectHeap->setCollectEveryAllocation(false);
    Application::getObjectManager()->gc(kCollectNormal);
    auto* array = rootAs<ObjectArray>();
    for (std::int32_t i = 0; i < 50; ++i) {
        auto* inner = static_cast<IntArray*>(array->get(i));
        ASSERT_EQ(inner->m_classIndex, index(ClassId::IntArray)) << i;
        EXPECT_EQ(inner->get(2), i + 2);
    }
    EXPECT_EQ(application().m_bufferHeap->checkHeap(), "");
}

// Takes every free fragment of a heap, so that its next allocation collects.
std::vector<void*> fillHeap(VirtualMemoryManager& heap)
{
    std::vector<void*> fillers;
    for (const std::int32_t size : heap.fragments()) {
        // A positive size is a free fragment, counted with its header. Asking for the size less
        // the header therefore uses it up exactly and leaves no remainder to allocate from.
        if (size > 0) fillers.push_back(heap.malloc(size - heap.headerSize()));
    }
    EXPECT_EQ(heap.heapUsed(), heap.heapSize());
    return fillers;
}

using FullBufferHeapTest = StressedRuntimeTest;

// With the buffer heap full, every array's storage allocation collects while the array is
// half built (its storage then comes from the process heap). The collector must neither walk
// the half-built array as its final class nor lose what the built arrays hold.
TEST_P(FullBufferHeapTest, CollectionInsideAnArrayConstructorKeepsEveryBuiltArray)
{
    setRoot(newObjectArray(1));
    // This node hangs on a built array alone, and m_kept counts its finalizations, so a collection
    // that loses the array's contents shows up as a count above 0.
    rootAs<ObjectArray>()->set(0, newObject<Node>(&m_kept));
    VirtualMemoryManager& buffers = *application().m_bufferHeap;
    // Moves during the filling would change the free fragments that it takes.
    buffers.setMoveEveryAllocation(false);
    const std::vector<void*> fillers = fillHeap(buffers);
    buffers.setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    const std::int32_t lengths[] = {3, 4};
    testing::internal::CaptureStdout();
    ObjectArray* array = newObjectArray(5);
    ObjectArray* nested = newMultiArray("[[I", lengths);
    const std::string log = testing::internal::GetCapturedStdout();
    // Proves that the buffer heap really was full. Without this line the test could pass with no
    // collection ever having run inside a constructor.
    EXPECT_NE(log.find("Malloc failed"), std::string::npos) << log;
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->m_classIndex, index(ClassId::ObjectArray));
    EXPECT_EQ(array->m_length, 5);
    for (Object* element : array->elements()) EXPECT_EQ(element, nullptr);
    ASSERT_EQ(nested->m_length, 3);
    for (Object* inner : nested->elements()) {
        ASSERT_EQ(inner->m_classIndex, index(ClassId::IntArray));
        EXPECT_EQ(static_cast<IntArray*>(inner)->m_length, 4);
    }
    EXPECT_EQ(m_kept, 0);
    EXPECT_EQ(rootAs<ObjectArray>()->get(0)->m_classIndex, index(kTestClass));
    // The fillers are handed back one by one, and each must still be a block that the heap knows,
    // before its structure is checked as a whole.
    for (void* filler : fillers) EXPECT_TRUE(buffers.free(filler));
    EXPECT_EQ(buffers.checkHeap(), "");
}

// Runs the test once for each stress in kEveryStress; the body turns buffer moves back on for
// MoveEveryBuffer alone.
INSTANTIATE_TEST_SUITE_P(Stress, FullBufferHeapTest, testing::ValuesIn(kEveryStress), stressName);

}  // namespace
