// The sound command:
//   playsound FILE...   plays each file (WAV, Ogg Vorbis or MIDI, told by its signature)
//                       through the game's own players and mixer, one after the other, each
//                       until it has played to its end
// A file that cannot be read or played gives one line on standard error and exit status 1; a
// bad command line exit status 2; the runtime's diagnostics go to standard error as well.
// Prints nothing when it succeeds. Nothing is left playing when it exits.

#include "device/media/Manager.h"
#include "device/media/PlayerBase.h"
#include "runtime/Application.h"
#include "runtime/Exceptions.h"
#include "runtime/NativeStack.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/Array.h"
#include "tools/command/CommandLog.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

bool readFile(const char* path, std::vector<char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The player that the game would make of the bytes; null when there is none.
PlayerBase* playerOf(const std::vector<char>& bytes)
{
    ByteArray* array = newByteArray(static_cast<std::int32_t>(bytes.size()));
    if (array == nullptr) return nullptr;
    if (!bytes.empty()) std::memcpy(array->data(), bytes.data(), bytes.size());
    auto* stream = newObject<java_io_ByteArrayInputStream>(array);
    if (stream == nullptr) return nullptr;
    PlayerBase* player = javax_microedition_media_Manager::createPlayer(stream, nullptr);
    return getPendingException() == nullptr ? player : nullptr;
}

// Starts the player and waits while it reports STARTED: a WAV or Ogg player falls back to
// PREFETCHED at its end, the MIDI player to 0. False when it never started: it was never
// seen STARTED and has no duration either (a sound too short to be seen playing has one).
bool playToEnd(PlayerBase* player)
{
    player->start();
    bool started = false;
    while (player->getState() == javax_microedition_media_Player::STARTED) {
        started = true;
        std::this_thread::sleep_for(kPollInterval);
    }
    started = started || player->getDuration() > 0;
    player->close();
    return started;
}

// One line on standard error for a file that could not be played.
bool play(const char* path)
{
    std::vector<char> bytes;
    if (!readFile(path, bytes)) {
        std::fprintf(stderr, "playsound: %s: cannot read\n", path);
        return false;
    }
    PlayerBase* player = playerOf(bytes);
    if (player == nullptr) {
        std::fprintf(stderr, "playsound: %s: not a WAV, Ogg or MIDI sound\n", path);
        return false;
    }
    if (!playToEnd(player)) {
        std::fprintf(stderr, "playsound: %s: cannot be played\n", path);
        return false;
    }
    return true;
}

// Below main's frame, so the collector's stack scan sees the players.
__attribute__((noinline)) int playAll(int argc, char** argv)
{
    auto application = std::make_unique<Application>();
    Application::setInstance(application.get());
    if (!application->init()) {
        std::fprintf(stderr, "playsound: the runtime cannot start\n");
        return 1;
    }
    int status = 0;
    for (int i = 1; i < argc && status == 0; ++i) {
        if (!play(argv[i])) status = 1;
    }
    application->close();
    Application::setInstance(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    setNativeStackBase(__builtin_frame_address(0));
    CommandLog::install();
    if (argc < 2) {
        std::fprintf(stderr, "usage: playsound FILE...\n");
        return 2;
    }
    return playAll(argc, argv);
}
