#include "engine/ASprite.h"

#include "device/lcdui/Graphics.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <algorithm>

// Text is measured, broken and drawn character by character with the same control rules:
// 10 newline, 32 space, 1 p palette change, 2 f glyph frame f, other units below 32 ignored,
// and backslash escapes (^ bold, _ underline, a digit a palette). Every table read is checked,
// so bad map or text data never raises; glyph frames outside the font are frame 0.

namespace {

using Graphics = javax_microedition_lcdui_Graphics;

constexpr char16_t kNewline = 10;
constexpr char16_t kSpace = 32;
constexpr char16_t kPaletteChange = 1;
constexpr char16_t kInlineFrame = 2;
constexpr char16_t kEscape = u'\\';
constexpr char16_t kBoldToggle = u'^';
constexpr char16_t kUnderlineToggle = u'_';
constexpr std::int32_t kRestorePalette = 255;
constexpr std::int32_t kMissingFrame = 1;
constexpr std::int32_t kHCenter = 1;
constexpr std::int32_t kVCenter = 2;
constexpr std::int32_t kRight = 8;
constexpr std::int32_t kBottom = 32;

// at moved back by size for the anchor bit whole, by half of it for the anchor bit half.
std::int32_t anchored(std::int32_t at, std::int32_t size, std::int32_t anchor, std::int32_t whole,
                      std::int32_t half)
{
    if ((anchor & whole) != 0) return at - size;
    return (anchor & half) != 0 ? at - (size >> 1) : at;
}

// Unit i of text; 0 outside it. Rereads the characters, which an allocation may move.
char16_t unitAt(const String* text, std::int32_t i)
{
    return i >= 0 && i < text->length() ? text->chars()[i] : 0;
}

std::int32_t shortAt(const ShortArray* table, std::int32_t index)
{
    return table != nullptr && table->inBounds(index) ? table->data()[index] : 0;
}

// The characters that measuring and drawing cover: the text statics' range cut to the text,
// -1 standing for the start or the end.
struct Range {
    std::int32_t start;
    std::int32_t end;
};

Range textRange(const String* text)
{
    const StaticFields& f = statics();
    const std::int32_t length = text->length();
    const std::int32_t start =
        f.ASprite_s_textStart == -1 ? 0 : std::clamp(f.ASprite_s_textStart, 0, length);
    const std::int32_t end =
        f.ASprite_s_textEnd == -1 ? length : std::clamp(f.ASprite_s_textEnd, start, length);
    return {start, end};
}

std::int32_t frameCountOf(const ASprite& s)
{
    if (s.m_frameModuleCount == nullptr || s.m_frameFirstModule == nullptr) return 0;
    return std::min(s.m_frameModuleCount->m_length, s.m_frameFirstModule->m_length);
}

// The frame drawn for frame number f: frame 0 for a number outside the font.
std::int32_t glyphFrame(const ASprite& s, std::int32_t f)
{
    return f >= 0 && f < frameCountOf(s) ? f : 0;
}

// The advance of glyph frame f: the x offset of its first frame module.
std::int32_t advance(const ASprite& s, std::int32_t f)
{
    return s.getFModuleOffsetX(shortAt(s.m_frameFirstModule, glyphFrame(s, f)));
}

std::int32_t glyphAdvance(const ASprite& s, std::int32_t f, bool bold)
{
    return advance(s, f) + s.m_charSpacing + (bold ? 1 : 0);
}

// The glyph frame of the glyph at i (a mapped character, or 2 and its frame), with the number
// of units it takes; 0 units when i holds no glyph.
struct Glyph {
    std::int32_t frame;
    std::int32_t units;
};

Glyph glyphAt(const ASprite& s, const String* text, std::int32_t i, std::int32_t end)
{
    const char16_t c = unitAt(text, i);
    if (c == kInlineFrame) {
        return i + 1 < end ? Glyph{glyphFrame(s, unitAt(text, i + 1)), 2} : Glyph{0, 0};
    }
    if (c <= kSpace || c == kEscape) return {0, 0};
    return {glyphFrame(s, s.mapChar(c)), 1};
}

// Widths of the spaces in the unbroken run of spaces ending at i.
std::int32_t trailingSpaces(const String* text, std::int32_t i, std::int32_t spaceWidth)
{
    std::int32_t width = 0;
    for (std::int32_t j = i; j >= 0 && unitAt(text, j) == kSpace; --j) width += spaceWidth;
    return width;
}

void resetMetrics(ASprite& s)
{
    s.m_fontAscent = 0;
    s.m_fontDescent = 0;
    s.m_fontHeight = 0;
    s.m_lineSpacing = 0;
}

// Ascent, descent and line spacing from the first three frame modules of frame 0; 0 when the
// font has no such frame.
void computeMetrics(ASprite& s)
{
    resetMetrics(s);
    if (frameCountOf(s) > 0 && static_cast<std::uint8_t>(s.m_frameModuleCount->data()[0]) >= 3) {
        const std::int32_t k = s.m_frameFirstModule->data()[0];
        if (k >= 0 && s.m_fmOffsetY != nullptr && s.m_fmOffsetY->inBounds(k + 2)) {
            const std::int16_t* y = s.m_fmOffsetY->data() + k;
            s.m_fontAscent = -y[0];
            s.m_fontDescent = y[1];
            s.m_fontHeight = s.m_fontAscent + s.m_fontDescent;
            s.m_lineSpacing = y[2] - y[1];
        }
    }
    s.m_spaceWidth = advance(s, s.mapChar(kSpace));
}

// The n buckets of map, each holding its first pair from the map's header. False when there
// is no room.
bool makeBuckets(ASprite& s, ShortArray* map, std::int32_t n)
{
    s.m_charMap = newObjectArray(n);
    if (!hasLength(s.m_charMap, n)) return false;
    for (std::int32_t j = 0; j < n; ++j) {
        ShortArray* bucket = newShortArray(2);
        if (!hasLength(bucket, 2)) return false;
        bucket->data()[0] = map->data()[1 + 2 * j];
        bucket->data()[1] = map->data()[2 + 2 * j];
        s.m_charMap->data()[j] = bucket;
    }
    return true;
}

// Replaces bucket b by its first pair followed by the k pairs at map[at..]. False when there
// is no room.
bool extendBucket(ASprite& s, ShortArray* map, std::int32_t b, std::int32_t k, std::int32_t at)
{
    ShortArray* bucket = newShortArray(2 + 2 * k);
    if (!hasLength(bucket, 2 + 2 * k)) return false;
    const auto* first = static_cast<const ShortArray*>(s.m_charMap->data()[b]);
    bucket->data()[0] = first->data()[0];
    bucket->data()[1] = first->data()[1];
    std::copy_n(map->data() + at, 2 * k, bucket->data() + 2);
    s.m_charMap->data()[b] = bucket;
    return true;
}

// Reads the blocks after the header. False when a block names no bucket or runs past the
// map; that block and what follows are ignored.
bool readBlocks(ASprite& s, ShortArray* map, std::int32_t n)
{
    std::int32_t at = 1 + 2 * n;
    while (at < map->m_length) {
        if (at + 1 >= map->m_length) return false;
        const std::int32_t b = map->data()[at];
        const std::int32_t k = map->data()[at + 1];
        if (b < 0 || b >= n || k < 0 || at + 2 + 2 * k > map->m_length) return false;
        if (!extendBucket(s, map, b, k, at + 2)) return true;
        at += 2 + 2 * k;
    }
    return true;
}

void forgetCharMap(ASprite& s)
{
    s.m_charMap = nullptr;
    s.m_charMapSize = 0;
}

// Breaks a text into the line table: for line j (1-based) entry 2j - 1 its end, entry 2j its
// width, entry 0 the number of lines; at most (table length - 1) / 2 lines are stored.
class LineBreaker {
public:
    LineBreaker(const ASprite& sprite, const String* text, ShortArray* table, std::int32_t maxWidth)
        : m_sprite(sprite),
          m_text(text),
          m_table(table),
          m_maxWidth(maxWidth),
          m_length(text->length()),
          m_maxLines((table->m_length - 1) / 2),
          m_bold(sprite.m_bold != 0)
    {
    }

