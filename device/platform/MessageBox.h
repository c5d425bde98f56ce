#pragma once

#include <string>
#include <string_view>

// The handset's message box, for the one warning shown before the window opens: the title
// and the text go to standard error and to the log, and the box counts as closed at once.
// Main thread only.
namespace messagebox {

void showWarning(std::u16string_view title, std::u16string_view text);

// UTF-16 text as UTF-8 (unpaired surrogates become U+FFFD).
std::string toUtf8(std::u16string_view text);

}  // namespace messagebox
