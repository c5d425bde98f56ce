// Paints, loads and stores screen layouts of arbitrary bytes. Input layout: byte 0 picks the
// stress switches (bit 0 moves every buffer, bit 1 collects at every allocation); byte 1 bit 0
// paints as the variant grid does (the translucent fill); byte 2 is the element id loaded and
// stored; the rest is the layout, installed as layouts 3 and 4 (so sub-layouts may nest and
// lead back). Interfaces 14 and 17 hold a tiny font, text slots 0 and 1 texts with the icon
// markers. Each layout is painted, an element loaded, changed and stored, and the layout
// painted again. Nothing may crash or stay pending, and no store may change a layout's length.

#include "FuzzEngine.h"

#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "game/core/cGame.h"
#include "runtime/Exceptions.h"
#include "tests/engine/SpriteFixture.h"

namespace {

using namespace spritefixture;

ObjectArray* s_roots = nullptr;

enum Root { kTarget, kGraphics, kRootCount };

constexpr std::int32_t kLayout = 3;
constexpr std::int32_t kSecondLayout = 4;

FontLayout fuzzFont()
{
    FontLayout f;
    f.glyphs = {{u'a', 3, 2, 0xFFF80000}, {u' ', 2, 0, 0}};
    for (char16_t marker = 3; marker <= 7; ++marker) f.glyphs.push_back({marker, 0, 0, 0});
    f.palettes = {{{0xFFF80000, 0xFF00FCF8}}};
    return f;
}

ASpriteEx* iconSprite()
{
    SpriteBuilder b;
    const std::int32_t block = b.solid(2, 2, 0xFFFFFFFF);
    for (int frame = 0; frame < 22; ++frame) b.frame({{block, 0, 0}});
    return b.build(Pictures::Cached);
}

void setConstant(std::int32_t at, const char* text)
{
    String* constant = newStringFromAscii(text);
    constant->m_collectable = 0;
    Application::getInstance()->m_staticClass->m_constants->data()[at] = constant;
}

void setUpInterfaces()
{
    StaticFields& f = statics();
    f.cGame_s_layouts = newObjectArray(layout::kLayoutCount);
    f.cGame_s_uiSprites = newObjectArray(layout::kInterfaceCount);
    ASpriteEx* font = buildFont(fuzzFont());
    f.cGame_s_uiSprites->data()[14] = font;
    f.cGame_s_uiSprites->data()[17] = font;
    f.cGame_s_textEndSprite = iconSprite();
    f.cGame_s_elemTexts = newObjectArray(layout::kTextSlotCount);
    f.cGame_s_elemTexts->data()[0] = newStringFromAscii("aaa aa\x03 a\x04\na\x05");
    f.cGame_s_elemTexts->data()[1] = newStringFromAscii("a\x06 a\x07");
    const char* markers[] = {"\x03", "\x04", "\x05", "\x06", "\x07"};
    for (std::int32_t i = 0; i < 5; ++i) setConstant(171 + i, markers[i]);
}

// Every field the element's type may carry, changed.
void changeElement()
{
    StaticFields& f = statics();
    f.cGame_s_elemX += 7;
    f.cGame_s_elemY -= 5;
    f.cGame_s_elemVisible = !f.cGame_s_elemVisible;
    f.cGame_s_elemW += 3;
    f.cGame_s_elemH += 2;
    f.cGame_s_elemPalette ^= 1;
    f.cGame_s_elemTextSlot = f.cGame_s_elemTextSlot == 0 ? 1 : 0;
    f.cGame_s_elemParamB = kSecondLayout;
    f.cGame_s_elemLineSpacing = 1;
}

std::int32_t length(std::int32_t id)
{
    const auto* bytes = static_cast<const ByteArray*>(statics().cGame_s_layouts->data()[id]);
    return bytes != nullptr ? bytes->m_length : 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startEngineRuntime(__builtin_frame_address(0));
    s_roots = newObjectArray(kRootCount);
    statics().java_lang_Runtime_s_instance = reinterpret_cast<java_lang_Runtime*>(s_roots);
    javax_microedition_lcdui_Image* target = javax_microedition_lcdui_Image::createImage(800, 480);
    s_roots->data()[kTarget] = target;
    s_roots->data()[kGraphics] = target->getGraphics();
    setUpInterfaces();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3 || size > 0x4000) return 0;
    applyStress(data, size);
    StaticFields& f = statics();
    f.cGame_s_state = (data[1] & 1) != 0 ? STATE_WORLD_VARIANTS : STATE_TITLE;
    f.cGame_s_layouts->data()[kLayout] = byteArrayOf(data + 3, size - 3);
    f.cGame_s_layouts->data()[kSecondLayout] = byteArrayOf(data + 3, size - 3);
    auto* g = static_cast<javax_microedition_lcdui_Graphics*>(s_roots->data()[kGraphics]);
    cGame::paintLayout(g, kLayout, 0, 0);
    cGame::paintLayout(g, kSecondLayout, 10, -140);
    cGame::loadLayoutElement(kLayout, data[2]);
    changeElement();
    cGame::storeLayoutElement(kLayout, data[2]);
    check(length(kLayout) == static_cast<std::int32_t>(size - 3), "a store keeps the length");
    cGame::paintLayout(g, kLayout, 0, 0);
    check(getPendingException() == nullptr, "nothing pending");
    f.cGame_s_layouts->data()[kLayout] = nullptr;
    f.cGame_s_layouts->data()[kSecondLayout] = nullptr;
    finishInput();
    return 0;
}
