#pragma once

#include <cstdint>

class ByteArray;

// Scripted scenes: scene objects (cards, the hand, sprite frames) moved and changed frame by
// frame by the keyframe tracks of a sequence. They come as a pair of items of the layout pack
// (string constant 58): item n the scene objects, item n + 1 the sequences. cGame's methods;
// cGame takes them by inheritance. All integers little-endian.
//
// Scene-object item: records until the item's end, each 2F + 3 bytes: u8 F (4 + the number of
// values); s16 kind (1 card, 2 hand, 3 sprite frame), s16 id, s16 x, s16 y; F - 4 s16 values;
// two bytes unused. Kinds 1 and 3: value 0 is cGame_s_sceneValueA, value 1 cGame_s_sceneValueB,
// value 2 == 1 visible; kind 2: value 0 is cGame_s_sceneValueC, value 1 == 1 visible.
//
// Sequence item: s8 sequence count S; S entries of s16 id and u8 track count; then every
// sequence's tracks in order. A track of type 2 drives a scene object: u8 type, u8 flags
// (bit 0: between keyframes, move the object along the line toward the move that opens the
// next keyframe; not when that keyframe opens with another command), s16 object id, u16
// keyframe count, the keyframes. A track of any other type has one layout, for the loader
// and the stepper alike: u8 type, u16 keyframe count, the keyframes; it has no flags and no
// object, and its keyframes only time (their commands act on nothing). Keyframe: s16 step number,
// u8 command count, the commands: 21 s16 x, s16 y (move); 22 u8 (kind 2: value C); 23 u32 (visible
// when bit 23 is clear); 24 u32 (visible when bit 23 is set); 100 s8 (kinds 1 and 3: value A); any
// other byte stands alone and is ignored. 22, 23, 24 and 100 load the object's values by kind,
// change one and store them back; on an object of another kind they zero its values.
//
// Invariants of a loaded table (cGame_s_seqData not null), checked when it loads: every
// track, keyframe and command lies inside the item; step numbers along a track start at 0 or
// more and rise strictly, so every track finishes within 32768 steps; every indexed scene
// record lies inside its item and has its kind, id and position. An item that breaks them, or
// that is missing, logs one line and leaves no table at all (nothing then runs). Only the first
// kMaxSceneObjects records are indexed (one log line when there are more), so their offsets
// fit the short index.
struct AnimationSequence {
    static constexpr std::int32_t kLayoutPackName = 58;
    static constexpr std::int32_t kMaxSceneObjects = 50;
    // Scene-object kinds; the values each keeps are given above.
    static constexpr std::int32_t kCardObject = 1;
    static constexpr std::int32_t kHandObject = 2;
    static constexpr std::int32_t kFrameObject = 3;
    // Track types and their layouts.
    static constexpr std::int32_t kObjectTrack = 2;
    static constexpr std::int32_t kInterpolateFlag = 1;
    static constexpr std::int32_t kLoopFlag = 1;
    // Keyframe commands.
    static constexpr std::int32_t kMove = 21;
    static constexpr std::int32_t kSetValueC = 22;
    static constexpr std::int32_t kShowUnlessBit = 23;
    static constexpr std::int32_t kShowIfBit = 24;
    static constexpr std::int32_t kSetValueA = 100;
    static constexpr std::int32_t kVisibleBit = 0x800000;
    // The most rounds of a skip; more than any loaded track can need.
    static constexpr std::int32_t kSkipStepLimit = 65536;

    // Reads items n + 1 and n of the layout pack and builds the tables; any running sequence
    // is forgotten first.
    static void loadSequences(std::int32_t n);
    // Makes sequence the running one (after stopping the one running) and starts its tracks;
    // bit 0 of its flags becomes loop. Nothing for a sequence the table does not hold.
    static void sequenceStart(std::int32_t sequence, bool loop);
    // Resets the track: active, step counter -1, no previous keyframe, from-position (0, 0);
    // the next keyframe is its first, or none (finished) for a track without keyframes.
    static void sequenceStartTrack(std::int32_t track);
    // One step of the track; true when it has finished (also for a track the table does not
    // hold). The step that runs the last keyframe still gives false.
    static bool sequenceStepTrack(std::int32_t track);
    // Steps every track of the running sequence once; true when all have finished, also when
    // it has none or no sequence runs.
    static bool sequenceUpdate();
    // Once a frame; nothing without a table. skipPressed is the state of the skip key (game
    // action 6: the game passes cGame::isActionPressed(6)): it runs the running sequence to its
    // end, at most kSkipStepLimit rounds, and stops it, even a looping one. Otherwise the
    // running sequence steps once; when it has finished it starts again if it loops (the
    // objects keep their positions) and stops if not.
    static void updateSceneAnimation(bool skipPressed);
    // No running sequence; its tracks inactive with no target.
    static void stopSequence();

    // The index of the first scene object with this id, -1 when none has it.
    static std::int32_t findSceneObject(std::int32_t id);
    // The object's kind; 0 for an index the table does not hold.
    static std::int32_t sceneObjectKind(std::int32_t object);
    // The object's position; false (x and y 0) for an index the table does not hold.
    static bool loadSceneObjectPos(std::int32_t object, std::int32_t& x, std::int32_t& y);
    // Writes the position into the object's record; nothing for an index the table does not
    // hold. x and y are kept as s16.
    static void setSceneObjectPos(std::int32_t object, std::int32_t x, std::int32_t y);
    // Loads value A, B, C and the visible flag from the object's values by its kind; what the
    // kind does not have, and values the record does not hold, read as 0 (not visible).
    static void loadSceneObjectValues(std::int32_t object);
    // Stores them back by the object's kind (zeros for another kind), only into the values the
    // record holds.
    static void storeSceneObjectValues(std::int32_t object);

private:
    static void clearTables();
    static const char* loadSequenceTable(ByteArray* item);
    static const char* readSequenceHeader(ByteArray* item);
    static const char* walkTracks(ByteArray* item);
    static const char* indexSceneObjects(ByteArray* item);
    static bool isRunning();
    static void finishKeyframe(std::int32_t track, std::int32_t after, std::int32_t object);
    static void interpolate(std::int32_t track, std::int32_t object);
    static std::int32_t runCommand(std::int32_t at, std::int32_t object);
    static void changeValues(std::int32_t object, std::int32_t command, std::int32_t argument);
    static void skipSequence();
};