    void run()
    {
        std::int32_t i = 0;
        while (i < m_length && !m_full) i = step(i);
        if (!m_full && m_run != 0) store(m_length, m_run);
    }

private:
    // Takes the unit at i; the index of the next unit to take.
    std::int32_t step(std::int32_t i)
    {
        const char16_t c = unitAt(m_text, i);
        if (c == kSpace) return space(i);
        if (c == kEscape) {
            if (i + 1 < m_length && unitAt(m_text, i + 1) == kBoldToggle) m_bold = !m_bold;
            return i + 2;
        }
        if (c == kNewline) {
            store(i, m_run);
            newLine();
            return i + 1;
        }
        if (c == kPaletteChange) return i + 2;
        const Glyph g = glyphAt(m_sprite, m_text, i, m_length);
        return g.units == 0 ? i + 1 : glyph(i, g);
    }

    std::int32_t space(std::int32_t i)
    {
        m_run += m_sprite.m_spaceWidth;
        m_word = 0;
        m_lastSpace = i;
        m_boldAtSpace = m_bold;
        if (m_run <= m_maxWidth) return i + 1;
        std::int32_t next = i + 1;
        while (next < m_length && unitAt(m_text, next) == kSpace) ++next;
        store(next, m_run - trailingSpaces(m_text, i, m_sprite.m_spaceWidth));
        newLine();
        return next;
    }

