/*
 * Copies a stream through one reused block into a growing byte array stream and returns the
 * gathered bytes as a new array.
 */
#include "device/io/ReadAllBytes.h"

#include "runtime/Exceptions.h"
#include "runtime/io/ByteArrayOutputStream.h"
#include "runtime/io/InputStream.h"
#include "runtime/lang/Array.h"

#include <algorithm>

namespace {

constexpr std::int32_t kBlockBytes = 512;

}  // namespace

ByteArray* readAllBytes(java_io_InputStream* in)
{
    if (in == nullptr) return nullptr;
    ByteArray* block = newByteArray(kBlockBytes);
    auto* out = newObject<java_io_ByteArrayOutputStream>();
    if (!hasLength(block, kBlockBytes) || out == nullptr) return nullptr;
    // For 1300 bytes the reads ask for 512, 512 and 276.
    for (std::int32_t left = in->available(); left > 0; left = in->available()) {
        RAISED(0) return nullptr;
        const std::int32_t count = in->read(block, 0, std::min(left, kBlockBytes));
        RAISED(1) return nullptr;
        // Without this a stream that reports bytes but delivers none would loop forever.
        if (count <= 0) break;
        out->write(block, 0, count);
        RAISED(2) return nullptr;
    }
    // Catches an exception from the available call that ended the loop.
    RAISED(3) return nullptr;
    return out->toByteArray();
}
