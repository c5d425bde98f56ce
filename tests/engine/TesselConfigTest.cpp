/*
 * Checks the configuration values that hold once the fixture has set up, and the order in which
 * class initialisers run while an Application starts. The order test installs its own
 * initialisers, which record what a few static fields hold at that moment. Its expectations then
 * read those records after the application has closed.
 */
#include "engine/TesselConfig.h"
#include "tests/engine/EngineFixture.h"

namespace {

class TesselConfigTest : public EngineTest {};

TEST_F(TesselConfigTest, TheConfigurationIsWrittenAtStartWithItsDerivedValues)
{
    EXPECT_EQ(statics().TesselConfig_s_framesPerSecond, 30);
    // A whole number of milliseconds: 1000 / 30 is 33.3, cut to 33.
    EXPECT_EQ(TesselConfig::frameTime(), 33);
    EXPECT_EQ(TesselConfig::animTickLength(), 40);
    EXPECT_EQ(statics().TesselConfig_s_keyCodeLeftSoftkey, -6);
    EXPECT_EQ(statics().TesselConfig_s_pixelBufferSize, 36000);
    EXPECT_EQ(statics().TesselConfig_s_lineTableSize, 300);
    EXPECT_TRUE(statics().TesselConfig_s_gcAfterRelease);
    EXPECT_FALSE(statics().TesselConfig_s_lzmaItems);
}

// What each initialiser found already written when it ran.
struct Seen {
    bool systemDone = false;
    bool booleanDone = false;
    bool configurationDone = false;
    bool runtimeDone = false;
};
// At namespace scope because the initialiser lambdas capture nothing.
Seen s_atConfiguration;
Seen s_atGame;

Seen look()
{
    StaticFields& f = statics();
    return {f.java_lang_System_s_out != nullptr, f.java_lang_Boolean_s_TRUE != nullptr,
            f.TesselConfig_s_framesPerSecond == 30, f.java_lang_Runtime_s_instance != nullptr};
}

TEST(ClassInitialiserOrder, ConfigurationAfterSystemAndTheGameAfterBoolean)
{
    setClassInitialisers({.configuration =
                              [] {
                                  // The look comes before staticInit, which writes the 30 that
                                  // look() tests for; the other way round, configurationDone would
                                  // be true here.
                                  s_atConfiguration = look();
                                  TesselConfig::staticInit();
                              },
                          .game = [] { s_atGame = look(); }});
    auto application = std::make_unique<Application>();
    Application::setInstance(application.get());
    ASSERT_TRUE(application->init());
    application->close();
    Application::setInstance(nullptr);
    setClassInitialisers({});

    EXPECT_TRUE(s_atConfiguration.systemDone);
    EXPECT_FALSE(s_atConfiguration.booleanDone);
    EXPECT_FALSE(s_atConfiguration.configurationDone);
    EXPECT_TRUE(s_atGame.booleanDone);
    EXPECT_TRUE(s_atGame.configurationDone);
    EXPECT_FALSE(s_atGame.runtimeDone);
}

}  // namespace
