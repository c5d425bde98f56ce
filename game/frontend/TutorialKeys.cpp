#include "game/core/cGame.h"

#include "runtime/StaticClass.h"

// The keys a lesson lets through to the table, by variant and by where the cursor stands.
// The tests run in a fixed order and the first key that is pressed decides: allowed, its
// command; not allowed, -1. A test a variant does not take is passed over without reading
// its key.

namespace {

constexpr std::int32_t kUp = 1;
constexpr std::int32_t kDown = 2;
constexpr std::int32_t kLeft = 3;
constexpr std::int32_t kRight = 4;
constexpr std::int32_t kSelect = 5;
constexpr std::int32_t kNone = -1;

enum class Rule { Allowed, Refused, NotTaken };

Rule allowedIf(bool allowed) { return allowed ? Rule::Allowed : Rule::Refused; }

std::int32_t variant() { return statics().cGame_s_variant; }
std::int32_t pile() { return statics().cGame_s_cursorPile; }
std::int32_t cursorCard() { return statics().cGame_s_cursorCard; }
bool holding() { return statics().cGame_s_heldCount > 0; }

bool oneOf(std::initializer_list<std::int32_t> states)
{
    for (std::int32_t s : states) {
        if (s == variant()) return true;
    }
    return false;
}

// Golf, suit pairs, Pyramid and Spider read these keys themselves; black hole has no use
// for game keys 7 and 9.
bool tableReadsOwnKeys()
{
    return oneOf({STATE_GOLF, STATE_SUIT_PAIRS, STATE_PYRAMID, STATE_SPIDER});
}

Rule sideways(bool right)
{
    if (variant() == STATE_KLONDIKE) return allowedIf(statics().cGame_s_zone == 0);
    if (variant() == STATE_MONTE_CARLO) return allowedIf(right ? pile() < 4 : pile() > 0);
    return Rule::Allowed;
}

Rule up()
{
    if (oneOf({STATE_KLONDIKE, STATE_THIRTEEN_RESERVE})) return allowedIf(holding());
    if (variant() == STATE_GRID_CAPTURE) return allowedIf(pile() >= 5);
    if (variant() == STATE_MONTE_CARLO) return allowedIf(cursorCard() != 0);
    if (variant() == STATE_BLACK_HOLE) return allowedIf(pile() >= 7);
    return tableReadsOwnKeys() ? Rule::NotTaken : Rule::Allowed;
}

Rule down()
{
    if (variant() == STATE_GRID_CAPTURE) return allowedIf(pile() < 10);
    if (variant() == STATE_MONTE_CARLO) return allowedIf(cursorCard() < 3);
    if (variant() == STATE_BLACK_HOLE) return allowedIf(pile() < 7);
    return Rule::Allowed;
}

Rule columnKeys() { return allowedIf(variant() != STATE_BLACK_HOLE); }

Rule heldKeys()
{
    if (oneOf({STATE_KLONDIKE, STATE_THIRTEEN_RESERVE})) return allowedIf(holding());
    if (tableReadsOwnKeys() || variant() == STATE_BLACK_HOLE) return Rule::NotTaken;
    return Rule::Allowed;
}

Rule select()
{
    return variant() == STATE_FREECELL ? allowedIf(holding() || pile() == 7) : Rule::Allowed;
}

struct KeyTest {
    Rule (*rule)();
    bool (*asked)(std::int32_t key);
    std::int32_t key;
    std::int32_t command;
};

Rule right() { return sideways(true); }
Rule left() { return sideways(false); }

bool repeated(std::int32_t key) { return cGame::isActionRepeated(key); }
bool pressed(std::int32_t key) { return cGame::isActionPressed(key); }

constexpr KeyTest kTests[] = {
    {&right, &repeated, kRight, 3}, {&left, &repeated, kLeft, 2},   {&up, &repeated, kUp, 0},
    {&down, &repeated, kDown, 1},   {&columnKeys, &pressed, 13, 6}, {&columnKeys, &pressed, 15, 7},
    {&heldKeys, &pressed, 7, 4},    {&heldKeys, &pressed, 9, 5},
};

std::int32_t injectSelect(bool held)
{
    StaticFields& f = statics();
    f.cGame_s_injectedKey = kSelect;
    (held ? f.cGame_s_injectedHeldPending : f.cGame_s_injectedKeyPending) = true;
    return kSelect;
}

std::int32_t selectCommand()
{
    if (cGame::isActionPressed(kSelect))
        return select() == Rule::Allowed ? injectSelect(false) : kNone;
    if (variant() == STATE_SPIDER && cGame::isActionHeld(kSelect)) return injectSelect(true);
    return kNone;
}

}  // namespace

std::int32_t Tutorial::tutorialKeyFilter()
{
    for (const KeyTest& test : kTests) {
        const Rule rule = test.rule();
        if (rule == Rule::NotTaken || !test.asked(test.key)) continue;
        return rule == Rule::Allowed ? test.command : kNone;
    }
    return selectCommand();
}
