#include "tests/game/boot/BuiltArchiveFixture.h"

#include <set>

namespace {

using BootToSoundQuestionTest = BuiltArchiveTest;

TEST_F(BootToSoundQuestionTest, ReachesTheSoundQuestionAndItsGoldenFrame)
{
    ASSERT_NE(bootGame(), nullptr);
    std::vector<std::int32_t> states;
    for (std::int32_t i = 0; i < 400 && !(statics().cGame_s_state == STATE_DIALOG &&
                                          statics().cGame_s_phase == PHASE_RUN);
         ++i) {
        frames(1);
        if (states.empty() || states.back() != statics().cGame_s_state) {
            states.push_back(statics().cGame_s_state);
        }
    }
    EXPECT_EQ(states, (std::vector<std::int32_t>{STATE_SPLASH, STATE_LOADING, STATE_SOUND_QUESTION,
                                                 STATE_DIALOG}));
    ASSERT_EQ(statics().cGame_s_state, STATE_DIALOG);
    EXPECT_EQ(statics().cGame_s_dialogId, cGame::DIALOG_SOUND);
    EXPECT_FALSE(statics().cGame_s_storageLow);
    expectGolden("sound-question");
}

}  // namespace
