#pragma once

#include "runtime/io/OutputStream.h"

// The console behind java_lang_System's out and err: it accepts everything and shows nothing
// (the runtime's own lines go to the log through logLine). It never raises, not even for a
// null array or a bad range, because nothing is read.
class java_io_ConsoleOutputStream final : public java_io_OutputStream {
public:
    java_io_ConsoleOutputStream() : java_io_OutputStream(ClassId::java_io_ConsoleOutputStream) {}

    void close() override {}
    void flush() override {}
    void write(std::int32_t) override {}
    void write(ByteArray*, std::int32_t, std::int32_t) override {}
    void write(ByteArray*) override {}
};
