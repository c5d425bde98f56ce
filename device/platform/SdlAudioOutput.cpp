#include "device/platform/AudioOutput.h"
#include "device/platform/Mixer.h"

#include <SDL/SDL.h>

#include <cstdint>

namespace waveout {

namespace {

constexpr Uint16 kChunkFrames = 1024;

// SDL's audio thread: the mix goes straight into SDL's buffer.
void fill(void* mixer, Uint8* stream, int length)
{
    static_cast<Mixer*>(mixer)->mix(reinterpret_cast<std::int16_t*>(stream),
                                    static_cast<std::size_t>(length) / (2 * kOutputChannels));
}

class SdlAudioOutput final : public AudioOutput {
public:
    ~SdlAudioOutput() override
    {
        SDL_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

}  // namespace

std::unique_ptr<AudioOutput> openSdlAudioOutput(Mixer& mixer, const char*& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kOutputRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kOutputChannels;
    wanted.samples = kChunkFrames;
    wanted.callback = fill;
    wanted.userdata = &mixer;
    // With no obtained format given, SDL converts to the sound card's own format itself.
    if (SDL_OpenAudio(&wanted, nullptr) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudio(0);
    return std::make_unique<SdlAudioOutput>();
}

}  // namespace waveout
