#include "game/core/GameParts.h"
#include "tests/game/progress/ProgressFixture.h"
#include "tests/game/table/TableDriver.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kDefaultSettings("\xFF\xFF\xFF\xFF\x00\x00\x01\x01\x00\x01", 10);

struct Expected {
    std::int32_t store;
    std::string bytes;
};

// Every store the reset writes, as a fresh start has it: 2000 points, the default settings,
// world 0's first three slots open with their six pieces, no current piece, no game played
// and both saved games empty.
const std::vector<Expected>& defaults()
{
    static const std::vector<Expected> stores = {
        {151, std::string("\x00\x00\x07\xD0", 4) + std::string(172, '\0')},
        {150, kDefaultSettings},
        {152, std::string("\x07\0\0\0\0\0", 6)},
        {153, std::string(6, '\0')},
        {154, std::string(6, '\x01') + std::string(66, '\0')},
        {155, "\xFF"},
        {127, std::string(15, '\0')},
        {165, std::string("\x00\xFF\xFF\xFF\x00", 5)},
        {166, std::string("\x00\xFF\xFF\xFF\x00", 5)},
    };
    return stores;
}

// The stores the reset clears: the challenge flags, the fourteen scripts ("#52" + variant
// under this fixture's constants), today's diary record and the diary's history.
std::vector<std::string> clearedStores()
{
    std::vector<std::string> names = {"#51", "#119", "#121"};
    for (std::int32_t variant = 0; variant < 14; ++variant) {
        names.push_back("#52" + std::to_string(variant));
    }
    return names;
}

class ResetDataTest : public ProgressTest {
protected:
    void SetUp() override
    {
        ProgressTest::SetUp();
        m_parts.rollDiaryDay = &rollDiaryDay;
        installGameParts(&m_parts);
        s_todayAtRoll = "not rolled";
    }

    static void storeNamed(const std::string& name, const std::string& bytes)
    {
        cGame::writeRecordStore(newStringFromAscii(name.c_str()), ::byteArrayOf(bytes), 0,
                                static_cast<std::int32_t>(bytes.size()));
    }
    static std::string storedNamed(const std::string& name)
    {
        testing::internal::CaptureStdout();  // a missing store prints its trace
        const std::string bytes =
            ::bytesOf(cGame::readRecordStore(newStringFromAscii(name.c_str())));
        testing::internal::GetCapturedStdout();
        return bytes;
    }

    // A folder a player has used: every store holds something other than its default.
    void fillEveryStore()
    {
        for (const Expected& e : defaults()) store(e.store, std::string(e.bytes.size(), '\x05'));
        for (const std::string& name : clearedStores()) storeNamed(name, "\x01\x02\x03");
        store(120, "reserved");
    }

    // The diary's roll-over, which finds today's record already cleared.
    static void rollDiaryDay()
    {
        s_todayAtRoll = ::bytesOf(cGame::readRecordStore(newStringFromAscii("#119")));
    }

    void expectEveryStoreReset(std::int32_t except)
    {
        for (const Expected& e : defaults()) {
            if (e.store == except) continue;
            EXPECT_EQ(stored(e.store), e.bytes) << e.store;
        }
        for (const std::string& name : clearedStores()) {
            EXPECT_EQ(storedNamed(name), "<null>") << name;
        }
        EXPECT_EQ(s_todayAtRoll, "<null>");
    }

    inline static std::string s_todayAtRoll;
    GameParts m_parts;
};

TEST_F(ResetDataTest, EveryStoreReturnsToItsDefaults)
{
    fillEveryStore();
    statics().cGame_s_timedMode = true;
    statics().cGame_s_points = 12345;
    EXPECT_TRUE(cGame::resetAllData());
    expectEveryStoreReset(-1);
    EXPECT_EQ(stored(120), "reserved");
    EXPECT_EQ(statics().cGame_s_points, 2000);
    EXPECT_FALSE(statics().cGame_s_timedMode);
    EXPECT_EQ(::bytesOf(statics().cGame_s_firstPlayFlags), std::string(15, '\0'));
}

// A folder with no diary and no challenge stores at all is reset as well.
TEST_F(ResetDataTest, MissingStoresCountAsCleared)
{
    EXPECT_TRUE(cGame::resetAllData());
    expectEveryStoreReset(-1);
}

// A store that cannot be written (a folder where its record file goes) fails the reset, by
// name in the log, and every other store is reset all the same.
TEST_F(ResetDataTest, AStoreThatCannotBeWrittenFailsTheResetAlone)
{
    fillEveryStore();
    const std::filesystem::path record =
        std::filesystem::path(m_home.folder()) / "rms_#150.db_1.db";
    ASSERT_TRUE(std::filesystem::remove(record));
    ASSERT_TRUE(std::filesystem::create_directory(record));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(cGame::resetAllData());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("reset: the settings were not written"), std::string::npos) << log;
    expectEveryStoreReset(150);
    EXPECT_EQ(stored(120), "reserved");
}

// After the reset the next deal of a game played before offers its lesson again.
class ResetThenDealTest : public TableDriverTest {};

TEST_F(ResetThenDealTest, TheNextDealOffersItsLessonAgain)
{
    bootToTheQuestion();
    ASSERT_TRUE(cGame::resetAllData());
    cGame::startLoading(STATE_YUKON);
    ASSERT_TRUE(framesUntil(STATE_DIALOG, 400));
    EXPECT_EQ(statics().cGame_s_dialogId, cGame::DIALOG_OFFER_TUTORIAL);
}

}  // namespace
