/*
 * Forwards the class library's clock, array copy and collection to the host ticks, the checked
 * copy of Array.h and the object manager, and answers property lookups itself. staticInit fills
 * the static fields with one print stream and one property table, and getProperty later reads that
 * table. A lookup that finds no table or no usable entry ends in a placeholder text.
 */
#include "runtime/lang/System.h"

#include "runtime/Application.h"
#include "runtime/Exceptions.h"
#include "runtime/HostSeams.h"
#include "runtime/ObjectManager.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/io/ConsoleOutputStream.h"
#include "runtime/io/PrintStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/util/Hashtable.h"

namespace {

// A runtime started without a constants table (as the tests start it) has no property to
// enter, and the table stays empty; a loaded table that lacks either constant says so in
// the log.
void addDefaultProperty(java_util_Hashtable* properties)
{
    if (properties == nullptr || Application::getStaticClass()->m_constants == nullptr) return;
    String* key = getStringConstant(java_lang_System::kPropertyKey);
    String* value = getStringConstant(java_lang_System::kPropertyValue);
    if (key != nullptr && value != nullptr) properties->put(key, value);
}

}  // namespace

std::int64_t java_lang_System::currentTimeMillis()
{
    return static_cast<std::int64_t>(readHostTicks());
}

void java_lang_System::arraycopy(Object* src, std::int32_t srcPos, Object* dst, std::int32_t dstPos,
                                 std::int32_t length)
{
    ::arraycopy(src, srcPos, dst, dstPos, length);
}

void java_lang_System::gc() { Application::getObjectManager()->gc(kCollectNormal); }

void java_lang_System::staticInit()
{
    StaticFields& fields = statics();
    auto* console = newObject<java_io_ConsoleOutputStream>();
    fields.java_lang_System_s_out = newObject<java_io_PrintStream>(console);
    // One object serves both names, so output to either goes to the same console stream.
    fields.java_lang_System_s_err = fields.java_lang_System_s_out;
    fields.java_lang_System_s_properties = newObject<java_util_Hashtable>();
    addDefaultProperty(fields.java_lang_System_s_properties);
}

String* java_lang_System::getProperty(String* key)
{
    // Tested before the table is read, so an entry stored under this key is not seen.
    if (key != nullptr && key->equalsAscii("microedition.media.version")) {
        return newStringFromAscii("1.0");
    }
    java_util_Hashtable* properties = statics().java_lang_System_s_properties;
    Object* value = key != nullptr && properties != nullptr ? properties->get(key) : nullptr;
    RAISED(0) return nullptr;
    // The cast below is unchecked, so the class index must first show that the value is a String;
    // an entry of another class counts as absent.
    if (value != nullptr && value->m_classIndex == index(ClassId::String)) {
        return static_cast<String*>(value);
    }
    return newStringFromAscii("PROPERTY VALUE EMPTY");
}
