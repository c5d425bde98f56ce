/*
 * Supplies the default behaviour of a byte sink: array writes are checked, then passed one byte at
 * a time to write(int), which derived classes provide; close and flush do nothing.
 */
#include "runtime/io/OutputStream.h"

#include "runtime/Exceptions.h"
#include "runtime/io/ByteRange.h"
#include "runtime/lang/Array.h"

void java_io_OutputStream::close() {}

void java_io_OutputStream::flush() {}

void java_io_OutputStream::write(ByteArray* b, std::int32_t off, std::int32_t len)
{
    if (refuseByteRange(b, off, len)) return;
    for (std::int32_t i = 0; i < len; ++i) {
        // write(int) may allocate and move b's elements: index through b each time.
        write(std::int32_t{b->data()[off + i]});
        // Bytes before the failing one have already been written.
        RAISED(0) return;
    }
}

void java_io_OutputStream::write(ByteArray* b)
{
    // Tested here because b's length is read below, before the range check could see a null.
    if (b == nullptr) {
        throwNew(ClassId::java_lang_NullPointerException);
        return;
    }
    write(b, 0, b->m_length);
}
