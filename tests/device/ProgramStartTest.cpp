/*
 * Checks program start from the choice of language to the exit status. Start is driven with a
 * replaced free-memory source and the name of a video driver that does not exist, so the status
 * and the captured output tell how far it got: 0 when it ended before the video layer, 1 when it
 * reached that layer and failed. The memory source and the environment variables are shared by the
 * whole process, so the tests have to put them back.
 */
#include "tests/device/ArchiveHome.h"

#include "device/host/ProgramStart.h"
#include "device/host/StartupMessages.h"
#include "device/platform/InstanceLock.h"
#include "device/platform/MessageBox.h"
#include "device/platform/UiLanguage.h"
#include "runtime/HostSeams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <optional>
#include <string>

namespace {

// The ids 0x0407 and 0x0807 differ in their upper part and yet select the same German text. The
// last three rows have no text of their own and fall back to English.
TEST(ProgramStartMessages, FollowThePrimaryLanguageOnly)
{
    struct Case {
        std::uint16_t languageId;
        const char* start;  // the low-memory message begins so
    };
    constexpr Case kCases[] = {
        {0x0405, "Uvolnení potrebné pameti"},    {0x0407, "Es gibt nicht genügend"},
        {0x0807, "Es gibt nicht genügend"},      {0x040A, "No se ha podido liberar"},
        {0x080C, "Impossible de libérer"},       {0x0816, "Não foi possivel obter"},
        {0x0409, "Could not free the required"}, {0x0410, "Could not free the required"},
        {0x0411, "Could not free the required"},
    };
    for (const Case& c : kCases) {
        startup::selectStartupMessages(c.languageId & language::kPrimaryMask);
        const std::string text =
            messagebox::toUtf8(startup::startupMessage(startup::kNotEnoughMemory));
        // With a start position of 0, rfind can match at the front alone, so a result of 0 means
        // that the text begins with c.start.
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << std::hex << c.languageId << ": " << text;
    }
    EXPECT_EQ(messagebox::toUtf8(startup::startupMessage(startup::kBoxTitle)), "Notice");
    // A number without a message gives the text "NULL" instead of a failure.
    EXPECT_EQ(messagebox::toUtf8(startup::startupMessage(6)), "NULL");
}

TEST(ProgramStartMessages, LocalesGiveHandsetLanguageIds)
{
    struct Case {
        const char* locale;
        std::uint16_t languageId;
    };
    // Encoding and modifier do not count: "es_ES@euro" gives 0x040A. A bare "fr" is enough for
    // 0x040C, while "C", "POSIX" and an empty locale give 0x0409.
    constexpr Case kCases[] = {
        {"de_CH.UTF-8", 0x0807}, {"de_DE.UTF-8", 0x0407},
        {"fr", 0x040C},          {"pt_BR", 0x0416},
        {"cs_CZ.UTF-8", 0x0405}, {"es_ES@euro", 0x040A},
        {"C", 0x0409},           {"POSIX", 0x0409},
        {"it_IT", 0x0410},       {"", 0x0409},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(language::languageIdOfLocale(c.locale), c.languageId) << c.locale;
    }
}

TEST(ProgramStartLock, OneHolderAtATime)
{
    ArchiveHome home;
    const std::string path = home.home() / InstanceLock::kFileName;
    // The optional lets reset() destroy the first lock in mid-test; the same path must then be
    // free again.
    std::optional<InstanceLock> first(std::in_place, path);
    EXPECT_TRUE(first->acquired());
    EXPECT_FALSE(InstanceLock(path).acquired());
    first.reset();
    EXPECT_TRUE(InstanceLock(path).acquired());
}

// Program start up to the host, with the free memory and the video driver of a test.
class ProgramStartTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The source outlives the test object, so without this a later test would still get the
        // memory figure set here.
        setFreeMemorySource(nullptr);
        if (m_driver) setenv("SDL_VIDEODRIVER", m_driver->c_str(), 1);
    }

    void setVideoDriver(const char* name)
    {
        // The old name is saved before it is overwritten. A second call in one test would save the
        // replacement instead, so call this once per test.
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) m_driver = driver;
        setenv("SDL_VIDEODRIVER", name, 1);
    }

    ArchiveHome m_home;
    std::optional<std::string> m_driver;
};

TEST_F(ProgramStartTest, ASecondInstanceEndsAtOnceWithStatusZero)
{
    const InstanceLock running(m_home.home() / InstanceLock::kFileName);
    ASSERT_TRUE(running.acquired());
    setVideoDriver("none-such");  // were a window opened, start would fail with 1
    EXPECT_EQ(programstart::start(false), 0);
}

TEST_F(ProgramStartTest, TooLittleMemoryShowsTheMessageAndEndsWithStatusZero)
{
    // One below the limit is the largest amount that must still be refused.
    setFreeMemorySource([] { return programstart::kRequiredFreeMemory - 1; });
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    setVideoDriver("none-such");
    testing::internal::CaptureStderr();
    // The driver name is unusable, so status 0 also shows that start ended before the video layer
    // was tried.
    EXPECT_EQ(programstart::start(false), 0);
    const std::string shown = testing::internal::GetCapturedStderr();
    unsetenv("LC_ALL");
    EXPECT_NE(shown.find("Cardoria: Impossible de libérer la mémoire requise"), std::string::npos)
        << shown;
}

TEST_F(ProgramStartTest, AVideoLayerThatCannotStartFailsWithALogLine)
{
    // Exactly the required memory is enough: start goes on to the host.
    setFreeMemorySource([] { return programstart::kRequiredFreeMemory; });
    setVideoDriver("none-such");
    testing::internal::CaptureStdout();
    EXPECT_EQ(programstart::start(false), 1);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("ERROR: SDL_Init failed"), std::string::npos) << log;
    EXPECT_NE(log.find("ERROR: the game could not start"), std::string::npos) << log;
}

TEST(ProgramStartAllocation, FailureHandlerReportsAndThrows)
{
    testing::internal::CaptureStdout();
    EXPECT_THROW(programstart::allocationFailureHandler(), std::bad_alloc);
    // The whole output is compared, so one extra character on stdout fails the test.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR: Operator new failed: out of store.\n");
}

}  // namespace
