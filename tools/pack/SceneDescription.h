#pragma once

#include "tools/pack/SequenceWriter.h"

#include <string>
#include <string_view>
#include <vector>

// A scene pair from its text description (content/scenes/*.txt; WordLines.h: "#" comments,
// blank lines skipped), written by SequenceWriter into the objects item and the sequences item.
//   object ID card X Y CARD shown|hidden [lit]    a small card ("Th"), lit in the highlight
//   object ID hand X Y ANIM shown|hidden          the hand playing animation ANIM
//   object ID frame X Y FRAME shown|hidden        frame FRAME of the table's places
//   sequence ID                                   the tracks below belong to it
//   track OBJECT [glide]                          drives the object; glide moves it along
//                                                 the line to each next keyframe's move
//   key STEP COMMAND...                           a keyframe of the track above; commands
//                                                 move X Y, show, hide, hand ANIM, value V
// Ids, positions and steps are 16-bit numbers; an object, a track or a key before what it
// belongs to is refused.
namespace pack {

struct SceneDescription {
    std::vector<SceneObject> objects;
    std::vector<Sequence> sequences;
    std::string error;  // "NAME:LINE: fault"; the rest meaningless then
};

[[nodiscard]] SceneDescription parseSceneDescription(std::string_view source,
                                                     std::string_view sourceName);

}  // namespace pack
