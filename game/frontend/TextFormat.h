#pragma once

#include <cstdint>

class String;

// Numbers and clocks as the screens show them, texts wrapped into layout elements, and the
// texts of the per-variant challenge goals. The words come from the text pack and the string
// constants; these routines only put the pieces together. cGame's methods; cGame takes them by
// inheritance. Main thread only.
struct TextFormat {
    // m:ss below an hour, else h:mm:ss (the separator and the padding digit are string
    // constants 57 and 56). A negative value shows as 0.
    static String* formatTime(std::int32_t seconds);
    // The decimal value with a separator (constant 168) before its last three and last six
    // characters, after the number prefix (constant 167; a negative value takes the prefix's
    // first two characters, the sign piece 169 and the prefix again) and before constant 46.
    static String* formatNumber(std::int32_t value);
    // The text wrapped to the width of the layout's element in the element's font: the number
    // of lines, -1 when the font gave no line table. The lines stay in the font's shared
    // table for the next draw.
    static std::int32_t wrapIntoElement(String* text, std::int32_t layout, std::int32_t element);
    // The goal of challenge level 0..8 of variant index 0..11 with its number in place;
    // constant 46 (the empty text) outside those ranges.
    static String* getChallengeText(std::int32_t variant, std::int32_t level);
    // Every occurrence of the placeholder (constant 53) in text replaced by the decimal
    // number, as a met challenge's notice shows it; text itself when it holds none.
    static String* insertChallengeNumber(String* text, std::int32_t number);
};
