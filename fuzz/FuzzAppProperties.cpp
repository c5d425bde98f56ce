// Feeds arbitrary bytes as the resource "app.jad" to a MIDlet's loadAppProperties, then asks
// for every property it kept and a few it may not have. Input layout: byte 0 picks the stress
// switches (FuzzRuntime.h), the rest is the file. Nothing may crash or stay pending; every
// key and value is a String trimmed at both ends with no line feed in it, every key answers
// with its own value, and a missing key answers "PROPERTY VALUE EMPTY".

#include "FuzzEngine.h"

#include "runtime/Exceptions.h"
#include "runtime/MIDlet.h"
#include "runtime/util/Enumeration.h"
#include "runtime/util/Hashtable.h"

namespace {

class FuzzMidlet final : public javax_microedition_midlet_MIDlet {
public:
    FuzzMidlet() : javax_microedition_midlet_MIDlet(ClassId::Marlquin)
    {
        StaticClass::setReferenceOffsets(this, {&m_properties});
    }
    void startApp() override {}
    void pauseApp() override {}
    void destroyApp(bool) override {}
};

// Trimmed as String::trim trims: no character up to the space at either end.
void checkTrimmedLine(const Object* text)
{
    check(text != nullptr && text->m_classIndex == index(ClassId::String), "a String");
    const auto* string = static_cast<const String*>(text);
    const std::int32_t length = string->length();
    if (length == 0) return;
    check(string->chars()[0] > u' ' && string->chars()[length - 1] > u' ', "trimmed");
    check(string->indexOf(u'\n') < 0, "one line");
}

void checkProperties(FuzzMidlet* midlet)
{
    java_util_Hashtable* table = midlet->m_properties;
    check(table != nullptr, "a table even for a missing or odd file");
    java_util_Enumeration* keys = table->keys();
    while (keys->hasMoreElements()) {
        auto* key = static_cast<String*>(keys->nextElement());
        checkTrimmedLine(key);
        Object* value = table->get(key);
        checkTrimmedLine(value);
        check(midlet->getAppProperty(key) == value, "a key answers with its own value");
    }
    const String* missing = midlet->getAppProperty(newStringFromAscii("\n"));
    check(missing != nullptr && missing->equalsAscii("PROPERTY VALUE EMPTY"), "missing key");
    midlet->getAppProperty(newStringFromAscii("MIDlet-Name"));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startEngineRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 0x10000) return 0;
    fuzzResources()["/app.jad"].assign(data + 1, data + size);
    applyStress(data, size);
    auto* midlet = newObject<FuzzMidlet>();
    check(midlet != nullptr, "room for the MIDlet");
    midlet->loadAppProperties();
    checkProperties(midlet);
    check(getPendingException() == nullptr, "nothing pending");
    finishInput();
    return 0;
}
