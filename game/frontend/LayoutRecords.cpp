/*
 * Moves layout elements between the bytes of a layout and one shared set of element fields. Values
 * pass through a pair of 16-bit routines that work at a shared position and advance it by two, so
 * the order of the calls is the record format. An element is changed by loading it, setting fields
 * and storing it again, with no other load in between. The bytes come from the layout pack, one
 * item per layout id, and edits are made in those arrays in memory.
 */
#include "game/frontend/LayoutWalk.h"
#include "game/frontend/ScreenLayout.h"

#include "engine/ResourcePack.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"

using namespace layout;

namespace {

std::int32_t readValue() { return ScreenLayout::layoutReadShort(); }

bool readFlag() { return ScreenLayout::layoutReadShort() == 1; }

// Four values a, r, g, b combined alpha first, as Java's int arithmetic combines them.
std::int32_t readColour()
{
    // Unsigned, because 255 shifted by 24 does not fit a signed 32-bit integer. The values 255, 0,
    // 128, 64 give 0xFF008040. A negative value would spill into the channels above its own.
    std::uint32_t colour = 0;
    for (std::int32_t shift = 24; shift >= 0; shift -= 8) {
        colour |= static_cast<std::uint32_t>(readValue()) << shift;
    }
    return static_cast<std::int32_t>(colour);
}

void writeFlag(bool flag) { ScreenLayout::layoutWriteShort(flag ? 1 : 0); }

void skip(std::int32_t bytes) { statics().cGame_s_layoutPos += bytes; }

void readFrameValues(StaticFields& f)
{
    f.cGame_s_elemSprite = readValue();
    f.cGame_s_elemFrame = readValue();
    f.cGame_s_elemVisible = readFlag();
    f.cGame_s_elemPalette = readValue();
    f.cGame_s_elemAnim = f.cGame_s_elemPalette;
}

// The values that types 3 and 4 share, from the font on.
void readTextValues(StaticFields& f)
{
    f.cGame_s_elemSprite = readValue();
    f.cGame_s_elemTextId = readValue();
    f.cGame_s_elemVisible = readFlag();
    f.cGame_s_elemUseAltPalette = readFlag();
    f.cGame_s_elemHAnchor = readValue();
    f.cGame_s_elemAnchor = readValue();
    f.cGame_s_elemPalette = readValue();
    f.cGame_s_elemAltPalette = readValue();
    f.cGame_s_elemTextSlot = readValue();
}

// Three values of its own, the nine shared with plain text and two more make the 14 of
// kLayoutValueCounts; taking more or fewer would leave the position wrong for the records that
// follow.
void readTextBoxValues(StaticFields& f)
{
    f.cGame_s_elemW = readValue();
    f.cGame_s_elemH = readValue();
    f.cGame_s_elemLineSpacing = readValue();
    readTextValues(f);
    f.cGame_s_elemParamC = readValue();
    f.cGame_s_elemParamD = readValue();
}

void readFillValues(StaticFields& f)
{
    f.cGame_s_elemVisible = readFlag();
    f.cGame_s_elemW = readValue();
    f.cGame_s_elemH = readValue();
    f.cGame_s_elemColor1 = readColour();
    f.cGame_s_elemFillFlag = readFlag();
}

void readAnimValues(StaticFields& f)
{
    f.cGame_s_elemSprite = readValue();
    f.cGame_s_elemFrame = readValue();
    f.cGame_s_elemVisible = readFlag();
    f.cGame_s_elemAnim = readValue();
    f.cGame_s_elemExtra = readValue();
}

void readRectValues(StaticFields& f)
{
    f.cGame_s_elemVisible = readFlag();
    f.cGame_s_elemW = readValue();
    f.cGame_s_elemH = readValue();
    f.cGame_s_elemColor1 = readColour();
    f.cGame_s_elemColor2 = readColour();
    f.cGame_s_elemParamA = readValue();
    // The thirteenth value is dropped, but must be read for the position to reach the record's
    // tail.
    readValue();
}

void readValues(std::int32_t type)
{
    // Fields that a type does not carry keep the values of an earlier element: after an area,
    // visibility is still that of whichever element last set it.
    StaticFields& f = statics();
    switch (type) {
    case LAYOUT_ELEM_FRAME: return readFrameValues(f);
    case LAYOUT_ELEM_AREA:
        f.cGame_s_elemW = readValue();
        f.cGame_s_elemH = readValue();
        return;
    case LAYOUT_ELEM_TEXT: return readTextValues(f);
    case LAYOUT_ELEM_TEXT_BOX: return readTextBoxValues(f);
    case LAYOUT_ELEM_FILL: return readFillValues(f);
    case LAYOUT_ELEM_ANIM: return readAnimValues(f);
    case LAYOUT_ELEM_RECT: return readRectValues(f);
    case LAYOUT_ELEM_SUBLAYOUT:
        f.cGame_s_elemVisible = readFlag();
        f.cGame_s_elemParamB = readValue();
        return;
    default: return;
    }
}

void writePosition(const StaticFields& f)
{
    ScreenLayout::layoutWriteShort(f.cGame_s_elemX);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemY);
}

void writeFrame(const StaticFields& f)
{
    writePosition(f);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemSprite);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemFrame);
    writeFlag(f.cGame_s_elemVisible);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemPalette);
}

void writeTextValues(const StaticFields& f)
{
    ScreenLayout::layoutWriteShort(f.cGame_s_elemSprite);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemTextId);
    writeFlag(f.cGame_s_elemVisible);
    writeFlag(f.cGame_s_elemUseAltPalette);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemHAnchor);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemAnchor);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemPalette);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemAltPalette);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemTextSlot);
}

