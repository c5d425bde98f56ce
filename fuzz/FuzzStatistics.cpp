// Feeds arbitrary bytes as the stored statistics record: byte 0 picks the stress switches,
// the rest is the record. The loader must leave 14 rows of 3 values, no exception, and a
// record written back from them that reads back the same; both heaps stay sound.

#include "FuzzProgress.h"

#include <vector>

namespace {

std::vector<std::int32_t> valuesInMemory()
{
    const StaticFields& f = statics();
    std::vector<std::int32_t> values = {f.cGame_s_points, f.cGame_s_playSeconds};
    check(f.cGame_s_statistics != nullptr && f.cGame_s_statistics->m_length == 14, "14 rows");
    for (Object* row : f.cGame_s_statistics->elements()) {
        auto* ints = static_cast<IntArray*>(row);
        check(ints != nullptr && ints->m_length == 3, "3 values a row");
        values.insert(values.end(), ints->data(), ints->data() + 3);
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startProgressRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    applyStress(data, size);
    storeRecord(151, data + 1, size - 1, false);
    cGame::loadStatistics();
    check(getPendingException() == nullptr, "no exception left");
    const std::vector<std::int32_t> loaded = valuesInMemory();
    cGame::saveStatistics();
    cGame::loadStatistics();
    check(valuesInMemory() == loaded, "the values read back as written");
    finishInput();
    return 0;
}
