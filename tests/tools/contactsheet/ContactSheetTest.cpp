#include "tests/tools/contentcheck/ArchiveFixture.h"
#include "tools/archive/ArchiveWriter.h"
#include "tools/font/GameFont.h"
#include "tools/pack/ConstantsWriter.h"
#include "tools/pack/LayoutWriter.h"
#include "tools/pack/PackWriter.h"
#include "tools/sprite/PngFile.h"
#include "tools/sprite/SpriteWriter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kSpriteColour = 0xFFE0301C;
constexpr std::uint32_t kSecondPaletteColour = 0xFF2058E0;

// The game draws on a 16-bit screen: colours come back with their low bits changed.
std::size_t countNear(const std::vector<std::uint32_t>& pixels, std::uint32_t colour)
{
    const auto near = [colour](std::uint32_t p) {
        for (int shift : {24, 16, 8, 0}) {
            const int mine = static_cast<int>((p >> shift) & 0xFF);
            const int wanted = static_cast<int>((colour >> shift) & 0xFF);
            if (mine < wanted - 8 || mine > wanted + 8) return false;
        }
        return true;
    };
    return static_cast<std::size_t>(std::count_if(pixels.begin(), pixels.end(), near));
}

struct CommandRun {
    int status;
    std::string errors;
};

// The command run as a user runs it: its exit status and its standard error.
CommandRun runContactsheet(const std::string& arguments)
{
    const std::string command =
        std::string(CARDORIA_CONTACTSHEET) + " " + arguments + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string errors;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) errors += buffer;
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors};
}

pack::PackItem itemOf(std::vector<std::uint8_t> content) { return {0, std::move(content), false}; }

// A 12 x 8 block of one colour, in one frame; palette 1 paints it in another.
std::vector<std::uint8_t> blockSprite()
{
    sprite::SpriteSource source;
    sprite::Module block;
    block.width = 12;
    block.height = 8;
    block.pixels = {12, 8, std::vector<std::uint32_t>(96, kSpriteColour)};
    source.modules = {block};
    source.frames = {sprite::Frame{{{0, 0, 0, 0}}, {0, 0, 0, 0}}};
    source.palettes = {{kSpriteColour}, {kSecondPaletteColour}};
    sprite::SpriteBytes written = sprite::writeSprite(source);
    EXPECT_EQ(written.error, "");
    return written.bytes;
}

// The string constants; the boot pack with the game's font at items 26 and 21; pack "1" with the
// block sprite at item 2, where the game reads a sprite, beside a non-empty item 0 that is none.
std::vector<archive::ArchiveEntry> smallArchive()
{
    const font::FontBytes font = font::writeGameFont(u"");
    EXPECT_EQ(font.error, "");
    std::vector<pack::PackItem> boot(27, pack::PackItem{0, {}, true});
    boot[21] = itemOf(font.charMap);
    boot[26] = itemOf(font.sprite);
    std::vector<pack::PackItem> numbered(3, pack::PackItem{0, {}, true});
    numbered[0] = itemOf({'n', 'o', 't', ' ', 'a', ' ', 's', 'p', 'r', 'i', 't', 'e'});
    numbered[2] = itemOf(blockSprite());
    const pack::ConstantsSource constants =
        pack::parseConstants(fixture::contentFile("constants.txt"), "constants.txt");
    std::vector<archive::ArchiveEntry> entries = {
        {"constants.bin", pack::encodeConstants(constants.texts).bytes}};
    for (const auto& [name, items] : {std::pair{"boot", boot}, std::pair{"1", numbered}}) {
        pack::PackImage image = pack::buildPack(name, items);
        EXPECT_EQ(image.error, "");
        for (pack::PackFile& file : image.files)
            entries.push_back({file.name, std::move(file.bytes)});
    }
    return entries;
}

// The small archive with the real string constants and a layout pack whose layout 3 is a
// 40 x 30 rectangle of the sprite colour at (100, 50).
std::vector<archive::ArchiveEntry> archiveWithALayout()
{
    std::ifstream in(std::string(CARDORIA_CONTENT_DIR) + "/constants.txt", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const pack::ConstantsSource constants = pack::parseConstants(text, "constants.txt");
    EXPECT_EQ(constants.error, "");
    const pack::LayoutDescription layout =
        pack::parseLayoutDescription("rect 1 100 50 width=40 height=30 colour=#FFE0301C", "test");
    std::vector<pack::PackItem> layouts(99, pack::PackItem{0, {}, true});
    layouts[3] = itemOf(pack::encodeLayout(layout.elements).bytes);
    std::vector<archive::ArchiveEntry> entries = smallArchive();
    entries.push_back({"constants.bin", pack::encodeConstants(constants.texts).bytes});
    entries.push_back({"layouts", pack::buildPack("layouts", layouts).files.front().bytes});
    return entries;
}

class ContactSheetTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_root =
            std::filesystem::temp_directory_path() / ("contactsheet-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_root);
    }

    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::string path(const std::string& name) const { return (m_root / name).string(); }

    std::filesystem::path m_root;
};

TEST_F(ContactSheetTest, DrawsTheSpritesAndTheFontOfAnArchive)
{
    ASSERT_EQ(archive::writeArchive(path("data.bar"), smallArchive()), "");
    const CommandRun run = runContactsheet(path("data.bar") + " " + path("sheet.png"));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    const sprite::PictureFile sheet = sprite::readPng(path("sheet.png"));
    ASSERT_EQ(sheet.error, "");
    // Wrapped at about 1600 pixels; five sample lines of a 24-pixel font and the labels.
    EXPECT_GE(sheet.picture.width, 1600);
    EXPECT_LE(sheet.picture.width, 1700);
    EXPECT_GE(sheet.picture.height, 5 * 24 + 3 * 24);
    EXPECT_LE(sheet.picture.height, 2000);
    const auto& pixels = sheet.picture.argb;
    // The block's frame in each of its palettes, a row each.
    EXPECT_GE(countNear(pixels, kSpriteColour), 96u);
    EXPECT_GE(countNear(pixels, kSecondPaletteColour), 96u);
    // Palette 2 of the font, gold, at full coverage inside its sample line's glyphs.
    EXPECT_GT(countNear(pixels, 0xFFFFC83D), 0u);
}

TEST_F(ContactSheetTest, DrawsEachLayoutInAFrameOfThePlainColour)
{
    ASSERT_EQ(archive::writeArchive(path("data.bar"), archiveWithALayout()), "");
    const CommandRun run = runContactsheet(path("data.bar") + " " + path("sheet.png"));
    ASSERT_EQ(run.status, 0) << run.errors;
    const sprite::PictureFile sheet = sprite::readPng(path("sheet.png"));
    ASSERT_EQ(sheet.error, "");
    EXPECT_GE(countNear(sheet.picture.argb, 0xFF3B115A), 800u * 480 - 40 * 30);
    EXPECT_GE(countNear(sheet.picture.argb, kSpriteColour), 96u + 40 * 30);
}

TEST_F(ContactSheetTest, RefusesWhatIsNoArchive)
{
    std::FILE* text = std::fopen(path("notes.txt").c_str(), "w");
    ASSERT_NE(text, nullptr);
    std::fputs("no archive here\n", text);
    std::fclose(text);
    for (const std::string& archive : {path("missing.bar"), path("notes.txt"), m_root.string()}) {
        const CommandRun run = runContactsheet(archive + " " + path("sheet.png"));
        EXPECT_EQ(run.status, 1) << archive;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(path("sheet.png"))) << archive;
    }
    EXPECT_EQ(runContactsheet(path("missing.bar")).status, 2);
}

}  // namespace
