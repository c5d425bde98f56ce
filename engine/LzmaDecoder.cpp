#include "engine/LzmaDecoder.h"

#include <algorithm>
#include <cstring>

// Every helper below is forced inline into the one symbol loop, so that the range decoder and
// the match state, locals of that loop, live in registers: a store through the output pointer
// (a byte pointer, which may alias anything) must not force them back to memory.
namespace lzma {

namespace {

constexpr std::uint32_t kTopValue = 1u << 24;
constexpr unsigned kModelBits = 11;
constexpr unsigned kModelTotal = 1u << kModelBits;
constexpr unsigned kMoveBits = 5;

constexpr unsigned kStates = 12;
constexpr unsigned kLiteralStates = 7;  // below: the last symbol was a literal
constexpr unsigned kMaxPosStates = 16;
constexpr unsigned kLengthToDistanceStates = 4;
constexpr unsigned kDistanceSlotBits = 6;
constexpr unsigned kFirstModelledSlot = 4;  // slots below are the distance itself
constexpr unsigned kEndModelledSlot = 14;   // slots from here use direct bits and the align tree
constexpr unsigned kFullDistances = 128;
constexpr unsigned kAlignBits = 4;
constexpr std::uint32_t kEndMarker = 0xFFFFFFFF;
constexpr std::size_t kCopyChunk = 8;

// A length coder: two choice bits, then 3-bit low and mid trees per position state or one
// 8-bit high tree. The lengths it codes start at 2.
constexpr std::size_t kChoice = 0;
constexpr std::size_t kChoice2 = 1;
constexpr std::size_t kLowLengths = 2;
constexpr std::size_t kMidLengths = kLowLengths + kMaxPosStates * 8;
constexpr std::size_t kHighLengths = kMidLengths + kMaxPosStates * 8;
constexpr std::size_t kLengthCoderSize = kHighLengths + 256;
constexpr std::uint32_t kMinMatchLength = 2;

// The flat probability model.
constexpr std::size_t kIsMatch = 0;
constexpr std::size_t kIsRep = kIsMatch + kStates * kMaxPosStates;
constexpr std::size_t kIsRepG0 = kIsRep + kStates;
constexpr std::size_t kIsRepG1 = kIsRepG0 + kStates;
constexpr std::size_t kIsRepG2 = kIsRepG1 + kStates;
constexpr std::size_t kIsRep0Long = kIsRepG2 + kStates;
constexpr std::size_t kDistanceSlots = kIsRep0Long + kStates * kMaxPosStates;
constexpr std::size_t kSlotDistances =
    kDistanceSlots + (kLengthToDistanceStates << kDistanceSlotBits);
constexpr std::size_t kAlign = kSlotDistances + kFullDistances - kEndModelledSlot;
constexpr std::size_t kMatchLengths = kAlign + (1u << kAlignBits);
constexpr std::size_t kRepLengths = kMatchLengths + kLengthCoderSize;
constexpr std::size_t kLiterals = kRepLengths + kLengthCoderSize;
constexpr std::size_t kLiteralCoderSize = 0x300;
static_assert(kLiterals == 1846);

// The range decoder. A byte wanted past the end of the input reads as 0 and sets overrun:
// the caller checks it once per symbol, and every index the decoder forms stays inside the
// model and the output whatever the bits, so the garbage decoded until then does no harm.
struct RangeDecoder {
    std::uint32_t range;
    std::uint32_t code;
    const std::uint8_t* in;
    const std::uint8_t* end;
    bool overrun;

    [[gnu::always_inline]] void normalize()
    {
        if (range >= kTopValue) return;
        range <<= 8;
        code <<= 8;
        if (in != end) [[likely]] {
            code |= *in++;
        } else {
            overrun = true;
        }
    }

    [[gnu::always_inline]] unsigned bit(std::uint16_t& probability)
    {
        normalize();
        const std::uint32_t bound = (range >> kModelBits) * probability;
        if (code < bound) {
            range = bound;
            probability = static_cast<std::uint16_t>(probability +
                                                     ((kModelTotal - probability) >> kMoveBits));
            return 0;
        }
        range -= bound;
        code -= bound;
        probability = static_cast<std::uint16_t>(probability - (probability >> kMoveBits));
        return 1;
    }

    // A kBits-bit symbol, most significant bit first, from the tree at probabilities[1..].
    template <unsigned kBits>
    [[gnu::always_inline]] std::uint32_t tree(std::uint16_t* probabilities)
    {
        std::uint32_t node = 1;
        for (unsigned i = 0; i < kBits; ++i) node = (node << 1) | bit(probabilities[node]);
        return node - (1u << kBits);
    }

    // A bits-bit symbol, least significant bit first, from the tree at probabilities[1..].
    [[gnu::always_inline]] std::uint32_t reverseTree(std::uint16_t* probabilities, unsigned bits)
    {
        std::uint32_t node = 1;
        std::uint32_t symbol = 0;
        for (unsigned i = 0; i < bits; ++i) {
            const unsigned value = bit(probabilities[node]);
            node = (node << 1) | value;
            symbol |= value << i;
        }
        return symbol;
    }

