/*
 * Joins byte pairs with the high byte first, masking both so that a negative low byte can't
 * overwrite the high one: 0x12, 0x80 gives 0x1280.
 */
#include "game/table/BigEndianWords.h"

#include "runtime/lang/Array.h"

ShortArray* bigEndianWords(const ByteArray* bytes)
{
    if (bytes == nullptr) return nullptr;
    ShortArray* words = newShortArray(bytes->m_length / 2);
    if (words == nullptr) return nullptr;
    for (std::int32_t i = 0; i < words->m_length; ++i) {
        const std::int32_t high = bytes->data()[2 * i] & 0xFF;
        words->data()[i] = static_cast<std::int16_t>(high << 8 | (bytes->data()[2 * i + 1] & 0xFF));
    }
    return words;
}
