#pragma once

#include "runtime/Exceptions.h"

#include <concepts>
#include <cstdint>
#include <type_traits>

// Java's integer arithmetic over C++ integers. C++ leaves signed overflow, a shift by the
// width or more and INT_MIN / -1 undefined; the game was written for Java, where they are
// defined, so every such operation goes through here.
//
// Operands are promoted as Java promotes them: to int (32 bits), or to long (64 bits) when
// either operand has 64 bits; a shift's type is its promoted left operand's. Overflow wraps
// in two's complement, / and % truncate toward zero, shift counts are taken modulo the
// promoted width.
namespace jmath {

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

template <Integer A, Integer B = A>
using Promoted = std::conditional_t<(sizeof(A) > 4 || sizeof(B) > 4), std::int64_t, std::int32_t>;

template <Integer T>
constexpr std::make_unsigned_t<Promoted<T>> bitsOf(T value)
{
    return static_cast<std::make_unsigned_t<Promoted<T>>>(static_cast<Promoted<T>>(value));
}

template <Integer A, Integer B>
constexpr Promoted<A, B> add(A a, B b)
{
    using T = Promoted<A, B>;
    return static_cast<T>(bitsOf(static_cast<T>(a)) + bitsOf(static_cast<T>(b)));
}

template <Integer A, Integer B>
constexpr Promoted<A, B> sub(A a, B b)
{
    using T = Promoted<A, B>;
    return static_cast<T>(bitsOf(static_cast<T>(a)) - bitsOf(static_cast<T>(b)));
}

template <Integer A, Integer B>
constexpr Promoted<A, B> mul(A a, B b)
{
    using T = Promoted<A, B>;
    return static_cast<T>(bitsOf(static_cast<T>(a)) * bitsOf(static_cast<T>(b)));
}

// The negation of the smallest value is that value.
template <Integer A>
constexpr Promoted<A> neg(A a)
{
    return static_cast<Promoted<A>>(0 - bitsOf(a));
}

// A zero divisor raises java_lang_ArithmeticException and gives 0. The smallest value
// divided by -1 is that value.
template <Integer A, Integer B>
Promoted<A, B> div(A a, B b)
{
    using T = Promoted<A, B>;
    const T divisor = static_cast<T>(b);
    if (divisor == 0) {
        throwNew(ClassId::java_lang_ArithmeticException);
        return 0;
    }
    return divisor == -1 ? neg(static_cast<T>(a)) : static_cast<T>(static_cast<T>(a) / divisor);
}

// The remainder takes the dividend's sign. A zero divisor raises
// java_lang_ArithmeticException and gives 0.
template <Integer A, Integer B>
Promoted<A, B> rem(A a, B b)
{
    using T = Promoted<A, B>;
    const T divisor = static_cast<T>(b);
    if (divisor == 0) {
        throwNew(ClassId::java_lang_ArithmeticException);
        return 0;
    }
    return divisor == -1 ? T{0} : static_cast<T>(static_cast<T>(a) % divisor);
}

// The count's low 5 bits for an int value, its low 6 for a long, whatever the count's type.
template <Integer T>
constexpr int shiftCount(Integer auto count)
{
    return static_cast<int>(bitsOf(count) & (8 * sizeof(Promoted<T>) - 1));
}

// <<, which drops the bits shifted out.
template <Integer A, Integer C>
constexpr Promoted<A> shl(A value, C count)
{
    return static_cast<Promoted<A>>(bitsOf(value) << shiftCount<A>(count));
}

// >>, which copies the sign bit.
template <Integer A, Integer C>
constexpr Promoted<A> shr(A value, C count)
{
    return static_cast<Promoted<A>>(static_cast<Promoted<A>>(value) >> shiftCount<A>(count));
}

// >>>, which shifts zeros in.
template <Integer A, Integer C>
constexpr Promoted<A> ushr(A value, C count)
{
    return static_cast<Promoted<A>>(bitsOf(value) >> shiftCount<A>(count));
}

// Division rounding toward negative infinity, and its remainder (of the divisor's sign), for
// the calendar's day and time arithmetic; divisor > 0.
constexpr std::int64_t floorDiv(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}

constexpr std::int64_t floorMod(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t remainder = value % divisor;
    return remainder < 0 ? remainder + divisor : remainder;
}

}  // namespace jmath
