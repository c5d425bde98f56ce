/*
 * Checks how completing slots unlocks worlds, rewards and puzzle pieces, and how the records
 * survive saving, loading and damage. The fixture puts an in-memory store behind the career
 * records and notes each write, while the settings, which hold the waiting reward, still go to
 * files. The tests set record bytes directly, call one step of the progress code and compare
 * bytes, piece runs and the number of writes. The damage test goes back to the file store to feed
 * it broken records.
 */
#include "game/progress/CareerStorage.h"
#include "runtime/Log.h"
#include "runtime/lang/String.h"
#include "tests/game/progress/ProgressFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The career records over an in-memory store that notes every write, with the game's tables
// and fresh settings; the settings themselves go to the installation folder.
std::map<std::string, std::string> s_memory;
// One name for each write, repeats included, so its size tells how often the stores were written.
std::vector<std::string> s_writes;

// A name never written gives null, which stands for a missing record. Otherwise the bytes are
// copied into a new array, so changes to it do not reach the store.
ByteArray* readMemory(String* name)
{
    const auto found = s_memory.find(logTextOf(name));
    return found != s_memory.end() ? ::byteArrayOf(found->second) : nullptr;
}

// The entry is replaced as a whole by the given slice of data; nothing of an older, longer record
// remains.
void writeMemory(String* name, ByteArray* data, std::int32_t offset, std::int32_t length)
{
    s_writes.push_back(logTextOf(name));
    s_memory[logTextOf(name)] =
        ::bytesOf(data).substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

// Has static lifetime, so the pointer handed to installCareerStorage stays valid for as long as it
// is installed.
constexpr CareerStorage kMemory{&readMemory, &writeMemory};

class CareerProgressTest : public ProgressTest {
protected:
    void SetUp() override
    {
        // The base sets up the game first, because the records reset below live in its statics.
        ProgressTest::SetUp();
        installCareerStorage(&kMemory);
        freshRecords();
    }
    void TearDown() override
    {
        // Undone in reverse order, so the base is torn down without the in-memory store in place.
        installCareerStorage(nullptr);
        ProgressTest::TearDown();
    }

    // Fresh settings and records, an empty store, world 0.
    static void freshRecords()
    {
        s_memory.clear();
        s_writes.clear();
        cGame::defaultSettings();
        cGame::resetProgressRecords();
        StaticFields& f = ::statics();
        f.cGame_s_world = 0;
        f.cGame_s_newVariantUnlocked = false;
        f.cGame_s_careerFinished = false;
    }

    // Writes the leading bytes only; the rest keep their fresh values. Values above 127 turn
    // negative in the signed bytes (0xFF is stored as -1), which is why the tests mask with 0xFF
    // when they read them.
    static void setBytes(ByteArray* record, const std::vector<std::int32_t>& bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            record->data()[i] = static_cast<std::int8_t>(bytes[i]);
        }
    }

    // The pieces that are not locked, as runs "VALUE@FIRST-LAST" in piece order.
    static std::string pieceRuns()
    {
        const ByteArray* pieces = ::statics().cGame_s_puzzlePieces;
        std::string runs;
        // Each pass takes one stretch of equal values and continues behind it. Six pieces of 1,
        // six of 0 and six of 1 give "1@0-5 1@12-17"; a single piece is written with the same
        // number twice, as in "2@70-70".
        for (std::int32_t i = 0; i < pieces->m_length;) {
            const std::int32_t value = pieces->data()[i];
            std::int32_t end = i;
            while (end + 1 < pieces->m_length && pieces->data()[end + 1] == value) ++end;
            if (value != 0) {
                if (!runs.empty()) runs += ' ';
                runs += std::to_string(value) + '@' + std::to_string(i) + '-' + std::to_string(end);
            }
            i = end + 1;
        }
        return runs;
    }

    // The waiting reward as a world byte and a slot byte: 05 03 is slot 3 of world 5, and FF FF
    // means that none is waiting.
    static std::string rewardBytes()
    {
        return ::bytesOf(::statics().cGame_s_settings).substr(0, 2);
    }
};

