#pragma once

#include "tools/content/SpriteDescription.h"
#include "tools/sprite/SpriteWriter.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The sprites of the default archive, built from their descriptions (SpriteDescription.h).
namespace content {

struct SpriteSourceBuild {
    sprite::SpriteSource source;
    std::string error;  // "NAME:LINE: fault"; the source meaningless then
};

// The writer's input for description, its pictures read from folder, named name in faults:
// the pictures' pixels in palette 0's colours, the palettes, the frames and animations.
// Refuses, besides the pictures that cannot be read, a module outside the picture, a palette
// picture of another size, and a colour that is the game's transparent magenta (0xFF00FF, or
// any colour whose 16-bit form is its key).
[[nodiscard]] SpriteSourceBuild buildSpriteSource(const SpriteDescription& description,
                                                  const std::filesystem::path& folder,
                                                  const std::string& name);

struct SpriteFile {
    std::vector<std::uint8_t> bytes;
    std::string error;  // "NAME:LINE: fault"; no bytes then
};

// The sprite item of source: for module pixels, the pixel encoding that gives the fewest
// bytes (the first such in the writer's list), palette format 8888. formLine names the line
// the writer's own faults are given at.
[[nodiscard]] SpriteFile writeSpriteItem(const sprite::SpriteSource& source,
                                         const std::string& name, std::int32_t formLine);

// The sprite item of the description at contentDir / path, named path in faults.
[[nodiscard]] SpriteFile buildSpriteFile(const std::filesystem::path& contentDir,
                                         const std::string& path);

}  // namespace content
