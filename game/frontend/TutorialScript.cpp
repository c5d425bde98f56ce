#include "game/frontend/TutorialScript.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/frontend/TutorialSteps.h"

#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// One instruction a frame. s_tutorialPc stands on the current instruction's opcode, whose
// value s_tutorialOpcode holds; its operands are the words after it.

namespace {

using tutorial::Operands;

constexpr std::int32_t kGameKey11 = 11;

enum class Step { Stay, Advance, End };

std::int32_t scriptLength()
{
    const ShortArray* script = statics().cGame_s_tutorialScript;
    return script != nullptr ? script->m_length : 0;
}

// The current instruction's operands; false, after one log line, for a word that is no
// opcode or an instruction the script's end cuts.
bool readOperands(Operands& op)
{
    const StaticFields& f = statics();
    const std::int32_t opcode = f.cGame_s_tutorialOpcode;
    const std::int32_t pc = f.cGame_s_tutorialPc;
    const std::int32_t count = tutorial::operandCount(opcode);
    if (count < 0) {
        logLine("lesson of state %d: word %d (%d) is no instruction; the lesson ends",
                f.cGame_s_variant, pc, opcode);
        return false;
    }
    if (pc < 0 || count >= scriptLength() - pc) {
        logLine("lesson of state %d: instruction %d at word %d is cut short; the lesson ends",
                f.cGame_s_variant, opcode, pc);
        return false;
    }
    op.fill(0);
    for (std::int32_t i = 0; i < count; ++i) {
        op[static_cast<std::size_t>(i)] = f.cGame_s_tutorialScript->data()[pc + 1 + i];
    }
    return true;
}

// Met, or skipped with the left softkey; otherwise an allowed key or a tap on the table
// hands this frame's input to the table's play step.
Step waitStep(std::int32_t opcode, const Operands& op)
{
    StaticFields& f = statics();
    if (tutorial::waitHolds(opcode, op) || cGame::isActionPressed(cGame::kActionLeftSoftkey)) {
        return Step::Advance;
    }
    if (cGame::tutorialKeyFilter() != -1 || f.cGame_s_tutorialTap) {
        f.cGame_s_playPhase = PLAY_INPUT;
    }
    return Step::Stay;
}

Step waitKeyStep()
{
    const bool next = cGame::isActionPressed(cGame::kActionLeftSoftkey) ||
                      cGame::isActionPressed(kGameKey11) ||
                      cGame::isActionPressed(cGame::kActionSelect);
    return next ? Step::Advance : Step::Stay;
}

Step setterStep(std::int32_t opcode, const Operands& op)
{
    StaticFields& f = statics();
    switch (opcode) {
    case tutorial::TUT_SHOW_PANEL: tutorial::showPanel(op); break;
    case tutorial::TUT_RESTORE_HAND: tutorial::restoreHand(); break;
    case tutorial::TUT_SET_SPOTS: tutorial::setSpots(op); break;
    case tutorial::TUT_OP47: f.cGame_s_tutorialSceneLayout = op[0]; break;
    case tutorial::TUT_SET_FLAG: f.cGame_s_showHand = op[0] == 1; break;
    case tutorial::TUT_SHOW_TEXT: tutorial::showText(op[0], op[1]); break;
    case tutorial::TUT_SET_PANEL: tutorial::setPanel(op[0]); break;
    case tutorial::TUT_SHOW_NOTE: tutorial::showNote(op[0]); break;
    default: break;
    }
    return Step::Advance;
}

Step execute()
{
    Operands op{};
    if (!readOperands(op)) return Step::End;
    const std::int32_t opcode = statics().cGame_s_tutorialOpcode;
    if (tutorial::isWait(opcode)) return waitStep(opcode, op);
    if (opcode == tutorial::TUT_WAIT_KEY) return waitKeyStep();
    return setterStep(opcode, op);
}

// Past the operands to the next opcode; true at or past the script's end.
bool advance()
{
    StaticFields& f = statics();
    const std::int32_t next =
        f.cGame_s_tutorialPc + 1 + tutorial::operandCount(f.cGame_s_tutorialOpcode);
    f.cGame_s_tutorialPc = next;
    if (next >= scriptLength()) return true;
    f.cGame_s_tutorialOpcode = f.cGame_s_tutorialScript->data()[next];
    return false;
}

void hideDueHint()
{
    StaticFields& f = statics();
    if (!f.cGame_s_hintShown || !cGame::isTimerExpired()) return;
    f.cGame_s_hintShown = false;
    f.cGame_s_stateChanged = true;
    f.cGame_s_backgroundDirty = true;
}

}  // namespace

bool Tutorial::runTutorialScript()
{
    StaticFields& f = statics();
    if (cGame::isActionPressed(cGame::kActionRightSoftkey)) {
        cGame::setState(STATE_PAUSE_MENU, false, true);
        return false;
    }
    hideDueHint();
    if (scriptLength() == 0) return true;
    const Step step = execute();
    if (step == Step::End || (step == Step::Advance && advance())) return true;
    f.cGame_s_backgroundDirty = true;
    return false;
}
