// Feeds arbitrary bytes as the diary's stores: byte 0 picks the stress switches, byte 1 where
// the rest splits into the today record and the history. The roll-over and a game counted on
// today's record must leave a sound history (every record whole inside the used length, at
// most 998, as many as the day count) and a today record of today; a walk for any day ends;
// no exception may be left; both heaps stay sound.

#include "FuzzProgress.h"

#include "game/progress/DiaryBytes.h"

namespace {

void checkHistory()
{
    const ByteArray* history = statics().cGame_s_diaryHistory;
    check(history != nullptr && history->m_length == Diary::kHistoryBytes, "a 1000-byte history");
    const std::int32_t used = diary::shortAt(history, 0);
    check(used <= Diary::kMostUsed, "the used length fits");
    std::int32_t at = Diary::kHistoryHead;
    std::int32_t days = 0;
    for (std::int32_t length; at < used + 2; at += length, ++days) {
        length = diary::soundRecordLength(history, at, used + 2);
        check(length > 0, "every record is sound and whole");
    }
    check(days == diary::shortAt(history, 2), "the day count");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startProgressRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    applyStress(data, size);
    const std::size_t split = std::min<std::size_t>(data[1], size - 2);
    storeRecord(119, data + 2, split, split == 0);
    storeRecord(121, data + 2 + split, size - 2 - split, size - 2 - split == 0);
    StaticFields& f = statics();
    f.cGame_s_todayKey = Diary::dateKey(2026, 2, 15);
    cGame::rollDiaryDay();
    f.cGame_s_state = STATE_SPIDER;
    cGame::recordGamePlayed(STATE_SPIDER, false);
    cGame::loadDiaryHistory();
    checkHistory();
    check(diary::intAt(f.cGame_s_todayRecord, 1) == f.cGame_s_todayKey, "today's record");
    for (std::int32_t day = 0; day < 32; ++day) cGame::findHistoryDay(Diary::dateKey(2026, 2, day));
    check(getPendingException() == nullptr, "no exception left");
    finishInput();
    return 0;
}
