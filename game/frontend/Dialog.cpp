/*
 * Asks yes or no questions over the current background. openDialog fills the shared dialog fields
 * from a table row, measures the wrapped question, labels the two buttons and switches to
 * STATE_DIALOG. There updateDialog redraws the background, reads touch and keys, passes a
 * confirmed answer to answerDialog and paints the box. s_dialogChoice ties these together:
 * refreshDialogButtons turns it into highlights and palettes in the layout, so it has to run after
 * each change of the choice. Painting and touch both derive the button position from the same two
 * heights.
 */
#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "engine/ASprite.h"
#include "game/frontend/DialogAnswers.h"
#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::int32_t kFontSlot = 22;
constexpr std::int32_t kLineSpacing = 3;
constexpr std::int32_t kWrapWidth = 460;
constexpr std::int32_t kAnchorTopCentre = 17;
constexpr std::int32_t kBandColour = static_cast<std::int32_t>(0xC0000000);
// The choices double as row numbers for rowAt and match the order of the button texts.
constexpr std::int32_t kChoiceYes = 0;
constexpr std::int32_t kChoiceNo = 1;
constexpr std::int32_t kButtonCount = 2;
constexpr std::int32_t kYesText = 15;
constexpr std::int32_t kNoText = 14;
constexpr std::int32_t kResumeDialog = 16;
constexpr std::int32_t kResumeYesText = 579;
constexpr std::int32_t kResumeNoText = 580;
// The dialog layout's elements: the button area, the two highlights and the two labels.
constexpr std::int32_t kAreaElement = 7;
constexpr std::int32_t kYesHighlight = 2;
constexpr std::int32_t kNoHighlight = 6;
constexpr std::int32_t kYesLabel = 4;
constexpr std::int32_t kNoLabel = 5;
// The touch rows span x 200..600 of the button area.
constexpr std::int32_t kRowsLeft = 200;
constexpr std::int32_t kRowsRight = 600;
constexpr std::int32_t kActionUp = 1;
constexpr std::int32_t kActionDown = 2;
constexpr std::int32_t kMenuChannel = 1;
constexpr std::int32_t kMoveSound = 1;
constexpr std::int32_t kConfirmSound = 0;
constexpr std::int32_t kNoSoftkey = -1;
constexpr std::int32_t kPlainColour = static_cast<std::int32_t>(0xFF3B115A);
constexpr std::int32_t kGroundSplit = 320;

// Every dialog's question and the answer chosen when it opens.
struct DialogRow {
    std::int16_t text;
    std::int8_t defaultChoice;
};
// The dialog id is the index, so the order of the rows must not change: id 16, the resume dialog,
// reads text 581 with yes chosen.
constexpr std::array<DialogRow, 19> kDialogs = {{
    {565, kChoiceNo},  {54, kChoiceYes},  {284, kChoiceYes}, {282, kChoiceYes}, {359, kChoiceYes},
    {360, kChoiceYes}, {569, kChoiceNo},  {570, kChoiceNo},  {572, kChoiceNo},  {574, kChoiceNo},
    {573, kChoiceNo},  {575, kChoiceNo},  {576, kChoiceNo},  {566, kChoiceYes}, {577, kChoiceNo},
    {578, kChoiceYes}, {581, kChoiceYes}, {572, kChoiceNo},  {956, kChoiceNo},
}};

ASpriteEx* dialogFont()
{
    ObjectArray* sprites = statics().cGame_s_sprites;
    if (sprites == nullptr || !sprites->inBounds(kFontSlot)) return nullptr;
    return static_cast<ASpriteEx*>(sprites->data()[kFontSlot]);
}

const DialogRow& rowOf(std::int32_t id)
{
    // An id outside 0..18, such as -1 or 19, gets the sound question's row instead of reading past
    // the table.
    const std::size_t at = id >= 0 && id < static_cast<std::int32_t>(kDialogs.size())
                               ? static_cast<std::size_t>(id)
                               : static_cast<std::size_t>(Dialogs::DIALOG_SOUND);
    return kDialogs[at];
}

// The question wrapped to the dialog's width in the dialog font; its line count.
std::int32_t wrapQuestion(ASpriteEx* font, ShortArray*& lines)
{
    lines = font->wrapText(cGame::getString(statics().cGame_s_dialogText), kWrapWidth);
    // The first entry of the wrap table is the line count; a null or empty table counts as no
    // lines.
    return lines != nullptr && lines->m_length > 0 ? lines->data()[0] : 0;
}

