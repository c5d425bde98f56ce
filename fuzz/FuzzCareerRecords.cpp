// Feeds arbitrary bytes as the four stored career records: byte 0 picks the stress switches,
// byte 1 which records exist (bits 0..3), then per record a length byte and its bytes (cut
// at the end of the input). The loader must leave 6, 6 and 72 bytes and a current piece of
// -1..71, no exception; both heaps stay sound.

#include "FuzzProgress.h"

#include <algorithm>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startProgressRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) return 0;
    applyStress(data, size);
    const std::uint8_t present = data[1];
    std::size_t at = 2;
    for (std::int32_t record = 0; record < 4; ++record) {
        const std::size_t length = at < size ? std::min<std::size_t>(data[at], size - at - 1) : 0;
        const std::uint8_t* bytes = at < size ? data + at + 1 : data;
        storeRecord(152 + record, bytes, length, (present >> record & 1) == 0);
        at += 1 + length;
    }
    cGame::loadCareerRecords();
    const StaticFields& f = statics();
    check(getPendingException() == nullptr, "no exception left");
    check(f.cGame_s_worldUnlocks != nullptr && f.cGame_s_worldUnlocks->m_length == 6, "unlocks");
    check(f.cGame_s_worldAchievements != nullptr && f.cGame_s_worldAchievements->m_length == 6,
          "achievements");
    check(f.cGame_s_puzzlePieces != nullptr && f.cGame_s_puzzlePieces->m_length == 72, "pieces");
    for (std::int8_t piece : f.cGame_s_puzzlePieces->elements()) {
        check(piece >= 0 && piece <= 2, "a piece locked, available or earned");
    }
    check(f.cGame_s_currentPiece >= -1 && f.cGame_s_currentPiece < 72, "current piece");
    finishInput();
    return 0;
}
