/*
 * Decides whether the opened video driver may run the game, working only on the strings handed in
 * and reading no environment variable itself.
 */
#include "device/host/VideoDriverCheck.h"

#include <string_view>

namespace {

bool isSet(const char* value) { return value != nullptr && *value != '\0'; }

bool isTextMode(std::string_view driver) { return driver == "aalib" || driver == "caca"; }

}  // namespace

std::string videoDriverFault(const char* requested, const char* display, const char* opened)
{
    // A driver the user named wins, even a text-mode one or one that failed to open.
    if (isSet(requested)) return "";
    if (opened != nullptr && !isTextMode(opened)) return "";
    const std::string reason = isSet(display)
                                   ? "the display \"" + std::string(display) + "\" does not answer"
                                   : "DISPLAY is not set";
    return "no display: start the game from a desktop session (" + reason + ")";
}
