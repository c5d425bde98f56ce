#include "device/platform/WaveOut.h"

#include "device/platform/AudioOutput.h"
#include "device/platform/Mixer.h"
#include "device/platform/WaveOutVolume.h"
#include "runtime/Log.h"

#include <iterator>

namespace waveout {

namespace {

// Any device: the one there is.
constexpr int kAnyDevice = -1;

struct OutputBackEnd {
    const char* name;
    std::unique_ptr<AudioOutput> (*open)(Mixer& mixer, const char*& error);
};

// Tried in order; the last always opens.
constexpr OutputBackEnd kBackEnds[] = {
    {"SDL audio", openSdlAudioOutput},
    {"silent", openSilentAudioOutput},
};

Mixer& mixer()
{
    static Mixer s_mixer;
    return s_mixer;
}

// Destroyed before the mixer, which was made first.
std::unique_ptr<AudioOutput>& output()
{
    static std::unique_ptr<AudioOutput> s_output;
    return s_output;
}

// Once a back end has failed it is not tried again.
void openOutput()
{
    static std::size_t s_first = 0;
    for (std::size_t i = s_first; i < std::size(kBackEnds); ++i) {
        const char* error = "";
        output() = kBackEnds[i].open(mixer(), error);
        if (output() != nullptr) return;
        s_first = i + 1;
        if (s_first < std::size(kBackEnds)) {
            logLine("Sound: %s did not open (%s); using the %s output", kBackEnds[i].name, error,
                    kBackEnds[s_first].name);
        }
    }
}

bool isDeviceId(int id) { return id == 0 || id == kAnyDevice; }

}  // namespace

int deviceCount() { return 1; }

std::uint32_t capabilities(int id) { return isDeviceId(id) ? kCapsVolume : 0; }

Result open(Device*& device, int id, const WaveFormat& format, Callback callback, void* instance)
{
    if (!isDeviceId(id)) return Result::BadDevice;
    if (!isPlayableFormat(format)) return Result::BadFormat;
    device = mixer().open(format, callback, instance);
    if (output() == nullptr) openOutput();
    return Result::Ok;
}

Result close(Device* device)
{
    const Result result = mixer().close(device);
    if (result != Result::Ok) return result;
    // The output stops outside the mixer's lock: stopping waits for a pass in progress.
    if (mixer().deviceCount() == 0) output().reset();
    return Result::Ok;
}

Result prepareHeader(Device* device, WaveHeader* header) { return mixer().prepare(device, header); }

Result unprepareHeader(Device* device, WaveHeader* header)
{
    return mixer().unprepare(device, header);
}

Result write(Device* device, WaveHeader* header) { return mixer().write(device, header); }

Result reset(Device* device) { return mixer().reset(device); }

Result pause(Device* device) { return mixer().pause(device); }

Result restart(Device* device) { return mixer().restart(device); }

Result positionMs(Device* device, std::uint32_t& milliseconds)
{
    return mixer().positionMs(device, milliseconds);
}

// The volume is the output's: a null handle stands for device 0.
Result getVolume(Device* device, std::uint32_t& volume)
{
    if (device != nullptr && !mixer().isOpen(device)) return Result::InvalidHandle;
    volume = waveout::volume();
    return Result::Ok;
}

Result setVolume(Device* device, std::uint32_t volume)
{
    if (device != nullptr && !mixer().isOpen(device)) return Result::InvalidHandle;
    waveout::setVolume(volume);
    return Result::Ok;
}

}  // namespace waveout
