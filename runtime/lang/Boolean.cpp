/*
 * Gives the boxed boolean equality by value with a matching hash, text taken from the string
 * constants, and two shared instances that staticInit stores in the statics.
 */
#include "runtime/lang/Boolean.h"

#include "runtime/Application.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"

java_lang_Boolean::java_lang_Boolean(bool value)
    : Object(ClassId::java_lang_Boolean), m_value(value)
{
}

bool java_lang_Boolean::equals(Object* other)
{
    // The class test runs first, so the cast is reached only for a java_lang_Boolean.
    return instanceOf(other, index(ClassId::java_lang_Boolean)) &&
           static_cast<java_lang_Boolean*>(other)->m_value == m_value;
}

String* java_lang_Boolean::toString()
{
    return getStringConstant(m_value ? kTrueText : kFalseText);
}

std::int32_t java_lang_Boolean::hashCode() { return m_value ? 1 : 0; }

void java_lang_Boolean::staticInit()
{
    StaticFields& fields = statics();
    fields.java_lang_Boolean_s_TRUE = newObject<java_lang_Boolean>(true);
    fields.java_lang_Boolean_s_FALSE = newObject<java_lang_Boolean>(false);
}
