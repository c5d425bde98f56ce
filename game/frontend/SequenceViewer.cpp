#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "game/core/Play.h"
#include "game/core/SpriteSlots.h"
#include "game/core/cGame.h"

#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/StringBuffer.h"

// STATE_SEQUENCE_VIEWER, a debug view of the scene pairs (layout items 57, 59, ..., 97):
// select restarts the sequence, game key 6 shows the pair's next one, left and right step
// to the pair before or after. The caption names the pair's ordinal and the sequence.

namespace {

constexpr std::int32_t kFirstPair = 57;
constexpr std::int32_t kLastPair = 97;
constexpr std::int32_t kCaptionPrefix = 87;
constexpr std::int32_t kCaptionSeparator = 88;
constexpr std::int32_t kCaptionFont = 22;

void restart()
{
    StaticFields& f = statics();
    cGame::loadSequences(f.cGame_s_tutorialSequences);
    cGame::sequenceStart(f.cGame_s_tutorialSequence, true);
}

// One action a frame; true when the pair or the sequence changed.
bool viewerAction()
{
    StaticFields& f = statics();
    if (cGame::isActionPressed(5)) return true;
    if (cGame::isActionPressed(6)) {
        const std::int32_t next = f.cGame_s_tutorialSequence + 1;
        f.cGame_s_tutorialSequence = next < f.cGame_s_seqCount ? next : 0;
        return true;
    }
    if (cGame::isActionPressed(3) && f.cGame_s_tutorialSequences >= kFirstPair + 1) {
        f.cGame_s_tutorialSequences -= 2;
        return true;
    }
    if (cGame::isActionPressed(4) && f.cGame_s_tutorialSequences <= kLastPair - 2) {
        f.cGame_s_tutorialSequences += 2;
        return true;
    }
    return false;
}

}  // namespace

String* Tutorial::sequenceViewerCaption()
{
    const StaticFields& f = statics();
    StringBuffer* text = newStringBuffer(getStringConstant(kCaptionPrefix));
    if (text == nullptr) return nullptr;
    text->append((f.cGame_s_tutorialSequences - kFirstPair) / 2 + 1);
    text->append(getStringConstant(kCaptionSeparator));
    return text->append(f.cGame_s_tutorialSequence)->toString();
}

void Tutorial::initSequenceViewer()
{
    StaticFields& f = statics();
    f.cGame_s_tutorialSequences = kFirstPair;
    f.cGame_s_tutorialSequence = 0;
    f.cGame_s_tutorialSceneX = f.cGame_s_tutorialSceneY = 0;
    restart();
}

void Tutorial::updateSequenceViewer()
{
    if (viewerAction()) restart();
    cGame::updateSceneAnimation(false);
}

void Tutorial::paintSequenceViewer()
{
    StaticFields& f = statics();
    auto* g = f.cGame_s_g;
    if (g == nullptr) return;
    g->setColor(0);
    cGame::fillRectAlpha(0, 0, kFrameWidth, kFrameHeight);
    cGame::paintSceneObjects(f.cGame_s_tutorialSceneX, f.cGame_s_tutorialSceneY);
    ASpriteEx* font = spriteInSlot(kCaptionFont);
    String* text = sequenceViewerCaption();
    if (font != nullptr && text != nullptr) font->drawString(g, text, 0, 5, 0, false);
}
