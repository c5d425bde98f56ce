/*
 * Checks how settings, statistics and career records load from the record store when they are
 * absent, complete, too short, too long or out of range. Each test puts bytes in a store, calls
 * the game's loader and compares the statics it fills, sometimes together with the log. The
 * records follow different rules: settings keep the bytes that are there, statistics keep whole
 * values, and a career record of the wrong length is dropped by itself.
 */
#include "tests/game/progress/ProgressFixture.h"

namespace {

using SettingsTest = ProgressTest;

// The length is given because the text holds zero bytes; without it the string would end after the
// fourth byte. Byte 8 is the timed flag, off by default.
const std::string kDefaultSettings("\xFF\xFF\xFF\xFF\x00\x00\x01\x01\x00\x01", 10);

std::string statisticsBytes()
{
    // Saves first, so the bytes returned show what the statics hold now, not an older record.
    cGame::saveStatistics();
    return ::bytesOf(cGame::readRecordStore(getStringConstant(151)));
}

TEST_F(SettingsTest, FreshStartHasTheDefaultsAndWritesNothing)
{
    cGame::loadSettings();
    cGame::loadStatistics();
    EXPECT_EQ(::bytesOf(statics().cGame_s_settings), kDefaultSettings);
    EXPECT_FALSE(statics().cGame_s_timedMode);
    EXPECT_EQ(statics().cGame_s_points, 2000);
    // Checked before the save below: loading defaults must not create a file.
    EXPECT_TRUE(folderFiles().empty());

    cGame::saveSettings();
    EXPECT_EQ(stored(150), kDefaultSettings);
    // 2000 points are 0x07D0, high byte first. The 172 zero bytes are the play seconds (4) and 14
    // rows of three 4-byte values (168).
    EXPECT_EQ(statisticsBytes(), std::string("\x00\x00\x07\xD0", 4) + std::string(172, '\0'));
}

TEST_F(SettingsTest, CountDownFlagTravelsInByteEight)
{
    cGame::loadSettings();
    statics().cGame_s_timedMode = true;
    cGame::saveSettings();
    EXPECT_EQ(stored(150)[8], '\x01');
    // Flipped after the save, so the true seen after loading can only come from the store.
    statics().cGame_s_timedMode = false;
    cGame::loadSettings();
    EXPECT_TRUE(statics().cGame_s_timedMode);
}

// Damaged storage keeps what it holds: a short record its bytes over the defaults, a long one
// its first ten; a reward that names no world slot becomes none.
TEST_F(SettingsTest, StoredLengthsAndRewardsFollowTheRule)
{
    struct Case {
        std::string stored;
        std::string loaded;
        bool timed;
    };
    const std::string ten("\x02\x05\x01\x01\x01\x03\x00\x00\x07\x09", 10);
    // The five-byte record keeps its bytes and takes 00 01 01 00 01 from the defaults' bytes 5 to
    // 9. Byte 8 is 7 in the ten-byte record and still loads as timed, so any nonzero value counts
    // as on. The first two bytes are the reward: 02 05 stays, while 06 00, 00 08 and FF 03 each
    // become FF FF, because one valid half is not enough.
    const std::vector<Case> cases = {
        {"", kDefaultSettings, false},
        {std::string("\x01\x02\x01\x00\x01", 5),
         std::string("\x01\x02\x01\x00\x01\x00\x01\x01\x00\x01", 10), false},
        {ten.substr(0, 9), ten.substr(0, 9) + "\x01", true},
        {ten, ten, true},
        {ten + "\x55", ten, true},
        {std::string("\x06\x00", 2) + kDefaultSettings.substr(2), kDefaultSettings, false},
        {std::string("\x00\x08", 2) + kDefaultSettings.substr(2), kDefaultSettings, false},
        {std::string("\xFF\x03", 2) + kDefaultSettings.substr(2), kDefaultSettings, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.stored));
        store(150, c.stored);
        testing::internal::CaptureStdout();
        cGame::loadSettings();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(::bytesOf(statics().cGame_s_settings), c.loaded);
        EXPECT_EQ(statics().cGame_s_timedMode, c.timed);
        // A log line is due when the length is not ten or the reward was replaced. The plain
        // ten-byte record meets neither condition and has to stay silent.
        EXPECT_EQ(log.find("store settings") != std::string::npos,
                  c.stored.size() != 10 || c.loaded.substr(0, 2) != c.stored.substr(0, 2));
    }
}

