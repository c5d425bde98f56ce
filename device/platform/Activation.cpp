/*
 * Queues one made-up focus event and turns real ones into gained, lost or none, keeping the last
 * answer in a flag that only inputFocusChange sets.
 */
#include "device/platform/Activation.h"

namespace activation {

namespace {
bool s_inputFocus = false;
}

void postOpening()
{
    SDL_Event event{};
    event.active.type = SDL_ACTIVEEVENT;
    event.active.gain = 1;
    event.active.state = SDL_APPINPUTFOCUS;
    SDL_PushEvent(&event);
}

std::optional<bool> inputFocusChange(const SDL_ActiveEvent& event)
{
    if ((event.state & SDL_APPINPUTFOCUS) == 0) return std::nullopt;
    s_inputFocus = event.gain != 0;
    return s_inputFocus;
}

bool hasInputFocus() { return s_inputFocus; }

}  // namespace activation
