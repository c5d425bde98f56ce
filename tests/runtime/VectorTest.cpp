/*
 * Checks the runtime's Vector and Stack: growth, index checks, removal, searching and survival
 * under garbage collection. The helpers fill vectors with numbered strings, so an element's text
 * tells which insertion it came from, and comparisons go by text unless identity matters. Several
 * tests look straight into the element array, because capacity and cleared slots do not show
 * through the vector's own methods. Only the last test turns on the heaps' stress switches.
 */
#include "RuntimeFixture.h"

#include "runtime/Exceptions.h"
#include "runtime/StringConstants.h"
#include "runtime/VirtualMemoryManager.h"
#include "runtime/lang/Throwable.h"
#include "runtime/util/Vector.h"

#include <string>

namespace {

// Used both to install the text and to look it up again, so the two cannot drift apart.
constexpr std::int32_t kIllegalCapacityMessage = 178;

class VectorTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        installConstants(220, {{kIllegalCapacityMessage, "Illegal capacity"},
                               {kArrayIndexMessageConstant, "index "}});
    }

    // Each text is long enough to live in a buffer-heap block, which the stress mode moves.
    static String* item(std::int32_t i)
    {
        return newStringFromAscii(("element number " + std::to_string(i)).c_str());
    }

    // The object must be a String or null; null gives an empty text. The character pointer is
    // fetched anew for each character instead of being kept, since the buffer behind it can move.
    // Narrowing to char suits ASCII texts only.
    static std::string textOf(Object* object)
    {
        std::string ascii;
        const auto* text = static_cast<const String*>(object);
        for (std::int32_t i = 0; text != nullptr && i < text->length(); ++i) {
            ascii += static_cast<char>(text->chars()[i]);
        }
        return ascii;
    }

    // Element i is item(i), so the position and the number in the text agree until something is
    // removed.
    static java_util_Vector* vectorOf(std::int32_t count, std::int32_t capacity = 10,
                                      std::int32_t increment = 0)
    {
        auto* vector = newObject<java_util_Vector>(capacity, increment);
        for (std::int32_t i = 0; i < count; ++i) vector->addElement(item(i));
        return vector;
    }

    // The pending exception's class, cleared; -1 when none is pending.
    static std::int32_t takeExceptionClass(std::string* message = nullptr)
    {
        java_lang_Throwable* exception = clearPendingException();
        if (exception == nullptr) return -1;
        // When nothing is pending, the caller's message is left as it was.
        if (message != nullptr) *message = textOf(exception->m_message);
        return exception->m_classIndex;
    }
};

TEST_F(VectorTest, GrowsByTheIncrementOrByDoublingAndKeepsItsElements)
{
    struct Case {
        std::int32_t capacity, increment, added, expectedCapacity;
    };
    // A positive increment is added as often as needed: 10 with 3 goes to 13 and then 16 for 14
    // elements. A zero or negative increment doubles: 2 goes to 4 and 8 for 5 elements. Doubling a
    // capacity of 0 would stay at 0, so the first element brings it to 1.
    const Case cases[] = {
        {10, 0, 10, 10}, {10, 0, 11, 20}, {10, 3, 11, 13}, {10, 3, 14, 16},
        {0, 0, 1, 1},    {0, 5, 1, 5},    {1, 0, 3, 4},    {2, -1, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.capacity << " + " << c.increment << ", " << c.added << " added");
        java_util_Vector* vector = vectorOf(c.added, c.capacity, c.increment);
        EXPECT_EQ(vector->m_elementData->m_length, c.expectedCapacity);
        ASSERT_EQ(vector->size(), c.added);
        for (std::int32_t i = 0; i < c.added; ++i) {
            EXPECT_EQ(textOf(vector->elementAt(i)), textOf(item(i)));
        }
    }
}

TEST_F(VectorTest, NegativeCapacityRaisesIllegalArgument)
{
    // The object comes back even though its constructor raised, and it must still answer as an
    // empty vector.
    auto* vector = newObject<java_util_Vector>(-1, 0);
    java_lang_Throwable* exception = clearPendingException();
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->m_classIndex, index(ClassId::java_lang_IllegalArgumentException));
    // Compares addresses: the message is the constant itself, not a copy.
    EXPECT_EQ(exception->m_message, getStringConstant(kIllegalCapacityMessage));
    EXPECT_TRUE(vector->isEmpty());
}