TEST_F(SettingsTest, StatisticsRoundTripAndShortRecordsKeepWholeValues)
{
    cGame::defaultStatistics();
    statics().cGame_s_points = 9999999;
    statics().cGame_s_playSeconds = 4321;
    for (std::int32_t variant = 0; variant < 14; ++variant) {
        auto* row = static_cast<IntArray*>(statics().cGame_s_statistics->get(variant));
        // Gives all 42 values a different number, so a shifted value is recognised: row 8 starts
        // with 801 and row 13 ends with 1303.
        for (std::int32_t k = 0; k < 3; ++k) row->set(k, 100 * variant + k + 1);
    }
    const std::string full = statisticsBytes();
    ASSERT_EQ(full.size(), 176u);

    struct Case {
        std::size_t length;
        std::int32_t lastVariantWon;  // variant 33's third value
        std::int32_t variant8Best;    // value 2 + 8 * 3, at bytes 104..107
        bool logged;
    };
    // At 100 bytes there is room for 25 whole values, so row 8 reads 0. At 175 the last value has
    // three of its four bytes and is dropped whole. At 177 the extra byte is ignored but still
    // logged.
    const std::vector<Case> cases = {
        {100, 0, 0, true},
        {175, 0, 801, true},
        {176, 1303, 801, false},
        {177, 1303, 801, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        store(151, (full + "\x7F").substr(0, c.length));
        testing::internal::CaptureStdout();
        cGame::loadStatistics();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(statics().cGame_s_points, 9999999);
        EXPECT_EQ(statics().cGame_s_playSeconds, 4321);
        auto row = [this](std::int32_t v) {
            return static_cast<IntArray*>(statics().cGame_s_statistics->get(v));
        };
        EXPECT_EQ(row(7)->get(1), 702);  // bytes 96..99: inside every case
        EXPECT_EQ(row(8)->get(0), c.variant8Best);
        EXPECT_EQ(row(13)->get(2), c.lastVariantWon);
        EXPECT_EQ(log.find("store stats: record of") != std::string::npos, c.logged);
    }
}

TEST_F(SettingsTest, CareerRecordsAreTakenOneByOne)
{
    // Nothing is stored yet, so this load shows the defaults: the first world's byte is 7, the
    // first six pieces are 1, and no piece is current.
    cGame::loadCareerRecords();
    EXPECT_EQ(::bytesOf(statics().cGame_s_worldUnlocks), std::string("\x07\0\0\0\0\0", 6));
    EXPECT_EQ(::bytesOf(statics().cGame_s_worldAchievements), std::string(6, '\0'));
    EXPECT_EQ(::bytesOf(statics().cGame_s_puzzlePieces),
              std::string(6, '\x01') + std::string(66, '\0'));
    EXPECT_EQ(statics().cGame_s_currentPiece, -1);

    store(152, std::string("\x07\x07\0\0\0\0", 6));
    store(153, std::string("\x07\x00\0\0\0", 5));  // damaged: one byte short
    store(154, std::string(72, '\x02'));
    store(155, "\x09");
    // Three good records surround a short one; they have to load while the short one falls back to
    // zeros, its leading 7 included.
    testing::internal::CaptureStdout();
    cGame::loadCareerRecords();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(::bytesOf(statics().cGame_s_worldUnlocks), std::string("\x07\x07\0\0\0\0", 6));
    EXPECT_EQ(::bytesOf(statics().cGame_s_worldAchievements), std::string(6, '\0'));
    EXPECT_EQ(::bytesOf(statics().cGame_s_puzzlePieces), std::string(72, '\x02'));
    EXPECT_EQ(statics().cGame_s_currentPiece, 9);
    EXPECT_NE(log.find("store achieve: record damaged"), std::string::npos);

    // 0x48 is 72, one past the last of the 72 pieces numbered 0 to 71.
    store(155, "\x48");  // piece 72 does not exist
    cGame::loadCareerRecords();
    EXPECT_EQ(statics().cGame_s_currentPiece, -1);
}

}  // namespace
