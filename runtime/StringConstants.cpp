#include "runtime/StringConstants.h"

#include "runtime/Application.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StackTrace.h"
#include "runtime/StaticClass.h"
#include "runtime/io/DataInputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/Throwable.h"

#include <algorithm>

namespace {

// The table's first array holds this many entries (or the count, when smaller); it doubles as
// the strings arrive. Every string takes at least its two length bytes, so a count that the
// data cannot back costs memory in proportion to the data, not to the count; and the default
// message (constant 46) has a slot from the start of a table that long.
constexpr std::int32_t kFirstCapacity = 64;

// The class name of the pending exception, which it takes out of the pending slot.
const char* takePendingFault()
{
    java_lang_Throwable* exception = clearPendingException();
    const Class* record = exception != nullptr ? exception->getClass() : nullptr;
    return record != nullptr ? record->m_name : "unknown fault";
}

// Makes the installed array hold entry i, never more than count entries: a larger copy takes
// the constants read so far and becomes the installed one. False when there is no room.
bool reserveConstant(StaticClass* statics, std::int32_t i, std::int32_t count)
{
    ObjectArray* constants = statics->m_constants;
    if (constants->inBounds(i)) return true;
    const std::int64_t doubled = 2 * std::int64_t{constants->m_length};
    const auto length = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::max<std::int64_t>(doubled, i + 1), count));
    ObjectArray* grown = newObjectArray(length);
    if (!hasLength(grown, length)) return false;
    if (constants->m_length > 0) arraycopy(constants, 0, grown, 0, constants->m_length);
    statics->m_constants = grown;
    return true;
}

// Reads the count strings that follow the count, stopping at the first fault.
void readConstants(java_io_DataInputStream* data, std::int32_t count)
{
    StaticClass* statics = Application::getStaticClass();
    statics->m_constants = newObjectArray(std::min(count, kFirstCapacity));
    if (statics->m_constants == nullptr) return;
    for (std::int32_t i = 0; i < count; ++i) {
        String* text = data->readUTF();
        RAISED(0)
        {
            logLine("/constants.bin: constant %d of %d: %s", i, count, takePendingFault());
            return;
        }
        if (!reserveConstant(statics, i, count)) {
            logLine("/constants.bin: no room for constant %d of %d", i, count);
            return;
        }
        // Null when there was no room for the text: that constant stays missing.
        if (text != nullptr) text->m_collectable = 0;
        statics->m_constants->data()[i] = text;
    }
}

}  // namespace

void loadStringConstants(java_io_InputStream* in)
{
    Application::getStaticClass()->m_constants = nullptr;
    if (in == nullptr) {
        logLine("/constants.bin");
        dumpStack();
        return;
    }
    java_io_DataInputStream* data = newObject<java_io_DataInputStream>(in);
    if (data == nullptr) return;
    const std::int32_t count = data->readInt();
    RAISED(0)
    {
        logLine("/constants.bin: count: %s", takePendingFault());
        return;
    }
    if (count < 0) {
        logLine("/constants.bin: count %d is negative", count);
        return;
    }
    readConstants(data, count);
}

String* getStringConstant(std::int32_t i)
{
    const StaticClass* statics = Application::getStaticClass();
    const ObjectArray* constants = statics != nullptr ? statics->m_constants : nullptr;
    if (constants == nullptr || !constants->inBounds(i)) {
        logLine("getStringConstant %d: no such constant", i);
        dumpStack();
        return nullptr;
    }
    return static_cast<String*>(constants->data()[i]);
}
