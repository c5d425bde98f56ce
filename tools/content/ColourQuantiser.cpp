/*
 * Turns ARGB pixels into a palette and one byte index per pixel, in pixel order. Colours are
 * counted first: when they fit the limit, the palette holds them exactly, in order of first
 * appearance; otherwise median cut groups them into boxes, whose means become the palette. A
 * further palette for the same indices can then be derived from a recoloured copy of the pixels.
 * Every path normalises colours before counting or looking them up, so that fully transparent
 * pixels share one entry.
 */
#include "tools/content/ColourQuantiser.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

namespace content {

namespace {

constexpr std::uint32_t kTransparent = 0;

struct Count {
    std::uint32_t colour;
    std::uint64_t pixels;
};

// A range [begin, end) of the colour counts, cut out by median cut, with its widest channel
// and that channel's range.
struct Box {
    // Boxes index one shared vector of counts and do not overlap, so sorting within one box leaves
    // the others valid.
    std::size_t begin;
    std::size_t end;
    std::int32_t channel = 3;
    std::uint32_t range = 0;
};

std::uint32_t normalised(std::uint32_t argb) { return (argb >> 24) == 0 ? kTransparent : argb; }

// Channel 0 is the lowest byte, blue, and channel 3 the highest, alpha.
std::uint32_t channel(std::uint32_t colour, std::int32_t c) { return (colour >> (8 * c)) & 0xFF; }

// box with its widest channel (alpha first among equals) and that range.
Box measured(const std::vector<Count>& counts, Box box)
{
    box.channel = 3;
    box.range = 0;
    for (std::int32_t c = 3; c >= 0; --c) {
        std::uint32_t low = 255, high = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            low = std::min(low, channel(counts[i].colour, c));
            high = std::max(high, channel(counts[i].colour, c));
        }
        // The strict comparison lets the higher channel win a tie. A box of one colour keeps range
        // 0.
        if (high > low && high - low > box.range) {
            box.channel = c;
            box.range = high - low;
        }
    }
    return box;
}

// The index of the box to split next: the widest range among boxes of two colours or more.
std::size_t boxToSplit(const std::vector<Box>& boxes)
{
    std::size_t best = boxes.size();
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        // A single colour cannot be cut. When no box qualifies, the result is boxes.size(), which
        // tells the caller to stop.
        if (boxes[b].end - boxes[b].begin < 2) continue;
        if (best == boxes.size() || boxes[b].range > boxes[best].range) best = b;
    }
    return best;
}

// Sorts box along its widest channel and cuts it where half its pixels lie before the cut;
// box keeps the colours below the cut, and those from it on are returned.
Box split(std::vector<Count>& counts, Box& box)
{
    const std::int32_t c = box.channel;
    std::sort(counts.begin() + static_cast<std::ptrdiff_t>(box.begin),
              counts.begin() + static_cast<std::ptrdiff_t>(box.end),
              [c](const Count& a, const Count& b) {
                  // Ties fall back to the whole colour. The colours are distinct, so the order is
                  // fully determined although std::sort is not stable.
                  const std::uint32_t x = channel(a.colour, c), y = channel(b.colour, c);
                  return x != y ? x < y : a.colour < b.colour;
              });
    std::uint64_t total = 0, before = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) total += counts[i].pixels;
    // Starting one past begin and stopping before the last colour leaves both halves non-empty.
    // For pixel counts 6, 1, 1 the half is 4, so the cut stays after the 6; for 1, 1, 6 it moves
    // on to just before the 6.
    std::size_t cut = box.begin + 1;
    for (std::size_t i = box.begin; i + 1 < box.end && before + counts[i].pixels <= total / 2;
         ++i) {
        before += counts[i].pixels;
        cut = i + 1;
    }
    // This must come before box is overwritten, as it still needs the old end.
    const Box second = measured(counts, {cut, box.end});
    box = measured(counts, {box.begin, cut});
    return second;
}

// The mean is weighted by pixels and rounded to nearest: three pixels at 10 and one at 20 give (50
// + 2) / 4 = 13. The box must hold at least one pixel, or the division is by zero.
std::uint32_t meanOf(const std::vector<Count>& counts, Box box)
{
    std::array<std::uint64_t, 4> sums = {0, 0, 0, 0};
    std::uint64_t total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        for (std::int32_t c = 0; c < 4; ++c)
            sums[static_cast<std::size_t>(c)] += channel(counts[i].colour, c) * counts[i].pixels;
        total += counts[i].pixels;
    }
    std::uint32_t mean = 0;
    for (std::int32_t c = 0; c < 4; ++c)
        mean |= static_cast<std::uint32_t>((sums[static_cast<std::size_t>(c)] + total / 2) / total)
                << (8 * c);
    return normalised(mean);
}

