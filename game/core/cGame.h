#pragma once

#include "device/lcdui/Canvas.h"
#include "engine/AnimationSequence.h"
#include "engine/FrameGraphics.h"
#include "engine/KeyState.h"
#include "engine/LittleEndian.h"
#include "engine/LzmaItem.h"
#include "engine/ResourcePack.h"
#include "engine/SoundRequest.h"
#include "engine/TextPack.h"
#include "engine/TypedArray.h"
#include "game/core/States.h"
#include "game/frontend/CareerScreens.h"
#include "game/frontend/Chrome.h"
#include "game/frontend/Dialogs.h"
#include "game/frontend/Extras.h"
#include "game/frontend/Finale.h"
#include "game/frontend/FirstVisits.h"
#include "game/frontend/MenuScreens.h"
#include "game/frontend/Menus.h"
#include "game/frontend/ResultsScreen.h"
#include "game/frontend/ScreenLayout.h"
#include "game/frontend/TextFormat.h"
#include "game/frontend/Tutorial.h"
#include "game/frontend/VariantSelection.h"
#include "game/progress/Diary.h"
#include "game/progress/Progress.h"
#include "game/progress/RecordBuffer.h"
#include "game/progress/TextPages.h"
#include "game/table/CardTable.h"
#include "runtime/lang/Runnable.h"

#include <cstdint>

class ASpriteEx;
class Marlquin;
class String;
class javax_microedition_lcdui_Display;
class javax_microedition_lcdui_Graphics;
class javax_microedition_lcdui_Image;

