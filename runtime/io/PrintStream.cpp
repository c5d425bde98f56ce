#include "runtime/io/PrintStream.h"

#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

namespace {

// Each method has one call site (0) that may raise: the wrapped stream's.
constexpr ExceptionHandler kDropIOException[] = {
    {index(ClassId::java_io_IOException), 0, 1},
    {0, 0, 0},
};

// Takes a pending java_io_IOException out of the pending slot; leaves any other pending.
void dropIOException() { findExceptionHandler(kDropIOException); }

// The low byte of each character: the text as the console takes it.
ByteArray* lowBytes(String* text)
{
    ByteArray* bytes = newByteArray(text->length());
    if (!hasLength(bytes, text->length())) return nullptr;
    // No allocation from here on: both buffers stay where they are.
    const char16_t* chars = text->chars();
    std::int8_t* out = bytes->data();
    for (std::int32_t i = 0; i < bytes->m_length; ++i) {
        out[i] = static_cast<std::int8_t>(chars[i]);
    }
    return bytes;
}

}  // namespace

java_io_PrintStream::java_io_PrintStream(java_io_OutputStream* out)
    : java_io_OutputStream(ClassId::java_io_PrintStream), m_out(out)
{
    StaticClass::setReferenceOffsets(this, {&m_out});
}

java_io_OutputStream* java_io_PrintStream::out()
{
    if (m_out == nullptr) throwNew(ClassId::java_lang_NullPointerException);
    return m_out;
}

void java_io_PrintStream::close()
{
    java_io_OutputStream* stream = out();
    if (stream == nullptr) return;
    stream->close();
    RAISED(0) dropIOException();
}

void java_io_PrintStream::flush()
{
    java_io_OutputStream* stream = out();
    if (stream == nullptr) return;
    stream->flush();
    RAISED(0) dropIOException();
}

void java_io_PrintStream::write(std::int32_t v)
{
    java_io_OutputStream* stream = out();
    if (stream == nullptr) return;
    stream->write(v);
    RAISED(0) dropIOException();
}

void java_io_PrintStream::write(ByteArray* b, std::int32_t off, std::int32_t len)
{
    java_io_OutputStream* stream = out();
    if (stream == nullptr) return;
    stream->write(b, off, len);
    RAISED(0) dropIOException();
}

void java_io_PrintStream::write(ByteArray* b)
{
    if (b == nullptr) {
        throwNew(ClassId::java_lang_NullPointerException);
        return;
    }
    write(b, 0, b->m_length);
}

void java_io_PrintStream::print(String* text)
{
    java_io_OutputStream* stream = out();
    if (stream == nullptr) return;
    String* shown = text != nullptr ? text : newStringFromAscii("null");
    ByteArray* bytes = shown != nullptr ? lowBytes(shown) : nullptr;
    if (bytes == nullptr) return;
    stream->write(bytes);
    RAISED(0) dropIOException();
}

void java_io_PrintStream::println(String* text)
{
    print(text);
    RAISED(0) return;
    write(10);
}
