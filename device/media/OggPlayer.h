#pragma once

#include "device/media/OggMemorySource.h"
#include "device/media/WavPlayer.h"

#include <tremor/ivorbisfile.h>

#include <cstddef>

// A WavPlayer whose realize decodes a whole Ogg Vorbis stream, straight from the copy of the
// resource bytes, into 16-bit PCM; from then on it plays as a WAV (its content type too).
// The decoder lives only inside realize.
class OggPlayer final : public WavPlayer {
public:
    // Decoded PCM beyond this many bytes is refused, so a small stream that claims hours of
    // sound cannot take the memory.
    static constexpr std::size_t kPcmLimit = std::size_t{32} << 20;

    explicit OggPlayer(const ByteArray* bytes) : WavPlayer(bytes) {}

    void realize() override;

    // Opens the decoder over the bytes and keeps the first stream's information.
    bool readHeader() override;
    // 16-bit PCM of the stream's channels (1 or 2) and rate.
    bool parseHeader() override;
    // The whole stream, up to the first link of another format or the first bad packet.
    bool readPCM() override;

    vorbis_info m_info{};  // of the first logical stream; its codec setup only while decoding
    OggVorbis_File m_file{};
    bool m_fileOpen = false;
    OggMemorySource m_source;

private:
    bool sameFormat();
    void closeDecoder();
};
