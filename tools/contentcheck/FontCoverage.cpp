/*
 * Walks a text and collects, once each and in order of first appearance, the characters for which
 * the font's map returns the box frame. Units that steer the drawing are passed over, as are the
 * space and everything below it.
 */
#include "tools/contentcheck/FontCoverage.h"

#include "engine/ASprite.h"
#include "runtime/lang/String.h"

namespace contentcheck {

namespace {

// The frame that the map gives a character it lacks: the box.
constexpr std::int32_t kMissingFrame = 1;
constexpr char16_t kPaletteChange = 1;
constexpr char16_t kInlineFrame = 2;
constexpr char16_t kSpace = 32;

bool isFontEscape(char16_t c) { return c == u'^' || c == u'_' || (c >= u'0' && c <= u'9'); }

}  // namespace

std::u16string missingCharacters(const String* text, const ASprite& font)
{
    std::u16string missing;
    const std::int32_t length = text != nullptr ? text->length() : 0;
    for (std::int32_t i = 0; i < length; ++i) {
        const char16_t c = text->chars()[i];
        const char16_t next = i + 1 < length ? text->chars()[i + 1] : u'\0';
        if (c == kPaletteChange || c == kInlineFrame || (c == u'\\' && isFontEscape(next))) {
            // The unit after a control unit or an escaping backslash belongs to it and is skipped
            // too. A backslash before anything else is looked up as a character.
            ++i;
        } else if (c > kSpace && font.mapChar(c) == kMissingFrame &&
                   missing.find(c) == std::u16string::npos) {
            missing += c;
        }
    }
    return missing;
}

}  // namespace contentcheck
