#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The writer of the two layout items of a scripted scene (engine/AnimationSequence.h holds
// the format the game reads). Little-endian.
//   Scene objects: one record each, u8 F = 4 + values; s16 kind, id, x, y; the s16 values;
//     two zero bytes.
//   Sequences: s8 count; per sequence s16 id and u8 track count; then the tracks. A track of
//     type 2: u8 type, u8 flags, s16 target id, u16 keyframe count, the keyframes; any other
//     type: u8 type, u16 keyframe count, the keyframes. Keyframe: s16 step, u8 command count,
//     the commands.
namespace pack {

inline constexpr std::size_t kMaxSceneObjects = 50;
inline constexpr std::size_t kMaxSceneValues = 251;
inline constexpr std::size_t kMaxSequences = 127;
inline constexpr std::size_t kMaxTracks = 255;
inline constexpr std::size_t kMaxKeyframes = 65535;
inline constexpr std::size_t kMaxCommands = 255;

// The names the game's reader gives these numbers.
inline constexpr std::int32_t kCardObject = 1;  // scene-object kinds
inline constexpr std::int32_t kHandObject = 2;
inline constexpr std::int32_t kFrameObject = 3;
inline constexpr std::uint8_t kObjectTrack = 2;  // the track type that drives a scene object
inline constexpr std::uint8_t kMove = 21;        // keyframe commands
inline constexpr std::uint8_t kSetValueC = 22;
inline constexpr std::uint8_t kShowUnlessBit = 23;
inline constexpr std::uint8_t kShowIfBit = 24;
inline constexpr std::uint8_t kSetValueA = 100;

struct SceneObject {
    std::int32_t kind = kCardObject;
    std::int32_t id = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::vector<std::int32_t> values;
};

// A keyframe command and its arguments: kMove x, y (s16 each); kSetValueC a u8; kShowUnlessBit
// and kShowIfBit a u32; kSetValueA an s8; any other code none.
struct SequenceCommand {
    std::uint8_t code = 0;
    std::vector<std::int64_t> args;
};

struct Keyframe {
    std::int32_t step = 0;
    std::vector<SequenceCommand> commands;
};

// Only a track of type kObjectTrack has flags and a target; other types take neither.
struct Track {
    std::uint8_t type = kObjectTrack;
    std::uint8_t flags = 0;
    std::int32_t target = 0;
    std::vector<Keyframe> keyframes;
};

struct Sequence {
    std::int32_t id = 0;
    std::vector<Track> tracks;
};

struct ItemBytes {
    std::vector<std::uint8_t> bytes;
    std::string error;  // names the fault; bytes empty then
};

// Refuses more than kMaxSceneObjects objects or kMaxSceneValues values in one, and a kind,
// id, position or value outside s16.
[[nodiscard]] ItemBytes encodeSceneObjects(const std::vector<SceneObject>& objects);

// Refuses more than kMaxSequences sequences, kMaxTracks tracks in one, kMaxKeyframes keyframes
// in a track or kMaxCommands commands in a keyframe; steps outside 0..32767 or not rising
// strictly along a track; ids and targets outside s16; flags or a target on a track not of
// type 2; arguments of the wrong number or out of their range.
[[nodiscard]] ItemBytes encodeSequences(const std::vector<Sequence>& sequences);

}  // namespace pack
