#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// The LZMA decoder of the packed pack items: the range decoder with 11-bit probabilities
// (adaptation shift 5, normalised below 2^24), literal, match and repeat states, and the
// length and distance trees. Pure code over caller-owned buffers: it allocates nothing.
namespace lzma {

struct Properties {
    std::uint32_t lc = 0;  // literal context bits, 0..8
    std::uint32_t lp = 0;  // literal position bits, 0..4
    std::uint32_t pb = 0;  // position bits, 0..4
};

// The properties of an LZMA-alone header's first byte (lc + 9 * (lp + 5 * pb)); false for a
// byte of 225 and above, which names none.
[[nodiscard]] bool decodeProperties(std::uint8_t byte, Properties& properties);

// Entries of the probability model: 1846 + (768 << (lc + lp)).
std::size_t probabilityCount(const Properties& properties);

// Decodes input until output is full. probabilities holds probabilityCount(properties)
// entries; the decoder initialises them. False when the stream is corrupt (a distance before
// the start of the output, input that ends before the output is full, a bad first byte),
// output then holds what was decoded before the fault. An end marker before the output is full
// counts as corrupt; bytes after the point where the output is full are not read.
[[nodiscard]] bool decode(const Properties& properties, std::span<const std::uint8_t> input,
                          std::span<std::uint8_t> output, std::span<std::uint16_t> probabilities);

}  // namespace lzma
