/*
 * Checks how a raised exception travels through the runtime without C++ unwinding. A failing call
 * or throwNew leaves the exception pending, a check at a numbered call site records that site, and
 * findExceptionHandler then looks up the site and the exception's class in a handler table. Later
 * tests cover the trace and fallback message of a thrown exception, and the lookup of string
 * constants outside the installed range.
 */
#include "RuntimeFixture.h"

#include "runtime/Exceptions.h"
#include "runtime/StringConstants.h"

#include <string>

namespace {

using ExceptionsTest = RuntimeTest;

// The shape of a method that calls code that may raise and catches some of it: call sites
// 0 and 1 are covered by the handler for index faults, site 2 by none.
std::int32_t sumOfFirstAndSecond(IntArray* values, IntArray* results)
{
    // The site range excludes its end, so 0, 2 covers sites 0 and 1. The range of the zero row is
    // empty and matches no site.
    static constexpr ExceptionHandler kHandlers[] = {
        {index(ClassId::java_lang_ArrayIndexOutOfBoundsException), 0, 2},
        {0, 0, 0},
    };
    const std::int32_t first = values->get(0);
    RAISED(0) goto handler;
    {
        // The braces end the scope of second before the label, because a goto may not jump into
        // the scope of an initialised variable.
        const std::int32_t second = values->get(1);
        RAISED(1) goto handler;
        results->set(0, first + second);
        RAISED(2) return 0;
        return first + second;
    }
handler:
    // A match returns the entry's index and clears the exception. Without one the exception stays
    // pending, and the 0 returned below is no real result.
    if (findExceptionHandler(kHandlers) == 0) return -1;
    return 0;
}

TEST_F(ExceptionsTest, AHandlerTableCatchesAtTheSitesItCovers)
{
    IntArray* results = newIntArray(1);
    EXPECT_EQ(sumOfFirstAndSecond(fillIntArray(newIntArray(2), {3, 4}), results), 7);
    EXPECT_EQ(getPendingException(), nullptr);

    EXPECT_EQ(sumOfFirstAndSecond(fillIntArray(newIntArray(1), {3}), results), -1);
    EXPECT_EQ(getPendingException(), nullptr);

    // Both reads succeed here, but storing into the empty results array raises at site 2, outside
    // the handler's range.
    EXPECT_EQ(sumOfFirstAndSecond(fillIntArray(newIntArray(2), {3, 4}), newIntArray(0)), 0);
    ASSERT_NE(getPendingException(), nullptr);
    EXPECT_EQ(application().m_pendingPc, 2);
}

TEST_F(ExceptionsTest, EntriesMatchBySiteRangeAndClass)
{
    const ExceptionHandler table[] = {
        {index(ClassId::java_io_EOFException), 0, 10},
        {index(ClassId::java_lang_RuntimeException), 4, 7},
        {0, 0, 0},
    };
    struct Case {
        std::int32_t pc;
        std::int32_t expected;
    };
    // The first entry covers these four sites but names an unrelated class. The second matches by
    // superclass, from 4 up to but not including 7.
    for (const Case c : {Case{3, -1}, Case{4, 1}, Case{6, 1}, Case{7, -1}}) {
        throwNew(ClassId::java_lang_ArrayIndexOutOfBoundsException);
        EXPECT_TRUE(checkException(c.pc));
        EXPECT_EQ(findExceptionHandler(table), c.expected) << c.pc;
        EXPECT_EQ(getPendingException() == nullptr, c.expected >= 0);
        // The unmatched cases leave their exception pending, which would spoil the next round and
        // the final check that nothing is raised.
        clearPendingException();
    }
    EXPECT_FALSE(checkException(9));
}

TEST_F(ExceptionsTest, ThrownExceptionsCarryTheirTraceAndTheDefaultMessage)
{
    installConstants(230, {{46, "no message"}});
    throwNew(ClassId::java_lang_NullPointerException);
    java_lang_Throwable* exception = getPendingException();
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(asciiOf(exception->m_stackTrace), "stacktrace:\n");
    EXPECT_EQ(asciiOf(exception->toString()), "no message");
    EXPECT_TRUE(instanceOf(exception, index(ClassId::java_lang_RuntimeException)));
    EXPECT_EQ(clearPendingException(), exception);
    EXPECT_EQ(getPendingException(), nullptr);
}

TEST_F(ExceptionsTest, MissingConstantIsNullWithALogLine)
{
    // Three constants occupy indices 0 to 2, so 3 is the first index past the end.
    installConstants(3);
    testing::internal::CaptureStdout();
    EXPECT_EQ(getStringConstant(3), nullptr);
    EXPECT_EQ(getStringConstant(-1), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "getStringConstant 3: no such constant\nstacktrace:\n\n"
              "getStringConstant -1: no such constant\nstacktrace:\n\n");
    EXPECT_EQ(asciiOf(getStringConstant(2)), "#2");
}

}  // namespace
