#pragma once

// What the engine's fuzz targets share beyond FuzzRuntime.h: a runtime with the engine's
// configuration written, the string constants the readers name, and resources served from
// memory.

#include "FuzzRuntime.h"

#include "engine/EngineClasses.h"
#include "engine/TesselConfig.h"
#include "runtime/HostSeams.h"
#include "runtime/StaticClass.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/String.h"

#include <map>
#include <string>
#include <vector>

// The files a target serves for this input, by name.
inline std::map<std::string, std::vector<std::uint8_t>>& fuzzResources()
{
    static std::map<std::string, std::vector<std::uint8_t>> s_resources;
    return s_resources;
}

inline std::string asciiNameOf(const String* name)
{
    std::string text;
    for (std::int32_t i = 0; name != nullptr && i < name->length(); ++i) {
        text += static_cast<char>(name->chars()[i]);
    }
    return text;
}

// Starts the runtime with the configuration written; constants 46 (the default text), 88 (the
// sub-pack separator) and 170 (the texts' encoding) in place; resources from fuzzResources().
inline void startEngineRuntime(const void* stackBase)
{
    setClassInitialisers({.configuration = &TesselConfig::staticInit, .game = &initEngineClasses});
    Application* application = startRuntime(stackBase);
    ObjectArray* constants = newObjectArray(200);
    const std::pair<std::int32_t, const char*> texts[] = {
        {46, "no message"}, {88, "_"}, {170, "UTF-8"}};
    for (const auto& [at, text] : texts) {
        String* constant = newStringFromAscii(text);
        constant->m_collectable = 0;
        constants->data()[at] = constant;
    }
    application->m_staticClass->m_constants = constants;
    setResourceOpener([](String* name) -> java_io_InputStream* {
        auto found = fuzzResources().find(asciiNameOf(name));
        if (found == fuzzResources().end()) return nullptr;
        const std::vector<std::uint8_t>& bytes = found->second;
        return newObject<java_io_ByteArrayInputStream>(byteArrayOf(bytes.data(), bytes.size()));
    });
}
