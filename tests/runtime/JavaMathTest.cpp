/*
 * Checks that the jmath helpers and java_lang_Math give Java's integer results where plain C++
 * arithmetic would overflow, shift too far or divide by zero. Static assertions fix the result
 * types at compile time, and a table of named cases then compares values. Division by zero has a
 * fixture of its own, because it raises a Java exception in the runtime instead of just returning
 * a number.
 */
#include "RuntimeFixture.h"

#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/lang/Math.h"
#include "runtime/lang/Throwable.h"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
// A 64-bit one: using it as an operand turns a case into long arithmetic.
constexpr std::int64_t kOne = 1;

// Java's binary numeric promotion: int unless a long takes part; a shift keeps its left type.
static_assert(std::is_same_v<decltype(jmath::add(std::int16_t{1}, std::int8_t{1})), std::int32_t>);
// A single long operand widens the sum, whereas the long shift count further down leaves an int
// result.
static_assert(std::is_same_v<decltype(jmath::add(1, kOne)), std::int64_t>);
static_assert(std::is_same_v<decltype(jmath::mul(char16_t{1}, 1)), std::int32_t>);
static_assert(std::is_same_v<decltype(jmath::shl(1, kOne)), std::int32_t>);
static_assert(std::is_same_v<decltype(jmath::ushr(kOne, 1)), std::int64_t>);

// An int result is sign-extended to 64 bits, so one table holds both widths. The width itself is
// no longer visible here, which is why the assertions above check it.
struct Case {
    const char* text;
    std::int64_t actual;
    std::int64_t expected;
};

TEST(JavaMathTest, WrapsPromotesAndMasksShiftCountsAsJavaDoes)
{
    // Products keep their low 32 bits: 0xFFFF * 0xFFFF is 4294836225, which less 2^32 is -131071.
    // Shift counts keep their low 5 bits for int and 6 for long, so 1 << 33 shifts by 1 and 1 <<
    // -1 by 31. A byte or short is sign-extended to int before >>>, so (byte) -1 >>> 28 leaves
    // four one bits, 15. The smallest value divided by -1 wraps to itself, a case that is
    // undefined for the C++ operator.
    const Case cases[] = {
        {"INT_MAX + 1", jmath::add(kIntMax, 1), kIntMin},
        {"INT_MAX + 1L", jmath::add(kIntMax, kOne), kOne << 31},
        {"LONG_MAX + 1", jmath::add(kLongMax, kOne), kLongMin},
        {"INT_MIN - 1", jmath::sub(kIntMin, 1), kIntMax},
        {"LONG_MIN - 1", jmath::sub(kLongMin, kOne), kLongMax},
        {"0x10000 * 0x10000", jmath::mul(0x10000, 0x10000), 0},
        {"INT_MAX * 2", jmath::mul(kIntMax, 2), -2},
        {"(char) 0xFFFF * 0xFFFF", jmath::mul(char16_t{0xFFFF}, 0xFFFF), -131071},
        {"LONG_MIN * -1", jmath::mul(kLongMin, -kOne), kLongMin},
        {"-INT_MIN", jmath::neg(kIntMin), kIntMin},
        {"-LONG_MIN", jmath::neg(kLongMin), kLongMin},
        {"7 / -2", jmath::div(7, -2), -3},
        {"-7 / 2", jmath::div(-7, 2), -3},
        {"7 % -2", jmath::rem(7, -2), 1},
        {"-7 % 2", jmath::rem(-7, 2), -1},
        {"INT_MIN / -1", jmath::div(kIntMin, -1), kIntMin},
        {"INT_MIN % -1", jmath::rem(kIntMin, -1), 0},
        {"LONG_MIN / -1", jmath::div(kLongMin, -kOne), kLongMin},
        {"LONG_MIN % -1", jmath::rem(kLongMin, -kOne), 0},
        {"INT_MIN / -1L", jmath::div(kIntMin, -kOne), -std::int64_t{kIntMin}},
        {"1 << 32", jmath::shl(1, 32), 1},
        {"1 << 33", jmath::shl(1, 33), 2},
        {"1 << -1", jmath::shl(1, -1), kIntMin},
        {"1 << 32L", jmath::shl(1, std::int64_t{32}), 1},
        {"1L << 32", jmath::shl(kOne, 32), kOne << 32},
        {"1L << 64", jmath::shl(kOne, 64), 1},
        {"-8 >> 1", jmath::shr(-8, 1), -4},
        {"-1 >> 31", jmath::shr(-1, 31), -1},
        {"INT_MIN >> 32", jmath::shr(kIntMin, 32), kIntMin},
        {"-1L >> 63", jmath::shr(-kOne, 63), -1},
        {"-1 >>> 28", jmath::ushr(-1, 28), 15},
        {"-1 >>> 32", jmath::ushr(-1, 32), -1},
        {"-1L >>> 60", jmath::ushr(-kOne, 60), 15},
        {"(byte) -1 >>> 28", jmath::ushr(std::int8_t{-1}, 28), 15},
        {"(short) -1 >>> 16", jmath::ushr(std::int16_t{-1}, 16), 0xFFFF},
        {"Math.abs(INT_MIN)", java_lang_Math::abs(kIntMin), kIntMin},
        {"Math.abs(-5)", java_lang_Math::abs(-5), 5},
        {"Math.max(long)", java_lang_Math::max(kOne << 40, kOne), kOne << 40},
        {"Math.min(long)", java_lang_Math::min(-(kOne << 40), kOne), -(kOne << 40)},
    };
    // A mismatch does not stop the loop, and the text names the row that failed.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.text;
}

using JavaMathRaiseTest = RuntimeTest;

TEST_F(JavaMathRaiseTest, DivisionByZeroRaisesArithmeticExceptionAndGivesZero)
{
    // 47 constants are just enough to include index 46, the default message.
    installConstants(47, {{46, "no message"}});
    using Division = std::int64_t (*)();
    // The divisions are stored as functions so that each runs inside the loop, where its exception
    // can be checked separately. They cover div and rem in both widths.
    const Division divisions[] = {
        [] { return std::int64_t{jmath::div(1, 0)}; },
        [] { return std::int64_t{jmath::rem(kIntMin, 0)}; },
        [] { return jmath::div(kOne, 0); },
        [] { return jmath::rem(kLongMin, std::int64_t{0}); },
    };
    for (Division division : divisions) {
        EXPECT_EQ(division(), 0);
        java_lang_Throwable* raised = clearPendingException();
        ASSERT_NE(raised, nullptr);
        EXPECT_EQ(raised->m_classIndex, index(ClassId::java_lang_ArithmeticException));
    }
}

}  // namespace
