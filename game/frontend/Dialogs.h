#pragma once

#include <cstdint>

class String;
class javax_microedition_lcdui_Graphics;

// The yes/no questions of STATE_DIALOG and the message band of messages, tips and end-of-game
// texts. A dialog is known by its id alone: the id decides its question, its default answer
// and what each answer does. The question stands over the frame the dialog opened on, which
// is not repainted while it shows. cGame's methods; cGame takes them by inheritance. Main
// thread only.
struct Dialogs {
    static constexpr std::int32_t DIALOG_RESTART_DEAL = 0;
    static constexpr std::int32_t DIALOG_OFFER_TUTORIAL = 1;
    static constexpr std::int32_t DIALOG_BONUS_ROUND_OFFER = 2;
    static constexpr std::int32_t DIALOG_BONUS_CONTINUE = 3;
    static constexpr std::int32_t DIALOG_BONUS_ONE_JOKER = 4;
    static constexpr std::int32_t DIALOG_BONUS_TWO_JOKERS = 5;
    static constexpr std::int32_t DIALOG_SOUND = 6;
    static constexpr std::int32_t DIALOG_CAREER_END_DEAL = 7;
    static constexpr std::int32_t DIALOG_SAVE_AND_EXIT = 8;
    static constexpr std::int32_t DIALOG_MAIN_MENU = 9;
    static constexpr std::int32_t DIALOG_LEAVE_TO_WORLD = 10;
    static constexpr std::int32_t DIALOG_LEAVE_TUTORIAL = 11;
    static constexpr std::int32_t DIALOG_LEAVE_TO_VARIANT_SELECT = 12;
    static constexpr std::int32_t DIALOG_PLAY_AGAIN = 13;
    static constexpr std::int32_t DIALOG_RESET_DATA = 14;
    static constexpr std::int32_t DIALOG_SAVE_ON_LEAVE = 15;
    static constexpr std::int32_t DIALOG_RESUME_SAVED_GAME = 16;
    static constexpr std::int32_t DIALOG_EXIT = 17;
    static constexpr std::int32_t DIALOG_END_GAME = 18;

    // Opens dialog id over the current state: its question and default answer, no softkeys,
    // and STATE_DIALOG with its init phase (the current state's leave phase does not run).
    static void openDialog(std::int32_t id);
    // The chosen answer's highlight and label colours into the dialog's layout.
    static void refreshDialogButtons();
    // STATE_DIALOG, every frame: touch and keys choose and confirm an answer; then the black
    // band, the buttons and the question over the kept frame.
    static void updateDialog();
    // STATE_DIALOG's init cell: the reset and exit questions stand over the menu background
    // (slot 1, painted into the background image); then updateDialog.
    static void initDialogState();
    // STATE_SOUND_QUESTION's init cell: sound off, the plain ground, dialog 6.
    static void initSoundQuestion();
    // STATE_MESSAGE's frame paint: the message's band centred on the frame.
    static void paintMessageFrame();
    // A black band centred on y with a rule above and below the text, wrapped to 460 pixels
    // (400 in STATE_CONFIRM_START) and drawn centred on x; with a title, cGame_s_messageTitle
    // above the upper rule.
    static void paintMessageBox(String* text, javax_microedition_lcdui_Graphics* g, std::int32_t x,
                                std::int32_t y, bool withTitle);
};
