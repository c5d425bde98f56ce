/*
 * Checks a (b, off, len) triple, raising the matching exception and returning true when it is
 * refused.
 */
#include "runtime/io/ByteRange.h"

#include "runtime/Exceptions.h"
#include "runtime/lang/Array.h"

bool refuseByteRange(const ByteArray* b, std::int32_t off, std::int32_t len)
{
    if (b == nullptr) {
        throwNew(ClassId::java_lang_NullPointerException);
        return true;
    }
    // The sum is taken in 64 bits: off 2147483647 with len 1 gives 2147483648 and is refused,
    // where a 32-bit sum would overflow.
    if (off < 0 || len < 0 || std::int64_t{off} + len > b->m_length) {
        throwNew(ClassId::java_lang_IndexOutOfBoundsException);
        return true;
    }
    return false;
}
