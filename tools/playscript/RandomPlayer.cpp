#include "tools/playscript/RandomPlayer.h"

#include "device/host/KeyMap.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/frontend/Dialogs.h"
#include "game/table/CardTable.h"
#include "runtime/Application.h"
#include "runtime/ObjectManager.h"
#include "runtime/StaticClass.h"
#include "runtime/VirtualMemoryManager.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/System.h"
#include "tools/playscript/CrashNote.h"
#include "tools/playscript/PlayedBefore.h"
#include "tools/playscript/Runner.h"
#include "tools/playscript/TablePlaces.h"
#include "tools/playscript/TableRules.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <utility>

namespace playscript {

namespace {

// The deals of a round, in turn: the patience games in quick play, then the career's two.
constexpr std::int32_t kRoundDeals = kVariantCount;
constexpr std::int32_t kCareerWorlds = 6;

// A screen held this long without a change is one the player cannot leave.
constexpr std::int32_t kHeldScreenFrames = 900;
// A table kept this long past its deal's end or budget cannot be left.
constexpr std::int32_t kLeaveFrames = 900;

// Frames a select waits to be told from a double tap, and a step's pause after a key.
constexpr std::int32_t kSelectFrames = 8;
constexpr std::int32_t kSettleFrames = 2;
// An arrow held this long repeats.
constexpr std::int32_t kRepeatFrames = 9;

constexpr std::int32_t kPauseMainMenu = 5;
constexpr std::int32_t kLoadingTipPhase = 3;
constexpr std::int32_t kChoiceYes = 0;
constexpr std::int32_t kChoiceNo = 1;

// The table's keys besides the arrows and select: the keypad's corners and 0 (each game
// gives them its own moves), star and hash (hint and undo on the toolbar) and the left
// softkey.
constexpr std::int32_t kOtherKeys[] = {'1', '3', '7', '9', '0', '*', '#', kKeyLeftSoft};
constexpr std::int32_t kArrows[] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight};

// The key of the automatic moves (a hint carried out, cards sent home), which an eager
// player presses every other move: greedy play that at times wins a deal.
constexpr std::int32_t kAutoKey = '0';

// The toolbar's five buttons: lift at the cursor, '*', '#', '0', put down.
constexpr std::int32_t kToolbarButtonX[] = {220, 310, 400, 490, 580};
constexpr std::int32_t kToolbarY = 27;

bool goesOn(std::int32_t state)
{
    switch (state) {
    case STATE_DIALOG:
    case STATE_MESSAGE:
    case STATE_NOTICE:
    case STATE_GAME_LOST:
    case STATE_GAME_WON:
    case STATE_WIN_ANIMATION:
    case STATE_RESULTS:
    case STATE_BONUS_RESULT:
    case STATE_CONFIRM_START:
    case STATE_LEVEL_SELECT:
    case STATE_FIRST_RUN_HINT:
    case STATE_WORLD_STORY:
    case STATE_FINALE:
    case STATE_CREDITS:
    case STATE_TITLE:
    case STATE_SOUND_QUESTION: return true;
    default: return false;
    }
}

// The loading has loaded everything and waits on its tip for a key.
bool showsTip()
{
    const StaticFields& f = statics();
    return f.cGame_s_loadingTip && f.cGame_s_loadPhase == kLoadingTipPhase;
}

// The state runs its run phase with no change asked for.
bool running()
{
    const StaticFields& f = statics();
    return f.cGame_s_phase == PHASE_RUN && f.cGame_s_nextState == f.cGame_s_state;
}

// The answer to give: no to the questions that end the program or wipe the saved data.
std::int32_t wantedChoice(std::int32_t dialog)
{
    const bool refuse = dialog == Dialogs::DIALOG_SAVE_AND_EXIT || dialog == Dialogs::DIALOG_EXIT ||
                        dialog == Dialogs::DIALOG_RESET_DATA;
    return refuse ? kChoiceNo : kChoiceYes;
}

// The games whose dealt cards all stay on the table, foundations included; the others put
// cards away for good (the pairs and sums removed, Golf's and Black hole's base, the bonus
// round's jokers).
bool keepsEveryCard(std::int32_t variant)
{
    switch (variant) {
    case STATE_KLONDIKE:
    case STATE_FREECELL:
    case STATE_YUKON:
    case STATE_THIRTEEN_RESERVE:
    case STATE_FLOWER_GARDEN:
    case STATE_SPIDER: return true;
    default: return false;
    }
}

std::int32_t openFiles()
{
    std::error_code error;
    const std::filesystem::directory_iterator files("/proc/self/fd", error);
    if (error) return -1;
    return static_cast<std::int32_t>(std::distance(files, std::filesystem::directory_iterator()));
}

std::string figuresText(const SoakFigures& s)
{
    return "objects " + std::to_string(s.objects) + " objectBytes " +
           std::to_string(s.objectBytes) + " bufferBytes " + std::to_string(s.bufferBytes) +
           " files " + std::to_string(s.openFiles);
}

}  // namespace

