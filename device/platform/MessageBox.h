#pragma once

#include <string>
#include <string_view>

// The handset's message box, for the warnings shown before the window opens: "TITLE: TEXT"
// goes to standard error as the program found it and to the log, and the box counts as
// closed at once. Main thread only.
namespace messagebox {

inline constexpr std::u16string_view kProgramTitle = u"Cardoria";

void showWarning(std::u16string_view title, std::u16string_view text);

// A fault that keeps the program from starting, in UTF-8, under the program's title.
void showFault(std::string_view text);

// Keeps a copy of standard error for the box; program start calls it before it sends
// standard error into the log, so the player still sees the box in the terminal.
void keepStandardError();

// UTF-16 text as UTF-8 (unpaired surrogates become U+FFFD).
std::string toUtf8(std::u16string_view text);

}  // namespace messagebox