    // Bits of probability one half, most significant first.
    [[gnu::always_inline]] std::uint32_t directBits(unsigned bits)
    {
        std::uint32_t symbol = 0;
        for (unsigned i = 0; i < bits; ++i) {
            normalize();
            range >>= 1;
            code -= range;
            // All ones when code was below range (the subtraction wrapped), else zero.
            const std::uint32_t below = 0u - (code >> 31);
            code += range & below;
            symbol = (symbol << 1) | (~below & 1u);
        }
        return symbol;
    }
};

// The output, the state machine and the four most recent distances (each one less than the
// real distance, so 0 copies the previous byte). Every distance in reps has been checked
// against the output position, or is checked before its first use.
struct Window {
    std::uint8_t* out;
    std::size_t pos;
    std::size_t size;
    unsigned state;
    std::uint32_t reps[4];
};

// What selects a literal's coder: lc high bits of the previous byte, lp low bits of the
// position. Copied out of Properties, which output stores might alias.
struct LiteralContext {
    unsigned lc;
    std::size_t positionMask;
};

[[gnu::always_inline]] inline unsigned stateAfterLiteral(unsigned state)
{
    if (state < 4) return 0;
    return state < 10 ? state - 3 : state - 6;
}

[[gnu::always_inline]] inline void decodeLiteral(RangeDecoder& rc, std::uint16_t* literals,
                                                 const LiteralContext& literal, Window& w)
{
    const unsigned previous = w.pos > 0 ? w.out[w.pos - 1] : 0;
    const std::size_t context =
        ((w.pos & literal.positionMask) << literal.lc) + (previous >> (8 - literal.lc));
    std::uint16_t* probabilities = literals + kLiteralCoderSize * context;
    std::uint32_t symbol = 1;
    if (w.state >= kLiteralStates) {
        // Matched literal: the bits of the byte at rep0 steer the model until one differs.
        unsigned match = w.out[w.pos - w.reps[0] - 1];
        unsigned offset = 0x100;
        while (symbol < 0x100) {
            match <<= 1;
            const unsigned matchBit = match & offset;
            const unsigned value = rc.bit(probabilities[offset + matchBit + symbol]);
            symbol = (symbol << 1) | value;
            offset &= value != 0 ? matchBit : ~matchBit;
        }
    } else {
        while (symbol < 0x100) symbol = (symbol << 1) | rc.bit(probabilities[symbol]);
    }
    w.out[w.pos++] = static_cast<std::uint8_t>(symbol);
    w.state = stateAfterLiteral(w.state);
}

// A match length less kMinMatchLength: 0..271.
[[gnu::always_inline]] inline std::uint32_t decodeLength(RangeDecoder& rc, std::uint16_t* coder,
                                                         unsigned posState)
{
    if (rc.bit(coder[kChoice]) == 0) return rc.tree<3>(coder + kLowLengths + posState * 8);
    if (rc.bit(coder[kChoice2]) == 0) return 8 + rc.tree<3>(coder + kMidLengths + posState * 8);
    return 16 + rc.tree<8>(coder + kHighLengths);
}

// A distance less one for a match of the given length (less kMinMatchLength); kEndMarker
// for the end marker.
[[gnu::always_inline]] inline std::uint32_t decodeDistance(RangeDecoder& rc,
                                                           std::uint16_t* probabilities,
                                                           std::uint32_t length)
{
    const std::uint32_t lengthState = std::min<std::uint32_t>(length, kLengthToDistanceStates - 1);
    const std::uint32_t slot = rc.tree<kDistanceSlotBits>(probabilities + kDistanceSlots +
                                                          (lengthState << kDistanceSlotBits));
    if (slot < kFirstModelledSlot) return slot;
    const unsigned directCount = (slot >> 1) - 1;
    const std::uint32_t base = (2 | (slot & 1)) << directCount;
    if (slot < kEndModelledSlot) {
        // The slot's reverse tree takes indices base - slot .. base - slot + 2^directCount - 2
        // of the slot distances: slot 4 starts at 0, slot 13 ends at the last one.
        std::uint16_t* slotTree = probabilities + kSlotDistances + (base - slot) - 1;
        return base + rc.reverseTree(slotTree, directCount);
    }
    const std::uint32_t high = rc.directBits(directCount - kAlignBits) << kAlignBits;
    return base + high + rc.reverseTree(probabilities + kAlign, kAlignBits);
}

// Copies length bytes from reps[0] + 1 back, cut at the end of the output; false for a
// distance before the start of the output.
[[gnu::always_inline]] inline bool copyMatch(Window& w, std::uint32_t length)
{
    if (w.reps[0] >= w.pos) return false;
    const std::size_t count = std::min<std::size_t>(length, w.size - w.pos);
    std::uint8_t* to = w.out + w.pos;
    const std::size_t distance = std::size_t{w.reps[0]} + 1;
    const std::uint8_t* from = to - distance;
    if (distance >= kCopyChunk && w.size - w.pos >= count + kCopyChunk) {
        // Whole chunks, each read from bytes already in place; the tail past count lands in
        // output that later symbols overwrite.
        for (std::size_t i = 0; i < count; i += kCopyChunk) {
            std::memcpy(to + i, from + i, kCopyChunk);
        }
    } else {
        // Forward, byte by byte: a distance shorter than the length repeats what it copies.
        for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
    }
    w.pos += count;
    return true;
}

// A simple match: a new distance, the older ones shifted down. False for a corrupt one.
[[gnu::always_inline]] inline bool decodeMatch(RangeDecoder& rc, std::uint16_t* probabilities,
                                               unsigned posState, Window& w)
{
    const std::uint32_t length = decodeLength(rc, probabilities + kMatchLengths, posState);
    const std::uint32_t distance = decodeDistance(rc, probabilities, length);
    if (distance == kEndMarker) return false;
    w.reps[3] = w.reps[2];
    w.reps[2] = w.reps[1];
    w.reps[1] = w.reps[0];
    w.reps[0] = distance;
    w.state = w.state < kLiteralStates ? 7 : 10;
    return copyMatch(w, length + kMinMatchLength);
}

// A repeated match: one byte at rep0, or a length at one of the four recent distances, which
// moves to the front.
[[gnu::always_inline]] inline bool decodeRep(RangeDecoder& rc, std::uint16_t* probabilities,
                                             unsigned posState, Window& w)
{
    const unsigned state = w.state;
    if (rc.bit(probabilities[kIsRepG0 + state]) == 0) {
        if (rc.bit(probabilities[kIsRep0Long + state * kMaxPosStates + posState]) == 0) {
            w.state = state < kLiteralStates ? 9 : 11;
            return copyMatch(w, 1);
        }
    } else {
        std::uint32_t distance = 0;
        if (rc.bit(probabilities[kIsRepG1 + state]) == 0) {
            distance = w.reps[1];
        } else {
            if (rc.bit(probabilities[kIsRepG2 + state]) == 0) {
                distance = w.reps[2];
            } else {
                distance = w.reps[3];
                w.reps[3] = w.reps[2];
            }
            w.reps[2] = w.reps[1];
        }
        w.reps[1] = w.reps[0];
        w.reps[0] = distance;
    }
    const std::uint32_t length = decodeLength(rc, probabilities + kRepLengths, posState);
    w.state = state < kLiteralStates ? 8 : 11;
    return copyMatch(w, length + kMinMatchLength);
}

bool decodeSymbols(const Properties& properties, RangeDecoder rc, std::uint16_t* probabilities,
                   Window w)
{
    const LiteralContext literal{properties.lc, (std::size_t{1} << properties.lp) - 1};
    const std::size_t pbMask = (std::size_t{1} << properties.pb) - 1;
    std::uint16_t* literals = probabilities + kLiterals;
    while (w.pos < w.size) {
        if (rc.overrun) return false;
        const auto posState = static_cast<unsigned>(w.pos & pbMask);
        if (rc.bit(probabilities[kIsMatch + w.state * kMaxPosStates + posState]) == 0) {
            decodeLiteral(rc, literals, literal, w);
            continue;
        }
        const bool decoded = rc.bit(probabilities[kIsRep + w.state]) == 0
                                 ? decodeMatch(rc, probabilities, posState, w)
                                 : decodeRep(rc, probabilities, posState, w);
        if (!decoded) return false;
    }
    return !rc.overrun;
}

}  // namespace

bool decodeProperties(std::uint8_t byte, Properties& properties)
{
    if (byte >= 9 * 5 * 5) return false;
    properties.lc = byte % 9;
    properties.lp = (byte / 9) % 5;
    properties.pb = byte / 45;
    return true;
}

std::size_t probabilityCount(const Properties& properties)
{
    return kLiterals + (kLiteralCoderSize << (properties.lc + properties.lp));
}

bool decode(const Properties& properties, std::span<const std::uint8_t> input,
            std::span<std::uint8_t> output, std::span<std::uint16_t> probabilities)
{
    if (properties.lc > 8 || properties.lp > 4 || properties.pb > 4) return false;
    if (probabilities.size() < probabilityCount(properties)) return false;
    // The range decoder starts with a zero byte and the four bytes of its first code.
    if (input.size() < 5 || input[0] != 0) return false;
    std::fill_n(probabilities.data(), probabilityCount(properties), kModelTotal / 2);
    const std::uint32_t code = (std::uint32_t{input[1]} << 24) | (std::uint32_t{input[2]} << 16) |
                               (std::uint32_t{input[3]} << 8) | input[4];
    const RangeDecoder rc{0xFFFFFFFF, code, input.data() + 5, input.data() + input.size(), false};
    const Window w{output.data(), 0, output.size(), 0, {0, 0, 0, 0}};
    return decodeSymbols(properties, rc, probabilities.data(), w);
}

}  // namespace lzma
