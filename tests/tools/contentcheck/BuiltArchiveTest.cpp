#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "device/media/Manager.h"
#include "device/media/PlayerBase.h"
#include "engine/ASprite.h"
#include "engine/ResourcePack.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "tests/engine/EngineFixture.h"
#include "tools/archive/ArchiveReader.h"
#include "tools/contentcheck/ArchiveCheck.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

// The default archive as the build made it: the checker passes it, the game's own players
// take every one of its sounds, and its sprites paint where the code expects them.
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

// The check holds one item at a time, so it keeps room to spare as the archive grows.
TEST(BuiltArchiveTest, TheCheckerPassesTheDefaultArchiveWithRoomToSpare)
{
    constexpr std::int64_t kMostPercent = 70;
    const std::vector<std::uint8_t> bytes = builtArchive();
    contentcheck::CheckHeaps heaps;
    for (const contentcheck::CheckFault& fault : contentcheck::checkArchive(bytes, &heaps)) {
        ADD_FAILURE() << contentcheck::describe(fault);
    }
    for (const contentcheck::HeapUse& heap : {heaps.objects, heaps.buffers}) {
        EXPECT_GT(heap.peak, 0);
        EXPECT_LE(100 * std::int64_t{heap.peak}, kMostPercent * heap.size)
            << heap.peak << " of " << heap.size << " bytes";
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

// The box of the pixels that painting frame at (x, y) changes on the purple screen ground:
// x, y, width, height; all 0 when it changes none.
struct Box {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Box&) const = default;
};

class BuiltSpritesTest : public EngineTest {
protected:
    ASprite* spriteOf(const std::string& entry, std::int32_t item)
    {
        resources()["/" + entry] = entryOf(builtArchive(), entry);
        ResourcePack::openPack(newStringFromAscii(("/" + entry).c_str()));
        ByteArray* data = ResourcePack::readPackItem(item);
        ResourcePack::closePack();
        ASprite* sprite = newObject<ASpriteEx>();
        EXPECT_TRUE(data != nullptr && sprite->load(data, 0)) << entry << " item " << item;
        return sprite;
    }

    static Box paintedBox(ASprite* sprite, std::int32_t frame, std::int32_t x, std::int32_t y)
    {
        constexpr std::int32_t kW = 800, kH = 480, kGround = 0x3B115A;
        javax_microedition_lcdui_Image* image = javax_microedition_lcdui_Image::createImage(kW, kH);
        javax_microedition_lcdui_Graphics* g = image->getGraphics();
        g->setColor(kGround);
        g->fillRect(0, 0, kW, kH);
        IntArray* ground = newIntArray(1);
        image->getRGB(ground, 0, 1, 0, 0, 1, 1);
        sprite->paintFrame(g, frame, x, y, 0);
        IntArray* argb = newIntArray(kW * kH);
        image->getRGB(argb, 0, kW, 0, 0, kW, kH);
        std::int32_t x0 = kW, y0 = kH, x1 = -1, y1 = -1;
        for (std::int32_t i = 0; i < kW * kH; ++i) {
            if (argb->data()[i] == ground->data()[0]) continue;
            x0 = std::min(x0, i % kW), x1 = std::max(x1, i % kW);
            y0 = std::min(y0, i / kW), y1 = std::max(y1, i / kW);
        }
        return x1 < 0 ? Box{} : Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
};

TEST_F(BuiltSpritesTest, CentredFramesPaintAroundTheirPoint)
{
    installConstants(230, {{ResourcePack::kSubPackSeparator, "_"}});
    struct Case {
        const char* entry;
        std::int32_t item;
        std::int32_t firstFrame, lastFrame;
        std::int32_t x, y;
        std::int32_t leastSide, mostSide;
    };
    // Shadows fall down and to the right, so the painted box may reach a few pixels further
    // that way than the other.
    const Case cases[] = {
        {"boot", 50, 1, 11, 400, 400, 36, 310},  // the loading progress, at its place
        {"1", 50, 1, 11, 400, 400, 36, 310},
        {"1", 45, 22, 29, 400, 64, 40, 60},  // the menus' up and down arrows and the others
        {"1", 45, 16, 17, 183, 354, 24, 64},
        {"1", 45, 20, 21, 605, 354, 24, 64},
    };
    for (const Case& c : cases) {
        ASprite* sprite = spriteOf(c.entry, c.item);
        for (std::int32_t f = c.firstFrame; f <= c.lastFrame; ++f) {
            const Box box = paintedBox(sprite, f, c.x, c.y);
            const std::string what = std::string(c.entry) + " item " + std::to_string(c.item) +
                                     " frame " + std::to_string(f);
            EXPECT_GE(std::min(box.w, box.h), c.leastSide) << what;
            EXPECT_LE(std::max(box.w, box.h), c.mostSide) << what;
            EXPECT_LE(std::abs(2 * (c.x - box.x) - box.w), 6)
                << what << ": x " << box.x << " w " << box.w;
            EXPECT_LE(std::abs(2 * (c.y - box.y) - box.h), 6)
                << what << ": y " << box.y << " h " << box.h;
        }
    }
}

TEST_F(BuiltSpritesTest, TheSoftkeyPlatesFillTheBottomCorners)
{
    installConstants(230, {{ResourcePack::kSubPackSeparator, "_"}});
    ASprite* plates = spriteOf("1", 59);
    for (std::int32_t pressed = 0; pressed <= 1; ++pressed) {
        EXPECT_EQ(paintedBox(plates, pressed, 0, 440), (Box{0, 440, 128, 40})) << pressed;
        EXPECT_EQ(paintedBox(plates, pressed, 672, 440), (Box{672, 440, 128, 40})) << pressed;
    }
}

}  // namespace

namespace {

// "ENTRY ITEM frames F animations A palettes P" for every sprite item of the pack open.
std::string spriteCountsOfOpenPack(const char* entry)
{
    std::string lines;
    for (std::int32_t item = 0; item < statics().cGame_s_packItemCount; ++item) {
        ByteArray* data = ResourcePack::readPackItem(item);
        ASprite* sprite = newObject<ASpriteEx>();
        if (data == nullptr || data->m_length == 0 || !sprite->load(data, 0)) continue;
        const std::int32_t animations =
            sprite->m_animFrameCount != nullptr ? sprite->m_animFrameCount->m_length : 0;
        lines += std::string(entry) + " " + std::to_string(item) + " frames " +
                 std::to_string(sprite->getFrameCount()) + " animations " +
                 std::to_string(animations) + " palettes " +
                 std::to_string(sprite->m_paletteCount) + "\n";
    }
    return lines;
}

}  // namespace

// The frames, animations and palettes of every sprite of the boot pack and pack 1 stay as the
// golden list says, so a change to a picture's description that drops a frame shows here.
// After an intended change, copy the list the failure names over the golden one.
TEST_F(BuiltSpritesTest, EverySpriteKeepsItsFramesAnimationsAndPalettes)
{
    installConstants(230, {{ResourcePack::kSubPackSeparator, "_"}});
    const std::vector<std::uint8_t> archive = builtArchive();
    std::string actual;
    testing::internal::CaptureStdout();
    for (const char* entry : {"boot", "1"}) {
        const std::string name = std::string("/") + entry;
        resources()[name] = entryOf(archive, entry);
        ResourcePack::openPack(newStringFromAscii(name.c_str()));
        actual += spriteCountsOfOpenPack(entry);
        ResourcePack::closePack();
    }
    testing::internal::GetCapturedStdout();
    std::ifstream in(CARDORIA_SPRITE_COUNTS);
    const std::string golden{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (actual == golden) return;
    const std::string path = testing::TempDir() + "sprite-counts.txt";
    std::ofstream(path) << actual;
    ADD_FAILURE() << "the sprites differ from " << CARDORIA_SPRITE_COUNTS << "; they are now in "
                  << path << ":\n"
                  << actual;
}
