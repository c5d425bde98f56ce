/*
 * Encodes scene objects and sequences into little-endian bytes, checking counts and ranges on the
 * way. The helpers append to one shared byte vector and return a fault text, empty on success; the
 * two public functions pass the first fault up and drop the bytes gathered so far. Sequences are
 * written as a table of ids and track counts, followed by the tracks of all sequences in the same
 * order.
 */
#include "tools/pack/SequenceWriter.h"

namespace pack {

namespace {

constexpr std::int32_t kMaxStep = 32767;

bool isShort(std::int64_t value) { return value >= -32768 && value <= 32767; }

void putU8(std::vector<std::uint8_t>& out, std::int64_t value)
{
    // Keeps the low 8 bits, so -1 is stored as 255; range checks are the callers' part.
    out.push_back(static_cast<std::uint8_t>(value));
}

void putLittleEndian(std::vector<std::uint8_t>& out, std::int64_t value, int bytes)
{
    // Negative values come out in two's complement: over two bytes, -2 gives FE FF and 258 gives
    // 02 01.
    for (int k = 0; k < bytes; ++k) putU8(out, value >> (8 * k));
}

std::string encodeSceneObject(const SceneObject& object, std::vector<std::uint8_t>& out)
{
    if (object.values.size() > kMaxSceneValues) {
        return "a scene object has more than " + std::to_string(kMaxSceneValues) + " values";
    }
    const std::int32_t fields[] = {object.kind, object.id, object.x, object.y};
    for (std::int32_t field : fields) {
        if (!isShort(field)) return "a scene object's kind, id or position is outside s16";
    }
    for (std::int32_t value : object.values) {
        if (!isShort(value)) return "a scene object's value is outside s16";
    }
    // The count covers the four fields and the values, but not the closing zero. A card with three
    // values has count 7 and takes 1 + 14 + 2 = 17 bytes.
    putU8(out, 4 + static_cast<std::int64_t>(object.values.size()));
    for (std::int32_t field : fields) putLittleEndian(out, field, 2);
    for (std::int32_t value : object.values) putLittleEndian(out, value, 2);
    putLittleEndian(out, 0, 2);
    return "";
}

// Each argument's least and greatest value and stored size, by code.
struct ArgumentForm {
    std::size_t count;
    std::int64_t least;
    std::int64_t greatest;
    int bytes;
};

// A code not listed here counts as taking no arguments and is written as its bare byte, so a new
// command with arguments needs its own case.
ArgumentForm argumentForm(std::uint8_t code)
{
    switch (code) {
    case kMove: return {2, -32768, 32767, 2};
    case kSetValueC: return {1, 0, 255, 1};
    case kShowUnlessBit:
    // The mask is an unsigned 32-bit number, which is why arguments are held in 64 bits.
    case kShowIfBit: return {1, 0, 0xFFFFFFFF, 4};
    case kSetValueA: return {1, -128, 127, 1};
    default: return {0, 0, 0, 0};
    }
}

std::string encodeCommand(const SequenceCommand& command, std::vector<std::uint8_t>& out)
{
    const ArgumentForm form = argumentForm(command.code);
    const std::string name = "command " + std::to_string(command.code);
    if (command.args.size() != form.count) {
        return name + " takes " + std::to_string(form.count) + " arguments";
    }
    // One range serves all of a command's arguments, as with both coordinates of a move.
    for (std::int64_t arg : command.args) {
        if (arg < form.least || arg > form.greatest) return name + ": an argument out of range";
    }
    putU8(out, command.code);
    for (std::int64_t arg : command.args) putLittleEndian(out, arg, form.bytes);
    return "";
}

std::string encodeKeyframe(const Keyframe& keyframe, std::vector<std::uint8_t>& out)
{
    if (keyframe.commands.size() > kMaxCommands) {
        return "a keyframe has more than " + std::to_string(kMaxCommands) + " commands";
    }
    // The step is written unchecked, because checkTrackHeader has already tested the steps of the
    // whole track.
    putLittleEndian(out, keyframe.step, 2);
    putU8(out, static_cast<std::int64_t>(keyframe.commands.size()));
    for (const SequenceCommand& command : keyframe.commands) {
        if (std::string fault = encodeCommand(command, out); !fault.empty()) return fault;
    }
    return "";
}

std::string checkTrackHeader(const Track& track)
{
    if (track.keyframes.size() > kMaxKeyframes) {
        return "a track has more than " + std::to_string(kMaxKeyframes) + " keyframes";
    }
    // Flags and target are stored for object tracks only; on another type they would be lost
    // without notice, so nonzero ones are refused.
    if (track.type != kObjectTrack && (track.flags != 0 || track.target != 0)) {
        return "a track of type " + std::to_string(track.type) + " takes no flags or target";
    }
    if (!isShort(track.target)) return "a track's target id is outside s16";
    // Starts below the least step, so a first keyframe at step 0 passes. Steps 0, 5, 5 are refused
    // at the second 5.
    std::int32_t previous = -1;
    for (const Keyframe& keyframe : track.keyframes) {
        if (keyframe.step < 0 || keyframe.step > kMaxStep) return "a step outside 0..32767";
        if (keyframe.step <= previous) return "steps do not rise strictly along a track";
        previous = keyframe.step;
    }
    return "";
}

std::string encodeTrack(const Track& track, std::vector<std::uint8_t>& out)
{
    if (std::string fault = checkTrackHeader(track); !fault.empty()) return fault;
    putU8(out, track.type);
    // The type byte tells whether flags and target follow: an object track's header takes 6 bytes,
    // another's 3.
    if (track.type == kObjectTrack) {
        putU8(out, track.flags);
        putLittleEndian(out, track.target, 2);
    }
    putLittleEndian(out, static_cast<std::int64_t>(track.keyframes.size()), 2);
    for (const Keyframe& keyframe : track.keyframes) {
        if (std::string fault = encodeKeyframe(keyframe, out); !fault.empty()) return fault;
    }
    return "";
}

std::string encodeSequenceTable(const std::vector<Sequence>& sequences,
                                std::vector<std::uint8_t>& out)
{
    if (sequences.size() > kMaxSequences) {
        return "more than " + std::to_string(kMaxSequences) + " sequences";
    }
    // Written even for an empty list, which therefore encodes to a single 0 byte. Each sequence
    // adds three bytes, so two make a table of 7.
    putU8(out, static_cast<std::int64_t>(sequences.size()));
    for (const Sequence& sequence : sequences) {
        if (!isShort(sequence.id)) return "a sequence id is outside s16";
        if (sequence.tracks.size() > kMaxTracks) {
            return "a sequence has more than " + std::to_string(kMaxTracks) + " tracks";
        }
        putLittleEndian(out, sequence.id, 2);
        putU8(out, static_cast<std::int64_t>(sequence.tracks.size()));
    }
    return "";
}

}  // namespace

ItemBytes encodeSceneObjects(const std::vector<SceneObject>& objects)
{
    if (objects.size() > kMaxSceneObjects) {
        return {{}, "more than " + std::to_string(kMaxSceneObjects) + " scene objects"};
    }
    ItemBytes item;
    // Objects follow one another with no total in front; each starts with its own count. An empty
    // list gives no bytes and no error.
    for (const SceneObject& object : objects) {
        if (std::string fault = encodeSceneObject(object, item.bytes); !fault.empty())
            return {{}, fault};
    }
    return item;
}

ItemBytes encodeSequences(const std::vector<Sequence>& sequences)
{
    ItemBytes item;
    if (std::string fault = encodeSequenceTable(sequences, item.bytes); !fault.empty())
        return {{}, fault};
    // Must follow the table's order, since a track's bytes do not name the sequence it belongs to.
    for (const Sequence& sequence : sequences) {
        for (const Track& track : sequence.tracks) {
            if (std::string fault = encodeTrack(track, item.bytes); !fault.empty())
                return {{}, fault};
        }
    }
    return item;
}

}  // namespace pack
