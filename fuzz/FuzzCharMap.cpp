// Sets a character map from arbitrary bytes and measures, breaks and draws an arbitrary text
// with it. Input layout: byte 0 picks the stress switches (bit 0 moves every buffer, bit 1
// collects at every allocation); bytes 1 and 2 set the text range (0xFF for -1, else the
// value minus 8); the first half of the rest is the map (little-endian int16 values), the
// second half the text (little-endian UTF-16 units). Nothing may crash or stay pending, and the
// line table may hold no more than 149 lines.

#include "FuzzEngine.h"

#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "runtime/Exceptions.h"
#include "tests/engine/SpriteFixture.h"

#include <vector>

namespace {

using namespace spritefixture;

ObjectArray* s_roots = nullptr;

enum Root { kFont, kTarget, kGraphics, kMap, kText, kRootCount };

// Glyphs for a few ASCII characters, a high character and the underscore, in two palettes.
FontLayout fuzzFont()
{
    FontLayout f;
    f.buckets = 5;
    f.glyphs = {{u'a', 3, 2, 0xFFF80000},
                {u'b', 4, 3, 0xFF00FC00},
                {u' ', 2, 0, 0},
                {u'_', 3, 3, 0xFFF8FC00, 1},
                {0x8001, 5, 1, 0xFF0000F8}};
    f.palettes = {{{0xFFF80000, 0xFF00FCF8}}};
    return f;
}

std::int32_t rangeValue(std::uint8_t byte) { return byte == 0xFF ? -1 : byte - 8; }

std::uint16_t unitAt(const std::uint8_t* data, std::size_t i)
{
    return static_cast<std::uint16_t>(data[i] | data[i + 1] << 8);
}

std::vector<std::int32_t> int16Values(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::int32_t> values;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        values.push_back(static_cast<std::int16_t>(unitAt(data, i)));
    return values;
}

String* textOf(const std::uint8_t* data, std::size_t size)
{
    std::vector<char16_t> units;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        units.push_back(static_cast<char16_t>(unitAt(data, i)));
    return newStringFromUnits(units.data(), static_cast<std::int32_t>(units.size()));
}

void checkLineTable(const ShortArray* table)
{
    check(table != nullptr && table->m_length == 300, "line table of 300 entries");
    check(table->data()[0] >= 0 && table->data()[0] <= 149, "at most 149 lines");
}

void exercise(ASpriteEx* font, String* text, javax_microedition_lcdui_Graphics* g,
              const std::uint8_t* range)
{
    for (std::int32_t c : {0x61, 0x20, 0x8001, 0xFFFF, 0, -1}) font->mapChar(c);
    StaticFields& f = statics();
    f.ASprite_s_textStart = rangeValue(range[0]);
    f.ASprite_s_textEnd = rangeValue(range[1]);
    font->updateStringSize(text);
    font->drawString(g, text, 3, 40, range[0] & 0x3B, (range[1] & 1) != 0);
    for (std::int32_t width : {0, 7, 40, 0x7FFF}) checkLineTable(font->wrapText(text, width));
    ShortArray* lines = font->wrapText(text, 20);
    font->drawPageLines(g, text, lines, 30, 30, range[1] & 3, (range[0] & 4) != 0 ? -1 : 2,
                        range[1] & 0x3B);
    check(f.ASprite_s_textStart == -1 && f.ASprite_s_textEnd == -1,
          "page drawing resets the range");
    check(font->m_currentPalette >= 0 && font->m_currentPalette < font->m_paletteCount,
          "palette in range");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startEngineRuntime(__builtin_frame_address(0));
    // A static reference field that nothing else of the engine uses holds the roots. The font
    // and the target are made once; each input resets what drawing changes in the font.
    s_roots = newObjectArray(kRootCount);
    statics().java_lang_Runtime_s_instance = reinterpret_cast<java_lang_Runtime*>(s_roots);
    s_roots->data()[kFont] = fontBuilder(fuzzFont()).build(Pictures::Cached);
    javax_microedition_lcdui_Image* target = javax_microedition_lcdui_Image::createImage(64, 64);
    s_roots->data()[kTarget] = target;
    s_roots->data()[kGraphics] = target->getGraphics();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3 || size > 4096) return 0;
    applyStress(data, size);
    auto* font = static_cast<ASpriteEx*>(s_roots->data()[kFont]);
    font->m_bold = 0;
    font->m_underline = 0;
    font->m_currentPalette = 0;
    const std::size_t half = (size - 3) / 2;
    s_roots->data()[kMap] = shortArrayOf(int16Values(data + 3, half));
    s_roots->data()[kText] = textOf(data + 3 + half, size - 3 - half);
    font->setCharMap(static_cast<ShortArray*>(s_roots->data()[kMap]));
    exercise(font, static_cast<String*>(s_roots->data()[kText]),
             static_cast<javax_microedition_lcdui_Graphics*>(s_roots->data()[kGraphics]), data + 1);
    check(getPendingException() == nullptr, "nothing pending");
    s_roots->data()[kMap] = nullptr;
    s_roots->data()[kText] = nullptr;
    finishInput();
    return 0;
}