TEST_F(VectorTest, IndexesOutsideTheCountRaiseAndChangeNothing)
{
    java_util_Vector* vector = vectorOf(3);
    EXPECT_EQ(textOf(vector->elementAt(2)), "element number 2");
    EXPECT_EQ(getPendingException(), nullptr);

    // With 3 elements in 10 slots, index 3 lies inside the storage but past the count, and 10 is
    // past both. The check must therefore go by the count, not by the array length.
    for (std::int32_t bad : {3, -1, 10}) {
        std::string message;
        EXPECT_EQ(vector->elementAt(bad), nullptr);
        EXPECT_EQ(takeExceptionClass(&message),
                  index(ClassId::java_lang_ArrayIndexOutOfBoundsException));
        EXPECT_EQ(message, "index " + std::to_string(bad));

        vector->removeElementAt(bad);
        EXPECT_EQ(takeExceptionClass(), index(ClassId::java_lang_ArrayIndexOutOfBoundsException));
        EXPECT_EQ(vector->size(), 3);
    }
}

TEST_F(VectorTest, RemovingShiftsTheLaterElementsDownAndClearsTheFreedSlot)
{
    java_util_Vector* vector = vectorOf(3);
    vector->removeElementAt(0);
    ASSERT_EQ(vector->size(), 2);
    EXPECT_EQ(textOf(vector->elementAt(0)), "element number 1");
    EXPECT_EQ(textOf(vector->elementAt(1)), "element number 2");
    // Read from the array, as elementAt refuses an index past the count. A reference left in this
    // slot would keep an object reachable after its removal.
    EXPECT_EQ(vector->m_elementData->get(2), nullptr);

    // Removes the last element, where there is nothing to shift but the slot must still be
    // cleared.
    vector->removeElementAt(1);
    EXPECT_EQ(vector->size(), 1);
    EXPECT_EQ(vector->m_elementData->get(1), nullptr);

    vector->removeAllElements();
    EXPECT_TRUE(vector->isEmpty());
    EXPECT_EQ(vector->m_elementData->get(0), nullptr);
}

TEST_F(VectorTest, IndexOfFindsEqualElementsAndNullsFromItsStart)
{
    // The slots become 0, 1, 2, null, 1. A search from 2 for number 1 has to pass the null in slot
    // 3 to reach slot 4; a negative start acts like 0, and a start at the count finds nothing.
    java_util_Vector* vector = vectorOf(3);
    vector->addElement(nullptr);
    vector->addElement(item(1));

    EXPECT_EQ(vector->indexOf(item(1), 0), 1);  // an equal text, not the same object
    EXPECT_EQ(vector->indexOf(item(1), 2), 4);
    EXPECT_EQ(vector->indexOf(item(1), -7), 1);
    EXPECT_EQ(vector->indexOf(item(1), 5), -1);
    EXPECT_EQ(vector->indexOf(nullptr, 0), 3);
    EXPECT_EQ(vector->indexOf(item(9), 0), -1);
    EXPECT_TRUE(vector->contains(item(2)));
    EXPECT_FALSE(vector->contains(item(5)));
}

TEST_F(VectorTest, StackIsATenSlotVector)
{
    auto* stack = newObject<java_util_Stack>();
    EXPECT_EQ(stack->m_classIndex, index(ClassId::java_util_Stack));
    EXPECT_TRUE(instanceOf(stack, index(ClassId::java_util_Vector)));
    EXPECT_EQ(stack->m_elementData->m_length, 10);
    // The eleventh element exceeds the ten slots and doubles them, as in a vector with no
    // increment.
    for (std::int32_t i = 0; i < 11; ++i) stack->addElement(item(i));
    EXPECT_EQ(stack->m_elementData->m_length, 20);
}

// Every allocation collects and moves every buffer: the elements must be reached through the
// vector alone, and no access may keep a pointer into the element storage.
TEST_F(VectorTest, ElementsSurviveCollectionsAndMovingStorage)
{
    application().m_bufferHeap->setMoveEveryAllocation(true);
    application().m_objectHeap->setCollectEveryAllocation(true);
    constexpr std::int32_t kCount = 300;
    // Starting from one slot, 300 elements force nine doublings, up to 512, so the storage is
    // replaced many times under stress.
    java_util_Vector* vector = vectorOf(kCount, 1, 0);
    vector->removeElementAt(0);
    // The removal moved every element down by one, so number 299 is now at index 298.
    EXPECT_EQ(vector->indexOf(item(kCount - 1), 0), kCount - 2);
    // Clears leftovers of the calls above; the vector itself is still held by this test's local
    // variable.
    scrubStack();
    collector().gc(kCollectNormal);

    ASSERT_EQ(vector->size(), kCount - 1);
    for (std::int32_t i = 0; i < kCount - 1; ++i) {
        EXPECT_EQ(textOf(vector->elementAt(i)), "element number " + std::to_string(i + 1));
    }
}

}  // namespace
