#pragma once

#include "tools/contentcheck/ArchiveCheck.h"

#include <cstdint>
#include <string>
#include <vector>

// The checks of the string constants that the runtime loaded from "constants.bin": at least
// as many as the code reads, each in the form the code needs (the empty text, the number
// prefix, the content types, the icon markers, the record-store names, the packs' names).
namespace contentcheck {

// String constant i in UTF-8; "" past the table's end or for a constant that is missing.
[[nodiscard]] std::string constantText(std::int32_t i);

// The constants' faults, appended to faults, each naming "constants.bin" and the constant.
void checkConstantTable(std::vector<CheckFault>& faults);

}  // namespace contentcheck
