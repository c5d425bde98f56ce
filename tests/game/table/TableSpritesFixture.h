#pragma once

#include "engine/ASprite.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "tests/engine/SpriteFixture.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// The table's sprites drawn flat: every frame a rectangle of the card size in a colour of its
// own under a one-pixel top edge of another, so a painted table reads back as which frame lies
// where, cards of one frame apart. Palette 1 of the faces and blanks recolours every frame
// (the highlight). Labels: "face N", "face N lit", "blank N", "blank N lit", "back N",
// "place N".
class TableSprites {
public:
    static constexpr std::int32_t kWidth[] = {56, 46};
    static constexpr std::int32_t kHeight[] = {86, 62};

    TableSprites() = default;

    // Into slots 10, 11, 12 and 18 of a new cGame_s_sprites.
    void install()
    {
        StaticFields& f = statics();
        f.cGame_s_sprites = newObjectArray(63);
        put(10, build("face", 106, true));
        put(11, build("blank", 4, true));
        put(12, build("back", 14, false));
        put(18, build("place", 14, false));
    }

    // The label of an RGB565 colour, or "?" for one no frame has.
    std::string labelOf(std::uint16_t colour) const
    {
        auto found = m_labels.find(colour);
        return found == m_labels.end() ? "?" : found->second;
    }
    // The colour is a frame's top edge.
    bool isEdge(std::uint16_t colour) const { return m_edges.count(colour) != 0; }

private:
    // Frame n of style 1 (faces 52..103, blanks 1 and 3, backs 12 and 13, places 7..13) has
    // the small card's size.
    static bool smallFrame(const std::string& name, std::int32_t n)
    {
        if (name == "face") return n >= 52 && n < 104;
        if (name == "blank") return n % 2 == 1;
        if (name == "back") return n >= 12;
        return n >= 7;
    }

    std::uint32_t colourFor(const std::string& label, bool edge)
    {
        const std::uint32_t id = m_next++;
        const std::uint32_t argb = 0xFF000040 | (id & 31) << 19 | ((id >> 5) & 63) << 10;
        m_labels[spritefixture::rgb565(argb)] = label;
        if (edge) m_edges.insert(spritefixture::rgb565(argb));
        return argb;
    }

    ASpriteEx* build(const std::string& name, std::int32_t frames, bool lit)
    {
        spritefixture::SpriteBuilder b;
        std::map<std::uint32_t, std::uint32_t> highlight;
        for (std::int32_t n = 0; n < frames; ++n) {
            const std::int32_t style = smallFrame(name, n) ? 1 : 0;
            const std::string label = name + " " + std::to_string(n);
            const std::uint32_t edge = colourFor(label, true);
            const std::uint32_t body = colourFor(label, false);
            if (lit) {
                highlight[edge] = colourFor(label + " lit", true);
                highlight[body] = colourFor(label + " lit", false);
            }
            const std::int32_t top = b.solid(kWidth[style], 1, edge);
            const std::int32_t rest = b.solid(kWidth[style], kHeight[style] - 1, body);
            b.frame({{top, 0, 0}, {rest, 0, 1}}, kWidth[style], kHeight[style]);
        }
        if (lit) b.addPalette(highlight);
        return b.build();
    }

    static void put(std::int32_t slot, ASpriteEx* sprite)
    {
        statics().cGame_s_sprites->data()[slot] = sprite;
    }

    std::uint32_t m_next = 1;
    std::map<std::uint16_t, std::string> m_labels;
    std::set<std::uint16_t> m_edges;
};
