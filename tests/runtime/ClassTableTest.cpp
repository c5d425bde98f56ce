/*
 * Checks the class records that the runtime uses for type tests and for finding references. The
 * instanceOf tests give objects a class index and follow the superclass links from it, with
 * castInterface answering for interfaces. The registration tests look at the field offsets a
 * constructor records for its class, and the last test at the list of static reference fields.
 * Expected log lines are captured from standard output, so each capture begins just before the
 * call that prints.
 */
#include "RuntimeFixture.h"

#include "runtime/Class.h"

#include <set>
#include <string>

namespace {

using ClassTableTest = RuntimeTest;

// Stands in for the game's canvas: a canvas subclass with a runnable part.
class RunnableCanvas : public Object {
public:
    RunnableCanvas() : Object(ClassId::cGame) {}
    void* castInterface(std::int32_t classIndex) override
    {
        // Superclasses follow from the class index given to the constructor, but interfaces are
        // answered by the object itself. Any index other than Runnable gives null, which
        // instanceOf takes as no.
        return classIndex == index(ClassId::java_lang_Runnable) ? this : nullptr;
    }
};

TEST_F(ClassTableTest, InstanceOfFollowsSuperclassesAndInterfaces)
{
    // A bare Object carrying an exception's class index is enough, because instanceOf goes by the
    // index and not by the C++ type.
    Object* exception = newObject<Object>(ClassId::java_lang_ArrayIndexOutOfBoundsException);
    Object* canvas = newObject<RunnableCanvas>();
    struct Case {
        Object* object;
        ClassId asked;
        bool expected;
    };
    // The false rows ask for a class beside the chain: the exception is no Error, and a canvas is
    // not the more special GameCanvas.
    const Case cases[] = {
        {exception, ClassId::java_lang_ArrayIndexOutOfBoundsException, true},
        {exception, ClassId::java_lang_IndexOutOfBoundsException, true},
        {exception, ClassId::java_lang_RuntimeException, true},
        {exception, ClassId::java_lang_Exception, true},
        {exception, ClassId::java_lang_Throwable, true},
        {exception, ClassId::Object, true},
        {exception, ClassId::java_lang_Error, false},
        {exception, ClassId::java_io_EOFException, false},
        {canvas, ClassId::cGame, true},
        {canvas, ClassId::javax_microedition_lcdui_Canvas, true},
        {canvas, ClassId::javax_microedition_lcdui_Displayable, true},
        {canvas, ClassId::Object, true},
        {canvas, ClassId::java_lang_Runnable, true},
        {canvas, ClassId::javax_microedition_lcdui_game_GameCanvas, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(instanceOf(c.object, index(c.asked)), c.expected)
            << kClassTable[c.object->m_classIndex].name << " as "
            << kClassTable[index(c.asked)].name;
    }
}

TEST_F(ClassTableTest, NullIsAnInstanceOfNothing)
{
    // Covers index 0 as well, so null is not even an Object.
    for (int i = 0; i < kClassCount; ++i) EXPECT_FALSE(instanceOf(nullptr, i)) << i;
}

TEST_F(ClassTableTest, BrokenSuperclassChainAnswersFalseWithALogLine)
{
    Object* object = newObject<Object>(ClassId::java_io_EOFException);
    // Breaks the second link: EOFException still leads to IOException, whose superclass index now
    // names no record. The search therefore stops before it can reach Throwable. The change is
    // made in the running application's records, not in kClassTable.
    application().m_staticClass->m_classes[index(ClassId::java_io_IOException)].m_superIndex = 500;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(instanceOf(object, index(ClassId::java_lang_Throwable)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "superClass not found\nstacktrace:\n\n");
}

TEST_F(ClassTableTest, ClassRecordsCarryTheTable)
{
    const auto& records = application().m_staticClass->m_classes;
    EXPECT_STREQ(records[107].m_name, "cGame");
    EXPECT_EQ(records[107].m_superIndex, index(ClassId::javax_microedition_lcdui_Canvas));
    // Object ends every chain, so it carries the special value instead of an index. Record 112 has
    // superclass 0, which is Object and a real link.
    EXPECT_EQ(records[0].m_superIndex, kNoSuperclass);
    EXPECT_EQ(records[112].m_index, 112);
    EXPECT_EQ(records[112].m_superIndex, 0);
}

class TwoFields : public Object {
public:
    explicit TwoFields(bool reversed) : Object(ClassId::SCREEN_TOUCH)
    {
        // Lets two objects of one class register different lists, which the test below uses to see
        // which list is kept.
        if (reversed) {
            StaticClass::setReferenceOffsets(this, {&m_second});
        } else {
            StaticClass::setReferenceOffsets(this, {&m_first, &m_second});
        }
    }
    // Not a reference, so it is left out of both lists; it also keeps the first reference from
    // directly following the base.
    std::int32_t m_number = 0;
    Object* m_first = nullptr;
    Object* m_second = nullptr;
};

TEST_F(ClassTableTest, FirstRegistrationOfAClassIsTheOneThatStays)
{
    TwoFields* object = newObject<TwoFields>(false);
    // This second object offers a list of one field. A record that took it would show a count of 1
    // and the offset of m_second in first place.
    newObject<TwoFields>(true);
    const Class& record = application().m_staticClass->m_classes[index(ClassId::SCREEN_TOUCH)];
    // Measures from the start of the object in bytes, the same base the recorded offsets use.
    const auto offsetOf = [object](const void* field) {
        return static_cast<std::int32_t>(static_cast<const char*>(field) -
                                         reinterpret_cast<const char*>(object));
    };
    ASSERT_EQ(record.m_refCount, 2);
    EXPECT_EQ(record.m_refOffsets[0], offsetOf(&object->m_first));
    EXPECT_EQ(record.m_refOffsets[1], offsetOf(&object->m_second));

    // A plain Object registers no fields, so the record for its class keeps a count of 0.
    newObject<Object>(ClassId::java_lang_Integer);
    EXPECT_EQ(application().m_staticClass->m_classes[index(ClassId::java_lang_Integer)].m_refCount,
              0);
}

TEST_F(ClassTableTest, BaseOperations)
{
    Object* object = newObject<Object>();
    Object* other = newObject<Object>();
    EXPECT_TRUE(object->equals(object));
    EXPECT_FALSE(object->equals(other));
    // The hash is the object's address cut to its low 32 bits, so it depends on where the object
    // lies and differs from run to run.
    EXPECT_EQ(object->hashCode(),
              static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(object)));
    EXPECT_EQ(object->castInterface(index(ClassId::java_lang_Runnable)), nullptr);
    EXPECT_EQ(object->getClass(), &application().m_staticClass->m_classes[0]);
    testing::internal::CaptureStdout();
    EXPECT_EQ(object->clone(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "clone\nstacktrace:\n\n");
}

TEST_F(ClassTableTest, StaticRootsAreTheReferenceFields)
{
    const StaticClass& block = *application().m_staticClass;
    const auto* fields = reinterpret_cast<const char*>(&block.m_fields);
    // A set drops duplicates, so equal sizes below prove that no field is listed twice. The range
    // checks prove that each root lies inside the block of static fields.
    std::set<const void*> roots;
    for (const void* root : block.m_roots) {
        EXPECT_GE(static_cast<const char*>(root), fields);
        EXPECT_LT(static_cast<const char*>(root), fields + sizeof block.m_fields);
        roots.insert(root);
    }
    EXPECT_EQ(roots.size(), block.m_roots.size());
    EXPECT_TRUE(roots.count(&block.m_fields.java_lang_System_s_out));
    EXPECT_TRUE(roots.count(&block.m_fields.java_lang_Runtime_s_instance));
}

}  // namespace
