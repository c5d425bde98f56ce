// Feeds arbitrary facts and words to the challenge scan: byte 0 picks the stress switches,
// bytes 1..23 the facts of a career deal (variant, counters, flags, recent cards, moves, clock,
// phase), byte 24 a pile count, then four bytes a pile's cards, then the script's big-endian
// words. The scan must stay inside the script and keep its length, queue no more notices
// than the queue holds, count no more challenges than the script has tests, and leave no
// exception; both heaps stay sound.

#include "FuzzProgress.h"

#include "game/core/Play.h"
#include "game/progress/ChallengeScript.h"

namespace {

constexpr std::size_t kFactBytes = 25;
constexpr std::size_t kCardsPerPile = 4;

std::uint8_t at(const std::uint8_t* data, std::size_t size, std::size_t i)
{
    return i < size ? data[i] : 0;
}

void setCounters(StaticFields& f, const std::uint8_t* b)
{
    f.cGame_s_variant = STATE_VARIANT_FIRST + b[1] % 14;
    f.cGame_s_state = f.cGame_s_nextState = f.cGame_s_variant;
    f.cGame_s_playMode = PLAY_MODE_CAREER;
    f.cGame_s_countedMoves = static_cast<std::int8_t>(b[2]);
    f.cGame_s_sequenceStreak = static_cast<std::int8_t>(b[3]);
    f.cGame_s_stockPasses = b[4] % 4;
    f.cGame_s_foundationsStarted = b[6] % 5;
    f.cGame_s_baseRankFoundations = b[7] % 5;
    f.cGame_s_clearedCards = b[8];
    f.cGame_s_clock = b[9] * 30000;
    f.cGame_s_freeCellsUsedMask = b[10] << 8 | b[11];
    f.cGame_s_lastMoveType = b[12] % 8 - 1;
    f.cGame_s_prevMoveType = b[13] % 8 - 1;
    f.cGame_s_lastMoveZone = b[14] % 6 - 1;
    f.cGame_s_prevMoveZone = b[15] % 6 - 1;
    f.cGame_s_stockCount = b[16] % 53;
    f.cGame_s_playPhase = PLAY_INPUT + b[17] % 7;
    f.cGame_s_heldCount = b[18] % 3 == 0 ? 1 : 0;
}

void setFlags(StaticFields& f, std::uint8_t bits)
{
    f.cGame_s_challengeFactA = (bits & 1) != 0;
    f.cGame_s_challengeFactB = (bits & 2) != 0;
    f.cGame_s_challengeFactC = (bits & 4) != 0;
    f.cGame_s_challengeFactD = (bits & 8) != 0;
    f.cGame_s_challengeFactE = (bits & 16) != 0;
    f.cGame_s_challengeFactF = (bits & 32) != 0;
    f.cGame_s_challengeFactG = (bits & 64) != 0;
    f.cGame_s_gameWon = (bits & 128) != 0;
}

// The piles, and the foundations and free cells made of the same bytes.
std::size_t setTable(StaticFields& f, const std::uint8_t* data, std::size_t size)
{
    const std::int32_t count = at(data, size, kFactBytes - 1) % 19;
    f.cGame_s_piles = newObjectArray(count);
    std::size_t i = kFactBytes;
    for (std::int32_t p = 0; p < count; ++p, i += kCardsPerPile) {
        ByteArray* pile = newByteArray(13);
        f.cGame_s_piles->data()[p] = pile;
        for (std::size_t k = 0; k < kCardsPerPile; ++k)
            pile->data()[k] = static_cast<std::int8_t>(at(data, size, i + k));
    }
    f.cGame_s_foundations = f.cGame_s_piles;
    f.cGame_s_freeCells = count > 0 ? static_cast<ByteArray*>(f.cGame_s_piles->data()[0]) : nullptr;
    return std::min(i, size);
}

ShortArray* scriptOf(const std::uint8_t* data, std::size_t size)
{
    const auto count = static_cast<std::int32_t>(size / 2);
    ShortArray* words = newShortArray(count);
    check(words != nullptr, "room");
    for (std::int32_t i = 0; i < count; ++i) {
        words->data()[i] = static_cast<std::int16_t>(data[2 * i] << 8 | data[2 * i + 1]);
    }
    return words;
}

std::int32_t testsIn(const ShortArray* words)
{
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < words->m_length; ++i)
        n += challenge::isTest(words->data()[i]) ? 1 : 0;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startProgressRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kFactBytes) return 0;
    applyStress(data, size);
    StaticFields& f = statics();
    cGame::resetDealSession();
    clearPendingException();
    setCounters(f, data);
    setFlags(f, data[5]);
    for (std::int32_t i = 0; i < 4; ++i)
        f.cGame_s_recentCards->data()[i] = static_cast<std::int8_t>(data[19 + i]);
    const std::size_t scriptAt = setTable(f, data, size);
    ShortArray* script = scriptOf(data + scriptAt, size - scriptAt);
    const std::int32_t tests = testsIn(script);
    f.cGame_s_challengeScript = script;
    cGame::checkChallenges();
    check(getPendingException() == nullptr, "no exception left");
    cGame::checkChallenges();
    check(getPendingException() == nullptr, "no exception left");
    check(f.cGame_s_challengeScript == script &&
              script->m_length == static_cast<std::int32_t>((size - scriptAt) / 2),
          "the script keeps its length");
    check(f.cGame_s_noticeCount <= 4, "the notice queue bounded");
    const std::int32_t met = f.cGame_s_challengeTier0Count + f.cGame_s_challengeTier1Count +
                             f.cGame_s_challengeTier2Count;
    check(met >= 0 && met <= tests, "no more met than tests");
    finishInput();
    return 0;
}
