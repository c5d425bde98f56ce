#pragma once

#include <array>
#include <cstdint>

// The lesson's instructions that act on the panels, the scene and the table (Tutorial.h);
// the interpreter has read and bounded their operands. Main thread only.
namespace tutorial {

using Operands = std::array<std::int32_t, 8>;

// TUT_SHOW_PANEL: scene text, panel text, scene pair, sequence, scene x, extra height.
void showPanel(const Operands& op);
// TUT_RESTORE_HAND: the hand's animation and place as the panel found them; the scene stops.
void restoreHand();
void showText(std::int32_t note, std::int32_t panelText);
void setPanel(std::int32_t layout);
void showNote(std::int32_t text);
// TUT_SET_SPOTS: the two lit places of the table.
void setSpots(const Operands& op);

// The condition of a wait opcode over the table as it stands.
bool waitHolds(std::int32_t opcode, const Operands& op);

}  // namespace tutorial
