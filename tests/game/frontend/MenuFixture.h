#pragma once

#include "game/core/cGame.h"
#include "runtime/StaticClass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

// A list menu's layout as its screen left it, item by item: an offered item's text and bar on
// its row (70 pixels a row below item 0's), palette 0 and the bar shown for the selection
// only; every other item's text and bar hidden.
struct StripExpectation {
    std::int32_t layout;
    std::int32_t firstText;
    std::int32_t firstBar;
    std::int32_t textY;  // item 0's
    std::int32_t barY;
    std::int32_t items;
};

inline void expectStrip(const StripExpectation& list, const std::vector<std::int32_t>& offered,
                        std::int32_t selected)
{
    const StaticFields& f = statics();
    for (std::int32_t item = 0; item < list.items; ++item) {
        SCOPED_TRACE(item);
        const auto at = std::find(offered.begin(), offered.end(), item);
        const bool shown = at != offered.end();
        const auto row = static_cast<std::int32_t>(at - offered.begin());
        cGame::loadLayoutElement(list.layout, list.firstText + item);
        EXPECT_EQ(f.cGame_s_elemVisible, shown);
        if (shown) {
            EXPECT_EQ(f.cGame_s_elemY, list.textY + 70 * row);
            EXPECT_EQ(f.cGame_s_elemPalette, item == selected ? 0 : 1);
        }
        cGame::loadLayoutElement(list.layout, list.firstBar + item);
        EXPECT_EQ(f.cGame_s_elemVisible, shown && item == selected);
        if (shown) {
            EXPECT_EQ(f.cGame_s_elemY, list.barY + 70 * row);
        }
    }
}
