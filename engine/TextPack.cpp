/*
 * The texts are held in shared statics in one of two states, raw (end offsets, bytes, count) or
 * decoded (a String cache), and a non-null cache tells getString which one applies. Loading clears
 * both, checks the offset table against what the stream has left, reads the bytes and may then
 * turn the raw state into the cache. Damage shortens the list from its end, so ids below the fault
 * keep their texts.
 */
#include "engine/TextPack.h"

#include "engine/LittleEndian.h"
#include "engine/ResourcePack.h"
#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/System.h"

#include <string>

namespace {

StaticFields& fields() { return statics(); }

// The next u32; false at the end or on an exception, which is taken.
bool readU32(java_io_InputStream* in, std::uint32_t& value)
{
    if (LittleEndian::read(in, 4, value)) return true;
    clearPendingException();
    return false;
}

String* emptyText() { return newStringFromAscii(""); }

bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Appends the character starting at bytes[i]; the bytes it took, 0 for a malformed sequence.
std::int32_t decodeCharacter(const std::uint8_t* bytes, std::int32_t i, std::int32_t end,
                             std::u16string& text)
{
    const std::uint8_t lead = bytes[i];
    if (lead < 0x80) {
        text += static_cast<char16_t>(lead);
        return 1;
    }
    // The lead gives the top five bits, the next byte the low six: C3 A9 becomes (3 << 6) | 0x29 =
    // 0xE9. Testing i + 1 < end first makes a sequence cut off by the text's end malformed instead
    // of borrowing from the next text.
    if (lead >= 0xC0 && lead <= 0xDF && i + 1 < end && isContinuation(bytes[i + 1])) {
        text += static_cast<char16_t>(((lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
        return 2;
    }
    if (lead >= 0xE0 && i + 2 < end && isContinuation(bytes[i + 1]) &&
        isContinuation(bytes[i + 2])) {
        text += static_cast<char16_t>(((lead & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) |
                                      (bytes[i + 2] & 0x3F));
        return 3;
    }
    return 0;
}

}  // namespace

void TextPack::loadTextPack(String* pack, std::int32_t item)
{
    // Cleared here as well as in readTextPack, because the return for a missing item never gets
    // that far.
    clearTexts();
    ResourcePack::openPack(pack);
    ByteArray* content = ResourcePack::readPackItem(item);
    ResourcePack::closePack();
    if (content == nullptr) {
        logLine("texts: pack %s has no text item %d", logTextOf(pack).c_str(), item);
        return;
    }
    readTextPack(newObject<java_io_ByteArrayInputStream>(content));
    if (fields().TesselConfig_s_cacheTexts) cacheAllStrings();
}

void TextPack::clearTexts()
{
    StaticFields& f = fields();
    f.cGame_s_textCache = nullptr;
    f.cGame_s_textOffsets = nullptr;
    f.cGame_s_textBytes = nullptr;
    f.cGame_s_textCount = 0;
}

std::int32_t TextPack::readTextPack(java_io_InputStream* in)
{
    clearTexts();
    std::uint32_t declared = 0;
    if (in == nullptr || !readU32(in, declared)) {
        logLine("texts: the text count is cut short");
        return 0;
    }
    // Compared unsigned, so a count of 2^31 or more is refused before the cast could turn it
    // negative.
    if (declared > static_cast<std::uint32_t>(kMaxTexts)) {
        logLine("texts: %u texts, at most %d", declared, kMaxTexts);
        return 4;
    }
    const auto count = static_cast<std::int32_t>(declared);
    const std::int32_t kept = readEndOffsets(in, count);
    StaticFields& f = fields();
    // The last kept end offset is the total to read; with none kept the offsets may be null and
    // must not be touched.
    const std::int32_t length = kept > 0 ? f.cGame_s_textOffsets->data()[kept] : 0;
    ByteArray* bytes = newByteArray(length);
    if (!hasLength(bytes, length)) return 4 + 4 * count;
    const std::int32_t read = ResourcePack::streamRead(in, bytes, 0, length);
    f.cGame_s_textBytes = bytes;
    f.cGame_s_textCount = kept;
    // Texts that end past the bytes received are dropped: with ends 5, 9, 12 and 9 bytes read, the
    // count goes from 3 to 2.
    if (read < length) {
        logLine("texts: the text bytes are cut short");
        while (f.cGame_s_textCount > 0 &&
               f.cGame_s_textOffsets->data()[f.cGame_s_textCount] > read) {
            --f.cGame_s_textCount;
        }
    }
    return jmath::add(4 + 4 * count, read);
}

// Reads the end offsets into cGame_s_textOffsets (entry 0 is 0); the count of texts whose
// offsets are sound: rising and inside the bytes that in has left after the table.
std::int32_t TextPack::readEndOffsets(java_io_InputStream* in, std::int32_t count)
{
    StaticFields& f = fields();
    IntArray* offsets = newIntArray(count + 1);
    if (!hasLength(offsets, count + 1)) return 0;
    f.cGame_s_textOffsets = offsets;
    std::int32_t kept = 0;
    // Stays false after the first bad offset, yet the loop reads on so that the stream arrives at
    // the text bytes. Ends 5, 3, 9 keep one text; two equal ends are sound and mean an empty text.
    bool sound = true;
    std::uint32_t previous = 0;
    for (std::int32_t i = 1; i <= count; ++i) {
        std::uint32_t end = 0;
        if (!readU32(in, end)) break;
        sound = sound && end >= previous && end <= 0x7FFFFFFF;
        if (sound) {
            offsets->data()[i] = static_cast<std::int32_t>(end);
            previous = end;
            kept = i;
        }
    }
    // Asked only once the table is consumed, when text bytes are what is left. Kept offsets never
    // fall, so trimming from the end is enough.
    const std::int32_t available = in->available();
    while (kept > 0 && offsets->data()[kept] > available) --kept;
    if (kept < count) logLine("texts: the table is bad from text %d of %d on", kept, count);
    return kept;
}

String* TextPack::getString(std::int32_t i)
{
    StaticFields& f = fields();
    ObjectArray* cache = f.cGame_s_textCache;
    const std::int32_t count = cache != nullptr ? cache->m_length : f.cGame_s_textCount;
    if (i < 0 || i >= count) {
        logLine("texts: no text %d", i);
        return emptyText();
    }
    if (cache == nullptr) return decodeText(i);
    auto* text = static_cast<String*>(cache->data()[i]);
    return text != nullptr ? text : emptyText();
}

String* TextPack::decodeText(std::int32_t i)
{
    StaticFields& f = fields();
    const std::int32_t start = f.cGame_s_textOffsets->data()[i];
    const std::int32_t length = f.cGame_s_textOffsets->data()[i + 1] - start;
    if (length == 0) return emptyText();
    String* encoding = f.cGame_s_textEncoding;
    // A null encoding counts as the pack's usual one; another name, or the switch being off, leads
    // to newStringFromBytes.
    if (f.TesselConfig_s_ownUtf8Decoder &&
        (encoding == nullptr || encoding->equals(getStringConstant(kEncodingName)))) {
        return decodeUtf8(f.cGame_s_textBytes, start, length);
    }
    return newStringFromBytes(f.cGame_s_textBytes, start, length, encoding);
}

void TextPack::cacheAllStrings()
{
    StaticFields& f = fields();
    // Needs the raw tables, so it runs once per load: a second run would find null offsets and
    // install an empty cache.
    const std::int32_t count = f.cGame_s_textOffsets == nullptr ? 0 : f.cGame_s_textCount;
    ObjectArray* cache = newObjectArray(count);
    // On failure the raw tables stay and getString goes on decoding from them.
    if (!hasLength(cache, count)) return;
    for (std::int32_t i = 0; i < count; ++i) cache->data()[i] = decodeText(i);
    f.cGame_s_textOffsets = nullptr;
    f.cGame_s_textBytes = nullptr;
    f.cGame_s_textCache = cache;
    if (f.TesselConfig_s_gcAfterRelease) java_lang_System::gc();
}

String* TextPack::decodeUtf8(const ByteArray* bytes, std::int32_t start, std::int32_t length)
{
    // The subtraction avoids overflow in start + length: in 10 bytes, start 8 with length 3 fails
    // because 8 > 7.
    if (bytes == nullptr || start < 0 || length < 0 || start > bytes->m_length - length) {
        return emptyText();
    }
    // Read as unsigned so that bytes from 0x80 up compare as lead values and not as negative
    // numbers.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    const std::int32_t end = start + length;
    std::u16string text;
    for (std::int32_t i = start; i < end;) {
        const std::int32_t used = decodeCharacter(data, i, end, text);
        if (used == 0) {
            String* malformed = getStringConstant(kMalformedText);
            return malformed != nullptr ? malformed : emptyText();
        }
        i += used;
    }
    return newStringFromUnits(text.data(), static_cast<std::int32_t>(text.size()));
}
