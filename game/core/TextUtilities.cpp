#include "game/core/cGame.h"

#include "runtime/lang/String.h"

#include <algorithm>

namespace {

// units [from, from + count) of source into target at at; both read afresh, after any
// allocation.
void copyUnits(const String* source, std::int32_t from, std::int32_t count, String* target,
               std::int32_t at)
{
    std::copy_n(source->chars() + from, count, target->chars() + at);
}

}  // namespace

// Null arguments give text itself. Null when there is no room for the new String.
String* cGame::replaceFirst(String* text, String* pattern, String* replacement)
{
    if (text == nullptr || pattern == nullptr || replacement == nullptr) return text;
    const std::int32_t at = text->indexOf(pattern);
    if (at < 0) return text;
    const std::int32_t after = at + pattern->length();
    const std::int32_t tail = text->length() - after;
    const std::int32_t length = at + replacement->length() + tail;
    String* replaced = newString(length);
    if (replaced == nullptr || replaced->length() != length) return nullptr;
    copyUnits(text, 0, at, replaced, 0);
    copyUnits(replacement, 0, replacement->length(), replaced, at);
    copyUnits(text, after, tail, replaced, at + replacement->length());
    return replaced;
}
