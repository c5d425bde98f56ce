// Feeds arbitrary words to the lesson's interpreter over a fake table: byte 0 picks the
// stress switches, byte 1 the variant, bytes 2..4 the cursor's zone, pile and card, byte 5
// the held count, byte 6 a pile count, then four bytes a pile's cards, then the script's
// big-endian words. Each of up to 64 frames presses the keys of one further byte. The
// interpreter must stay inside the script and end or wait without an exception, its place
// never past the script's end; both heaps stay sound.

#include "FuzzProgress.h"

#include "game/core/Play.h"

namespace {

constexpr std::size_t kHeadBytes = 7;
constexpr std::size_t kCardsPerPile = 4;
constexpr std::int32_t kFrames = 64;
// The game keys a frame's byte may press, bit by bit.
constexpr std::int32_t kKeys[8] = {1, 2, 3, 4, 5, 18, 19, 13};

std::uint8_t at(const std::uint8_t* data, std::size_t size, std::size_t i)
{
    return i < size ? data[i] : 0;
}

void setCursor(StaticFields& f, const std::uint8_t* b)
{
    f.cGame_s_variant = STATE_VARIANT_FIRST + b[1] % 14;
    f.cGame_s_state = f.cGame_s_nextState = f.cGame_s_variant;
    f.cGame_s_playMode = PLAY_MODE_LEARN;
    f.cGame_s_tutorialActive = true;
    f.cGame_s_zone = b[2] % 6;
    f.cGame_s_cursorPile = static_cast<std::int8_t>(b[3]);
    f.cGame_s_cursorCard = static_cast<std::int8_t>(b[4]);
    f.cGame_s_heldCount = b[5] % 3;
}

std::size_t setTable(StaticFields& f, const std::uint8_t* data, std::size_t size)
{
    const std::int32_t count = at(data, size, kHeadBytes - 1) % 13;
    f.cGame_s_piles = newObjectArray(count);
    std::size_t i = kHeadBytes;
    for (std::int32_t p = 0; p < count; ++p, i += kCardsPerPile) {
        ByteArray* pile = newByteArray(8);
        f.cGame_s_piles->data()[p] = pile;
        for (std::size_t k = 0; k < kCardsPerPile; ++k)
            pile->data()[k] = static_cast<std::int8_t>(at(data, size, i + k));
    }
    f.cGame_s_foundations = f.cGame_s_piles;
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

void pressKeys(std::uint8_t bits)
{
    KeyState::resetKeys();
    for (std::int32_t k = 0; k < 8; ++k) {
        if ((bits >> k & 1) != 0) KeyState::pressKey(kKeys[k]);
    }
    KeyState::updateKeys();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startProgressRuntime(__builtin_frame_address(0));
    KeyState::createTables();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kHeadBytes) return 0;
    applyStress(data, size);
    StaticFields& f = statics();
    clearPendingException();
    setCursor(f, data);
    const std::size_t scriptAt = setTable(f, data, size);
    ShortArray* script = scriptOf(data + scriptAt, size - scriptAt);
    f.cGame_s_tutorialScript = script;
    f.cGame_s_tutorialPc = 0;
    f.cGame_s_tutorialOpcode = script->m_length > 0 ? script->data()[0] : 0;
    for (std::int32_t frame = 0; frame < kFrames; ++frame) {
        pressKeys(at(data, size, scriptAt + static_cast<std::size_t>(frame)));
        f.cGame_s_playPhase = PLAY_TUTORIAL;
        f.cGame_s_nextState = f.cGame_s_state;
        const bool ended = cGame::runTutorialScript();
        check(getPendingException() == nullptr, "no exception left");
        check(f.cGame_s_tutorialScript == script, "the script stays");
        check(f.cGame_s_tutorialPc >= 0 && f.cGame_s_tutorialPc <= script->m_length,
              "the place inside the script");
        if (ended) break;
    }
    finishInput();
    return 0;
}
