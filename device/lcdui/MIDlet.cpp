/*
 * Reads the text of /app.jad into a property table, answers lookups from that table, and passes
 * the application's wish to end on to the host. Lookups find nothing until loadAppProperties has
 * run.
 */
#include "runtime/MIDlet.h"

#include "device/host/AppHost.h"
#include "device/io/ReadAllBytes.h"
#include "device/lcdui/AppProperties.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/io/InputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/util/Hashtable.h"

namespace {

// The whole text of the resource, one character per byte; null when it is missing.
String* readPropertiesText()
{
    java_io_InputStream* in = Class::getResourceAsStream(newStringFromAscii("/app.jad"));
    if (in == nullptr) return nullptr;
    ByteArray* bytes = readAllBytes(in);
    RAISED(0) return nullptr;
    in->close();
    RAISED(1) return nullptr;
    return bytes != nullptr ? newStringFromBytes(bytes) : nullptr;
}

}  // namespace

void javax_microedition_midlet_MIDlet::loadAppProperties()
{
    m_properties = newObject<java_util_Hashtable>();
    if (m_properties == nullptr) return;
    parseAppProperties(readPropertiesText(), m_properties);
}

String* javax_microedition_midlet_MIDlet::getAppProperty(String* key)
{
    if (m_properties != nullptr) {
        Object* value = m_properties->get(key);
        RAISED(0) return nullptr;
        if (value != nullptr) return static_cast<String*>(value);
    }
    // A missing key, or a table not loaded yet, gives this fixed text, so a null test does not
    // reveal absence.
    return newStringFromAscii("PROPERTY VALUE EMPTY");
}

void javax_microedition_midlet_MIDlet::notifyDestroyed()
{
    // Only clears the host's flag; with no host the call does nothing.
    if (AppHost* host = AppHost::getInstance()) host->m_running = 0;
}
