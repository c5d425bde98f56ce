#pragma once

#include "tools/contentcheck/ArchiveCheck.h"

#include <vector>

// The check of the archive's layouts, read with the game's own loader and walk: for every
// layout the code names (ArchiveContents.h) that the pack holds, whole records of types 0..8;
// ids used once; every sprite and font an interface loaded wherever the layout is painted
// (its sub-layouts' included); text ids present and not empty; text slots -1..9; sub-layouts
// inside 0..97 and never leading back to a layout being drawn; the elements the code touches
// there with a type that serves, and the sprite or font of one whose palette the code sets
// holding every palette it gets. The text pack must be loaded.
namespace contentcheck {

[[nodiscard]] std::vector<CheckFault> layoutFaults();

}  // namespace contentcheck
