#pragma once

#include <cstdint>
#include <span>

// The resources each loading target needs, in load order. Values: -2 n opens numbered pack n
// (string constant 94 followed by n), -1 closes the open pack, any other value is a resource
// id (cGame::loadResource), whose sprite slot is the id itself.
inline constexpr std::int32_t kOpenPack = -2;
inline constexpr std::int32_t kClosePack = -1;

// The list of the target state; empty for a target that has none.
std::span<const std::int16_t> loadListOf(std::int32_t target);
