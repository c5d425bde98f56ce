#include "runtime/lang/String.h"

#include "runtime/BufferHeap.h"
#include "runtime/lang/Throwable.h"

#include <cstring>

String::String(std::int32_t length) : Object(ClassId::String)
{
    const std::int32_t count = (length < 0 ? 0 : length) + 1;
    if (count > kInlineUnits) {
        m_chars = static_cast<char16_t*>(tsl_malloc(static_cast<std::size_t>(count) * 2));
        if (m_chars == nullptr) {
            m_chars = m_inline;
            return;
        }
        registerRelocatable(&m_chars);
    }
    m_count = count;
}

char16_t String::charAt(std::int32_t index) const
{
    if (index < 0 || index >= length()) {
        throwArrayIndexOutOfBounds(index);
        return 0;
    }
    return m_chars[index];
}

void String::finalize()
{
    if (m_chars != m_inline) tsl_free(m_chars);
    m_chars = nullptr;
}

bool String::equals(Object* other)
{
    if (other == this) return true;
    if (other == nullptr || other->m_classIndex != index(ClassId::String)) return false;
    const auto* text = static_cast<const String*>(other);
    return text->m_count == m_count &&
           std::memcmp(text->m_chars, m_chars, static_cast<std::size_t>(m_count) * 2) == 0;
}

std::int32_t String::hashCode()
{
    std::uint32_t hash = 0;
    for (std::int32_t i = 0; i < m_count; ++i) hash = 31 * hash + m_chars[i];
    return static_cast<std::int32_t>(hash);
}

String* newString(std::int32_t length) { return newObject<String>(length); }

String* newStringFromAscii(const char* text)
{
    const auto length = static_cast<std::int32_t>(std::strlen(text));
    String* string = newString(length);
    if (string == nullptr) return nullptr;
    for (std::int32_t i = 0; i < string->length(); ++i) {
        string->m_chars[i] = static_cast<unsigned char>(text[i]);
    }
    return string;
}

String* newStringFromUnits(const char16_t* units, std::int32_t count)
{
    String* string = newString(count);
    if (string == nullptr) return nullptr;
    std::memcpy(string->m_chars, units, static_cast<std::size_t>(string->length()) * 2);
    return string;
}
