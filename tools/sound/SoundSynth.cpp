/*
 * Makes the sound file for an id: the recipe's type picks the path, then both paths build a score,
 * render it, scale it to a peak and encode it. An error stops the path at once and returns with no
 * bytes; synthesiseSound puts the sound's id in front of it.
 */
#include "tools/sound/SoundSynth.h"

#include "tools/sound/Arrangement.h"
#include "tools/sound/OggVorbisEncoder.h"
#include "tools/sound/Recipes.h"
#include "tools/sound/WavWriter.h"

namespace sound {

namespace {

constexpr double kMusicPeak = 0.8;
constexpr float kMusicQuality = 0.1f;
// Each piece's Ogg stream takes its own fixed serial number.
constexpr int kSerialBase = 0x43520000;

SoundFile effectFile(const Effect& effect)
{
    std::string error;
    const std::optional<Score> score = scoreOfEffect(effect, error);
    if (!score) return {{}, error};
    std::vector<float> mix = renderScore(*score);
    // The mix is unscaled until here, so this must come before the conversion to 16 bits.
    normalise(mix, effect.peak);
    return {wavFile(toPcm16(mix), kSampleRate), "", mix.size()};
}

SoundFile musicFile(const Piece& piece, std::int32_t id)
{
    std::string error;
    const std::optional<Score> score = scoreOfPiece(piece, error);
    if (!score) return {{}, error};
    std::vector<float> mix = renderScore(*score);
    normalise(mix, kMusicPeak);
    OggFile ogg = encodeOggVorbis(mix, kSampleRate, kMusicQuality, kSerialBase + id);
    if (!ogg.error.empty()) return {{}, ogg.error};
    return {std::move(ogg.bytes), "", mix.size()};
}

}  // namespace

SoundFile synthesiseSound(std::int32_t id)
{
    // recipeOf indexes its table unchecked, so this test has to come first.
    if (id < 0 || id >= kSoundCount) {
        return {
            {},
            "sound " + std::to_string(id) + ": the ids run 0.." + std::to_string(kSoundCount - 1)};
    }
    const Recipe& recipe = recipeOf(id);
    SoundFile file = std::holds_alternative<Effect>(recipe.sound)
                         ? effectFile(std::get<Effect>(recipe.sound))
                         : musicFile(std::get<Piece>(recipe.sound), id);
    if (!file.error.empty()) file.error = "sound " + std::to_string(id) + ": " + file.error;
    return file;
}

}  // namespace sound
