/*
 * Runs one table of requested driver, display and opened driver through videoDriverFault and
 * compares the text it returns, where an empty text means the driver is accepted.
 */
#include "device/host/VideoDriverCheck.h"

#include <gtest/gtest.h>

namespace {

// Only a driver that SDL fell back to without a display is refused; one asked for by name
// never is.
TEST(VideoDriverCheckTest, ATextModeDriverIsRefusedUnlessAskedForByName)
{
    const std::string unset =
        "no display: start the game from a desktop session (DISPLAY is "
        "not set)";
    // An empty requested name or display gives the same text as a null one. With no driver opened,
    // the "no display" text comes only when none was requested.
    const struct {
        const char* requested;
        const char* display;
        const char* opened;
        std::string fault;
    } kCases[] = {
        {nullptr, nullptr, "x11", ""},
        {nullptr, nullptr, "fbcon", ""},
        {nullptr, nullptr, "caca", unset},
        {nullptr, "", "aalib", unset},
        {"", nullptr, "caca", unset},
        {nullptr, nullptr, nullptr, unset},
        {nullptr, ":7", "caca",
         "no display: start the game from a desktop session (the display \":7\" does not answer)"},
        {"caca", nullptr, "caca", ""},
        {"dummy", nullptr, "dummy", ""},
        {"none-such", nullptr, nullptr, ""},
    };
    // A null prints as a dash and an empty string as nothing, which tells them apart.
    for (const auto& c : kCases) {
        EXPECT_EQ(videoDriverFault(c.requested, c.display, c.opened), c.fault)
            << (c.requested ? c.requested : "-") << " " << (c.display ? c.display : "-") << " "
            << (c.opened ? c.opened : "-");
    }
}

}  // namespace