    // The word so far moves to a new line when the line overflows after a space; the word is
    // then measured again there, with the bold state it started with.
    std::int32_t glyph(std::int32_t i, Glyph g)
    {
        const std::int32_t a = glyphAdvance(m_sprite, g.frame, m_bold);
        m_run += a;
        m_word += a;
        if (m_run <= m_maxWidth || m_lastSpace < 0) return i + g.units;
        const std::int32_t next = m_lastSpace + 1;
        store(next, m_run - m_word - trailingSpaces(m_text, m_lastSpace, m_sprite.m_spaceWidth));
        m_bold = m_boldAtSpace;
        newLine();
        return next;
    }

    void newLine()
    {
        m_run = 0;
        m_word = 0;
        m_lastSpace = -1;
    }

    void store(std::int32_t end, std::int32_t width)
    {
        if (m_lines >= m_maxLines) {
            m_full = true;
            return;
        }
        ++m_lines;
        m_table->data()[0] = static_cast<std::int16_t>(m_lines);
        m_table->data()[2 * m_lines - 1] = static_cast<std::int16_t>(end);
        m_table->data()[2 * m_lines] = static_cast<std::int16_t>(width);
    }

    const ASprite& m_sprite;
    const String* m_text;
    ShortArray* m_table;
    const std::int32_t m_maxWidth;
    const std::int32_t m_length;
    const std::int32_t m_maxLines;
    std::int32_t m_lines = 0;
    std::int32_t m_run = 0;
    std::int32_t m_word = 0;
    std::int32_t m_lastSpace = -1;
    bool m_bold;
    bool m_boldAtSpace = false;
    bool m_full = false;
};

// Draws the characters of a range with the pen starting at (x, y), the glyph origin. Palette,
// bold and underline changes go to the sprite. Painting may allocate (a first cache build),
// so the characters are reread for every unit.
class TextPainter {
public:
    TextPainter(ASprite& sprite, Graphics* g, const String* text, std::int32_t x, std::int32_t y)
        : m_sprite(sprite),
          m_g(g),
          m_text(text),
          m_x(x),
          m_y(y),
          m_pen(x),
          m_underscore(glyphFrame(sprite, sprite.mapChar(u'_')))
    {
    }

