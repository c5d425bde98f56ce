/*
 * Checks and reads a layout's records one at a time through shared statics. selectLayout sets the
 * layout's bytes and position 0, recordAhead then tests whether a whole record lies at the
 * position, and typeAhead reads that record's type. Nothing here moves the position on, so the
 * code that walks the records has to do it. reportLayout logs the faults found on the way, and
 * interfaceSprite and elementText look up the sprite and text that layouts refer to.
 */
#include "game/frontend/LayoutWalk.h"

#include "engine/ASprite.h"
#include "engine/TextPack.h"
#include "game/frontend/LayoutFormat.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <cstdarg>
#include <cstdio>

namespace layout {

namespace {

constexpr std::int32_t kNoText = -1;

std::int32_t byteAt(const ByteArray* bytes, std::int32_t i)
{
    // Read unsigned, 0xFF is 255; as a signed -1 it would set all the high bits when typeAhead
    // joins two bytes.
    return static_cast<std::uint8_t>(bytes->data()[i]);
}

// The bit of layout in the reported set, and the set's word that holds it.
std::int64_t& reportedWord(std::int32_t layout)
{
    StaticFields& f = statics();
    // Layouts 0 to 63 use the low word and the rest the high one: layout 70 is bit 6 of the high
    // word.
    return layout < 64 ? f.cGame_s_layoutFaultsLo : f.cGame_s_layoutFaultsHi;
}

std::int64_t reportedBit(std::int32_t layout)
{
    // The shift is done unsigned because layout 63 reaches the sign bit.
    return static_cast<std::int64_t>(std::uint64_t{1} << (layout % 64));
}

}  // namespace

bool selectLayout(std::int32_t layout)
{
    StaticFields& f = statics();
    // Both statics are reset before any check, so after a failed selection recordAhead finds null
    // and stops.
    f.cGame_s_layoutPos = 0;
    f.cGame_s_layout = nullptr;
    const ObjectArray* layouts = f.cGame_s_layouts;
    if (layouts == nullptr || layout < 0 || layout >= kLayoutCount || !layouts->inBounds(layout)) {
        return false;
    }
    Object* bytes = layouts->data()[layout];
    // The slot holds a plain Object, so its class is checked before the downcast below.
    if (bytes == nullptr || bytes->m_classIndex != index(ClassId::ByteArray)) return false;
    f.cGame_s_layout = static_cast<ByteArray*>(bytes);
    return f.cGame_s_layout->m_length > 0;
}

std::int32_t typeAhead()
{
    const StaticFields& f = statics();
    // The type is a signed 16-bit value, low byte first, that starts one byte into the record.
    // Bytes 08 00 give 8, and FF FF give -1, which recordAhead rejects.
    const std::int32_t at = f.cGame_s_layoutPos + 1;
    return static_cast<std::int16_t>(byteAt(f.cGame_s_layout, at) | byteAt(f.cGame_s_layout, at + 1)
                                                                        << 8);
}

bool recordAhead(std::int32_t layout)
{
    const StaticFields& f = statics();
    const ByteArray* bytes = f.cGame_s_layout;
    const std::int32_t at = f.cGame_s_layoutPos;
    if (bytes == nullptr || at < 0 || at >= bytes->m_length) return false;
    const std::int32_t left = bytes->m_length - at;
    // The head must be complete before typeAhead may read from it.
    if (left < kRecordHead) {
        reportLayout(layout, "a record cut after %d bytes at offset %d; the rest is ignored", left,
                     at);
        return false;
    }
    const std::int32_t type = typeAhead();
    if (type < 0 || type > kLastElementType) {
        reportLayout(layout, "element type %d at offset %d; the rest is ignored", type, at);
        return false;
    }
    // The size depends on the type, so it is asked for only once the type is known to be in range.
    if (left < recordSize(type)) {
        reportLayout(layout,
                     "a record of type %d cut after %d bytes at offset %d; the rest is ignored",
                     type, left, at);
        return false;
    }
    return true;
}

void reportLayout(std::int32_t layout, const char* format, ...)
{
    // An id outside the range has no bit in the set, so its lines are logged every time.
    if (layout >= 0 && layout < kLayoutCount) {
        std::int64_t& word = reportedWord(layout);
        if ((word & reportedBit(layout)) != 0) return;
        word |= reportedBit(layout);
    }
    char message[400];
    va_list args;
    va_start(args, format);
    // A longer message is cut to 399 characters and the terminator.
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    logLine("layout %d: %s", layout, message);
}

ASprite* interfaceSprite(std::int32_t slot)
{
    const ObjectArray* sprites = statics().cGame_s_uiSprites;
    if (sprites == nullptr || slot < 0 || slot >= kInterfaceCount || !sprites->inBounds(slot)) {
        return nullptr;
    }
    return static_cast<ASprite*>(sprites->data()[slot]);
}

String* elementText()
{
    const StaticFields& f = statics();
    if (f.cGame_s_elemTextSlot == kNoText) {
        return f.cGame_s_elemTextId == kNoText ? nullptr
                                               : TextPack::getString(f.cGame_s_elemTextId);
    }
    const ObjectArray* texts = f.cGame_s_elemTexts;
    if (texts == nullptr || !texts->inBounds(f.cGame_s_elemTextSlot)) return nullptr;
    return static_cast<String*>(texts->data()[f.cGame_s_elemTextSlot]);
}

}  // namespace layout
