#pragma once

#include <memory>

// Where the mix goes: an output pulls frames from the mixer on its own thread, at the output
// rate, until it is destroyed. The wave output opens one with the first device and destroys
// it with the last; both happen on the main thread, never while the mixer's lock is held.
namespace waveout {

class Mixer;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;  // returns once the output thread no longer mixes
};

// SDL audio at the mixer's format; null, with SDL's reason in error, when it does not open.
std::unique_ptr<AudioOutput> openSdlAudioOutput(Mixer& mixer, const char*& error);
// A thread that mixes one chunk per chunk of real time and drops it. Always opens.
std::unique_ptr<AudioOutput> openSilentAudioOutput(Mixer& mixer, const char*& error);

}  // namespace waveout
