/*
 * Turns the running variant into a list of rectangles for the cards, piles and slots on its table.
 * tablePlaces picks one builder from an array indexed by the variant, and that builder appends its
 * places in a fixed order from the layout constants of its own game's namespace. Column heights
 * are measured from the cards held at the moment of the call, while grids, rows and single cards
 * come from constants alone. Nothing is cached, so a result may be out of date once cards move.
 */
#include "tools/playscript/TablePlaces.h"

#include "game/core/Play.h"
#include "game/table/BlackHole.h"
#include "game/table/BonusRound.h"
#include "game/table/Cards.h"
#include "game/table/FlowerGarden.h"
#include "game/table/FreeCell.h"
#include "game/table/Golf.h"
#include "game/table/GridCapture.h"
#include "game/table/Klondike.h"
#include "game/table/MemoryPairs.h"
#include "game/table/MonteCarlo.h"
#include "game/table/Pyramid.h"
#include "game/table/Spider.h"
#include "game/table/SuitPairs.h"
#include "game/table/ThirteenReserve.h"
#include "game/table/Yukon.h"
#include "runtime/StaticClass.h"

namespace playscript {

namespace {

constexpr std::int32_t kCardWidth = 52;
constexpr std::int32_t kCardHeight = 86;
// Spider and FreeCell use this for their columns only; their stock, cells and foundations keep the
// full card width.
constexpr std::int32_t kSmallCardWidth = 40;

using Places = std::vector<Place>;

Place card(std::int32_t x, std::int32_t y) { return {x, y, kCardWidth, kCardHeight}; }

// A column painted from y down: face-down cards a third of a step apart, face-up cards a
// step apart; the place reaches the bottom of its last card.
std::int32_t columnHeight(std::int32_t pile, std::int32_t step)
{
    const ByteArray* cards = tablePile(pile);
    std::int32_t height = kCardHeight;
    for (std::int32_t i = 1; i <= lastCardIndex(cards); ++i) {
        // The offset depends on the card above, i - 1, so the last card's own face does not
        // matter, and an empty or one-card pile stays 86 high. With a step of 18, two face-down
        // cards under a third give 86 + 6 + 6 = 98.
        height += card::faceUp(slotOf(cards, i - 1)) ? step : step / 3;
    }
    return height;
}

// Appends one place per table pile in pile order, so in a builder that calls this first, place i
// belongs to pile i. An empty pile still gets a place one card high.
void addColumns(Places& places, std::int32_t x0, std::int32_t y0, std::int32_t pitch,
                std::int32_t width, std::int32_t step)
{
    for (std::int32_t i = 0; i < tablePileCount(); ++i) {
        places.push_back({x0 + pitch * i, y0, width, columnHeight(i, step)});
    }
}

void addRow(Places& places, std::int32_t x0, std::int32_t y, std::int32_t pitch, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i) places.push_back(card(x0 + pitch * i, y));
}

// Goes row by row, so within the grid a cell's index is r * columns + c: with 5 columns, row 2 and
// column 1 give index 11.
void addGrid(Places& places, std::int32_t x0, std::int32_t y0, std::int32_t pitchX,
             std::int32_t pitchY, std::int32_t columns, std::int32_t rows)
{
    for (std::int32_t r = 0; r < rows; ++r) addRow(places, x0, y0 + pitchY * r, pitchX, columns);
}

Places klondikePlaces()
{
    using namespace klondike;
    Places places;
    addColumns(places, kColumnX, kColumnY, kColumnWidth, kCardWidth, kStep);
    places.push_back(card(kStockX, kRowY));
    places.push_back(card(kWasteX, kRowY));
    addRow(places, kFoundationX, kRowY, kColumnWidth, 4);
    return places;
}

Places yukonPlaces()
{
    using namespace yukon;
    Places places;
    addColumns(places, kColumnX, kColumnY, kColumnWidth, kCardWidth, kStep);
    addRow(places, kFoundationX, kRowY, kColumnWidth, 4);
    return places;
}

Places spiderPlaces()
{
    using namespace spider;
    Places places;
    addColumns(places, kColumnX, kColumnY, kColumnWidth, kSmallCardWidth, kStep);
    places.push_back(card(kStockX, kRowY));
    return places;
}

Places golfPlaces()
{
    using namespace golf;
    Places places;
    addColumns(places, kColumnX, kColumnY, kColumnWidth, kCardWidth, kStep);
    places.push_back(card(kStockX, kRowY));
    places.push_back(card(kWasteX, kRowY));
    return places;
}

Places monteCarloPlaces()
{
    using namespace montecarlo;
    Places places;
    // The grid is added whole without looking at the cards, so a cell keeps its place after its
    // card has gone.
    addGrid(places, kGridX, kGridY, kCellWidth, kCellHeight, kSize, kSize);
    places.push_back(card(kStockX, kStockY));
    return places;
}

Places freeCellPlaces()
{
    using namespace freecell;
    Places places;
    addColumns(places, kColumnX, kColumnY, kColumnWidth, kSmallCardWidth, kStep);
    addRow(places, kCellX, kRowY, kColumnWidth, kCells);
    addRow(places, kFoundationX, kRowY, kColumnWidth, 4);
    return places;
}

Places suitPairsPlaces()
{
    using namespace suitpairs;
    Places places;
    addColumns(places, kPileX, kPileY, kPileWidth, kCardWidth, kStep);
    places.push_back(card(kStockX, kStockY));
    return places;
}

Places pyramidPlaces()
{
    using namespace pyramid;
    Places places;
    for (std::int32_t r = 0; r < kRows; ++r) {
        for (std::int32_t p = 0; p <= r; ++p) {
            // Each row starts half a position step further left than the one above, which centres
            // the triangle. With a step of 60, row 2 starts at kTriangleX - 60 and its cards lie
            // at -60, 0 and +60. The halving is done before the multiplication, so an odd step
            // would lose its half pixel once per row.
            places.push_back(card(kTriangleX + kPositionStep * p - kPositionStep / 2 * r,
                                  kTriangleY + kRowStep * r));
        }
    }
    places.push_back(card(kStockX, kPlaceY));
    places.push_back(card(kWasteX, kPlaceY));
    return places;
}

Places thirteenReservePlaces()
{
    using namespace thirteen;
    Places places;
    addColumns(places, kPileX, kPileY, kPileWidth, kCardWidth, kStep);
    places.push_back(card(kStockX, kRowY));
    places.push_back(card(kWasteX, kRowY));
    places.push_back(card(kReserveX, kRowY));
    // These four places reuse the piles' x and pitch, so they line up with the first four piles.
    addRow(places, kPileX, kRowY, kPileWidth, 4);
    return places;
}

Places flowerGardenPlaces()
{
    using namespace flower;
    Places places;
    // Stops at kBeds instead of calling addColumns, which walks every table pile and would give
    // the bouquet's pile a column too.
    for (std::int32_t i = 0; i < kBeds; ++i) {
        places.push_back({kBedX + kBedWidth * i, kBedY, kCardWidth, columnHeight(i, kStep)});
    }
    addRow(places, kFoundationX, kFoundationY, kBedWidth, 4);
    // The strip is as tall as the frame allows: y + h comes to kFrameHeight - 1, wherever kStripY
    // lies.
    places.push_back({kStripX, kStripY, kCardWidth, kFrameHeight - kStripY - 1});
    return places;
}

Places blackHolePlaces()
{
    using namespace blackhole;
    Places places;
    for (std::int32_t r = 0; r < kCells / kColumns; ++r) {
        for (std::int32_t c = 0; c < kColumns; ++c) {
            // Cards fan sideways here, so the width grows by one step for each card after the
            // first: with a step of 14 and three cards, 52 + 28 = 80. It is the width of a full
            // fan, even when the cell holds fewer cards.
            places.push_back({kCellX + kCellWidth * c, kCellY + kCellHeight * r,
                              kCardWidth + kStep * (kFanCards - 1), kCardHeight});
        }
    }
    places.push_back(card(kHoleX, kHoleY));
    return places;
}

Places gridCapturePlaces()
{
    using namespace gridcapture;
    Places places;
    addGrid(places, kGridX, kGridY, kCellWidth, kCellHeight, kColumns, kRows);
    places.push_back(card(kStockX, kStockY));
    places.push_back(card(kWasteX, kWasteY));
    return places;
}

Places memoryPairsPlaces()
{
    using namespace memorypairs;
    Places places;
    addGrid(places, kGridX, kGridY, kCellWidth, kCellHeight, kSize, kSize);
    return places;
}

Places bonusRoundPlaces()
{
    using namespace bonusround;
    Places places;
    addGrid(places, kGridX, kGridY, kCellWidth, kCellHeight, kColumns, kRows);
    places.push_back(card(kStockX, kStockY));
    return places;
}

using PlacesOf = Places (*)();

// The order must match the variant states counted from STATE_VARIANT_FIRST, because the position
// is the only link between a game and its builder. A missing last entry would still compile and
// leave a null pointer to be called.
constexpr PlacesOf kPlacesOf[kVariantCount] = {
    klondikePlaces,  golfPlaces,      gridCapturePlaces, monteCarloPlaces,      freeCellPlaces,
    suitPairsPlaces, pyramidPlaces,   yukonPlaces,       thirteenReservePlaces, flowerGardenPlaces,
    spiderPlaces,    blackHolePlaces, memoryPairsPlaces, bonusRoundPlaces,
};

}  // namespace

std::vector<Place> tablePlaces()
{
    const std::int32_t variant = statics().cGame_s_variant;
    // Must come before the lookup: the state test guards the array index, and the null test guards
    // the builders that read the piles.
    if (!isTableState(variant) || statics().cGame_s_piles == nullptr) return {};
    return kPlacesOf[variant - STATE_VARIANT_FIRST]();
}

}  // namespace playscript