void writeTextBox(const StaticFields& f)
{
    // Passes over x and y, so moving a text box in the shared fields has no effect on its record,
    // unlike plain text, whose position is written.
    skip(4);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemW);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemH);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemLineSpacing);
    writeTextValues(f);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemParamC);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemParamD);
}

// Visible, width and height, after the position (written for fills, kept for rects).
void writeArea(const StaticFields& f)
{
    // Writing stops after the height, so the colours and what follows them in the record keep
    // their bytes, even if the shared fields were changed.
    writeFlag(f.cGame_s_elemVisible);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemW);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemH);
}

void writeAnim(const StaticFields& f)
{
    writePosition(f);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemSprite);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemFrame);
    writeFlag(f.cGame_s_elemVisible);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemAnim);
    ScreenLayout::layoutWriteShort(f.cGame_s_elemExtra);
}

// The current element into the record of type whose x stands at the position.
void writeValues(std::int32_t type)
{
    const StaticFields& f = statics();
    switch (type) {
    case LAYOUT_ELEM_FRAME: return writeFrame(f);
    case LAYOUT_ELEM_TEXT: writePosition(f); return writeTextValues(f);
    case LAYOUT_ELEM_TEXT_BOX: return writeTextBox(f);
    case LAYOUT_ELEM_FILL: writePosition(f); return writeArea(f);
    case LAYOUT_ELEM_ANIM: return writeAnim(f);
    case LAYOUT_ELEM_RECT: skip(4); return writeArea(f);
    case LAYOUT_ELEM_SUBLAYOUT:
        skip(4);
        writeFlag(f.cGame_s_elemVisible);
        return ScreenLayout::layoutWriteShort(f.cGame_s_elemParamB);
    default: return;
    }
}

}  // namespace

std::int32_t ScreenLayout::layoutReadShort()
{
    StaticFields& f = statics();
    const ByteArray* bytes = f.cGame_s_layout;
    const std::int32_t at = f.cGame_s_layoutPos;
    // The position moves even when nothing can be read, so a short or missing layout yields zeros
    // and the position still advances.
    f.cGame_s_layoutPos = at + 2;
    if (bytes == nullptr || at < 0 || at + 1 >= bytes->m_length) return 0;
    const auto low = static_cast<std::uint8_t>(bytes->data()[at]);
    const auto high = static_cast<std::uint8_t>(bytes->data()[at + 1]);
    // The bytes are taken unsigned so that the low one cannot fill the high half with its sign;
    // only the whole is signed. FE FF becomes 0xFFFE, which is -2.
    return static_cast<std::int16_t>(low | high << 8);
}

void ScreenLayout::layoutWriteShort(std::int32_t v)
{
    StaticFields& f = statics();
    ByteArray* bytes = f.cGame_s_layout;
    const std::int32_t at = f.cGame_s_layoutPos;
    f.cGame_s_layoutPos = at + 2;
    if (bytes == nullptr || at < 0 || at + 1 >= bytes->m_length) return;
    // Only the low 16 bits are kept: -2 becomes FE FF, and 70000 would be read back as 4464.
    bytes->data()[at] = static_cast<std::int8_t>(v);
    bytes->data()[at + 1] = static_cast<std::int8_t>(v >> 8);
}

void ScreenLayout::layoutReadElement(std::int32_t part)
{
    if (part != 0) {
        // The caller passes type plus one, because 0 asks for the head. After head, values and
        // tail, the position stands at the next record.
        readValues(part - 1);
        skip(kRecordTail);
        return;
    }
    StaticFields& f = statics();
    skip(1);
    f.cGame_s_elemType = layoutReadShort();
    f.cGame_s_elemId = layoutReadShort();
    f.cGame_s_elemX = layoutReadShort();
    f.cGame_s_elemY = layoutReadShort();
}

void ScreenLayout::loadLayoutElement(std::int32_t layout, std::int32_t id)
{
    selectLayout(layout);
    while (recordAhead(layout)) {
        layoutReadElement(0);
        layoutReadElement(statics().cGame_s_elemType + 1);
        // The first match wins. If there is none, the fields hold the last record read, and
        // nothing tells the caller.
        if (statics().cGame_s_elemId == id) return;
    }
}

void ScreenLayout::storeLayoutElement(std::int32_t layout, std::int32_t id)
{
    selectLayout(layout);
    StaticFields& f = statics();
    while (recordAhead(layout)) {
        const std::int32_t start = f.cGame_s_layoutPos;
        const std::int32_t type = typeAhead();
        // One byte and the type are passed to reach the id, after which the position stands at x,
        // where writeValues expects it. The record is not read in full, since that would overwrite
        // the very fields to be stored.
        skip(3);
        if (layoutReadShort() == id) return writeValues(type);
        f.cGame_s_layoutPos = start + recordSize(type);
    }
}

void ScreenLayout::loadLayouts()
{
    StaticFields& f = statics();
    f.cGame_s_layouts = newObjectArray(kLayoutCount);
    if (!hasLength(f.cGame_s_layouts, kLayoutCount)) return;
    ResourcePack::openPack(getStringConstant(kLayoutPackName));
    // A pack that cannot be opened has logged its own line; its layouts all stay empty.
    if (f.cGame_s_packName == nullptr) return;
    std::int32_t missing = 0;
    for (std::int32_t id = 0; id < kLayoutCount; ++id) {
        ByteArray* bytes = ResourcePack::readPackItem(id);
        if (bytes == nullptr) ++missing;
        // An item's number in the pack is its layout id, so a missing one keeps its place as null
        // and the others do not move up.
        statics().cGame_s_layouts->data()[id] = bytes;
    }
    ResourcePack::closePack();
    if (missing > 0)
        logLine("layout pack: %d of the %d layouts are missing; they are empty", missing,
                kLayoutCount);
}
