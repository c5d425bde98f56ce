#pragma once

#include "device/rms/RecordStore.h"
#include "game/core/cGame.h"
#include "runtime/Exceptions.h"
#include "runtime/StringConstants.h"
#include "tests/device/RecordStoreFixture.h"
#include "tests/game/GameFixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The game's runtime over a fresh installation folder, with the string constants the record
// stores' file names need ("#i" for every other constant, so store c150 is "#150").
class ProgressTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        installConstants(230, {{42, "store full"},
                               {43, "\\"},
                               {44, "rms_"},
                               {45, ".db"},
                               {46, ""},
                               {47, "store write failed"},
                               {48, "_"}});
    }

    static String* constant(std::int32_t i) { return getStringConstant(i); }

    // Stores bytes as the only record of store c<name>.
    static void store(std::int32_t name, const std::string& bytes)
    {
        cGame::writeRecordStore(constant(name), ::byteArrayOf(bytes), 0,
                                static_cast<std::int32_t>(bytes.size()));
    }
    static std::string stored(std::int32_t name)
    {
        return ::bytesOf(cGame::readRecordStore(constant(name)));
    }

    // Every file of the installation folder with its bytes.
    std::map<std::string, std::string> folderFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(m_home.folder())) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            files[entry.path().filename().string()] = bytes.str();
        }
        return files;
    }

    TemporaryHome m_home;
};
