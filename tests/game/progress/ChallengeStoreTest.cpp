#include "tests/game/progress/ChallengeFixture.h"

#include "tests/device/RecordStoreFixture.h"

namespace {

std::string stored(const char* name)
{
    return bytesOf(cGame::readRecordStore(newStringFromAscii(name)));
}

void store(const char* name, const std::string& bytes)
{
    cGame::writeRecordStore(newStringFromAscii(name), byteArrayOf(bytes), 0,
                            static_cast<std::int32_t>(bytes.size()));
}

// The flags of all fourteen variants as 28 big-endian bytes; the variant's script as a
// short array, also when it is shorter than the flags.
TEST_F(ChallengeTest, AMetChallengeStoresTheFlagsAndTheScript)
{
    deal(STATE_GOLF);
    f().cGame_s_challengeBits->data()[0] = 0x0102;
    script({256, 262, 258});
    f().cGame_s_foundationsStarted = 4;
    cGame::checkChallenges();
    std::string flags(28, '\0');
    flags[0] = 1;
    flags[1] = 2;
    flags[2] = 1;
    EXPECT_EQ(stored("challenges"), flags);
    EXPECT_EQ(stored("chscript1"), std::string("\0\3\1\x65\1\2\1\2", 8));
}

// The next deal reads both stores back: the challenge counts as met and is not announced.
TEST_F(ChallengeTest, AChallengeMetStaysMetInTheNextDeal)
{
    deal(STATE_KLONDIKE);
    cGame::prepareGameStart();
    const std::vector<std::int32_t> authored = scriptWords();
    ASSERT_EQ(authored.size(), 35u);
    piles({"5:1 6:2*"});
    f().cGame_s_gameWon = true;
    f().cGame_s_clock = 8 * 60000;
    cGame::checkChallenges();
    ASSERT_EQ(notices(), 2);
    EXPECT_EQ(noticeText(0), "Win within 10 minutes");
    EXPECT_EQ(noticeText(1), "Win the game");

    deal(STATE_KLONDIKE);
    EXPECT_EQ(f().cGame_s_challengeBits->data()[0], 8 + 64);
    f().cGame_s_challengeScript = nullptr;
    cGame::prepareGameStart();
    EXPECT_EQ(scriptWords().size(), authored.size());
    EXPECT_EQ(scriptWords()[0], 1);
    piles({"5:1 6:2*"});
    f().cGame_s_gameWon = true;
    f().cGame_s_clock = 5 * 60000;
    cGame::checkChallenges();
    ASSERT_EQ(notices(), 1);
    EXPECT_EQ(noticeText(0), "Win within 7 minutes");
    EXPECT_EQ(noticeTier(0), 2);
}

// A record of another length than 28 bytes gives no flags; a longer one its first 28.
TEST_F(ChallengeTest, DamagedFlagsReadAsNoneMet)
{
    const struct {
        std::string bytes;
        std::int32_t klondike;
    } cases[] = {
        {"", 0}, {std::string(27, '\7'), 0}, {std::string("\0\5", 2) + std::string(27, '\0'), 5}};
    for (const auto& c : cases) {
        store("challenges", c.bytes);
        cGame::loadChallengeFlags();
        ASSERT_NE(f().cGame_s_challengeBits, nullptr);
        EXPECT_EQ(f().cGame_s_challengeBits->m_length, 14);
        EXPECT_EQ(f().cGame_s_challengeBits->data()[0], c.klondike) << c.bytes.size();
    }
}

// The end of a career deal waits for the challenges its last move met; a lesson's does not.
TEST_F(ChallengeTest, TheEndOfACareerDealAnnouncesWhatItsLastMoveMet)
{
    deal(STATE_KLONDIKE);
    script({1, 260, 7, 258});
    f().cGame_s_gameWon = true;
    cGame::endOfDeal();
    ASSERT_EQ(notices(), 1);
    EXPECT_EQ(f().cGame_s_nextState, STATE_NOTICE);
    EXPECT_TRUE(f().cGame_s_gameWon);
    f().cGame_s_noticeCount = -1;
    f().cGame_s_nextState = STATE_KLONDIKE;
    cGame::endOfDeal();
    EXPECT_EQ(f().cGame_s_nextState, STATE_WIN_ANIMATION);
    EXPECT_EQ(notices(), 0);

    deal(STATE_KLONDIKE);
    script({1, 260, 7, 258});
    f().cGame_s_tutorialActive = true;
    f().cGame_s_gameLost = true;
    f().cGame_s_gameWon = true;
    cGame::endOfDeal();
    f().cGame_s_tutorialActive = false;
    EXPECT_EQ(notices(), 0);
    EXPECT_EQ(f().cGame_s_nextState, STATE_WIN_ANIMATION);
}

}  // namespace
