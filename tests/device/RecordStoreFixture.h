#pragma once

#include "runtime/Application.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

// Points CARDORIA_HOME at a fresh folder for its lifetime, then restores the variable and
// removes the folder.
class TemporaryHome {
public:
    TemporaryHome()
    {
        if (const char* value = std::getenv("CARDORIA_HOME")) m_saved = value;
        std::string pattern = (std::filesystem::temp_directory_path() / "rms-XXXXXX").string();
        m_folder = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        setenv("CARDORIA_HOME", m_folder.c_str(), 1);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    ~TemporaryHome()
    {
        if (m_saved) {
            setenv("CARDORIA_HOME", m_saved->c_str(), 1);
        } else {
            unsetenv("CARDORIA_HOME");
        }
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    const std::string& folder() const { return m_folder; }

private:
    std::string m_folder;
    std::optional<std::string> m_saved;
};

// The string constants the store's file names and messages use, with the game data's shape:
// a separator, a prefix and a suffix, an empty default name (so the two-name forms open the
// installation folder's stores), the messages. The others hold "#i".
inline constexpr std::pair<std::int32_t, const char*> kStoreConstants[] = {
    {42, "store full"},         {43, "\\"}, {44, "rms_"}, {45, ".db"}, {46, ""},
    {47, "store write failed"}, {48, "_"},
};
inline constexpr std::int32_t kConstantCount = 64;

inline void installStoreConstants()
{
    ObjectArray* constants = newObjectArray(kConstantCount);
    Application::getStaticClass()->m_constants = constants;
    for (std::int32_t i = 0; i < kConstantCount; ++i) {
        std::string text = "#" + std::to_string(i);
        for (const auto& [at, given] : kStoreConstants) {
            if (at == i) text = given;
        }
        String* constant = newStringFromAscii(text.c_str());
        constant->m_collectable = 0;
        constants->data()[i] = constant;
    }
}

// The bytes of a new array.
inline ByteArray* byteArrayOf(const std::string& bytes)
{
    ByteArray* array = newByteArray(static_cast<std::int32_t>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        array->data()[i] = static_cast<std::int8_t>(bytes[i]);
    }
    return array;
}

inline std::string bytesOf(const ByteArray* array)
{
    if (array == nullptr) return "<null>";
    if (array->m_length == 0) return "";
    return std::string(reinterpret_cast<const char*>(array->data()),
                       static_cast<std::size_t>(array->m_length));
}
