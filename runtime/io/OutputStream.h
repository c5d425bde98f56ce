#pragma once

#include "runtime/Object.h"

#include <cstdint>

class ByteArray;

// The abstract byte sink of the class library. Its operations are the virtual slots 6 to 10,
// in this order. Errors are pending exceptions: a null array java_lang_NullPointerException,
// a range outside the array java_lang_IndexOutOfBoundsException (nothing is written then), a
// stream's own failure a java_io_IOException.
class java_io_OutputStream : public Object {
public:
    virtual void close();  // slot 6
    virtual void flush();  // slot 7
    // Writes the low 8 bits of v.
    virtual void write(std::int32_t v) = 0;  // slot 8
    // Byte by byte through write(int); an exception of write(int) ends it at once.
    virtual void write(ByteArray* b, std::int32_t off, std::int32_t len);  // slot 9
    virtual void write(ByteArray* b);                                      // slot 10

protected:
    explicit java_io_OutputStream(ClassId id) : Object(id) {}
    ~java_io_OutputStream() = default;
};
