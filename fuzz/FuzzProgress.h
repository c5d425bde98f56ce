#pragma once

// What the saved-progress fuzz targets share: a runtime over a private installation folder
// with the string constants the record stores' names need, and the storing of fuzz bytes as
// a store's only record.

#include "FuzzRuntime.h"

#include "game/core/cGame.h"
#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/String.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string& progressFolder()
{
    static std::string folder = "/tmp/fuzz-progress-XXXXXX";
    return folder;
}

// The private folder goes when the fuzzer's process ends.
inline void startProgressRuntime(const void* stackBase)
{
    check(mkdtemp(progressFolder().data()) != nullptr, "a private folder");
    setenv("CARDORIA_HOME", progressFolder().c_str(), 1);
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(progressFolder(), error);
    });
    startRuntime(stackBase);
    ObjectArray* constants = newObjectArray(230);
    Application::getStaticClass()->m_constants = constants;
    for (std::int32_t i = 0; i < 230; ++i) {
        std::string text = "c" + std::to_string(i);
        if (i == 43) text = "\\";
        if (i == 44) text = "rms_";
        if (i == 45) text = ".db";
        if (i == 46) text = "";
        if (i == 48) text = "_";
        String* constant = newStringFromAscii(text.c_str());
        constant->m_collectable = 0;
        constants->data()[i] = constant;
    }
}

// The bytes as the only record of store c<name>; with absent, no store at all.
inline void storeRecord(std::int32_t name, const std::uint8_t* data, std::size_t size, bool absent)
{
    String* store = getStringConstant(name);
    cGame::clearRecordStore(store);
    clearPendingException();
    if (absent) return;
    cGame::writeRecordStore(store, byteArrayOf(data, size), 0, static_cast<std::int32_t>(size));
}
