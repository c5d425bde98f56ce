/*
 * Holds the message and stack trace shared by the exception classes, and builds the message of an
 * array index exception. The constructor settles the message, so toString only hands it back;
 * printStackTrace sends the trace to the error stream when there is one.
 */
#include "runtime/lang/Throwable.h"

#include "runtime/Application.h"
#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/io/PrintStream.h"
#include "runtime/lang/String.h"

#include <string>

java_lang_Throwable::java_lang_Throwable(ClassId id, String* message) : Object(id)
{
    StaticClass::setReferenceOffsets(this, {&m_message, &m_stackTrace});
    m_message = message != nullptr ? message : getStringConstant(kDefaultMessageConstant);
}

String* java_lang_Throwable::toString() { return m_message; }

// The print stream drops the java_io_IOException of the stream under it.
void java_lang_Throwable::printStackTrace()
{
    java_io_PrintStream* err = statics().java_lang_System_s_err;
    if (err != nullptr) err->println(m_stackTrace);
}

void throwArrayIndexOutOfBounds(std::int32_t index)
{
    // When the prefix constant is missing the message is the number alone, such as "-1".
    std::u16string text;
    if (const String* prefix = getStringConstant(kArrayIndexMessageConstant)) {
        text.assign(prefix->chars(), static_cast<std::size_t>(prefix->length()));
    }
    for (char digit : std::to_string(index)) text += static_cast<char16_t>(digit);
    String* message = newStringFromUnits(text.data(), static_cast<std::int32_t>(text.size()));
    throwNew(ClassId::java_lang_ArrayIndexOutOfBoundsException, message);
}
