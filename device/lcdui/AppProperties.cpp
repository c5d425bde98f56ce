#include "device/lcdui/AppProperties.h"

#include "runtime/Exceptions.h"
#include "runtime/lang/String.h"
#include "runtime/util/Hashtable.h"

namespace {

// The trimmed characters [from, to) of text; null when there is no room.
String* trimmedPart(String* text, std::int32_t from, std::int32_t to)
{
    String* part = text->substring(from, to);
    return part != nullptr ? part->trim() : nullptr;
}

// The property of the line [start, end); false when the parse must stop.
bool putLine(String* text, java_util_Hashtable* table, std::int32_t start, std::int32_t end)
{
    const std::int32_t colon = text->indexOf(u':', start);
    if (colon < 0 || colon >= end) return true;
    std::int32_t valueEnd = end;
    if (valueEnd > colon + 1 && text->charAt(valueEnd - 1) == u'\r') --valueEnd;
    String* key = trimmedPart(text, start, colon);
    String* value = key != nullptr ? trimmedPart(text, colon + 1, valueEnd) : nullptr;
    if (value == nullptr) return false;
    table->put(key, value);
    RAISED(0) return false;
    return true;
}

}  // namespace

void parseAppProperties(String* text, java_util_Hashtable* table)
{
    if (text == nullptr || table == nullptr) return;
    const std::int32_t length = text->length();
    for (std::int32_t start = 0; start < length - 1;) {
        std::int32_t end = text->indexOf(u'\n', start);
        if (end < 0) end = length;
        if (!putLine(text, table, start, end)) return;
        start = end + 1;
    }
}
