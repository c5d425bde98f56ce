#include "engine/ASprite.h"
#include "engine/TesselPlayer.h"
#include "game/core/cGame.h"
#include "game/frontend/ElementEdits.h"
#include "game/frontend/LayoutWalk.h"
#include "game/frontend/TutorialScript.h"
#include "game/frontend/TutorialSteps.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

// The panels' arithmetic: each instruction sizes its layout's elements around the height of
// the wrapped text it shows, and places the layout on the 480-pixel frame.
//   Panel (16): element 1 the panel text; with c = scene y + extra height, element 3 at y c,
//     element 5 of height c, element 6 at y c - 10; the panel centred, y (480 - c) / 2.
//   Text box (20): J = the bottom of the note (element 4) or else of the panel text (element
//     1); element 28 of height J + 10, element 5 at y J + 10; the box's y 445 - J.
//   Note (22): Q = the bottom of the text (element 2, at y R); with b the y of element 4,
//     element 5 of height and element 3 at y R + Q - b + 1, element 28 at y Q; centred.

namespace {

using namespace tutorial;

constexpr std::int32_t kHandSaveBytes = 100;
constexpr std::int32_t kSceneTextElement = 2;

ASprite* currentFont() { return layout::interfaceSprite(statics().cGame_s_elemSprite); }

// The element's text id becomes text; then its text's height and its y.
std::int32_t textBottom(std::int32_t layout, std::int32_t id, std::int32_t text)
{
    element::setTextId(layout, id, text);
    cGame::loadLayoutElement(layout, id);
    if (statics().cGame_s_elemId != id) return 0;
    return cGame::currentTextHeight() + statics().cGame_s_elemY;
}

// The element's line spacing becomes its font's: always, or only when it is at least 0.
void takeLineSpacing(std::int32_t layout, std::int32_t id, bool always)
{
    cGame::loadLayoutElement(layout, id);
    ASprite* font = currentFont();
    const std::int32_t spacing = statics().cGame_s_elemLineSpacing;
    if (statics().cGame_s_elemId == id && font != nullptr && (always || spacing >= 0)) {
        font->m_lineSpacing = spacing;
    }
}

void saveHand()
{
    StaticFields& f = statics();
    if (f.cGame_s_tutorialHandSave == nullptr) {
        f.cGame_s_tutorialHandSave = newByteArray(kHandSaveBytes);
    }
    const TesselPlayer* hand = f.cGame_s_handPlayer;
    cGame::setRecordWriter(f.cGame_s_tutorialHandSave, 0);
    cGame::writeRecordInt(hand != nullptr ? hand->m_anim : -1);
    cGame::writeRecordInt(hand != nullptr ? hand->m_x : 0);
    cGame::writeRecordInt(hand != nullptr ? hand->m_y : 0);
}

void startScene(std::int32_t pair, std::int32_t sequence)
{
    StaticFields& f = statics();
    f.cGame_s_tutorialSequences = pair;
    f.cGame_s_tutorialSequence = sequence;
    cGame::loadSequences(pair);
    cGame::sequenceStart(sequence, true);
    f.cGame_s_tutorialSceneOn = true;
}

}  // namespace

std::int32_t Tutorial::currentTextHeight()
{
    ASprite* font = currentFont();
    String* text = layout::elementText();
    if (font == nullptr || text == nullptr) return 0;
    const ShortArray* lines = font->wrapText(text, statics().cGame_s_elemW);
    if (lines == nullptr || lines->m_length < 1 || lines->data()[0] < 1) return 0;
    const std::int32_t n = lines->data()[0];
    return n * font->m_fontHeight + (n - 1) * font->m_lineSpacing;
}