// Squared distance with all four channels weighted alike; the largest sum, 4 * 255 * 255 = 260100,
// fits easily.
std::uint32_t distance(std::uint32_t a, std::uint32_t b)
{
    std::uint32_t sum = 0;
    for (std::int32_t c = 0; c < 4; ++c) {
        const auto d =
            static_cast<std::int32_t>(channel(a, c)) - static_cast<std::int32_t>(channel(b, c));
        sum += static_cast<std::uint32_t>(d * d);
    }
    return sum;
}

// Needs a palette of 1 to 256 entries, so that the index fits a byte. The lower index wins a tie.
std::uint8_t nearest(const std::vector<std::uint32_t>& palette, std::uint32_t colour)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < palette.size(); ++i) {
        if (distance(palette[i], colour) < distance(palette[best], colour)) best = i;
    }
    return static_cast<std::uint8_t>(best);
}

// At most room distinct colours standing for the opaque and translucent colours of counts.
std::vector<std::uint32_t> medianCut(std::vector<Count> counts, std::size_t room)
{
    std::vector<Box> boxes = {measured(counts, {0, counts.size()})};
    // Each round adds one box, until the room is used up or every box is down to one colour.
    while (boxes.size() < room) {
        const std::size_t b = boxToSplit(boxes);
        if (b == boxes.size()) break;
        const Box second = split(counts, boxes[b]);
        boxes.insert(boxes.begin() + static_cast<std::ptrdiff_t>(b) + 1, second);
    }
    std::vector<std::uint32_t> means;
    for (const Box& box : boxes) {
        // Different boxes can round to the same mean, which is kept once, so the palette may end
        // up smaller than room.
        const std::uint32_t mean = meanOf(counts, box);
        if (std::find(means.begin(), means.end(), mean) == means.end()) means.push_back(mean);
    }
    return means;
}

QuantisedColours reduced(const std::vector<std::uint32_t>& pixels,
                         const std::map<std::uint32_t, std::uint64_t>& histogram, std::size_t most)
{
    QuantisedColours out;
    std::vector<Count> counts;
    for (const auto& [colour, n] : histogram) {
        if (colour != kTransparent) counts.push_back({colour, n});
    }
    // The transparent entry, when needed, comes first and takes one place from the means; index 0
    // below relies on that order.
    const bool transparent = histogram.contains(kTransparent);
    if (transparent) out.palette.push_back(kTransparent);
    const std::vector<std::uint32_t> means =
        medianCut(std::move(counts), most - (transparent ? 1 : 0));
    out.palette.insert(out.palette.end(), means.begin(), means.end());
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    // The search runs once per distinct colour, not per pixel. It covers the whole palette, so a
    // colour may land on an entry other than its own box's mean.
    for (const auto& [colour, n] : histogram)
        index[colour] = colour == kTransparent ? 0 : nearest(out.palette, colour);
    for (std::uint32_t p : pixels) out.indices.push_back(index[normalised(p)]);
    return out;
}

}  // namespace

QuantisedColours quantiseColours(const std::vector<std::uint32_t>& pixels, std::int32_t maxColours)
{
    std::map<std::uint32_t, std::uint64_t> histogram;
    for (std::uint32_t p : pixels) ++histogram[normalised(p)];
    // The upper bound keeps indices within a byte; the lower one leaves room for a mean beside the
    // transparent entry.
    const auto most = static_cast<std::size_t>(std::clamp(maxColours, 2, 256));
    if (histogram.size() > most) return reduced(pixels, histogram, most);
    QuantisedColours out;
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    for (std::uint32_t p : pixels) {
        // The next free index is stored only if the colour is new; otherwise the one it already
        // has is returned.
        const auto [at, added] =
            index.emplace(normalised(p), static_cast<std::uint8_t>(out.palette.size()));
        if (added) out.palette.push_back(normalised(p));
        out.indices.push_back(at->second);
    }
    return out;
}

// Pairs indices with recoloured pixels by position, up to the shorter of the two, and gives each
// entry the colour most of its pixels took. If an entry's pixels turn red five times and blue
// twice, it becomes red. An entry with no pixels becomes transparent.
std::vector<std::uint32_t> recolouredPalette(const QuantisedColours& colours,
                                             const std::vector<std::uint32_t>& recoloured)
{
    std::vector<std::map<std::uint32_t, std::uint64_t>> seen(colours.palette.size());
    for (std::size_t i = 0; i < colours.indices.size() && i < recoloured.size(); ++i)
        ++seen[colours.indices[i]][normalised(recoloured[i])];
    std::vector<std::uint32_t> palette;
    for (const auto& counts : seen) {
        std::uint32_t best = kTransparent;
        std::uint64_t most = 0;
        for (const auto& [colour, n] : counts) {
            // The map runs in ascending order, so on equal counts the numerically lowest colour
            // stays.
            if (n > most) {
                best = colour;
                most = n;
            }
        }
        palette.push_back(best);
    }
    return palette;
}

}  // namespace content
