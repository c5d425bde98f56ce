#pragma once

#include <cstdint>

// What the yes or no of each dialog does (Dialog.cpp runs it on a confirmed choice). False
// when the answer ends the dialog's own steps as well: no confirming sound, no change to the
// button texts. Main thread only.
bool answerDialog(std::int32_t id, bool yes);