void setLabelText(std::int32_t element, std::int32_t text)
{
    // The element is loaded whole, one field is changed and it is stored again. The s_elem fields
    // are shared, so no other element may be loaded between the two calls. setVisible and
    // setPalette work the same way.
    cGame::loadLayoutElement(cGame::LAYOUT_DIALOG, element);
    statics().cGame_s_elemTextId = text;
    cGame::storeLayoutElement(cGame::LAYOUT_DIALOG, element);
}

void setVisible(std::int32_t element, bool visible)
{
    cGame::loadLayoutElement(cGame::LAYOUT_DIALOG, element);
    statics().cGame_s_elemVisible = visible;
    cGame::storeLayoutElement(cGame::LAYOUT_DIALOG, element);
}

void setPalette(std::int32_t element, std::int32_t palette)
{
    cGame::loadLayoutElement(cGame::LAYOUT_DIALOG, element);
    statics().cGame_s_elemPalette = palette;
    cGame::storeLayoutElement(cGame::LAYOUT_DIALOG, element);
}

std::int32_t buttonText(std::int32_t which)
{
    ShortArray* texts = statics().cGame_s_dialogButtonTexts;
    return texts != nullptr && texts->inBounds(which) ? texts->data()[which] : kYesText;
}

void readButtonArea()
{
    StaticFields& f = statics();
    // Zeroed first, so a load that fills in nothing leaves the height 0 and rowAt then refuses
    // every point. s_dialogBoxY holds this height, not a position.
    f.cGame_s_elemH = 0;
    cGame::loadLayoutElement(cGame::LAYOUT_DIALOG, kAreaElement);
    f.cGame_s_dialogBoxY = f.cGame_s_elemH;
}

// The row of the button area a point hits: 0 yes, 1 no, -1 outside.
std::int32_t rowAt(std::int32_t x, std::int32_t y)
{
    const StaticFields& f = statics();
    const std::int32_t height = f.cGame_s_dialogBoxY;
    // This must equal the y at which paintDialog places the layout. With a text height of 40 and a
    // button height of 100, both come to half the frame height minus 20.
    const std::int32_t top = ((f.cGame_s_dialogTextHeight - height + kFrameHeight) >> 1) + 10;
    if (height <= 0 || x < kRowsLeft || x > kRowsRight || y < top || y > top + height) return -1;
    // For a height of 100, offsets 0 to 49 give yes and 50 to 99 no. Offset 100 still counts as
    // inside and would give 2, so it is held to no.
    return std::min(2 * (y - top) / height, kChoiceNo);
}

void choose(std::int32_t choice)
{
    // The choice is stored first because refreshDialogButtons reads it.
    statics().cGame_s_dialogChoice = choice;
    cGame::refreshDialogButtons();
    cGame::playSound(kMenuChannel, kMoveSound, 0, false);
}

void clearTouches()
{
    StaticFields& f = statics();
    // -1 in an x field is what touchConfirms takes as no touch.
    f.cGame_s_touchPressX = f.cGame_s_touchPressY = -1;
    f.cGame_s_touchReleaseX = f.cGame_s_touchReleaseY = -1;
    f.cGame_s_touchX = f.cGame_s_touchY = -1;
}

// True when a release lands on the answer already chosen; a touch on the other answer
// chooses it. Every touch is consumed.
bool touchConfirms()
{
    StaticFields& f = statics();
    const bool released = f.cGame_s_touchReleaseX != -1;
    // A release takes precedence over a press. The point is copied out here because clearTouches
    // wipes both.
    const std::int32_t x = released ? f.cGame_s_touchReleaseX : f.cGame_s_touchPressX;
    const std::int32_t y = released ? f.cGame_s_touchReleaseY : f.cGame_s_touchPressY;
    if (x == -1) return false;
    clearTouches();
    const std::int32_t row = rowAt(x, y);
    if (row < 0) return false;
    // A press on the chosen answer does nothing yet. Tapping the other answer thus chooses it on
    // the press and confirms it on the release, while a release that slid onto it just chooses it.
    if (row == f.cGame_s_dialogChoice) return released;
    choose(row);
    return false;
}