    void run(Range range)
    {
        for (std::int32_t i = range.start; i < range.end;) i = step(i, range.end);
    }

private:
    std::int32_t step(std::int32_t i, std::int32_t end)
    {
        const char16_t c = unitAt(m_text, i);
        if (c == kNewline) {
            m_pen = m_x;
            m_y += m_sprite.m_lineSpacing + m_sprite.m_fontHeight;
        } else if (c == kSpace) {
            if (m_sprite.m_underline != 0) underline(m_sprite.m_spaceWidth);
            m_pen += m_sprite.m_spaceWidth;
        } else if (c == kEscape || c == kPaletteChange) {
            if (i + 1 < end) control(c, unitAt(m_text, i + 1));
            return i + 2;
        } else {
            const Glyph g = glyphAt(m_sprite, m_text, i, end);
            if (g.units > 0) glyph(g.frame);
            return i + std::max(g.units, 1);
        }
        return i + 1;
    }

    void control(char16_t c, char16_t next)
    {
        ASprite& s = m_sprite;
        if (c == kPaletteChange) {
            if (next == kRestorePalette) {
                s.m_currentPalette = s.m_savedPalette;
            } else if (next < s.m_paletteCount) {
                s.m_currentPalette = next;
            }
        } else if (next == kBoldToggle) {
            s.m_bold = s.m_bold != 0 ? 0 : 1;
        } else if (next == kUnderlineToggle) {
            s.m_underline = s.m_underline != 0 ? 0 : 1;
        } else if (next >= u'0' && next <= u'9' && next - u'0' < s.m_paletteCount) {
            s.m_currentPalette = next - u'0';
        }
    }

    // The underscore glyph centred in a cell of width.
    void underline(std::int32_t width)
    {
        m_sprite.paintFrame(m_g, m_underscore,
                            m_pen + ((width - advance(m_sprite, m_underscore)) >> 1), m_y, 0);
    }

    void glyph(std::int32_t frame)
    {
        m_sprite.paintFrame(m_g, frame, m_pen, m_y, 0);
        const std::int32_t a = advance(m_sprite, frame);
        if (m_sprite.m_underline != 0) underline(a);
        if (m_sprite.m_bold != 0) {
            ++m_pen;
            m_sprite.paintFrame(m_g, frame, m_pen, m_y, 0);
        }
        m_pen += a + m_sprite.m_charSpacing;
    }

    ASprite& m_sprite;
    Graphics* m_g;
    const String* m_text;
    const std::int32_t m_x;
    std::int32_t m_y;
    std::int32_t m_pen;
    const std::int32_t m_underscore;
};

}  // namespace

void ASprite::setCharMap(ShortArray* map)
{
    forgetCharMap(*this);
    const std::int32_t n = map != nullptr && map->m_length > 0 ? map->data()[0] : 0;
    if (n <= 0 || map->m_length < 1 + 2 * n) {
        logLine("font: character map without buckets or shorter than its header; no map");
    } else if (!makeBuckets(*this, map, n)) {
        forgetCharMap(*this);
    } else {
        m_charMapSize = static_cast<std::int16_t>(n);
        if (!readBlocks(*this, map, n))
            logLine("font: character map block past its buckets or its end ignored");
    }
    computeMetrics(*this);
}

std::int32_t ASprite::mapChar(std::int32_t c) const
{
    const std::int32_t n = m_charMapSize;
    if (n <= 0 || m_charMap == nullptr || m_charMap->m_length < n) return kMissingFrame;
    const std::uint16_t unit = static_cast<std::uint16_t>(c);
    const Object* entry = m_charMap->data()[unit % n];
    if (entry == nullptr || entry->m_classIndex != index(ClassId::ShortArray)) return kMissingFrame;
    const auto* bucket = static_cast<const ShortArray*>(entry);
    for (std::int32_t i = 0; i + 1 < bucket->m_length; i += 2) {
        if (static_cast<std::uint16_t>(bucket->data()[i]) == unit) return bucket->data()[i + 1];
    }
    return kMissingFrame;
}

