/*
 * Boxes a 32-bit int with equality and hash both taken from the value, so equal boxes hash alike,
 * and turns ints into decimal or hexadecimal text.
 */
#include "runtime/lang/Integer.h"

#include "runtime/lang/String.h"

#include <cstdio>

java_lang_Integer::java_lang_Integer(std::int32_t value)
    : Object(ClassId::java_lang_Integer), m_value(value)
{
}

bool java_lang_Integer::equals(Object* other)
{
    return instanceOf(other, index(ClassId::java_lang_Integer)) &&
           static_cast<java_lang_Integer*>(other)->m_value == m_value;
}

String* java_lang_Integer::toString() { return toString(m_value); }

std::int32_t java_lang_Integer::hashCode() { return m_value; }

std::int64_t java_lang_Integer::longValue() { return m_value; }

String* java_lang_Integer::toString(std::int32_t value) { return String::valueOf(value); }

String* java_lang_Integer::toHexString(std::int32_t value)
{
    // Eight digits are the most 32 bits need, and the ninth place holds the NUL.
    char text[9];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
    return newStringFromAscii(text);
}
