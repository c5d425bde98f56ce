#include "tools/pack/TypedArrayWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What the writer promises, per kind, for every value it accepts: read back as the reader
// reads the stored width (one byte or two sign-extended, four as is), the element is
//   bytes:  the value's low byte (-128..255 both name one byte);
//   shorts: the 16-bit short of the value, std::int16_t(value), so 65535 reads as -1;
//   ints:   the value itself.
// A width code holds the values whose reading gives them back unchanged: for one byte
// -128..127, for two bytes -32768..32767, except that shorts' two bytes also take
// 32768..65535 as the 16-bit patterns of negative shorts. kNarrowestWidth takes the
// narrowest code that holds every value; a value that needs the 16-bit wrap to fit is never
// narrowed to one byte, so shorts 65408..65535 take two bytes.
namespace pack {

namespace {

using Kind = TypedArray::Kind;

constexpr std::size_t kMaxCount = 65535;
constexpr int kMaxWidthCode = 15;

struct Range {
    std::int64_t low;
    std::int64_t high;
};

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Bytes: return "bytes";
    case Kind::Shorts: return "shorts";
    case Kind::Ints: return "ints";
    case Kind::Arrays: return "arrays";
    }
    return "unknown kind";
}

// The values that an element of this kind stored with this width code holds.
Range rangeOf(Kind kind, int widthCode)
{
    if (kind == Kind::Bytes) return {-128, 255};
    if (widthCode == 0) return {-128, 127};
    if (kind == Kind::Shorts) return {-32768, 65535};
    if (widthCode == 1) return {-32768, 32767};
    return {INT32_MIN, INT32_MAX};
}

int elementBytes(Kind kind, int widthCode)
{
    if (kind == Kind::Bytes || widthCode == 0) return 1;
    if (kind == Kind::Shorts || widthCode == 1) return 2;
    return 4;
}

bool allFit(const std::vector<std::int32_t>& values, Range range)
{
    for (std::int32_t value : values) {
        if (value < range.low || value > range.high) return false;
    }
    return true;
}

// The narrowest code whose range holds every value; the widest when none does (the value
// check then names the fault). Arrays and bytes store no element width: code 0.
int narrowestCode(const TypedArray& array)
{
    if (array.kind == Kind::Bytes || array.kind == Kind::Arrays) return 0;
    const int widest = array.kind == Kind::Shorts ? 1 : 2;
    for (int code = 0; code < widest; ++code) {
        if (allFit(array.values, rangeOf(array.kind, code))) return code;
    }
    return widest;
}

// The fault of the first value outside what the kind and width code hold, or "".
std::string checkValues(const TypedArray& array, int widthCode)
{
    const Range range = rangeOf(array.kind, widthCode);
    for (std::size_t i = 0; i < array.values.size(); ++i) {
        const std::int32_t value = array.values[i];
        if (value >= range.low && value <= range.high) continue;
        std::string fault = std::string(kindName(array.kind)) + "[" + std::to_string(i) +
                            "] = " + std::to_string(value) + ": outside " +
                            std::to_string(range.low) + ".." + std::to_string(range.high);
        if (array.kind != Kind::Bytes) fault += " for width code " + std::to_string(widthCode);
        return fault;
    }
    return "";
}

// The fault in the array's own fields (not its elements'), or "".
std::string checkShape(const TypedArray& array)
{
    if (array.kind > Kind::Arrays) {
        return "kind " + std::to_string(static_cast<int>(array.kind)) + ", outside 0..3";
    }
    const bool nested = array.kind == Kind::Arrays;
    if (nested && (array.arrayKind < 3 || array.arrayKind > 7)) {
        return "array kind " + std::to_string(array.arrayKind) + ", outside 3..7";
    }
    if (nested && !array.values.empty()) return "arrays hold elements, not values";
    if (!nested && !array.elements.empty()) {
        return std::string(kindName(array.kind)) + " hold values, not elements";
    }
    const std::size_t count = nested ? array.elements.size() : array.values.size();
    if (count > kMaxCount) {
        return "count " + std::to_string(count) + ", at most " + std::to_string(kMaxCount);
    }
    if (array.widthCode > kMaxWidthCode || array.widthCode < kNarrowestWidth) {
        return "width code " + std::to_string(array.widthCode) + ", outside 0..15";
    }
    return "";
}

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

void putHeader(const TypedArray& array, int widthCode, std::vector<std::uint8_t>& out)
{
    const bool nested = array.kind == Kind::Arrays;
    const std::size_t count = nested ? array.elements.size() : array.values.size();
    const bool wide = array.wideCount || count > 255;
    const int kind = nested ? array.arrayKind : static_cast<int>(array.kind);
    out.push_back(static_cast<std::uint8_t>(kind | (wide ? 0x08 : 0) | (widthCode << 4)));
    putLittleEndian(out, static_cast<std::uint32_t>(count), wide ? 2 : 1);
}

// Appends the array to out, or gives the fault, led by the path of the element at fault.
std::string encodeInto(const TypedArray& array, std::vector<std::uint8_t>& out)
{
    if (std::string fault = checkShape(array); !fault.empty()) return fault;
    const int widthCode =
        array.widthCode == kNarrowestWidth ? narrowestCode(array) : array.widthCode;
    if (std::string fault = checkValues(array, widthCode); !fault.empty()) return fault;
    putHeader(array, widthCode, out);
    const int bytes = elementBytes(array.kind, widthCode);
    for (std::int32_t value : array.values) {
        putLittleEndian(out, static_cast<std::uint32_t>(value), bytes);
    }
    for (std::size_t i = 0; i < array.elements.size(); ++i) {
        if (std::string fault = encodeInto(array.elements[i], out); !fault.empty()) {
            return "elements[" + std::to_string(i) + "]: " + fault;
        }
    }
    return "";
}

}  // namespace

TypedArrayBytes encodeTypedArray(const TypedArray& array)
{
    TypedArrayBytes result;
    result.error = encodeInto(array, result.bytes);
    if (!result.error.empty()) result.bytes.clear();
    return result;
}

}  // namespace pack
