#pragma once

#include "tools/sound/Recipes.h"
#include "tools/sound/Score.h"

#include <optional>
#include <string>

namespace sound {

// The score of an effect's layers; nullopt with the reason in error for an unreadable line.
std::optional<Score> scoreOfEffect(const Effect& effect, std::string& error);

// The melody, the chords in the piece's backing and the bass line under them.
std::optional<Score> scoreOfPiece(const Piece& piece, std::string& error);

}  // namespace sound