// True when the choice is confirmed this frame.
bool stepInput()
{
    StaticFields& f = statics();
    // Called before the keys are looked at, so the touch is used up even when a key decides the
    // frame; an up or down key then overrides a confirming touch.
    const bool touched = touchConfirms();
    // At least 1, since the count is a divisor below. With two answers both keys swap them: up
    // takes 0 to 1, and down does too, (0 + 2 - 1) % 2.
    const std::int32_t count = std::max(f.cGame_s_dialogButtonCount, 1);
    if (cGame::isActionPressed(kActionUp)) {
        choose((f.cGame_s_dialogChoice + 1) % count);
        return false;
    }
    if (cGame::isActionPressed(kActionDown)) {
        choose((f.cGame_s_dialogChoice + count - 1) % count);
        return false;
    }
    return touched || cGame::isActionPressed(cGame::kActionLeftSoftkey) ||
           cGame::isActionPressed(cGame::kActionSelect);
}

// An answer that opened another dialog keeps that dialog's button texts. A sound the answer
// asked for itself (a career deal's closing sound) is not overwritten by the confirming one:
// a frame plays one sound.
void confirm()
{
    StaticFields& f = statics();
    // The id and the pending sound are kept from before the call, because answerDialog may open
    // another dialog or ask for a sound, and both are compared afterwards.
    const std::int32_t id = f.cGame_s_dialogId;
    const bool yes = f.cGame_s_dialogChoice == kChoiceYes;
    const std::int32_t pendingSound = f.cGame_s_soundPlayId;
    if (yes) f.cGame_s_mainMenuScroll = f.cGame_s_pauseScroll = f.cGame_s_helpScroll = 0;
    // When answerDialog returns false, no confirming sound is played and the button texts stay.
    if (!answerDialog(id, yes)) return;
    RAISED(0) return;
    if (id != Dialogs::DIALOG_SOUND && f.cGame_s_soundPlayId == pendingSound) {
        cGame::playSound(kMenuChannel, kConfirmSound, 0, false);
    }
    if (f.cGame_s_dialogId == id) f.cGame_s_dialogButtonTexts = nullptr;
}

void paintDialog(javax_microedition_lcdui_Graphics* g)
{
    StaticFields& f = statics();
    const std::int32_t height = f.cGame_s_dialogBoxY;
    const std::int32_t textHeight = f.cGame_s_dialogTextHeight;
    // The margins are 10 above the text and 10 below the buttons. With heights 40 and 100 the text
    // starts at s + 10, the buttons at s + 50 and end at s + 150, and the band ends at s + 160.
    const std::int32_t s = kFrameHeight / 2 - ((height + textHeight) >> 1);
    cGame::fillRectColor(g, kBandColour, 0, s, kFrameWidth, height + textHeight + 20);
    cGame::paintLayout(g, cGame::LAYOUT_DIALOG, kFrameWidth / 2, textHeight + s + 10);
    ASpriteEx* font = dialogFont();
    if (font == nullptr) return;
    if (font->m_paletteCount > 1) font->m_currentPalette = 1;
    ShortArray* lines = nullptr;
    // Wrapped again for each paint, as openDialog keeps just the height and not the line table.
    wrapQuestion(font, lines);
    font->drawPageLines(g, cGame::getString(f.cGame_s_dialogText), lines, kFrameWidth / 2, s + 10,
                        0, -1, kAnchorTopCentre);
}

}  // namespace

void Dialogs::openDialog(std::int32_t id)
{
    StaticFields& f = statics();
    const DialogRow& row = rowOf(id);
    f.cGame_s_dialogButtonCount = kButtonCount;
    f.cGame_s_dialogOpen = true;
    f.cGame_s_showHand = false;
    f.cGame_s_dialogId = id;
    f.cGame_s_dialogButtonTexts = fillShortArray(newShortArray(kButtonCount), {kYesText, kNoText});
    // The resume dialog replaces the two standard texts. This has to happen before the labels are
    // set below, which read the same array.
    if (id == kResumeDialog && f.cGame_s_dialogButtonTexts != nullptr) {
        fillShortArray(f.cGame_s_dialogButtonTexts, {kResumeYesText, kResumeNoText});
    }
    // The softkeys are saved before setSoftkeys clears them further down; afterwards the old
    // labels would be lost.
    f.cGame_s_savedSoftkeyLeft = f.cGame_s_softkeyLeft;
    f.cGame_s_savedSoftkeyRight = f.cGame_s_softkeyRight;
    f.cGame_s_dialogText = row.text;
    f.cGame_s_dialogChoice = row.defaultChoice;
    // Stays 0 without a font, so the box then holds the buttons alone.
    f.cGame_s_dialogTextHeight = 0;
    if (ASpriteEx* font = dialogFont()) {
        font->m_lineSpacing = kLineSpacing;
        if (font->m_paletteCount > 0) font->m_currentPalette = 0;
        ShortArray* lines = nullptr;
        const std::int32_t lineHeight = font->m_fontHeight + kLineSpacing;
        // Three lines in a font 20 high give 3 * 23 = 69. s_dialogText must already be set, since
        // wrapQuestion reads it.
        f.cGame_s_dialogTextHeight = wrapQuestion(font, lines) * lineHeight;
    }
    readButtonArea();
    setLabelText(kYesLabel, buttonText(0));
    setLabelText(kNoLabel, buttonText(1));
    cGame::setSoftkeys(kNoSoftkey, kNoSoftkey);
    cGame::setState(STATE_DIALOG, false, true);
    refreshDialogButtons();
}

