/*
 * Reads the constants with the parser for texts files, pads the list to the size the game relies
 * on, and encodes it as a count followed by length-prefixed strings; a failure in either step
 * returns an error and no data.
 */
#include "tools/pack/ConstantsWriter.h"

#include "tools/archive/ModifiedUtf8.h"
#include "tools/pack/TextPackWriter.h"

namespace pack {

namespace {

constexpr std::size_t kMaxTextBytes = 65535;

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

ConstantsSource parseConstants(std::string_view source, std::string_view sourceName)
{
    pack::TextSource parsed = pack::parseTexts(source, sourceName);
    if (!parsed.error.empty()) return {{}, parsed.error};
    // Only ever grows the list: a source with more constants keeps them all.
    if (parsed.texts.size() < kConstantCount) parsed.texts.resize(kConstantCount);
    return {std::move(parsed.texts), ""};
}

ConstantsFile encodeConstants(const std::vector<std::string>& texts)
{
    ConstantsFile file;
    putBigEndian(file.bytes, static_cast<std::uint32_t>(texts.size()), 4);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto modified = archive::toModifiedUtf8(texts[i]);
        // The limit is the u16 length field's, so it applies to the modified UTF-8, which can be
        // longer than the UTF-8 given.
        if (!modified || modified->size() > kMaxTextBytes) {
            return {{},
                    "constant " + std::to_string(i) +
                        (modified ? ": longer than 65535 bytes" : ": not UTF-8")};
        }
        putBigEndian(file.bytes, static_cast<std::uint32_t>(modified->size()), 2);
        file.bytes.insert(file.bytes.end(), modified->begin(), modified->end());
    }
    return file;
}

}  // namespace pack