TEST_F(CareerProgressTest, CompletingASlotEarnsWhatTheRulesSay)
{
    // The unlock and achievement lists hold one byte for each world from world 0 on and may stop
    // early. Bit n of a byte stands for slot n.
    struct Case {
        const char* name;
        std::int32_t world;
        std::vector<std::int32_t> unlocks, achievements;
        std::string rewardBefore;
        std::int32_t slot;
        std::vector<std::int32_t> wantUnlocks;
        std::string wantReward, wantPieces;
        bool newWorld;
        std::size_t wantWrites;
    };
    // The lengths are given explicitly here and below because a zero byte would otherwise end the
    // text.
    const std::string none("\xFF\xFF", 2);
    // In the first case slots 0 and 1 are done (3) and slot 2 completes the trio: slot 3 becomes
    // the waiting reward, world 1 opens with its first three slots (7) and its pieces 12 to 17
    // become available. In the case with a reward waiting, slot 5 of world 0 is unlocked first,
    // 0x1F becoming 0x3F, before world 1's own reward takes its place.
    const Case cases[] = {
        {"slots 0..2 of world 0",
         0,
         {7},
         {3},
         none,
         2,
         {7, 7},
         std::string("\x00\x03", 2),
         "1@0-5 1@12-17",
         true,
         4},
        {"a slot completed again", 0, {7}, {7}, none, 2, {7}, none, "1@0-5", false, 0},
        {"slot 7, the last", 0, {0xFF}, {0x7F}, none, 7, {0xFF}, none, "1@0-5", false, 4},
        {"slot 4 grants memory pairs",
         0,
         {0x1F},
         {0x0F},
         none,
         4,
         {0x1F},
         std::string("\x00\x05", 2),
         "1@0-5",
         false,
         4},
        {"memory pairs grants slot 6",
         0,
         {0x3F},
         {0x1F},
         none,
         5,
         {0x3F},
         std::string("\x00\x06", 2),
         "1@0-5 1@8-9",
         false,
         4},
        {"a reward still waiting is unlocked first",
         1,
         {0x1F, 7},
         {0x1F, 3},
         std::string("\x00\x05", 2),
         2,
         {0x3F, 7, 7},
         std::string("\x01\x03", 2),
         "1@0-5 1@24-29",
         true,
         4},
        {"the next world already open",
         0,
         {7, 0x17},
         {3},
         none,
         2,
         {7, 0x17},
         std::string("\x00\x03", 2),
         "1@0-5",
         false,
         4},
        {"world 5 has no next world",
         5,
         {7, 0, 0, 0, 0, 7},
         {0, 0, 0, 0, 0, 6},
         none,
         0,
         {7, 0, 0, 0, 0, 7},
         std::string("\x05\x03", 2),
         "1@0-5",
         false,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRecords();
        StaticFields& f = ::statics();
        f.cGame_s_world = c.world;
        setBytes(f.cGame_s_worldUnlocks, c.unlocks);
        setBytes(f.cGame_s_worldAchievements, c.achievements);
        setBytes(f.cGame_s_settings, {c.rewardBefore[0], c.rewardBefore[1]});
        // Filled up with zeros to six worlds, so that worlds the case does not mention are checked
        // to be still locked.
        std::vector<std::int32_t> wantUnlocks = c.wantUnlocks;
        wantUnlocks.resize(6);
        cGame::setWorldAchievement(c.slot);
        for (std::int32_t w = 0; w < 6; ++w) {
            EXPECT_EQ(f.cGame_s_worldUnlocks->data()[w] & 0xFF, wantUnlocks[w]) << "world " << w;
        }
        EXPECT_EQ(rewardBytes(), c.wantReward);
        EXPECT_EQ(pieceRuns(), c.wantPieces);
        EXPECT_EQ(f.cGame_s_newVariantUnlocked, c.newWorld);
        EXPECT_EQ(s_writes.size(), c.wantWrites) << "four stores, written once";
        // Without a write the store holds nothing to compare.
        if (c.wantWrites == 0) continue;
        EXPECT_EQ(s_memory["#153"][c.world] & (1 << c.slot), 1 << c.slot);
        // The reward is part of the settings, which are saved outside the in-memory store, so it
        // is read back from there and only when it changed.
        if (c.wantReward != c.rewardBefore) {
            EXPECT_EQ(stored(150).substr(0, 2), c.wantReward);
        }
    }
}

// Six worlds of eight slots make the 48 bits. World 4 lacks bit 7 (0x7F) and world 5 lacks bit 0
// (0xFE), so the first completion brings 47 and must not finish the career; the second does.
TEST_F(CareerProgressTest, TheCareerIsFinishedWithTheLastOfTheFortyEightBits)
{
    StaticFields& f = statics();
    f.cGame_s_world = 4;
    setBytes(f.cGame_s_worldUnlocks, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    setBytes(f.cGame_s_worldAchievements, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xFE});
    cGame::setWorldAchievement(7);
    EXPECT_FALSE(f.cGame_s_careerFinished);
    f.cGame_s_world = 5;
    cGame::setWorldAchievement(0);
    EXPECT_TRUE(f.cGame_s_careerFinished);
    EXPECT_EQ(s_memory["#153"], std::string(6, '\xFF'));
}

// The reveal unlocks the slot and forgets the reward in one write of both, so a restart
// finds nothing to reveal; with nothing waiting it writes nothing.
TEST_F(CareerProgressTest, TheRevealUnlocksTheSlotOnce)
{
    StaticFields& f = statics();
    // Slot 6 of world 0 is waiting, so the reveal turns 0x3F into 0x7F and frees that slot's
    // pieces, 8 and 9.
    setBytes(f.cGame_s_settings, {0, 6});
    setBytes(f.cGame_s_worldUnlocks, {0x3F});
    cGame::revealSlotReward();
    EXPECT_EQ(f.cGame_s_worldUnlocks->data()[0] & 0xFF, 0x7F);
    EXPECT_EQ(pieceRuns(), "1@0-5 1@8-9");
    EXPECT_EQ(s_memory["#152"][0], '\x7F');
    EXPECT_EQ(stored(150).substr(0, 2), std::string("\xFF\xFF", 2));
    // Loading the settings again stands in for a restart: the second reveal sees what was saved,
    // not what was left in memory. The list of writes is emptied so that it shows the second
    // reveal alone.
    cGame::loadSettings();
    s_writes.clear();
    cGame::revealSlotReward();
    EXPECT_TRUE(s_writes.empty());
    EXPECT_EQ(f.cGame_s_worldUnlocks->data()[0] & 0xFF, 0x7F);
}

TEST_F(CareerProgressTest, PiecesOfASlotAreOnlyEverRaisedFromLocked)
{
    struct Case {
        std::int32_t world, slot, first;
    };
    // A world has 12 pieces, two for each slot except 3 and 5. Slot 7 of world 5 starts at 60 + 10
    // = 70. Slots 3 and 5 give the index of the slot before them: in world 2 that is 28, as for
    // slot 2, and 30, as for slot 4.
    const Case cases[] = {{0, 0, 0},  {0, 2, 4},  {0, 4, 6},  {0, 6, 8}, {0, 7, 10},
                          {1, 0, 12}, {5, 7, 70}, {2, 3, 28}, {2, 5, 30}};
    for (const Case& c : cases) {
        EXPECT_EQ(cGame::puzzlePieceIndex(c.world, c.slot), c.first) << c.world << "/" << c.slot;
    }
    StaticFields& f = statics();
    // Piece 70 is already past available, so making its slot available must leave it at 2 and
    // raise just its partner, 71. Slot 1 of world 0 is available from the start and does not
    // change.
    f.cGame_s_puzzlePieces->data()[70] = 2;
    cGame::makeSlotPiecesAvailable(5, 7);
    cGame::makeSlotPiecesAvailable(0, 1);
    EXPECT_EQ(pieceRuns(), "1@0-5 2@70-70 1@71-71");
    EXPECT_TRUE(cGame::isSlotLocked(0, 3));
    EXPECT_FALSE(cGame::isSlotLocked(0, 2));
    // A world or slot outside the range counts as locked instead of being read from the record.
    EXPECT_TRUE(cGame::isSlotLocked(6, 0));
    EXPECT_TRUE(cGame::isSlotLocked(0, 8));
}

TEST_F(CareerProgressTest, ProgressCountsTheSlotsWithPiecesAndTheEarnedOnes)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> unlocks;
        std::int32_t earned;
        std::int32_t slots, credits, cost;
    };
    // Six slots in each world have pieces, so a full career counts 36. 0x1F has five bits, of
    // which slot 3 does not count, leaving 4; 0x2F leaves 3. The credits equal the number of
    // earned pieces, and the three slots of a first start cost nothing.
    const Case cases[] = {
        {"a first start", {7}, 0, 3, 0, 0},
        {"slot 4 of world 0", {0x1F}, 2, 4, 2, 3},
        {"slots 3 and 5 do not count", {0x2F}, 0, 3, 0, 0},
        {"every slot", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 72, 36, 72, 72},
        {"nothing unlocked (a damaged record)", {0}, 0, 0, 0, 0},
        {"only slots 3 and 5 unlocked", {0x28, 0x28}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshRecords();
        StaticFields& f = ::statics();
        setBytes(f.cGame_s_worldUnlocks, c.unlocks);
        // The first c.earned pieces are earned (2) and the others merely available (1), which must
        // not add to the credits.
        for (std::int32_t i = 0; i < 72; ++i)
            f.cGame_s_puzzlePieces->data()[i] = i < c.earned ? 2 : 1;
        cGame::countCareerProgress();
        EXPECT_EQ(f.cGame_s_unlockedSlotCount, c.slots);
        EXPECT_EQ(f.cGame_s_bonusCredits, c.credits);
        EXPECT_EQ(f.cGame_s_bonusCost, c.cost);
    }
}

