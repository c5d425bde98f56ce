#pragma once

#include <SDL/SDL_events.h>

#include <optional>

// The window's activation as the handset reports it: only the input focus counts (a desktop
// also reports mouse focus and iconification, which the handset has no notion of), and the
// window gains it once when it opens, since the video layer reports nothing at start.
// Main thread only.
namespace activation {

// Called by the display when its window opens: queues one "gained" activation event.
void postOpening();

// For an activation event of the video layer: gained (true) or lost (false) when the event
// changes the input focus, none when it is about something else. Records the focus.
std::optional<bool> inputFocusChange(const SDL_ActiveEvent& event);

// The input focus as last reported; false until the window opened.
bool hasInputFocus();

}  // namespace activation
