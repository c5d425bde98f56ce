#pragma once

#include <optional>
#include <string>
#include <string_view>

// The archive stores its entry names in modified UTF-8, as the runtime's readUTF reads them:
// U+0000 as the two bytes C0 80, characters above U+FFFF as two three-byte surrogates. The
// tools take and give names as ordinary UTF-8.
namespace archive {

// The modified UTF-8 form of a UTF-8 name; none for a name that is not valid UTF-8.
std::optional<std::string> toModifiedUtf8(std::string_view utf8);

// The UTF-8 form of a modified UTF-8 name; none for bytes that readUTF would refuse (a bad
// lead or continuation byte, a sequence cut short). Surrogates that do not pair stay as
// three-byte sequences of their own.
std::optional<std::string> fromModifiedUtf8(std::string_view modified);

// The UTF-8 form of UTF-16 units, as a Java string holds them: a surrogate pair as one
// character, a surrogate without its pair as a three-byte sequence of its own.
std::string utf8OfUnits(std::u16string_view units);

}  // namespace archive
