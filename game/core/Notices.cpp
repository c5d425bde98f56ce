#include "game/core/GameParts.h"
#include "game/core/cGame.h"

#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

namespace {

constexpr std::int32_t kNoticeCapacity = 5;
// The softkeys of the notice and message pages: confirm on the left, nothing on the right.
constexpr std::int32_t kConfirmIcon = 4;
constexpr std::int32_t kNoIcon = -1;
// Where a notice's overlay effect starts: the middle of the frame.
constexpr std::int32_t kEffectX = 400;
constexpr std::int32_t kEffectY = 240;

bool hasNoticeArrays(const StaticFields& f)
{
    return f.cGame_s_noticeTexts != nullptr && f.cGame_s_noticeKinds != nullptr &&
           f.cGame_s_noticeTiers != nullptr;
}

// False when the heap had no room for one of them.
bool makeNoticeArrays(StaticFields& f)
{
    if (f.cGame_s_noticeTexts == nullptr) f.cGame_s_noticeTexts = newObjectArray(kNoticeCapacity);
    if (f.cGame_s_noticeKinds == nullptr) f.cGame_s_noticeKinds = newByteArray(kNoticeCapacity);
    if (f.cGame_s_noticeTiers == nullptr) f.cGame_s_noticeTiers = newByteArray(kNoticeCapacity);
    return hasNoticeArrays(f);
}

// A full queue gives up its oldest notice: the others move down one place and the count
// points at the last place again, which the newest takes.
void dropOldestNotice(StaticFields& f)
{
    logLine("Notice queue full: the oldest notice is dropped");
    for (std::int32_t i = 1; i < kNoticeCapacity; ++i) {
        f.cGame_s_noticeTexts->set(i - 1, f.cGame_s_noticeTexts->get(i));
        f.cGame_s_noticeKinds->set(i - 1, f.cGame_s_noticeKinds->get(i));
        f.cGame_s_noticeTiers->set(i - 1, f.cGame_s_noticeTiers->get(i));
    }
    f.cGame_s_noticeCount = kNoticeCapacity - 2;
}

// Starts the page of the notice at index: its effect, its text as the message, its layout.
// False when there is no such notice to show.
bool showNotice(std::int32_t index)
{
    StaticFields& f = statics();
    if (!hasNoticeArrays(f) || !f.cGame_s_noticeTexts->inBounds(index)) return false;
    auto* text = static_cast<String*>(f.cGame_s_noticeTexts->get(index));
    if (text == nullptr) return false;
    const GameParts& parts = gameParts();
    if (parts.playOverlayEffect != nullptr) {
        parts.playOverlayEffect(f.cGame_s_noticeKinds->get(index), kEffectX, kEffectY);
    }
    f.cGame_s_messageText = text;
    if (parts.refreshNoticePage != nullptr) parts.refreshNoticePage();
    f.cGame_s_backgroundDirty = true;
    return true;
}

// The previous state goes on in the phase it had, with neither init nor leave, under the
// softkeys it had; the queue is empty.
void leaveNotices()
{
    StaticFields& f = statics();
    f.cGame_s_state = f.cGame_s_prevState;
    f.cGame_s_nextState = f.cGame_s_prevState;
    f.cGame_s_noticeCount = -1;
    cGame::setSoftkeys(f.cGame_s_noticeSavedSoftkeyLeft, f.cGame_s_noticeSavedSoftkeyRight);
    f.cGame_s_backgroundDirty = true;
}

bool isConfirmPressed()
{
    return cGame::isActionPressed(cGame::kActionLeftSoftkey) ||
           cGame::isActionPressed(cGame::kActionSelect);
}

}  // namespace

void cGame::queueNotice(String* text, std::int32_t kind, std::int32_t tier)
{
    StaticFields& f = statics();
    if (!makeNoticeArrays(f)) {
        logLine("Notice queue: no memory, the notice is lost");
        return;
    }
    if (f.cGame_s_noticeCount >= kNoticeCapacity - 1) dropOldestNotice(f);
    const std::int32_t index = ++f.cGame_s_noticeCount;
    f.cGame_s_noticeTexts->set(index, text);
    f.cGame_s_noticeKinds->set(index, static_cast<std::int8_t>(kind));
    f.cGame_s_noticeTiers->set(index, static_cast<std::int8_t>(tier));
}

void cGame::showMessage(String* text, std::int32_t returnState, bool viaLoading, bool flag)
{
    StaticFields& f = statics();
    f.cGame_s_messageViaLoading = viaLoading;
    f.cGame_s_messageFlag = flag;
    f.cGame_s_messageReturnState = returnState == -1 ? f.cGame_s_state : returnState;
    f.cGame_s_messageText = text;
    setState(STATE_MESSAGE, false, true);
}

void cGame::showConfirmStart(std::int32_t textId, std::int32_t value, bool flagA, bool flagB)
{
    StaticFields& f = statics();
    setSoftkeys(kConfirmIcon, kNoIcon);
    f.cGame_s_confirmFlag = flagA;
    f.cGame_s_confirmFlagB = flagB;
    f.cGame_s_confirmText = textId;
    f.cGame_s_confirmValue = value;
    setState(STATE_CONFIRM_START, false, true);
}

// The newest notice first. Nothing to show (an empty queue, a lost text) leaves at once.
void cGame::initNoticeState()
{
    StaticFields& f = statics();
    f.cGame_s_noticeSavedSoftkeyLeft = f.cGame_s_softkeyLeft;
    f.cGame_s_noticeSavedSoftkeyRight = f.cGame_s_softkeyRight;
    setSoftkeys(kConfirmIcon, kNoIcon);
    if (!showNotice(f.cGame_s_noticeCount)) leaveNotices();
}

// Each confirmation shows the next older notice; the one after the oldest leaves.
void cGame::updateNoticeState()
{
    StaticFields& f = statics();
    if (f.cGame_s_effectBusy) f.cGame_s_backgroundDirty = true;
    if (!isConfirmPressed()) return;
    --f.cGame_s_noticeCount;
    if (!showNotice(f.cGame_s_noticeCount)) leaveNotices();
}

void cGame::initMessageState()
{
    setSoftkeys(kConfirmIcon, kNoIcon);
    statics().cGame_s_backgroundDirty = true;
}

void cGame::updateMessageState()
{
    StaticFields& f = statics();
    if (!isConfirmPressed()) return;
    const std::int32_t target = f.cGame_s_messageReturnState;
    if (f.cGame_s_messageViaLoading) {
        startLoading(target);
        return;
    }
    setSoftkeysForState(target);
    setState(target, false, f.cGame_s_messageFlag);
    f.cGame_s_forceRepaint = true;
    resetKeys();
}
