#pragma once

#include <SDL/SDL_events.h>

#include <cstdint>
#include <deque>
#include <optional>

// The host window's message queue, in so far as the host reads it: key messages with
// virtual-key codes. The desktop stand-in fills it from the video layer's key events.
enum class WindowMessageType { KeyDown, KeyUp, Char };

struct WindowMessage {
    WindowMessageType type;
    std::int32_t virtualKey;
};

// Main thread only. Messages leave the queue in the order they came.
class WindowMessageQueue {
public:
    static WindowMessageQueue& instance();

    void post(WindowMessage message);
    // The head of the queue, left in place.
    std::optional<WindowMessage> peek() const;
    void removeHead();
    void clear();

    // Posts the key message of an SDL key event: a key down also posts the character message
    // that the handset's window sends after it. Keys the handset lacks post nothing.
    void postKeyEvent(const SDL_KeyboardEvent& event);

private:
    std::deque<WindowMessage> m_messages;
};