namespace tutorial {

void showPanel(const Operands& op)
{
    StaticFields& f = statics();
    const std::int32_t scene = f.cGame_s_tutorialSceneLayout;
    takeLineSpacing(scene, kSceneTextElement, false);
    std::int32_t sceneY = textBottom(scene, kSceneTextElement, op[0]) + 4;
    element::setTextId(LAYOUT_TUTORIAL_PANEL, 1, op[1]);
    const std::int32_t c = sceneY + op[5];
    element::setY(LAYOUT_TUTORIAL_PANEL, 3, c);
    element::setHeight(LAYOUT_TUTORIAL_PANEL, 5, c);
    element::setY(LAYOUT_TUTORIAL_PANEL, 6, c - 10);
    f.cGame_s_tutorialPanelY = (480 - c) >> 1;
    f.cGame_s_tutorialSceneX = op[4];
    f.cGame_s_tutorialSceneY = sceneY + f.cGame_s_tutorialPanelY;
    f.cGame_s_tutorialText = op[1];
    saveHand();
    startScene(op[2], op[3]);
}

void restoreHand()
{
    StaticFields& f = statics();
    ByteArray* save = f.cGame_s_tutorialHandSave;
    TesselPlayer* hand = f.cGame_s_handPlayer;
    if (save != nullptr && hand != nullptr) {
        cGame::setRecordReader(save, 0);
        hand->setAnimLooping(cGame::readRecordInt());
        hand->m_x = cGame::readRecordInt();
        hand->m_y = cGame::readRecordInt();
    }
    cGame::stopSequence();
    f.cGame_s_tutorialSceneOn = false;
}

void showText(std::int32_t note, std::int32_t panelText)
{
    StaticFields& f = statics();
    f.cGame_s_tutorialNote = note;
    f.cGame_s_tutorialText = panelText;
    std::int32_t j = 0;
    if (note != -1) {
        f.cGame_s_backgroundDirty = true;
        takeLineSpacing(LAYOUT_TUTORIAL_TEXT, 4, true);
        element::setTextId(LAYOUT_TUTORIAL_TEXT, 4, note);
        cGame::loadLayoutElement(LAYOUT_TUTORIAL_TEXT, 4);
        const std::int32_t height = cGame::currentTextHeight();
        element::setHeight(LAYOUT_TUTORIAL_TEXT, 4, height);
        j = height + f.cGame_s_elemY;
    }
    if (panelText != -1) {
        const std::int32_t bottom = textBottom(LAYOUT_TUTORIAL_TEXT, 1, panelText);
        if (j == 0) j = bottom;
    }
    if (note == -1 && panelText == -1) return;
    element::setHeight(LAYOUT_TUTORIAL_TEXT, 28, j + 10);
    element::setY(LAYOUT_TUTORIAL_TEXT, 5, j + 10);
    f.cGame_s_tutorialPanelY = 445 - j;
}

void setPanel(std::int32_t layout)
{
    StaticFields& f = statics();
    f.cGame_s_tutorialPanel = layout;
    if (layout != -1) f.cGame_s_tutorialPanelY = 0;
}

void showNote(std::int32_t text)
{
    StaticFields& f = statics();
    f.cGame_s_tutorialPanel = LAYOUT_TUTORIAL_NOTE;
    f.cGame_s_tutorialPanelY = 0;
    const std::int32_t r = element::positionOf(LAYOUT_TUTORIAL_NOTE, 2).y;
    const std::int32_t q = text == -1 ? 0 : textBottom(LAYOUT_TUTORIAL_NOTE, 2, text);
    if (text == -1) element::setTextId(LAYOUT_TUTORIAL_NOTE, 2, -1);
    const std::int32_t b = element::positionOf(LAYOUT_TUTORIAL_NOTE, 4).y;
    f.cGame_s_tutorialPanelY = (480 - q) >> 1;
    element::setHeight(LAYOUT_TUTORIAL_NOTE, 5, r + q - b + 1);
    element::setY(LAYOUT_TUTORIAL_NOTE, 3, r + q - b + 1);
    element::setY(LAYOUT_TUTORIAL_NOTE, 28, q);
}

}  // namespace tutorial
