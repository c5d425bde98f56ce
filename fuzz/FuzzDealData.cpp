// Feeds arbitrary bytes as the stored data a deal reads: byte 0 picks the stress switches,
// byte 1 the item, the rest is its bytes: 0 a lesson deck applied over a shuffled deck, 1 a
// lesson script read as words, 2 the variant's stored challenge script, 3 the first-play
// record. The deck must stay the deal's 52 cards, face down; a script must be the words its
// bytes hold; the flags fifteen bytes; no exception may be left; both heaps stay sound.

#include "FuzzProgress.h"

#include "game/core/Play.h"
#include "game/table/BigEndianWords.h"

#include <array>

namespace {

void checkLessonDeck(const std::uint8_t* data, std::size_t size)
{
    StaticFields& f = statics();
    f.cGame_s_deckSize = 52;
    cGame::buildDeck(13, 4);
    f.cGame_s_tutorialActive = true;
    f.cGame_s_tutorialDeck = byteArrayOf(data, size);
    cGame::shuffleDeck();
    f.cGame_s_tutorialActive = false;
    const ByteArray* deck = f.cGame_s_deck;
    check(deck != nullptr && deck->m_length == 52, "the deck keeps its length");
    for (std::int32_t i = 0; i < 52; ++i) {
        const std::int32_t c = deck->data()[i] & 0xFF;
        check((c & 1) == 1 && (c & 0x80) == 0 && ((c & 127) >> 3) <= 12, "a face-down card");
    }
}

void checkLessonScript(const std::uint8_t* data, std::size_t size)
{
    const ShortArray* words = bigEndianWords(byteArrayOf(data, size));
    check(words != nullptr && words->m_length == static_cast<std::int32_t>(size / 2), "words");
}

void checkChallengeScript(const std::uint8_t* data, std::size_t size)
{
    StaticFields& f = statics();
    f.cGame_s_variant = STATE_KLONDIKE;
    f.cGame_s_playMode = PLAY_MODE_CAREER;
    // The store's name is c52 followed by the variant index.
    String* name = newStringFromAscii("c520");
    cGame::writeRecordStore(name, byteArrayOf(data, size), 0, static_cast<std::int32_t>(size));
    f.cGame_s_challengeScript = nullptr;
    cGame::prepareGameStart();
    clearPendingException();
    const ShortArray* script = f.cGame_s_challengeScript;
    check(script == nullptr || 2 + 2 * static_cast<std::size_t>(script->m_length) <= size,
          "a script inside its record");
}

void checkFirstPlay(const std::uint8_t* data, std::size_t size)
{
    StaticFields& f = statics();
    storeRecord(127, data, size, false);
    f.cGame_s_firstPlayFlags = nullptr;
    cGame::loadFirstPlayFlags();
    check(f.cGame_s_firstPlayFlags != nullptr && f.cGame_s_firstPlayFlags->m_length == 15,
          "fifteen flags");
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
    const std::uint8_t* item = data + 2;
    const std::size_t length = size - 2;
    switch (data[1] % 4) {
    case 0: checkLessonDeck(item, length); break;
    case 1: checkLessonScript(item, length); break;
    case 2: checkChallengeScript(item, length); break;
    default: checkFirstPlay(item, length); break;
    }
    check(getPendingException() == nullptr, "no exception left");
    finishInput();
    return 0;
}
