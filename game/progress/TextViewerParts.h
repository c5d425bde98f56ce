#pragma once

#include <cstdint>

// The text viewer's geometry and its page kinds' builders (TextViewer*.cpp), shared by its
// run, its paint and its pages. Main thread only.
namespace viewer {

// LAYOUT_TEXT_VIEWER's title, and the text (in text slot 9) beside the step buttons.
inline constexpr std::int32_t kTitle = 2;
inline constexpr std::int32_t kCaption = 3;
inline constexpr std::int32_t kCaptionSlot = 9;

// The text area (LAYOUT_TEXT_AREA element 4) and the scroll bar beside it; a drag maps the
// bar's points onto the scroll over a divisor one above the bar's length.
inline constexpr std::int32_t kAreaElement = 4;
inline constexpr std::int32_t kAreaY = 170;
inline constexpr std::int32_t kAreaHeight = 210;
inline constexpr std::int32_t kBarX = 567;
inline constexpr std::int32_t kBarWidth = 60;
inline constexpr std::int32_t kBarLength = 210;
inline constexpr std::int32_t kBarDivisor = 211;
inline constexpr std::int32_t kRuleStep = 32;

// The previous and the next buttons.
inline constexpr std::int32_t kButtonTop = 60;
inline constexpr std::int32_t kButtonBottom = 120;
inline constexpr std::int32_t kPreviousLeft = 40;
inline constexpr std::int32_t kPreviousRight = 240;
inline constexpr std::int32_t kNextLeft = 560;
inline constexpr std::int32_t kNextRight = 760;

// The day page and the statistics page step; the piece page and the challenge list do not.
bool kindSteps(std::int32_t kind);

// The pages of kinds 1..3 (TextViewerKinds.cpp): title, caption and page text, laid out.
void buildPiecePage();
void buildChallengeList();
// The statistics of the selected variant (0..11; any other selection starts at 0).
void startStatisticsPage();

}  // namespace viewer
