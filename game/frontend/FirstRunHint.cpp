#include "game/frontend/FirstVisits.h"
#include "game/frontend/FrontendParts.h"

#include "game/core/Play.h"
#include "game/core/cGame.h"

#include "device/lcdui/Graphics.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <array>

// The first-run hints: a titled message box on the plain ground, once for each of three
// screens. The screen's settings byte turns 1 when its hint is shown.

namespace {

struct Hint {
    std::int32_t state;
    std::int32_t settingsByte;
    std::int32_t title;
    std::int32_t text;
};

constexpr std::array<Hint, 3> kHints = {{
    {STATE_VARIANT_SELECT, 3, 673, 678},
    {STATE_WORLD_MAP, 2, 674, 677},
    {STATE_EXTRAS_MENU, 4, 675, 679},
}};

constexpr std::int32_t kNextSoftkey = 5;
constexpr std::int32_t kNoSoftkey = -1;
constexpr std::int32_t kBoxX = 400;
constexpr std::int32_t kBoxY = 240;

const Hint* hintOf(std::int32_t state)
{
    for (const Hint& hint : kHints) {
        if (hint.state == state) return &hint;
    }
    return nullptr;
}

// A missing settings record counts as shown: a hint that cannot be marked would show at
// every visit.
bool hintDue(const Hint& hint)
{
    const ByteArray* settings = statics().cGame_s_settings;
    if (settings == nullptr || !settings->inBounds(hint.settingsByte)) return false;
    return settings->get(hint.settingsByte) <= 0;
}

}  // namespace

bool FirstVisits::showFirstRunHint()
{
    StaticFields& f = statics();
    const Hint* hint = hintOf(f.cGame_s_state);
    if (hint == nullptr || !hintDue(*hint)) return false;
    f.cGame_s_settings->set(hint->settingsByte, 1);
    f.cGame_s_messageTitle = cGame::getString(hint->title);
    f.cGame_s_messageText = cGame::getString(hint->text);
    cGame::saveSettings();
    cGame::setSoftkeys(kNextSoftkey, kNoSoftkey);
    cGame::setState(STATE_FIRST_RUN_HINT, false, true);
    return true;
}

// The press that closes the hint is not the screen's: the keys are cleared behind it.
void FirstVisits::updateFirstRunHint()
{
    if (!cGame::isActionPressed(cGame::kActionLeftSoftkey) &&
        !cGame::isActionPressed(cGame::kActionSelect)) {
        return;
    }
    cGame::setState(statics().cGame_s_prevState, false, true);
    cGame::resetKeys();
}

void FirstVisits::paintFirstRunHint(javax_microedition_lcdui_Graphics* g)
{
    if (g == nullptr) return;
    cGame::paintPlainBackground(g);
    cGame::paintMessageBox(statics().cGame_s_messageText, g, kBoxX, kBoxY, true);
}

void paintFirstRunHintBackground() { cGame::paintFirstRunHint(statics().cGame_s_backgroundG); }
