#pragma once

#include <string>

// The check that the archive serves what the program reads before its first frame: the
// string constants "/constants.bin", the properties "/app.jad" and the text pack that string
// constant kTextPackName names. A damaged item deeper in a pack is not looked at: it stays
// the pack reader's log line and a missing item, so the game still plays.
namespace bootarchive {

inline constexpr int kTextPackName = 90;  // "/texts" in the default archive

// "" when the archive serves them; else one sentence for the player naming the file and the
// fault: "data.bar in FOLDER: FAULT", or the places looked in when there is no archive. Main
// thread, once the runtime has loaded the string constants (and with them the index).
std::string bootArchiveFault();

}  // namespace bootarchive
