#pragma once

#include "runtime/Object.h"

#include <cstdint>

class ByteArray;

// The abstract byte source of the class library; the device layer's file and resource
// streams derive from it too. Its operations are the virtual slots 6 to 14, in this order.
//
// Contract of every input stream: read() gives 0..255, or -1 at the end; read(b, off, len)
// gives the count of bytes stored at b[off..], 0 only for len 0, or -1 at the end. Errors are
// pending exceptions: a null array java_lang_NullPointerException, a range outside the array
// java_lang_IndexOutOfBoundsException (nothing is read then), a stream's own failure a
// java_io_IOException.
class java_io_InputStream : public Object {
public:
    // Byte by byte through read(); an exception of read() ends it at once and stays pending.
    virtual std::int32_t read(ByteArray* b, std::int32_t off, std::int32_t len);  // slot 6
    virtual std::int32_t read(ByteArray* b);                                      // slot 7
    virtual std::int32_t read() = 0;                                              // slot 8
    // Reads and drops up to n bytes; the count dropped.
    virtual std::int64_t skip(std::int64_t n);  // slot 9
    virtual std::int32_t available();           // slot 10: 0
    virtual void close();                       // slot 11
    virtual void mark(std::int32_t readlimit);  // slot 12
    // Raises java_io_IOException: no mark is kept.
    virtual void reset();          // slot 13
    virtual bool markSupported();  // slot 14

protected:
    explicit java_io_InputStream(ClassId id) : Object(id) {}
    ~java_io_InputStream() = default;
};