void ASprite::updateStringSize(String* text)
{
    StaticFields& f = statics();
    f.ASprite_s_textWidth = 0;
    f.ASprite_s_textHeight = m_fontHeight;
    if (text == nullptr) return;
    const Range range = textRange(text);
    std::int32_t width = 0, height = m_fontHeight, run = 0;
    bool bold = m_bold != 0;
    for (std::int32_t i = range.start; i < range.end;) {
        const char16_t c = unitAt(text, i);
        if (c == kEscape || c == kPaletteChange) {
            if (c == kEscape && i + 1 < range.end && unitAt(text, i + 1) == kBoldToggle)
                bold = !bold;
            i += 2;
            continue;
        }
        if (c == kNewline) {
            width = std::max(width, run);
            height += m_fontHeight + m_lineSpacing;
            run = 0;
        } else if (c == kSpace) {
            run += m_spaceWidth;
        }
        const Glyph glyph = glyphAt(*this, text, i, range.end);
        if (glyph.units > 0) run += glyphAdvance(*this, glyph.frame, bold);
        i += std::max(glyph.units, 1);
    }
    width = std::max(width, run);
    if (width > 0) width -= m_charSpacing;
    f.ASprite_s_textWidth = width;
    f.ASprite_s_textHeight = height;
}

ShortArray* ASprite::wrapText(String* text, std::int32_t maxWidth)
{
    StaticFields& f = statics();
    if (f.ASprite_s_lineTable == nullptr)
        f.ASprite_s_lineTable = newShortArray(f.TesselConfig_s_lineTableSize);
    ShortArray* table = f.ASprite_s_lineTable;
    if (table == nullptr || table->m_length < 1) return table;
    table->data()[0] = 0;
    if (text != nullptr) LineBreaker(*this, text, table, maxWidth).run();
    return table;
}

void ASprite::drawString(javax_microedition_lcdui_Graphics* g, String* text, std::int32_t x,
                         std::int32_t y, std::int32_t anchor, bool keepPalette)
{
    if (text == nullptr) return;
    updateStringSize(text);
    const StaticFields& f = statics();
    x = anchored(x, f.ASprite_s_textWidth, anchor, kRight, kHCenter);
    y = anchored(y + m_fontAscent, f.ASprite_s_textHeight, anchor, kBottom, kVCenter);
    if (keepPalette) m_savedPalette = m_currentPalette;
    TextPainter(*this, g, text, x, y).run(textRange(text));
    if (keepPalette) m_currentPalette = m_savedPalette;
}

void ASprite::drawStringAnchored(javax_microedition_lcdui_Graphics* g, String* text, std::int32_t x,
                                 std::int32_t y, std::int32_t anchor)
{
    drawString(g, text, x, y, anchor, true);
}

void ASprite::drawPageLines(javax_microedition_lcdui_Graphics* g, String* text, ShortArray* lines,
                            std::int32_t x, std::int32_t y, std::int32_t first, std::int32_t count,
                            std::int32_t anchor)
{
    if (text == nullptr || lines == nullptr || lines->m_length < 1 || first < 0) return;
    const std::int32_t total =
        std::clamp<std::int32_t>(lines->data()[0], 0, (lines->m_length - 1) / 2);
    const std::int32_t lineHeight = m_fontHeight + m_lineSpacing;
    const std::int32_t n = std::max(0, std::min(count == -1 ? total : count, total - first));
    y = anchored(y, lineHeight * (n - 1), anchor, kBottom, kVCenter);
    m_savedPalette = m_currentPalette;
    StaticFields& f = statics();
    for (std::int32_t j = first, drawn = 0; drawn < n && j < total; ++j, ++drawn) {
        const std::int32_t previousEnd = j == 0 ? 0 : shortAt(lines, 2 * j - 1);
        f.ASprite_s_textStart =
            previousEnd + (j > 0 && unitAt(text, previousEnd) == kNewline ? 1 : 0);
        f.ASprite_s_textEnd = shortAt(lines, 2 * j + 1);
        const std::int32_t lineX = anchored(x, shortAt(lines, 2 * j + 2), anchor, kRight, kHCenter);
        drawString(g, text, lineX, anchored(y, m_fontHeight, anchor, kBottom, kVCenter), 0, false);
        y += lineHeight;
    }
    f.ASprite_s_textStart = -1;
    f.ASprite_s_textEnd = -1;
    m_currentPalette = m_savedPalette;
}