RandomPlayer::RandomPlayer(Runner& runner, std::uint32_t seed, std::int32_t dealFrames,
                           std::ostream& out)
    : m_runner(runner), m_seed(seed), m_dealFrames(dealFrames), m_out(out), m_random(seed)
{
}

std::string RandomPlayer::play(std::int32_t frames)
{
    const auto started = std::chrono::steady_clock::now();
    const std::int32_t end = m_runner.framesRun() + frames;
    const std::int32_t first = m_runner.framesRun();
    // The note goes however the play ends: a stopped game leaves by the runner's exception.
    struct NoteCleared {
        ~NoteCleared() { clearCrashNote(); }
    } cleared;
    try {
        while (m_runner.framesRun() < end) {
            setCrashNote(m_seed, m_runner.framesRun());
            step();
        }
    } catch (const std::string& fault) {
        return fault;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - started;
    m_out << "random: " << m_runner.framesRun() - first << " frames in " << spent.count() << " s, "
          << (m_runner.framesRun() - first) / std::max(spent.count(), 1e-9) << " frames a second\n";
    printSummary();
    return "";
}

SoakFigures RandomPlayer::measure()
{
    java_lang_System::gc();
    const Application* application = Application::getInstance();
    return {application->m_objectHeap->heapUsed(), application->m_bufferHeap->heapUsed(),
            application->m_objectManager->count(), openFiles()};
}

void RandomPlayer::step()
{
    watchScreen();
    const StaticFields& f = statics();
    const std::int32_t state = f.cGame_s_state;
    if (state == STATE_GAME_LOST || state == STATE_GAME_WON) {
        if (m_lastEnd != m_deals) (state == STATE_GAME_WON ? m_won : m_lost) += 1;
        m_lastEnd = m_deals;
        m_dealOver = true;
    }
    if (!running() || (state == STATE_LOADING && !showsTip()) || state == STATE_SPLASH) {
        m_runner.frame();
    } else if (isTableState(state)) {
        tableStep();
    } else if (state == STATE_PAUSE_MENU) {
        pauseStep();
    } else if (goesOn(state) || state == STATE_LOADING) {
        goOn();
    } else {
        startNextDeal();
    }
}

void RandomPlayer::tableStep()
{
    StaticFields& f = statics();
    if (f.cGame_s_state != m_dealState) m_dealOver = true;
    if (m_dealStart < 0) m_dealStart = m_runner.framesRun();
    if (m_runner.framesRun() - m_dealStart >= m_dealFrames) m_dealOver = true;
    if (m_countDownCut && f.cGame_s_timedMode && f.cGame_s_clock > 0) {
        // Long enough for the deal to be played, short enough to run out within its budget.
        f.cGame_s_clock = std::min(f.cGame_s_clock,
                                   m_dealFrames / 2 * static_cast<std::int32_t>(Runner::kFrameMs));
        m_countDownCut = false;
    }
    if (!Runner::tableSettled()) {
        m_runner.frame();
        return;
    }
    if (m_roundToMeasure >= 0) startRound(std::exchange(m_roundToMeasure, -1));
    checkTable();
    if (!m_dealOver) {
        randomMove();
    } else if (m_deals % kRoundDeals == 0) {
        // A round's last deal is left through the pause menu to the main menu, where the next
        // round starts; the others go straight on to the next deal's loading.
        m_runner.key(kKeyRightSoft, 1);
    } else {
        startNextDeal();
    }
}

void RandomPlayer::randomMove()
{
    const std::int32_t roll = below(100);
    if (m_eager && below(2) == 0) {
        m_runner.key(kAutoKey, 1);
    } else if (roll < 30) {
        // One draw a statement: the order of a call's arguments is the compiler's.
        const std::int32_t arrow = kArrows[below(4)];
        const std::int32_t held = below(8) == 0 ? kRepeatFrames : 1;
        m_runner.key(arrow, held);
    } else if (roll < 45) {
        m_runner.key(kKeyFire, 1);
        m_runner.frames(kSelectFrames);
    } else if (roll < 75) {
        tapSomewhere();
    } else if (roll < 90) {
        m_runner.key(kOtherKeys[below(std::size(kOtherKeys))], 1);
    } else if (roll < 95) {
        // Held past a quick tap, so the toolbar takes it as its button.
        m_runner.tap(kToolbarButtonX[below(std::size(kToolbarButtonX))], kToolbarY, 3);
    } else if (roll < 97) {
        m_runner.key(kKeyRightSoft, 1);
    } else {
        m_runner.frames(1 + below(20));
    }
    m_runner.frames(kSettleFrames);
}

void RandomPlayer::tapSomewhere()
{
    const std::vector<Place> places = tablePlaces();
    if (places.empty()) return;
    const Place& p =
        places[static_cast<std::size_t>(below(static_cast<std::int32_t>(places.size())))];
    const std::int32_t x = std::clamp(p.x + below(std::max(p.w, 1)), 0, kFrameWidth - 1);
    const std::int32_t y = std::clamp(p.y + below(std::max(p.h, 1)), 0, kFrameHeight - 1);
    m_runner.tap(x, y, 1 + below(3));
    m_runner.frames(kSelectFrames);
}

void RandomPlayer::checkTable()
{
    // Grid capture counts its captures in the deck size, which the rules read as the deck's.
    const std::int32_t variant = statics().cGame_s_variant;
    if (variant == STATE_GRID_CAPTURE) return;
    const std::string broken =
        CardTable::checkTable(keepsEveryCard(variant) ? dealtCards() : nullptr);
    if (!broken.empty()) fail("the table breaks a rule: " + broken);
    const std::string refused = brokenMoveRule();
    if (!refused.empty()) fail("a move the rules refuse was made: " + refused);
}

// The deck as it was dealt: the stock's recycles write the waste back over the deck's drawn
// slots, so the deck itself holds every card once only until then. A new deal is a new deck
// array; the old one, whose address this object keeps on the native stack, stays reachable
// for the collector's stack scan, so no new deck can take its place unnoticed.
ByteArray* RandomPlayer::dealtCards()
{
    const ByteArray* deck = statics().cGame_s_deck;
    if (deck != m_dealtDeck) {
        m_dealtDeck = deck;
        m_dealt.assign(deck != nullptr ? deck->data() : nullptr,
                       deck != nullptr ? deck->data() + deck->m_length : nullptr);
    }
    ByteArray* cards = newByteArray(static_cast<std::int32_t>(m_dealt.size()));
    if (cards != nullptr) std::copy(m_dealt.begin(), m_dealt.end(), cards->data());
    return cards;
}

void RandomPlayer::goOn()
{
    const StaticFields& f = statics();
    if (f.cGame_s_state == STATE_DIALOG) {
        answerDialog();
        return;
    }
    // The left softkey goes on from most screens, select from the rest.
    const bool selectTurn = (m_runner.framesRun() - m_screenSince) / 60 % 2 == 1;
    m_runner.key(selectTurn ? kKeyFire : kKeyLeftSoft, 1);
    m_runner.frames(kSelectFrames);
}

void RandomPlayer::answerDialog()
{
    const StaticFields& f = statics();
    const std::int32_t wanted = wantedChoice(f.cGame_s_dialogId);
    if (f.cGame_s_dialogButtonCount > 1 && f.cGame_s_dialogChoice != wanted) {
        m_runner.key(kKeyUp, 1);
        return;
    }
    m_runner.key(kKeyLeftSoft, 1);
    m_runner.frames(kSettleFrames);
}

// Back to the table at once after a random visit; to the main menu when the deal is over.
void RandomPlayer::pauseStep()
{
    const StaticFields& f = statics();
    if (!m_dealOver) {
        m_runner.key(kKeyRightSoft, 1);
    } else if (f.cGame_s_pauseSelection != kPauseMainMenu) {
        m_runner.key(kKeyDown, 1);
    } else {
        m_runner.key(kKeyFire, 1);
        m_runner.frames(kSelectFrames);
    }
    m_runner.frames(kSettleFrames);
}

void RandomPlayer::startNextDeal()
{
    const std::int32_t round = m_deals / kRoundDeals;
    const std::int32_t game = m_deals % kRoundDeals;
    if (game == 0 && round > 0) m_roundToMeasure = round;
    const std::int32_t state = STATE_VARIANT_FIRST + game;
    const bool career = state == STATE_MEMORY_PAIRS || state == STATE_BONUS_ROUND;
    if (!markPlayedBefore(state)) fail("no first-play flags can be had");
    StaticFields& f = statics();
    f.cGame_s_playMode = career ? PLAY_MODE_CAREER : PLAY_MODE_QUICK;
    f.cGame_s_world = round % kCareerWorlds;
    f.cGame_s_timedMode = round % 2 == 1;
    m_countDownCut = f.cGame_s_timedMode && !career;
    cGame::startLoading(state);
    m_dealState = state;
    m_dealStart = -1;
    m_dealOver = false;
    m_eager = below(2) == 0;
    ++m_deals;
    m_runner.frame();
}

// Measured once the round's first table waits for input: the loading has then freed every
// sprite its list does not hold, so each round is measured with the same sprites loaded.
void RandomPlayer::startRound(std::int32_t round)
{
    const SoakFigures now = measure();
    m_out << "round " << round + 1 << " frame " << m_runner.framesRun() << " " << figuresText(now)
          << '\n';
    if (round == 1) {
        m_baseline = now;
        return;
    }
    const std::string growth = growthOf(m_baseline, now);
    if (!growth.empty()) fail(growth);
}

std::string RandomPlayer::growthOf(const SoakFigures& base, const SoakFigures& now)
{
    if (now.objectBytes > base.objectBytes + kObjectBytesSlack ||
        now.bufferBytes > base.bufferBytes + kBufferBytesSlack ||
        now.objects > base.objects + kObjectsSlack) {
        return "the heaps grew: " + figuresText(now) + " against round 2's " + figuresText(base);
    }
    if (now.openFiles != base.openFiles) {
        return "open files " + std::to_string(now.openFiles) + " against round 2's " +
               std::to_string(base.openFiles);
    }
    return "";
}

// A screen that never changes, or a table that cannot be left, is a fault.
void RandomPlayer::watchScreen()
{
    const StaticFields& f = statics();
    const std::int32_t screen =
        f.cGame_s_state * 1000 + (isTableState(f.cGame_s_state) ? m_deals : 0);
    if (screen != m_screen) {
        m_screen = screen;
        m_screenSince = m_runner.framesRun();
        return;
    }
    const std::int32_t held = m_runner.framesRun() - m_screenSince;
    const std::int32_t limit =
        isTableState(f.cGame_s_state) ? m_dealFrames + kLeaveFrames : kHeldScreenFrames;
    if (held > limit) {
        fail("state " + std::to_string(f.cGame_s_state) + " held for " + std::to_string(held) +
             " frames (play phase " + std::to_string(f.cGame_s_playPhase) + ")");
    }
}

void RandomPlayer::printSummary() const
{
    const Application* application = Application::getInstance();
    m_out << "random: " << m_deals << " deals (" << m_won << " won, " << m_lost << " lost), "
          << m_deals / kRoundDeals << " rounds; peaks objectBytes "
          << application->m_objectHeap->peakUsed() << " bufferBytes "
          << application->m_bufferHeap->peakUsed() << '\n';
}

void RandomPlayer::fail(const std::string& what) const
{
    const StaticFields& f = statics();
    throw "seed " + std::to_string(m_seed) + " frame " + std::to_string(m_runner.framesRun()) +
        " state " + std::to_string(f.cGame_s_state) + " mode " +
        std::to_string(f.cGame_s_playMode) + ": " + what;
}

std::int32_t RandomPlayer::below(std::int32_t n)
{
    return static_cast<std::int32_t>(m_random() % static_cast<std::uint32_t>(n));
}

}  // namespace playscript
