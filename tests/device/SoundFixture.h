/*
 * Gives the sound tests their input and the means to check what comes out. A PcmShape drives
 * tonePcm, whose samples wavBytes puts behind a header, and createPlayer hands such bytes to the
 * media Manager as a stream. ScratchFolder, writeBytes, readBytes and runProgram take sound
 * through files and outside programs; haveVorbisTools tells whether the Vorbis ones can be run. A
 * state that takes time to come about is awaited with eventually.
 */
#pragma once

#include "../runtime/RuntimeFixture.h"

#include "device/media/Manager.h"
#include "device/media/PlayerBase.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/Array.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; runProgram passes environ on, so a child gets the
// same environment.
extern char** environ;

// The shape of PCM in the sound tests.
struct PcmShape {
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;

    std::uint16_t blockAlign() const { return static_cast<std::uint16_t>(channels * bits / 8); }
};

// frames of a sine tone of hz (each channel a little apart), never zero at the first sample,
// so the start of the sound can be found in a recording.
inline std::vector<std::uint8_t> tonePcm(const PcmShape& shape, std::uint32_t frames, double hz)
{
    std::vector<std::uint8_t> pcm;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        for (std::uint16_t channel = 0; channel < shape.channels; ++channel) {
            // The second channel sounds at twice hz, so swapped channels can be told apart.
            const double phase = 2 * M_PI * hz * (channel + 1) * frame / shape.rate;
            // Runs from -0.2 to 0.6 and starts at 0.2, which is 153 in 8 bits, where silence is
            // 128, and 6553 in 16 bits.
            const double value = 0.4 * std::sin(phase) + 0.2;
            if (shape.bits == 8) {
                pcm.push_back(static_cast<std::uint8_t>(128 + std::lround(value * 127)));
                continue;
            }
            const auto sample = static_cast<std::uint16_t>(std::lround(value * 32767));
            pcm.push_back(static_cast<std::uint8_t>(sample));
            pcm.push_back(static_cast<std::uint8_t>(sample >> 8));
        }
    }
    return pcm;
}

inline void putLe(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size)
{
    // Lowest byte first: 22050 is 0x5622 and becomes 22 56 00 00 in four bytes. The bytes must
    // already exist, and size may be at most 4, since a wider shift is undefined.
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The canonical 44-byte WAV header over pcm; pcmSize overrides the size the header claims.
inline std::vector<std::uint8_t> wavBytes(const PcmShape& shape,
                                          const std::vector<std::uint8_t>& pcm,
                                          std::int64_t pcmSize = -1)
{
    std::vector<std::uint8_t> bytes(44);
    bytes.reserve(44 + pcm.size());
    std::memcpy(bytes.data(), "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the file, hence 44 - 8 = 36 plus the data. It
    // keeps to the real data even when pcmSize changes the size at 40.
    putLe(bytes, 4, static_cast<std::uint32_t>(36 + pcm.size()), 4);
    std::memcpy(bytes.data() + 8, "WAVEfmt ", 8);
    putLe(bytes, 16, 16, 4);
    putLe(bytes, 20, 1, 2);
    putLe(bytes, 22, shape.channels, 2);
    putLe(bytes, 24, shape.rate, 4);
    putLe(bytes, 28, shape.rate * shape.blockAlign(), 4);
    putLe(bytes, 32, shape.blockAlign(), 2);
    putLe(bytes, 34, shape.bits, 2);
    std::memcpy(bytes.data() + 36, "data", 4);
    putLe(bytes, 40, static_cast<std::uint32_t>(pcmSize < 0 ? pcm.size() : pcmSize), 4);
    bytes.insert(bytes.end(), pcm.begin(), pcm.end());
    return bytes;
}

inline ByteArray* byteArrayOf(const std::vector<std::uint8_t>& bytes)
{
    ByteArray* array = newByteArray(static_cast<std::int32_t>(bytes.size()));
    // An empty vector's data() may be null, which memcpy must not be given even for no bytes.
    if (!bytes.empty()) std::memcpy(array->data(), bytes.data(), bytes.size());
    return array;
}

// The player that createPlayer makes of bytes, with type as ASCII (null for none).
inline PlayerBase* createPlayer(const std::vector<std::uint8_t>& bytes, const char* type)
{
    auto* stream = newObject<java_io_ByteArrayInputStream>(byteArrayOf(bytes));
    String* typeString = type != nullptr ? newStringFromAscii(type) : nullptr;
    return javax_microedition_media_Manager::createPlayer(stream, typeString);
}

// Polls until holds() is true, at most limit; whether it became true.
template <class Predicate>
bool eventually(Predicate holds, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tried before the clock, so one that already holds returns without a sleep,
    // and a limit of zero still tries once.
    while (!holds()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// A folder of the test's own, removed with what it holds.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "sound-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, hence the writable string. On failure the
        // path is empty, and the destructor then removes nothing.
        m_path = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~ScratchFolder()
    {
        // With an error_code a failed removal does not throw out of the destructor.
        std::error_code error;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const char* name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline void writeBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives no bytes, just like an empty one.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a program with its arguments; its exit status, or -1 when it could not run.
inline int runProgram(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument must be the path of the program.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    // A program ended by a signal has no exit status and gives -1 as well.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

inline constexpr const char* kOggEnc = "/usr/bin/oggenc";
inline constexpr const char* kOggDec = "/usr/bin/oggdec";

inline bool haveVorbisTools() { return access(kOggEnc, X_OK) == 0 && access(kOggDec, X_OK) == 0; }
