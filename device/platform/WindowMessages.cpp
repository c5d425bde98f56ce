/*
 * Turns SDL key events into queued key messages. A reader looks at the head with peek and then
 * takes it off with removeHead, since peek alone never advances the queue.
 */
#include "device/platform/WindowMessages.h"

#include "device/platform/VirtualKeys.h"

WindowMessageQueue& WindowMessageQueue::instance()
{
    static WindowMessageQueue queue;
    return queue;
}

void WindowMessageQueue::post(WindowMessage message) { m_messages.push_back(message); }

std::optional<WindowMessage> WindowMessageQueue::peek() const
{
    if (m_messages.empty()) return std::nullopt;
    return m_messages.front();
}

void WindowMessageQueue::removeHead()
{
    if (!m_messages.empty()) m_messages.pop_front();
}

void WindowMessageQueue::clear() { m_messages.clear(); }

void WindowMessageQueue::postKeyEvent(const SDL_KeyboardEvent& event)
{
    const std::int32_t virtualKey = virtualKeyOf(event.keysym.sym);
    if (virtualKey == vk::kNone) return;
    if (event.type == SDL_KEYUP) {
        post({WindowMessageType::KeyUp, virtualKey});
        return;
    }
    post({WindowMessageType::KeyDown, virtualKey});
    // For a Char message the virtualKey field carries the character code; SDL 1.2 fills unicode
    // only while SDL_EnableUNICODE is on.
    if (event.keysym.unicode != 0) post({WindowMessageType::Char, event.keysym.unicode});
}
