// Loads a scripted scene from arbitrary bytes and plays every sequence of it. Input layout:
// byte 0 picks the stress switches (bit 0 moves every buffer, bit 1 collects at every
// allocation); byte 1 the split: the scene-object item takes the first (byte 1 * 4) bytes of
// the rest, the sequence item what is left. They are served as items 0 and 1 of the layout
// pack. Each sequence is started (every other one looping), stepped a bounded number of
// frames, then skipped: nothing may crash, hang or stay pending, and the skip must end it.

#include "FuzzEngine.h"

#include "engine/AnimationSequence.h"
#include "runtime/Exceptions.h"

#include <algorithm>

namespace {

constexpr const char* kPackName = "layout";
constexpr std::int32_t kSequencesPlayed = 12;
constexpr std::int32_t kFramesPlayed = 40;

void putU16(std::vector<std::uint8_t>& out, std::size_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::size_t value)
{
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

// A pack of one file: two items, each a type byte and its content.
void servePack(const std::uint8_t* scene, std::size_t sceneSize, const std::uint8_t* sequences,
               std::size_t sequenceSize)
{
    std::vector<std::uint8_t>& file = fuzzResources()[kPackName];
    file.clear();
    putU16(file, 2);
    putU16(file, 1);
    putU16(file, 0);
    const std::size_t first = file.size() + 3 * 4;
    putU32(file, first);
    putU32(file, first + 1 + sceneSize);
    putU32(file, first + 2 + sceneSize + sequenceSize);
    file.push_back(1);
    file.insert(file.end(), scene, scene + sceneSize);
    file.push_back(1);
    file.insert(file.end(), sequences, sequences + sequenceSize);
}

void touchSceneObjects()
{
    for (std::int32_t object = -1; object <= statics().cGame_s_sceneCount; ++object) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        const bool held = AnimationSequence::loadSceneObjectPos(object, x, y);
        check(held == (object >= 0 && object < statics().cGame_s_sceneCount),
              "positions of held objects");
        AnimationSequence::setSceneObjectPos(object, y, x);
        AnimationSequence::loadSceneObjectValues(object);
        AnimationSequence::storeSceneObjectValues(object);
    }
}

void playSequence(std::int32_t sequence)
{
    AnimationSequence::sequenceStart(sequence, sequence % 2 == 1);
    for (std::int32_t frame = 0; frame < kFramesPlayed; ++frame) {
        AnimationSequence::updateSceneAnimation(false);
    }
    AnimationSequence::updateSceneAnimation(true);
    check(statics().cGame_s_seqCurrent == -1, "the skip ends the sequence");
}

void playEverything()
{
    AnimationSequence::loadSequences(0);
    check(getPendingException() == nullptr, "nothing pending after loading");
    const std::int32_t count = std::min(statics().cGame_s_seqCount, kSequencesPlayed);
    for (std::int32_t sequence = 0; sequence < count; ++sequence) playSequence(sequence);
    const std::int32_t total = statics().cGame_s_trackTotal;
    for (std::int32_t track : {-1, 0, total - 1, total}) {
        AnimationSequence::sequenceStartTrack(track);
        AnimationSequence::sequenceStepTrack(track);
    }
    touchSceneObjects();
    AnimationSequence::stopSequence();
    check(getPendingException() == nullptr, "nothing pending after playing");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startEngineRuntime(__builtin_frame_address(0));
    String* name = newStringFromAscii(kPackName);
    name->m_collectable = 0;
    Application::getInstance()
        ->m_staticClass->m_constants->data()[AnimationSequence::kLayoutPackName] = name;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > 0x10000) return 0;
    const std::size_t scene = std::min<std::size_t>(data[1] * 4u, size - 2);
    servePack(data + 2, scene, data + 2 + scene, size - 2 - scene);
    applyStress(data, size);
    playEverything();
    statics().cGame_s_packName = nullptr;
    finishInput();
    return 0;
}
