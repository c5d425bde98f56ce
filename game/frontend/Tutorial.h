#pragma once

#include <cstdint>

class String;
class javax_microedition_lcdui_Graphics;

// The lessons: the script that explains a learn deal (TutorialScript.h holds its words), the
// keys it lets through to the table, its panels, notes and scene, and the painter of the
// scene objects that the animation sequences move. cGame's methods; cGame takes them by
// inheritance. Main thread only.
//
// The interpreter runs one instruction a frame. Every read of an operand is bounded: an
// instruction cut by the script's end, or a word that is no opcode, logs one line naming the
// lesson's state and the word's place, and ends the script, so a lesson never hangs. An empty
// (or missing) script ends at once without a word. A pile or an index outside the table reads
// as "not there".
struct Tutorial {
    // One step of the lesson; true when the script has ended.
    static bool runTutorialScript();
    // The command of a key the lesson allows that was pressed this frame, or -1: 0 up,
    // 1 down, 2 left, 3 right, 4 and 5 game keys 7 and 9 (5 also select), 6 and 7 game keys
    // 13 and 15. An allowed select is injected for the table's play step.
    static std::int32_t tutorialKeyFilter();
    // The height of the current layout element's text (a text box) wrapped with its font to
    // its width: lines x font height + (lines - 1) x the font's line spacing; 0 without a
    // text or a font.
    static std::int32_t currentTextHeight();

    // The learn deal's paint over the table: the panel with its markers, the note's text box,
    // the scene layout and the scene.
    static void paintTutorialPanel(javax_microedition_lcdui_Graphics* g);

    // Scene object index (or every one, in order) offset by (dx, dy) on cGame_s_g: a card
    // (small blank frame 1 of slot 11 and picture 52 + value 1 of slot 10, palette value 0)
    // while value 2 is set; the hand player (animation value 0) while value 1 is set; frame
    // value 1 of slot 18 while value 2 is set. A record the table does not hold, and a frame
    // or animation the sprite lacks, draw nothing.
    static void paintSceneObject(std::int32_t index, std::int32_t dx, std::int32_t dy);
    static void paintSceneObjects(std::int32_t dx, std::int32_t dy);

    // STATE_SEQUENCE_VIEWER: the scene pairs from layout item 57, one sequence at a time.
    static void initSequenceViewer();
    static void updateSequenceViewer();
    // Its overlay: the scene on black and the caption.
    static void paintSequenceViewer();
    // The caption: string constant 87, the pair's ordinal from 1, constant 88, the sequence.
    static String* sequenceViewerCaption();
};
