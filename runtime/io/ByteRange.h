#pragma once

#include <cstdint>

class ByteArray;

// The argument check of every stream operation on (b, off, len): a null b raises
// java_lang_NullPointerException, a range that is not inside b (off < 0, len < 0 or
// off + len > b's length) java_lang_IndexOutOfBoundsException. True when it raised; the
// operation then touches nothing. An empty range at off == b's length is valid.
bool refuseByteRange(const ByteArray* b, std::int32_t off, std::int32_t len);