void Dialogs::refreshDialogButtons()
{
    const std::int32_t choice = statics().cGame_s_dialogChoice;
    // For yes, element 2 shows and 6 is hidden, and label 4 gets palette 0 while label 5 gets 1;
    // for no it is the reverse.
    setVisible(kYesHighlight, choice == kChoiceYes);
    setVisible(kNoHighlight, choice == kChoiceNo);
    setPalette(kYesLabel, choice == kChoiceYes ? 0 : 1);
    setPalette(kNoLabel, choice == kChoiceNo ? 0 : 1);
}

void Dialogs::updateDialog()
{
    StaticFields& f = statics();
    // A pause toggle puts the choice back to the dialog's default, dropping a selection made
    // before it.
    if (f.cGame_s_pauseToggled) {
        f.cGame_s_dialogChoice = rowOf(f.cGame_s_dialogId).defaultChoice;
        refreshDialogButtons();
    }
    javax_microedition_lcdui_Graphics* g = f.cGame_s_g;
    // Without a Graphics the input is not read either, so no answer is confirmed in a frame that
    // cannot be painted.
    if (g == nullptr) return;
    g->setClip(0, 0, kFrameWidth, kFrameHeight);
    if (f.cGame_s_backgroundImage != nullptr) g->drawImage(f.cGame_s_backgroundImage, 0, 0, 0);
    if (stepInput()) confirm();
    // Painting after confirm means that a dialog opened by the answer already shows its own
    // question in this frame.
    paintDialog(g);
}

void Dialogs::initDialogState()
{
    StaticFields& f = statics();
    const std::int32_t id = f.cGame_s_dialogId;
    ObjectArray* sprites = f.cGame_s_sprites;
    // These two dialogs get frame 0 of sprite 1 as their background, painted once here and not on
    // later updates.
    if ((id == 14 || id == 17) && sprites != nullptr && f.cGame_s_backgroundG != nullptr) {
        if (auto* menu = static_cast<ASpriteEx*>(sprites->get(1))) {
            f.cGame_s_backgroundG->setClip(0, 0, kFrameWidth, kFrameHeight);
            menu->paintFrame(f.cGame_s_backgroundG, 0, 0, 0, 0);
        }
    }
    // The first frame is an ordinary update, so it already takes input.
    updateDialog();
}

void Dialogs::initSoundQuestion()
{
    StaticFields& f = statics();
    f.cGame_s_soundOn = false;
    if (javax_microedition_lcdui_Graphics* g = f.cGame_s_backgroundG) {
        g->setClip(0, 0, kFrameWidth, kFrameHeight);
        cGame::fillRectColor(g, kPlainColour, 0, 0, kFrameWidth, kGroundSplit);
        // The second fill starts at 320 with the full frame height, so it runs past the bottom
        // edge and the clip cuts it there.
        cGame::fillRectColor(g, kPlainColour, 0, kGroundSplit, kFrameWidth, kFrameHeight);
    }
    openDialog(DIALOG_SOUND);
}

void Dialogs::paintMessageFrame()
{
    // The text is whatever s_messageText holds at the time of painting, and the middle of the
    // frame is the box's position.
    paintMessageBox(statics().cGame_s_messageText, statics().cGame_s_g, kFrameWidth / 2,
                    kFrameHeight / 2, false);
}
