/*
 * Stands in for a file when Tremor decodes from memory: the four static callbacks get the source
 * back as a plain pointer and work on its span and position. The position stays between 0 and the
 * span's size, which read relies on and seek preserves.
 */
#include "device/media/OggMemorySource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void OggMemorySource::reset(std::span<const std::uint8_t> bytes)
{
    m_bytes = bytes;
    m_position = 0;
}

ov_callbacks OggMemorySource::callbacks()
{
    return ov_callbacks{&OggMemorySource::read, &OggMemorySource::seek, &OggMemorySource::close,
                        &OggMemorySource::tell};
}

// Whole items only, as fread counts them.
std::size_t OggMemorySource::read(void* into, std::size_t size, std::size_t count, void* source)
{
    auto* self = static_cast<OggMemorySource*>(source);
    if (size == 0 || count == 0) return 0;
    const std::size_t left = self->m_bytes.size() - self->m_position;
    // With 10 bytes left, a request for 5 items of 4 bytes copies 2 items and leaves the last 2
    // bytes unread.
    const std::size_t items = std::min(count, left / size);
    if (items == 0) return 0;
    std::memcpy(into, self->m_bytes.data() + self->m_position, items * size);
    self->m_position += items * size;
    return items;
}

int OggMemorySource::seek(void* source, ogg_int64_t offset, int whence)
{
    auto* self = static_cast<OggMemorySource*>(source);
    const auto size = static_cast<ogg_int64_t>(self->m_bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(self->m_position);
    } else if (whence == SEEK_END) {
        base = size;
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // Testing the offset before adding it avoids overflow: at position 40 of 100, SEEK_CUR accepts
    // -40 to 60.
    if (offset < -base || offset > size - base) return -1;
    self->m_position = static_cast<std::size_t>(base + offset);
    return 0;
}

int OggMemorySource::close(void*) { return 0; }

long OggMemorySource::tell(void* source)
{
    return static_cast<long>(static_cast<OggMemorySource*>(source)->m_position);
}
