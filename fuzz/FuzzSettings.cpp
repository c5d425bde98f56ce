// Feeds arbitrary bytes as the stored settings record: byte 0 picks the stress switches, the
// rest is the record. The loader must keep ten bytes, a reward that names a world slot or
// none, and the count-down flag of byte 8; no exception may be left; both heaps stay sound.

#include "FuzzProgress.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startProgressRuntime(__builtin_frame_address(0));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    applyStress(data, size);
    storeRecord(150, data + 1, size - 1, false);
    cGame::loadSettings();
    const StaticFields& f = statics();
    check(getPendingException() == nullptr, "no exception left");
    check(f.cGame_s_settings != nullptr && f.cGame_s_settings->m_length == 10, "ten bytes");
    const std::int32_t world = f.cGame_s_settings->data()[0];
    const std::int32_t slot = f.cGame_s_settings->data()[1];
    check((world == -1 && slot == -1) || (world >= 0 && world <= 5 && slot >= 0 && slot <= 7),
          "a reward names a world slot or none");
    check(f.cGame_s_timedMode == (f.cGame_s_settings->data()[8] != 0), "count-down flag");
    finishInput();
    return 0;
}
