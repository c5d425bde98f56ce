#include "device/media/Manager.h"
#include "device/media/PlayerBase.h"
#include "engine/ResourcePack.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "tests/engine/EngineFixture.h"
#include "tools/archive/ArchiveReader.h"
#include "tools/contentcheck/ArchiveCheck.h"

#include <algorithm>
#include <cstring>

// The default archive as the build made it: the checker passes it, and the game's own players
// take every one of its sounds.
namespace {

std::vector<std::uint8_t> builtArchive()
{
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(archive::readFile(CARDORIA_BUILT_ARCHIVE, bytes)) << CARDORIA_BUILT_ARCHIVE;
    return bytes;
}

std::vector<std::uint8_t> entryOf(const std::vector<std::uint8_t>& bytes, const std::string& name)
{
    const archive::ArchiveIndex index = archive::readIndex(bytes);
    for (const archive::IndexEntry& entry : index.entries) {
        if (entry.name == name) return archive::entryData(bytes, entry);
    }
    ADD_FAILURE() << "no entry " << name;
    return {};
}

TEST(BuiltArchiveTest, TheCheckerPassesTheDefaultArchive)
{
    const std::vector<std::uint8_t> bytes = builtArchive();
    for (const contentcheck::CheckFault& fault : contentcheck::checkArchive(bytes)) {
        ADD_FAILURE() << contentcheck::describe(fault);
    }
}

class BuiltSoundsTest : public EngineTest {};

TEST_F(BuiltSoundsTest, TheGamesPlayersTakeEverySound)
{
    installConstants(230, {{ResourcePack::kSubPackSeparator, "_"}});
    resources()["/3"] = entryOf(builtArchive(), "3");
    ResourcePack::openPack(newStringFromAscii("/3"));
    for (std::int32_t id = 0; id < 24; ++id) {
        ByteArray* sound = ResourcePack::readPackItem(id);
        ASSERT_NE(sound, nullptr) << id;
        const auto* data = reinterpret_cast<const char*>(sound->data());
        const bool wav = std::search(data, data + std::min(sound->m_length, 24), "WAVE",
                                     "WAVE" + 4) != data + std::min(sound->m_length, 24);
        auto* stream = newObject<java_io_ByteArrayInputStream>(sound);
        PlayerBase* player = javax_microedition_media_Manager::createPlayer(
            stream, newStringFromAscii(wav ? "audio/x-wav" : "audio/ogg"));
        ASSERT_NE(player, nullptr) << id;
        player->realize();
        EXPECT_EQ(player->getState(), javax_microedition_media_Player::REALIZED) << id;
        EXPECT_GT(player->getDuration(), 0) << id;
        player->deallocate();
    }
    ResourcePack::closePack();
}

}  // namespace