// Each record is judged alone: a damaged one takes its fresh value (the pieces are rebuilt
// from the unlock bits) with one log line, and no store is written.
TEST_F(CareerProgressTest, ADamagedRecordAloneIsReplaced)
{
    // Back to the stores in the folder, where the damaged bytes are placed and the files can be
    // compared before and after.
    installCareerStorage(nullptr);
    // World 0 has slots 0 to 4 unlocked and world 1 its first three, which fits the pieces below:
    // eight available or better, four locked, six available, the rest locked.
    const std::string unlocks("\x1F\x07\0\0\0\0", 6), achieve("\x0F\x01\0\0\0\0", 6);
    const std::string pieces = std::string(6, '\x02') + std::string(2, '\x01') +
                               std::string(4, '\0') + std::string(6, '\x01') +
                               std::string(54, '\0');
    // The unlock bits tell which pieces are available but not which were earned, so the six pieces
    // of value 2 come back as 1.
    const std::string rebuilt = std::string(8, '\x01') + std::string(4, '\0') +
                                std::string(6, '\x01') + std::string(54, '\0');
    struct Case {
        const char* name;
        std::int32_t store;
        std::string bytes;
    };
    // Lengths off by one, and values just past the limit and far past it: pieces go up to 2, and
    // the current piece up to 71, so 72 (0x48) is refused.
    const Case cases[] = {
        {"unlocks short", 152, unlocks.substr(0, 5)},
        {"unlocks long", 152, unlocks + "\x01"},
        {"achievements empty", 153, ""},
        {"pieces short", 154, pieces.substr(0, 71)},
        {"a piece of 3", 154, pieces.substr(0, 40) + "\x03" + pieces.substr(41)},
        {"a piece of 255", 154, pieces.substr(0, 71) + "\xFF"},
        {"current piece 72", 155, "\x48"},
        {"current piece 200", 155, "\xC8"},
        {"current piece of two bytes", 155, "\x01\x02"},
    };
    const std::map<std::int32_t, std::string> sound = {
        {152, unlocks}, {153, achieve}, {154, pieces}, {155, "\x0B"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other three records stay sound, so a change in them would show that the damage had
        // spread.
        for (const auto& [name, bytes] : sound) store(name, name == c.store ? c.bytes : bytes);
        const auto filesBefore = folderFiles();
        testing::internal::CaptureStdout();
        cGame::loadCareerRecords();
        const std::string log = testing::internal::GetCapturedStdout();
        // Each log line ends in a newline, so one newline means one message.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_EQ(folderFiles(), filesBefore);
        const StaticFields& f = statics();
        EXPECT_EQ(::bytesOf(f.cGame_s_worldUnlocks),
                  c.store == 152 ? std::string("\x07\0\0\0\0\0", 6) : unlocks);
        EXPECT_EQ(::bytesOf(f.cGame_s_worldAchievements),
                  c.store == 153 ? std::string(6, '\0') : achieve);
        EXPECT_EQ(::bytesOf(f.cGame_s_puzzlePieces), c.store == 154 ? rebuilt : pieces);
        // 0x0B is piece 11; a damaged record falls back to -1, no current piece.
        EXPECT_EQ(f.cGame_s_currentPiece, c.store == 155 ? -1 : 11);
    }
    // A stored FF is read as -1, the value for no current piece.
    store(155, "\xFF");
    cGame::loadCareerRecords();
    EXPECT_EQ(statics().cGame_s_currentPiece, -1);
}

// The records' changes and their load under the stress switches: no reference the collector
// cannot see, no raw pointer into a moved buffer.
class StressedCareerTest : public CareerProgressTest, public testing::WithParamInterface<Stress> {};

TEST_P(StressedCareerTest, AWorldCompletedAndLoadedBack)
{
    // The parameter picks the switch, so moving buffers and collecting objects are each tried
    // alone where it names them.
    application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
    application().m_objectHeap->setCollectEveryAllocation(GetParam() == Stress::CollectEveryObject);
    // The third slot completes the trio, which opens world 1 and leaves slot 3 waiting for the
    // reveal below.
    for (std::int32_t slot : {0, 1, 2}) cGame::setWorldAchievement(slot);
    cGame::revealSlotReward();
    cGame::countCareerProgress();
    // Reads the records back from the in-memory store, so the checks see what was saved and not
    // just what was computed.
    cGame::loadCareerRecords();
    // Both switches go off before the checks, so the comparisons themselves run without stress.
    application().m_bufferHeap->setMoveEveryAllocation(false);
    application().m_objectHeap->setCollectEveryAllocation(false);
    const StaticFields& f = ::statics();
    // 0x07 from the start plus the revealed slot 3 gives 0x0F. Slot 3 has no pieces, so the count
    // stays at three slots in each of two worlds, six together.
    EXPECT_EQ(::bytesOf(f.cGame_s_worldUnlocks), std::string("\x0F\x07\0\0\0\0", 6));
    EXPECT_EQ(::bytesOf(f.cGame_s_worldAchievements), std::string("\x07\0\0\0\0\0", 6));
    EXPECT_EQ(pieceRuns(), "1@0-5 1@12-17");
    EXPECT_EQ(f.cGame_s_unlockedSlotCount, 6);
}

// Runs the test once for every entry of kEveryStress and names each run after its entry.
INSTANTIATE_TEST_SUITE_P(Stress, StressedCareerTest, testing::ValuesIn(kEveryStress), stressName);

}  // namespace