// The game: at once the canvas that receives every callback of the device layer and the
// runnable whose run is the frame loop. Only one exists; all game state lives in its statics
// (statics().cGame_s_...). Its methods are defined in the folder of the subsystem that owns
// them; the engine's, the screen layouts', the dialogs' and the saved records' come by
// inheritance. Main thread only.
class cGame final : public javax_microedition_lcdui_Canvas,
                    public java_lang_Runnable,
                    public ResourcePack,
                    public TypedArray,
                    public TextPack,
                    public LzmaItem,
                    public LittleEndian,
                    public KeyState,
                    public FrameGraphics,
                    public SoundRequest,
                    public AnimationSequence,
                    public ScreenLayout,
                    public RecordBuffer,
                    public Progress,
                    public Diary,
                    public TextPages,
                    public Dialogs,
                    public Menus,
                    public MenuScreens,
                    public FirstVisits,
                    public TextFormat,
                    public Tutorial,
                    public VariantSelection,
                    public Chrome,
                    public CareerScreens,
                    public CardTable,
                    public ResultsScreen,
                    public Finale,
                    public Extras {
public:
    // --- The application class and the canvas lifecycle (Lifecycle.cpp) ---
    // Makes this the current displayable, builds the key maps, reads the clock; state
    // STATE_SPLASH, phase 0; no frame is painted until the frame loop starts.
    cGame(Marlquin* midlet, javax_microedition_lcdui_Display* display);

    // Once: the canvas size, the key tables, the random seed, and the frame loop may run.
    void start();
    void pause();
    // Only while paused: restarts the clocks, paints one frame at once, clears the keys.
    void resume();
    void showNotify() override;
    // Stops the started channel players at once and pauses.
    void hideNotify() override;
    void sizeChanged(std::int32_t width, std::int32_t height) override;
    // java_lang_Runnable: the runnable part; anything else: null.
    void* castInterface(std::int32_t classIndex) override;

    // --- The frame loop and the frame step (FrameLoop.cpp, FrameStep.cpp, FramePaint.cpp) ---
    // The frame loop, paced at s_frameTime ms, until s_gameThreadState is negative.
    void run() override;
    void paint(javax_microedition_lcdui_Graphics* g) override;
    // The frame body: the frame-gap rule, the re-entry guard, the clock, the frame step, and
    // what escapes it ends the game.
    static void runFrame(javax_microedition_lcdui_Graphics* g);
    static void updateFrame();
    static void paintBackground();
    static void paintOverlay();

    // --- The state machine, notices, messages and timers (StateMachine.cpp, Notices.cpp) ---
    static void setState(std::int32_t next, bool leave, bool init);
    // The end of every frame step: applies the requested change.
    static void stepStateMachine();
    static void startLoading(std::int32_t target);
    // -2 keeps a side.
    static void setSoftkeys(std::int32_t left, std::int32_t right);
    static void queueNotice(String* text, std::int32_t kind, std::int32_t tier);
    static void showMessage(String* text, std::int32_t returnState, bool viaLoading, bool flag);
    static void showConfirmStart(std::int32_t textId, std::int32_t value, bool flagA, bool flagB);
    static bool isTimerExpired();
    static void resetClock();
    // The phases of STATE_NOTICE and STATE_MESSAGE.
    static void initNoticeState();
    static void updateNoticeState();
    static void initMessageState();
    static void updateMessageState();

    // --- Input (KeyInput.cpp, ActionKeys.cpp, Touch.cpp, TouchZones.cpp) ---
    static constexpr std::int32_t kActionSelect = 5;
    static constexpr std::int32_t kActionLeftSoftkey = 18;
    static constexpr std::int32_t kActionRightSoftkey = 19;

    static void createKeyMaps();
    static void initKeyMaps();
    // The game key of a device key code; 0 for a code neither map knows.
    static std::int32_t gameKeyOf(std::int32_t keyCode);
    void keyPressed(std::int32_t keyCode) override;
    void keyReleased(std::int32_t keyCode) override;
    static bool isActionPressed(std::int32_t key);
    static bool isActionHeld(std::int32_t key);
    static bool isActionRepeated(std::int32_t key);
    // Portrait screen points, turned into landscape frame points.
    void pointerPressed(std::int32_t x, std::int32_t y) override;
    void pointerReleased(std::int32_t x, std::int32_t y) override;
    void pointerDragged(std::int32_t x, std::int32_t y) override;
    static bool touchInRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h);
    static bool touchListRow(std::int32_t x, std::int32_t y, std::int32_t left, std::int32_t top,
                             std::int32_t width, std::int32_t height, std::int32_t rows,
                             std::int32_t minY, std::int32_t maxY);
    static void touchSideArrows();
    static bool isLeftSoftkeyTouch(std::int32_t x, std::int32_t y);
    static bool isRightSoftkeyTouch(std::int32_t x, std::int32_t y);

    // --- The class initialiser and shared utilities (StaticInit.cpp, Random.cpp,
    //     FixedPoint.cpp, TextUtilities.cpp, Softkeys.cpp) ---
    static void staticInit();
    static void setRandomSeed(std::int64_t seed);
    // a + a draw in 0 .. b - a - 1; b when a equals b.
    static std::int32_t getRandom(std::int32_t a, std::int32_t b);
    static std::int32_t cosFixed(std::int32_t angle);
    static String* replaceFirst(String* text, String* pattern, String* replacement);
    static javax_microedition_lcdui_Image* makeTranslucent(std::int32_t w, std::int32_t h,
                                                           std::int32_t colour, std::int32_t alpha);
    static void setSoftkeysForState(std::int32_t state);
    static std::int32_t menuItemId(std::int32_t position);
    static void releaseTitleLogo();

    // --- Boot, splash and loading (Splash.cpp, FirstInit.cpp, Loading.cpp, LoadingScreen.cpp,
    //     Resources.cpp, Sounds.cpp, LoadLists.cpp) ---
    // STATE_SPLASH: the sprite tables, the background image, the splash sprite and the
    // text-end icons from the boot pack; then its run step at once.
    static void initSplash();
    // The splash animation, 20 ms a frame; in the frame it ends the first data load; 3000 ms
    // of clock later the loading of STATE_SOUND_QUESTION. Paints the splash on white.
    static void updateSplash();
    static void leaveSplash();
    // The settings, the career records, the layouts, the logo, the font and the progress.
    static void loadInitialData();
    // The texts, the statistics, today's date, the diary's roll-over, the sounds and the
    // storage test, once, in the first loading frame after the splash.
    static void firstInit();
    // STATE_LOADING: the target's list and its steps; its run cell runs firstInit when it is
    // pending, then updateLoading: freeing one slot a frame, then one list entry a frame,
    // then the tip's wait.
    static void initLoading();
    static void runLoading();
    static void updateLoading();
    static void leaveLoading();
    static void paintLoadingScreen();
    // A sprite of the open pack (pack 1, opened for it alone, when none is open); null when
    // the item is missing or bad. The item decides on the image caches (see Resources.cpp).
    static ASpriteEx* loadSprite(std::int32_t item, bool buildCaches);
    // The sprite with the character map of mapItem; caches of every palette with the flag.
    static ASpriteEx* loadFont(std::int32_t item, std::int32_t mapItem, bool buildCaches);
    // Resource id 0..62 into its sprite slot (= id), its interface and its players.
    static void loadResource(std::int32_t id);
    // Empties the slot and every interface holding its sprite, with the slot's player.
    static void unloadSprite(std::int32_t slot);
    // The id occurs anywhere in the raw load list (a pack number after -2 too).
    static bool isInLoadList(std::int32_t id);
    // The 24 realized players of the sound pack; a sound that cannot be made stays null.
    static void loadSounds();

    // --- The end of a deal and the won and lost states (EndOfDeal.cpp) ---
    // The frame step's end test, in a table state waiting for input with no notice queued:
    // the career target's message, else a raised end flag becomes the win animation or
    // STATE_GAME_LOST; in a career deal the challenges are checked once before, and a notice
    // they queue holds the end until it is shown.
    static void endOfDeal();
    // STATE_GAME_WON's and STATE_GAME_LOST's init: the statistics, the bonus, the text and
    // the sound; their run waits for select or the left softkey; their frame paint is the
    // message band over the table (paintMessageFrame).
    static void initGameEnd();
    static void updateGameEnd();
    // The cosine table from the career pack (CosineTable.cpp).
    static void loadCosineTable();

    // Instance fields: the two references are registered with the collector.
    bool m_firstFrame = false;
    std::int64_t m_loopTime = 0;
    javax_microedition_lcdui_Image* m_backBuffer = nullptr;
    javax_microedition_lcdui_Graphics* m_backBufferG = nullptr;
};
