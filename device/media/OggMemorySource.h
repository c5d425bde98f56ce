#pragma once

#include <tremor/ivorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <span>

// A byte buffer that Tremor reads as a seekable file through its callbacks. Every read and
// seek stays inside the buffer: a read stops at its end, a seek outside it fails and leaves
// the position. The bytes belong to the caller and must outlive every decoder opened over the
// source; closing the decoder leaves them alone.
class OggMemorySource {
public:
    void reset(std::span<const std::uint8_t> bytes);

    // The callbacks for ov_open_callbacks, with a pointer to this source as the data source.
    static ov_callbacks callbacks();

private:
    static std::size_t read(void* into, std::size_t size, std::size_t count, void* source);
    static int seek(void* source, ogg_int64_t offset, int whence);
    static int close(void* source);
    static long tell(void* source);

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};
