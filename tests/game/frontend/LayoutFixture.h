#pragma once

#include "game/frontend/ScreenLayout.h"
#include "tests/engine/SpriteFixture.h"
#include "tests/game/GameFixture.h"
#include "tools/pack/LayoutWriter.h"

#include <string>
#include <vector>

// A started game runtime with an empty layout table, the five icon markers as string
// constants, an 800 x 480 canvas, a tiny font as interface 14 and a text-end sprite whose
// every frame is a 2 x 2 white block. Layouts are written from descriptions by the project's
// writer.
class LayoutTest : public GameTest {
protected:
    static constexpr std::int32_t kFontInterface = 14;
    static constexpr std::uint32_t kRed = 0xFFF80000;
    static constexpr std::uint32_t kWhite = 0xFFFFFFFF;

    void SetUp() override
    {
        GameTest::SetUp();
        installConstants(
            176, {{171, "\x03"}, {172, "\x04"}, {173, "\x05"}, {174, "\x06"}, {175, "\x07"}});
        setRoot(newObjectArray(4));
        m_canvas = spritefixture::Canvas::make(800, 480);
        keep(0, m_canvas.target);
        keep(1, m_canvas.graphics);
        StaticFields& f = statics();
        f.cGame_s_layouts = newObjectArray(layout::kLayoutCount);
        f.cGame_s_uiSprites = newObjectArray(layout::kInterfaceCount);
        f.cGame_s_uiSprites->data()[kFontInterface] = spritefixture::buildFont(font());
        f.cGame_s_textEndSprite = iconSprite();
    }

    void keep(int slot, Object* object) { rootAs<ObjectArray>()->data()[slot] = object; }

    // Ascent 4, descent 1, line spacing 2: lines 5 high, 7 apart. 'a' advances 3 (a red block
    // 2 wide), a space 2; the markers 3..7 advance 0 and draw nothing.
    static spritefixture::FontLayout font()
    {
        spritefixture::FontLayout f;
        f.glyphs = {{u'a', 3, 2, kRed}, {u' ', 2, 0, 0}};
        for (char16_t marker = 3; marker <= 7; ++marker) f.glyphs.push_back({marker, 0, 0, 0});
        f.palettes = {{{kRed, 0xFF00FC00}}};
        return f;
    }

    static ASpriteEx* iconSprite()
    {
        spritefixture::SpriteBuilder b;
        const std::int32_t block = b.solid(2, 2, kWhite);
        for (int frame = 0; frame < 22; ++frame) b.frame({{block, 0, 0}});
        return b.build(spritefixture::Pictures::Cached);
    }

    ASprite* fontSprite()
    {
        return static_cast<ASprite*>(statics().cGame_s_uiSprites->data()[kFontInterface]);
    }

    static std::vector<std::uint8_t> layoutBytes(const std::string& description)
    {
        const pack::LayoutDescription parsed = pack::parseLayoutDescription(description, "test");
        EXPECT_EQ(parsed.error, "");
        const pack::ItemBytes bytes = pack::encodeLayout(parsed.elements);
        EXPECT_EQ(bytes.error, "");
        return bytes.bytes;
    }

    void installBytes(std::int32_t id, const std::vector<std::uint8_t>& bytes)
    {
        statics().cGame_s_layouts->data()[id] = byteArrayOf(bytes);
    }

    void install(std::int32_t id, const std::string& description)
    {
        installBytes(id, layoutBytes(description));
    }

    std::vector<std::uint8_t> installed(std::int32_t id)
    {
        return bytesOf(static_cast<ByteArray*>(statics().cGame_s_layouts->data()[id]));
    }

    void setSlotText(std::int32_t slot, const char* text)
    {
        statics().cGame_s_elemTexts->data()[slot] = newStringFromAscii(text);
    }

    void paint(std::int32_t id, std::int32_t x = 0, std::int32_t y = 0)
    {
        cGame::paintLayout(m_canvas.graphics, id, x, y);
    }

    // The smallest rectangle "x,y wxh" of the canvas's pixels of one colour, or "none".
    std::string boundsOf(std::uint32_t colour) const
    {
        const std::uint16_t wanted = spritefixture::rgb565(colour);
        std::int32_t left = 800, top = 480, right = -1, bottom = -1;
        for (std::int32_t y = 0; y < 480; ++y) {
            for (std::int32_t x = 0; x < 800; ++x) {
                if (m_canvas.at(x, y) != wanted) continue;
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0) return "none";
        return std::to_string(left) + "," + std::to_string(top) + " " +
               std::to_string(right - left + 1) + "x" + std::to_string(bottom - top + 1);
    }

    spritefixture::Canvas m_canvas;
};
