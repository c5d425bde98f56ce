#include "runtime/StringConstants.h"

#include "runtime/Application.h"
#include "runtime/Log.h"
#include "runtime/StackTrace.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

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
