#pragma once

#include "runtime/io/OutputStream.h"

class String;

// A text sink over another output stream (java_lang_System's out and err are print streams
// over the console). Every operation drops a java_io_IOException of the wrapped stream; any
// other exception stays pending. Over a null stream every operation raises
// java_lang_NullPointerException.
class java_io_PrintStream final : public java_io_OutputStream {
public:
    explicit java_io_PrintStream(java_io_OutputStream* out);

    void close() override;
    void flush() override;
    void write(std::int32_t v) override;
    void write(ByteArray* b, std::int32_t off, std::int32_t len) override;
    void write(ByteArray* b) override;

    // The low byte of each character of text ("null" for null), in one write of the stream.
    void print(String* text);
    // print, then a line feed (10).
    void println(String* text);

    java_io_OutputStream* m_out = nullptr;

private:
    // m_out, or null after raising java_lang_NullPointerException.
    java_io_OutputStream* out();
};
