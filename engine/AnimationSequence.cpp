/*
 * Plays keyframed animation over a scene kept as raw bytes. loadSequences reads a pair of pack
 * items, checks the tracks and records once and builds tables of offsets, so the playing code can
 * read the bytes without testing the item's length again. sequenceStart then readies the tracks of
 * one sequence, and updateSceneAnimation advances them step by step through sequenceUpdate and
 * sequenceStepTrack. Commands and interpolation write positions and values straight into the scene
 * item, where the scene-object methods read them back. The state is held in shared static fields,
 * so one sequence plays at a time.
 */
#include "engine/AnimationSequence.h"

#include "engine/ResourcePack.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"

#include <cstdint>
#include <limits>

namespace {

StaticFields& fields() { return statics(); }

// Offsets inside a record of the scene-object item.
constexpr std::int32_t kKindAt = 1;
constexpr std::int32_t kIdAt = 3;
constexpr std::int32_t kXAt = 5;
constexpr std::int32_t kYAt = 7;
constexpr std::int32_t kValuesAt = 9;
// The count byte at offset 0 of a record includes kind, id, x and y, so a count of 7 means three
// values, at offsets 9, 11 and 13.
constexpr std::int32_t kPositionFields = 4;
// Offsets inside a keyframe: its step, command count, first command and that command's x, y.
constexpr std::int32_t kCommandCountAt = 2;
constexpr std::int32_t kCommandsAt = 3;
// These two hold only when the first command is a move: its command byte lies at 3, x at 4 and y
// at 6. Test the command byte before using them.
constexpr std::int32_t kMoveXAt = 4;
constexpr std::int32_t kMoveYAt = 6;

// Compares at with length - size instead of adding at and size, which could overflow. An item
// shorter than size makes the right side negative, and no valid at passes.
bool fits(const ByteArray* bytes, std::int32_t at, std::int32_t size)
{
    return at >= 0 && size >= 0 && at <= bytes->m_length - size;
}

std::int32_t u8(const ByteArray* bytes, std::int32_t at)
{
    return static_cast<std::uint8_t>(bytes->data()[at]);
}

// Low byte first: 0x34, 0x12 reads as 0x1234. Going through u8 keeps a negative low byte from
// spreading its sign over the high one. The readers check no bounds; the load has to have done so.
std::int32_t u16(const ByteArray* bytes, std::int32_t at)
{
    return u8(bytes, at) | (u8(bytes, at + 1) << 8);
}

std::int32_t s16(const ByteArray* bytes, std::int32_t at)
{
    return static_cast<std::int16_t>(u16(bytes, at));
}

// The halves are joined as unsigned numbers, so a set top bit is not shifted into the sign of an
// int.
std::uint32_t u32(const ByteArray* bytes, std::int32_t at)
{
    return static_cast<std::uint32_t>(u16(bytes, at)) |
           (static_cast<std::uint32_t>(u16(bytes, at + 2)) << 16);
}

// Only the low 16 bits are kept: 40000 is read back by s16 as -25536.
void putS16(ByteArray* bytes, std::int32_t at, std::int32_t value)
{
    bytes->data()[at] = static_cast<std::int8_t>(value);
    bytes->data()[at + 1] = static_cast<std::int8_t>(value >> 8);
}

// The one layout of each track type: where its keyframe count and its first keyframe lie.
std::int32_t keyCountAt(std::int32_t type)
{
    // An object track has a flag byte and a 16-bit object id between its type and its count. A
    // track of any other type goes from the type byte directly to the count.
    return type == AnimationSequence::kObjectTrack ? 4 : 1;
}

std::int32_t firstKeyAt(std::int32_t type)
{
    return type == AnimationSequence::kObjectTrack ? 6 : 3;
}

// The command byte and its arguments.
std::int32_t commandSize(std::int32_t command)
{
    // Both the check at load and runCommand step by these sizes, so a new command with arguments
    // needs its size here, or what follows it is read from the wrong offset. An unknown command
    // counts as one byte and does nothing when run.
    switch (command) {
    case AnimationSequence::kMove:
    case AnimationSequence::kShowUnlessBit:
    case AnimationSequence::kShowIfBit: return 5;
    case AnimationSequence::kSetValueC:
    case AnimationSequence::kSetValueA: return 2;
    default: return 1;
    }
}

// The offset after the keyframe at key; -1 when it or one of its commands runs past the item.
std::int32_t keyframeEnd(const ByteArray* item, std::int32_t key)
{
    if (!fits(item, key, kCommandsAt)) return -1;
    const std::int32_t commands = u8(item, key + kCommandCountAt);
    std::int32_t at = key + kCommandsAt;
    for (std::int32_t i = 0; i < commands; ++i) {
        // The command byte has to lie inside the item before its value can be used to look up the
        // size of the whole command.
        if (!fits(item, at, 1) || !fits(item, at, commandSize(u8(item, at)))) return -1;
        at += commandSize(u8(item, at));
    }
    return at;
}

// The offset after the track at start, or -1 with fault set: a track, keyframe or command
// past the item, or step numbers that do not rise strictly from 0 or more.
std::int32_t trackEnd(const ByteArray* item, std::int32_t start, const char*& fault)
{
    // Set before the checks, so that both early returns report it; it is cleared only at the end.
    // The type byte is tested first because it decides how long the header is.
    fault = "a track is cut short";
    if (!fits(item, start, 1) || !fits(item, start, firstKeyAt(u8(item, start)))) return -1;
    const std::int32_t type = u8(item, start);
    const std::int32_t count = u16(item, start + keyCountAt(type));
    std::int32_t at = start + firstKeyAt(type);
    std::int32_t previous = -1;
    for (std::int32_t k = 0; k < count; ++k) {
        const std::int32_t end = keyframeEnd(item, at);
        if (end < 0) {
            fault = "a keyframe or its commands are cut short";
            return -1;
        }
        // With previous starting at -1, a first step of 0 passes and a negative one fails; steps
        // 0, 5, 5 fail at the third. Playback depends on this order: it waits for the clock to
        // equal the next step, and a step already passed would never match.
        if (s16(item, at) <= previous) {
            fault = "keyframe steps do not rise strictly from 0";
            return -1;
        }
        previous = s16(item, at);
        at = end;
    }
    fault = nullptr;
    return at;
}

// The start table has one entry more than there are tracks, for the offset after the last track.
// On failure some of the arrays may already be set; loadSequences drops them through clearTables.
bool allocateTrackArrays(std::int32_t total)
{
    StaticFields& f = fields();
    f.cGame_s_trackStart = newIntArray(total + 1);
    f.cGame_s_trackActive = newBoolArray(total);
    f.cGame_s_trackClock = newIntArray(total);
    f.cGame_s_trackType = newByteArray(total);
    f.cGame_s_trackFlags = newByteArray(total);
    f.cGame_s_trackPrevKey = newIntArray(total);
    f.cGame_s_trackNextKey = newIntArray(total);
    f.cGame_s_trackEnd = newIntArray(total);
    f.cGame_s_trackFromX = newIntArray(total);
    f.cGame_s_trackFromY = newIntArray(total);
    f.cGame_s_trackTarget = newIntArray(total);
    return hasLength(f.cGame_s_trackStart, total + 1) &&
           allHaveLength(total, {f.cGame_s_trackActive, f.cGame_s_trackClock, f.cGame_s_trackType,
                                 f.cGame_s_trackFlags, f.cGame_s_trackPrevKey,
                                 f.cGame_s_trackNextKey, f.cGame_s_trackEnd, f.cGame_s_trackFromX,
                                 f.cGame_s_trackFromY, f.cGame_s_trackTarget});
}

void clearTrackArrays()
{
    StaticFields& f = fields();
    f.cGame_s_trackStart = nullptr;
    f.cGame_s_trackActive = nullptr;
    f.cGame_s_trackClock = nullptr;
    f.cGame_s_trackType = nullptr;
    f.cGame_s_trackFlags = nullptr;
    f.cGame_s_trackPrevKey = nullptr;
    f.cGame_s_trackNextKey = nullptr;
    f.cGame_s_trackEnd = nullptr;
    f.cGame_s_trackFromX = nullptr;
    f.cGame_s_trackFromY = nullptr;
    f.cGame_s_trackTarget = nullptr;
}

// A track that was never started has finished and drives nothing.
void markTrackUnstarted(std::int32_t track)
{
    // The -1 for the next key is what makes sequenceStepTrack report the track as finished.
    StaticFields& f = fields();
    f.cGame_s_trackPrevKey->data()[track] = -1;
    f.cGame_s_trackNextKey->data()[track] = -1;
    f.cGame_s_trackTarget->data()[track] = -1;
}

std::int32_t trackType(std::int32_t track)
{
    // The type is stored in a signed byte, so it is read back unsigned to match the value that the
    // load got from u8.
    return static_cast<std::uint8_t>(fields().cGame_s_trackType->data()[track]);
}

// The scene object the track drives, -1 for none.
std::int32_t trackObject(std::int32_t track)
{
    // The track keeps the object's id and not its index, so the object is looked up afresh at
    // every step. An id that no record has gives -1, and the track then runs its keyframes without
    // effect.
    if (trackType(track) != AnimationSequence::kObjectTrack) return -1;
    return AnimationSequence::findSceneObject(fields().cGame_s_trackTarget->data()[track]);
}

// The guard for the record helpers below, which index the scene tables unchecked: call it, or get
// the index from findSceneObject, before using them.
bool holdsObject(std::int32_t object)
{
    const StaticFields& f = fields();
    return f.cGame_s_sceneData != nullptr && object >= 0 && object < f.cGame_s_sceneCount;
}

std::int32_t recordAt(std::int32_t object) { return fields().cGame_s_sceneOffsets->data()[object]; }

// Never negative for an indexed object, because indexSceneObjects refuses a record with fewer than
// four fields.
std::int32_t valueCount(std::int32_t object)
{
    return u8(fields().cGame_s_sceneData, recordAt(object)) - kPositionFields;
}

std::int32_t sceneKind(std::int32_t object)
{
    return s16(fields().cGame_s_sceneData, recordAt(object) + kKindAt);
}

// Value i of the object, 0 when its record holds fewer.
std::int32_t sceneValue(std::int32_t object, std::int32_t i)
{
    if (i >= valueCount(object)) return 0;
    return s16(fields().cGame_s_sceneData, recordAt(object) + kValuesAt + 2 * i);
}

// Writes value i of the object when its record holds it.
void putSceneValue(std::int32_t object, std::int32_t i, std::int32_t value)
{
    if (i >= valueCount(object)) return;
    putS16(fields().cGame_s_sceneData, recordAt(object) + kValuesAt + 2 * i, value);
}

// These kinds store A, B and visibility as values 0, 1 and 2. A hand object stores C and
// visibility as values 0 and 1.
bool hasValuesAB(std::int32_t kind)
{
    return kind == AnimationSequence::kCardObject || kind == AnimationSequence::kFrameObject;
}

// from + (to - from) * done / span, truncated toward zero; span > 0.
std::int32_t between(std::int32_t from, std::int32_t to, std::int32_t done, std::int32_t span)
{
    // The product is formed in 64 bits. From 10 to 0 with 1 of 3 steps done, -10 / 3 gives -3 and
    // the result is 7.
    const std::int64_t moved = static_cast<std::int64_t>(to - from) * done / span;
    return static_cast<std::int32_t>(from + moved);
}

}  // namespace

void AnimationSequence::loadSequences(std::int32_t n)
{
    // The old tables go first, so a failed load leaves nothing loaded instead of the previous
    // scene. This also ends a running sequence.
    clearTables();
    String* name = getStringConstant(kLayoutPackName);
    ByteArray* sequences = nullptr;
    ByteArray* scene = nullptr;
    // The upper limit keeps n + 1 from overflowing. The scene is item n and its sequences are item
    // n + 1.
    if (name != nullptr && n >= 0 && n < std::numeric_limits<std::int32_t>::max()) {
        ResourcePack::openPack(name);
        sequences = ResourcePack::readPackItem(n + 1);
        scene = ResourcePack::readPackItem(n);
        ResourcePack::closePack();
    }
    // This text stands if the name, the index or either item fails, since the loaders that would
    // replace it are then not called.
    const char* fault = "an item is missing";
    if (sequences != nullptr && scene != nullptr) {
        fault = loadSequenceTable(sequences);
        if (fault == nullptr) fault = indexSceneObjects(scene);
    }
    if (fault == nullptr) return;
    logLine("sequences: the layout item pair at %d refused: %s", n, fault);
    // A good sequence table is dropped as well when its scene is refused, so the two are loaded
    // together or not at all.
    clearTables();
}

void AnimationSequence::clearTables()
{
    StaticFields& f = fields();
    f.cGame_s_sceneData = nullptr;
    f.cGame_s_sceneOffsets = nullptr;
    f.cGame_s_sceneIds = nullptr;
    f.cGame_s_sceneCount = 0;
    f.cGame_s_seqData = nullptr;
    f.cGame_s_seqCount = 0;
    f.cGame_s_seqIds = nullptr;
    f.cGame_s_seqTrackCounts = nullptr;
    f.cGame_s_seqFlags = nullptr;
    f.cGame_s_trackTotal = 0;
    clearTrackArrays();
    f.cGame_s_seqCurrent = -1;
    f.cGame_s_seqCurrentTracks = 0;
    f.cGame_s_seqFirstTrack = 0;
}

// The item is published last. The playing methods take a non-null cGame_s_seqData as proof that
// the tables are complete and the tracks checked, so it must not be set before walkTracks
// succeeds.
const char* AnimationSequence::loadSequenceTable(ByteArray* item)
{
    const char* fault = readSequenceHeader(item);
    if (fault == nullptr) fault = walkTracks(item);
    if (fault == nullptr) fields().cGame_s_seqData = item;
    return fault;
}

const char* AnimationSequence::readSequenceHeader(ByteArray* item)
{
    if (!fits(item, 0, 1)) return "the sequence item is empty";
    // The count is a signed byte, so there are at most 127 sequences, and with at most 255 tracks
    // each the total stays at or below 32385.
    const std::int32_t count = static_cast<std::int8_t>(item->data()[0]);
    if (count < 0) return "a negative sequence count";
    if (!fits(item, 1, 3 * count)) return "the sequence table is cut short";
    StaticFields& f = fields();
    f.cGame_s_seqIds = newShortArray(count);
    f.cGame_s_seqTrackCounts = newByteArray(count);
    f.cGame_s_seqFlags = newIntArray(count);
    if (!allHaveLength(count, {f.cGame_s_seqIds, f.cGame_s_seqTrackCounts, f.cGame_s_seqFlags})) {
        return "no room for the sequence table";
    }
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        // Each entry is a 16-bit id and a track count. Sequence 1, for example, has its id at
        // offset 4 and its count at 6. The count is copied as a raw byte and has to be read back
        // with u8.
        f.cGame_s_seqIds->data()[i] = static_cast<std::int16_t>(s16(item, 1 + 3 * i));
        f.cGame_s_seqTrackCounts->data()[i] = item->data()[3 + 3 * i];
        total += u8(item, 3 + 3 * i);
    }
    f.cGame_s_seqCount = count;
    f.cGame_s_trackTotal = total;
    return nullptr;
}

const char* AnimationSequence::walkTracks(ByteArray* item)
{
    StaticFields& f = fields();
    const std::int32_t total = f.cGame_s_trackTotal;
    if (!allocateTrackArrays(total)) return "no room for the track table";
    // The tracks follow the table without gaps, in sequence order, so each one can be found only
    // by walking all those before it. Two sequences put the first track at offset 7.
    std::int32_t at = 1 + 3 * f.cGame_s_seqCount;
    for (std::int32_t track = 0; track < total; ++track) {
        const char* fault = nullptr;
        const std::int32_t end = trackEnd(item, at, fault);
        if (end < 0) return fault;
        const std::int32_t type = u8(item, at);
        f.cGame_s_trackStart->data()[track] = at;
        f.cGame_s_trackType->data()[track] = static_cast<std::int8_t>(type);
        // Only object tracks have a flag byte. In the short layout the same offset is part of the
        // keyframe count, so 0 is stored and such a track never interpolates.
        f.cGame_s_trackFlags->data()[track] = type == kObjectTrack ? item->data()[at + 1] : 0;
        markTrackUnstarted(track);
        at = end;
    }
    // The extra entry lets sequenceStartTrack take the start of the next track as the end of this
    // one, for the last track too.
    f.cGame_s_trackStart->data()[total] = at;
    return nullptr;
}

const char* AnimationSequence::indexSceneObjects(ByteArray* item)
{
    StaticFields& f = fields();
    f.cGame_s_sceneOffsets = newShortArray(kMaxSceneObjects);
    f.cGame_s_sceneIds = newShortArray(kMaxSceneObjects);
    if (!allHaveLength(kMaxSceneObjects, {f.cGame_s_sceneOffsets, f.cGame_s_sceneIds})) {
        return "no room for the scene index";
    }
    std::int32_t at = 0;
    std::int32_t count = 0;
    // An empty item is accepted and gives a scene with no objects. The index tables have a fixed
    // size, so records beyond the limit are left out.
    for (; at < item->m_length && count < kMaxSceneObjects; ++count) {
        const std::int32_t fieldCount = u8(item, at);
        if (fieldCount < kPositionFields) return "a scene object lacks its kind, id or position";
        // The size is one count byte, two bytes a field and two more bytes after the last value,
        // which nothing here reads: a count of 7 takes 17 bytes.
        if (!fits(item, at, 2 * fieldCount + 3)) return "a scene object is cut short";
        // At most 50 records of at most 513 bytes: every offset fits the short index.
        f.cGame_s_sceneOffsets->data()[count] = static_cast<std::int16_t>(at);
        f.cGame_s_sceneIds->data()[count] = static_cast<std::int16_t>(s16(item, at + kIdAt));
        at += 2 * fieldCount + 3;
    }
    if (at < item->m_length) {
        logLine("sequences: more than %d scene objects; the first %d kept", kMaxSceneObjects,
                kMaxSceneObjects);
    }
    // Set only after every kept record has passed its check, because holdsObject and
    // findSceneObject rely on these two to tell whether the offsets can be used.
    f.cGame_s_sceneCount = count;
    f.cGame_s_sceneData = item;
    return nullptr;
}

// True from sequenceStart until stopSequence or clearTables, even when all tracks have finished,
// since finishing alone does not reset the current sequence.
bool AnimationSequence::isRunning()
{
    const StaticFields& f = fields();
    return f.cGame_s_seqData != nullptr && f.cGame_s_seqCurrent >= 0;
}

void AnimationSequence::sequenceStart(std::int32_t sequence, bool loop)
{
    StaticFields& f = fields();
    // A bad index returns before stopSequence, so a sequence already running goes on.
    if (f.cGame_s_seqData == nullptr || sequence < 0 || sequence >= f.cGame_s_seqCount) {
        logLine("sequences: no sequence %d to start", sequence);
        return;
    }
    stopSequence();
    std::int32_t first = 0;
    // The tracks of all sequences share one numbering: with counts 2, 3 and 1, sequence 2 begins
    // at track 5.
    for (std::int32_t i = 0; i < sequence; ++i) first += u8(f.cGame_s_seqTrackCounts, i);
    const std::int32_t count = u8(f.cGame_s_seqTrackCounts, sequence);
    f.cGame_s_seqCurrent = sequence;
    f.cGame_s_seqFirstTrack = first;
    f.cGame_s_seqCurrentTracks = count;
    std::int32_t& flags = f.cGame_s_seqFlags->data()[sequence];
    // The flag is rewritten at every start, so a loop asked for earlier does not carry over to a
    // later start without one.
    flags = loop ? (flags | kLoopFlag) : (flags & ~kLoopFlag);
    for (std::int32_t track = first; track < first + count; ++track) sequenceStartTrack(track);
}

// Rewinds the track only. The scene object keeps the position and values it has, so a loop begins
// from where the last round left them until a command changes them.
void AnimationSequence::sequenceStartTrack(std::int32_t track)
{
    StaticFields& f = fields();
    if (f.cGame_s_seqData == nullptr || track < 0 || track >= f.cGame_s_trackTotal) return;
    const std::int32_t start = f.cGame_s_trackStart->data()[track];
    const std::int32_t type = trackType(track);
    const bool hasKeyframes = u16(f.cGame_s_seqData, start + keyCountAt(type)) > 0;
    f.cGame_s_trackActive->data()[track] = true;
    // sequenceStepTrack adds 1 before it compares, so the first step gives clock 0 and a keyframe
    // at step 0 runs at once.
    f.cGame_s_trackClock->data()[track] = -1;
    f.cGame_s_trackPrevKey->data()[track] = -1;
    // A track without keyframes gets -1 and so reports finished at its first step.
    f.cGame_s_trackNextKey->data()[track] = hasKeyframes ? start + firstKeyAt(type) : -1;
    f.cGame_s_trackEnd->data()[track] = f.cGame_s_trackStart->data()[track + 1];
    f.cGame_s_trackFromX->data()[track] = 0;
    f.cGame_s_trackFromY->data()[track] = 0;
    f.cGame_s_trackTarget->data()[track] =
        type == kObjectTrack ? s16(f.cGame_s_seqData, start + 2) : -1;
}

// Returns true only when there was nothing left to do. The call that runs the last keyframe still
// returns false, and the next one returns true. With keyframes at 0 and 4, calls one and five run
// them, the three between interpolate, and the sixth reports the end.
bool AnimationSequence::sequenceStepTrack(std::int32_t track)
{
    StaticFields& f = fields();
    if (f.cGame_s_seqData == nullptr || track < 0 || track >= f.cGame_s_trackTotal) return true;
    const std::int32_t key = f.cGame_s_trackNextKey->data()[track];
    if (key < 0) return true;
    const std::int32_t clock = ++f.cGame_s_trackClock->data()[track];
    const std::int32_t object = trackObject(track);
    if (clock != s16(f.cGame_s_seqData, key)) {
        interpolate(track, object);
        return false;
    }
    const std::int32_t commands = u8(f.cGame_s_seqData, key + kCommandCountAt);
    std::int32_t at = key + kCommandsAt;
    // The offset is carried from command to command even without an object, because finishKeyframe
    // needs the place where this keyframe ends.
    for (std::int32_t i = 0; i < commands; ++i) at = runCommand(at, object);
    // Has to come after the commands, as it takes the object's position as the start of the next
    // movement, and this keyframe may just have moved it.
    finishKeyframe(track, at, object);
    f.cGame_s_trackPrevKey->data()[track] = key;
    return false;
}

// after is the offset after the keyframe just run: the next keyframe, or the track's end.
void AnimationSequence::finishKeyframe(std::int32_t track, std::int32_t after, std::int32_t object)
{
    StaticFields& f = fields();
    f.cGame_s_trackFromX->data()[track] = 0;
    f.cGame_s_trackFromY->data()[track] = 0;
    if (after >= f.cGame_s_trackEnd->data()[track]) {
        f.cGame_s_trackNextKey->data()[track] = -1;
        return;
    }
    f.cGame_s_trackNextKey->data()[track] = after;
    const ByteArray* data = f.cGame_s_seqData;
    // The start point is needed only if the next keyframe opens with a move. The command count is
    // tested first, because in a keyframe without commands the byte at kCommandsAt belongs to
    // whatever follows it.
    if (trackType(track) == kObjectTrack && u8(data, after + kCommandCountAt) > 0 &&
        u8(data, after + kCommandsAt) == kMove) {
        loadSceneObjectPos(object, f.cGame_s_trackFromX->data()[track],
                           f.cGame_s_trackFromY->data()[track]);
    }
}

// Moves the track's object along the line from its from-position to the move that opens the
// next keyframe; nothing when that keyframe does not open with a move.
void AnimationSequence::interpolate(std::int32_t track, std::int32_t object)
{
    StaticFields& f = fields();
    const std::int32_t previous = f.cGame_s_trackPrevKey->data()[track];
    // Before the first keyframe has run there is no start point, so the object waits where it is.
    if (object < 0 || previous < 0 ||
        (f.cGame_s_trackFlags->data()[track] & kInterpolateFlag) == 0) {
        return;
    }
    const ByteArray* data = f.cGame_s_seqData;
    const std::int32_t next = f.cGame_s_trackNextKey->data()[track];
    if (u8(data, next + kCommandCountAt) == 0 || u8(data, next + kCommandsAt) != kMove) return;
    const std::int32_t toX = s16(data, next + kMoveXAt);
    const std::int32_t toY = s16(data, next + kMoveYAt);
    // Both are counted from the previous keyframe: with keyframes at steps 10 and 20 and x going
    // from 0 to 100, clock 13 gives 3 of 10 and x = 30. At step 20 itself the move command sets
    // the exact target.
    const std::int32_t done = f.cGame_s_trackClock->data()[track] - s16(data, previous);
    const std::int32_t span = s16(data, next) - s16(data, previous);
    // Steps that rise strictly make the span at least 1; this branch guards the division in
    // between.
    if (span <= 0) {
        setSceneObjectPos(object, toX, toY);
        return;
    }
    setSceneObjectPos(object, between(f.cGame_s_trackFromX->data()[track], toX, done, span),
                      between(f.cGame_s_trackFromY->data()[track], toY, done, span));
}

// Runs the command at at on the object (nothing for -1); the offset after it.
std::int32_t AnimationSequence::runCommand(std::int32_t at, std::int32_t object)
{
    const ByteArray* data = fields().cGame_s_seqData;
    const std::int32_t command = u8(data, at);
    if (object >= 0) {
        switch (command) {
        case kMove: setSceneObjectPos(object, s16(data, at + 1), s16(data, at + 3)); break;
        // The argument of C is read unsigned, 0 to 255, while that of A below is signed, -128 to
        // 127.
        case kSetValueC: changeValues(object, command, u8(data, at + 1)); break;
        case kShowUnlessBit:
        case kShowIfBit:
            changeValues(object, command, static_cast<std::int32_t>(u32(data, at + 1)));
            break;
        case kSetValueA:
            changeValues(object, command, static_cast<std::int8_t>(data->data()[at + 1]));
            break;
        default: break;
        }
    }
    return at + commandSize(command);
}

// Values by the object's kind: a value its kind does not store is dropped by the store.
void AnimationSequence::changeValues(std::int32_t object, std::int32_t command,
                                     std::int32_t argument)
{
    StaticFields& f = fields();
    // Load, change one, store: the values the command does not name go back as they were read. The
    // shared scene values are overwritten here, so a caller cannot keep its own in them across a
    // step.
    loadSceneObjectValues(object);
    if (command == kSetValueC) f.cGame_s_sceneValueC = argument;
    if (command == kSetValueA) f.cGame_s_sceneValueA = argument;
    if (command == kShowUnlessBit) f.cGame_s_sceneVisible = (argument & kVisibleBit) == 0;
    if (command == kShowIfBit) f.cGame_s_sceneVisible = (argument & kVisibleBit) != 0;
    storeSceneObjectValues(object);
}

bool AnimationSequence::sequenceUpdate()
{
    if (!isRunning()) return true;
    const StaticFields& f = fields();
    const std::int32_t first = f.cGame_s_seqFirstTrack;
    const std::int32_t end = first + f.cGame_s_seqCurrentTracks;
    bool finished = true;
    for (std::int32_t track = first; track < end; ++track) {
        // The call stands left of &&, so every track advances even after an earlier one has
        // reported that it is unfinished.
        finished = sequenceStepTrack(track) && finished;
    }
    return finished;
}

void AnimationSequence::updateSceneAnimation(bool skipPressed)
{
    StaticFields& f = fields();
    if (f.cGame_s_seqData == nullptr) return;
    if (skipPressed) {
        skipSequence();
        return;
    }
    // Reached only when sequenceUpdate found all tracks finished, which is one update after the
    // last keyframe. A loop rewinds in this call and runs its first step in the next.
    if (!isRunning() || !sequenceUpdate()) return;
    const std::int32_t current = f.cGame_s_seqCurrent;
    if ((f.cGame_s_seqFlags->data()[current] & kLoopFlag) != 0) {
        sequenceStart(current, true);
    } else {
        stopSequence();
    }
}

// Every track of a loaded table finishes within 32768 steps; the limit only bounds the loop.
void AnimationSequence::skipSequence()
{
    if (!isRunning()) return;
    // Runs the remaining steps at once so that the objects end up where the last keyframes put
    // them. sequenceUpdate does not restart a loop itself, so a looping sequence ends here too.
    for (std::int32_t round = 0; round < kSkipStepLimit && !sequenceUpdate(); ++round) {}
    stopSequence();
}

// Objects keep their present positions and values. Without a running sequence this only resets the
// three fields below, so it can be called at any time.
void AnimationSequence::stopSequence()
{
    StaticFields& f = fields();
    if (isRunning()) {
        const std::int32_t first = f.cGame_s_seqFirstTrack;
        for (std::int32_t track = first; track < first + f.cGame_s_seqCurrentTracks; ++track) {
            f.cGame_s_trackActive->data()[track] = false;
            f.cGame_s_trackTarget->data()[track] = -1;
        }
    }
    f.cGame_s_seqCurrent = -1;
    f.cGame_s_seqCurrentTracks = 0;
    f.cGame_s_seqFirstTrack = 0;
}

// Returns the first match when several records share an id; the later ones cannot be reached by
// it.
std::int32_t AnimationSequence::findSceneObject(std::int32_t id)
{
    const StaticFields& f = fields();
    if (f.cGame_s_sceneData == nullptr) return -1;
    for (std::int32_t object = 0; object < f.cGame_s_sceneCount; ++object) {
        if (f.cGame_s_sceneIds->data()[object] == id) return object;
    }
    return -1;
}

std::int32_t AnimationSequence::sceneObjectKind(std::int32_t object)
{
    return holdsObject(object) ? sceneKind(object) : 0;
}

// Both outputs are set to 0 before the check, so a caller that ignores the result, as
// finishKeyframe does, still gets defined numbers.
bool AnimationSequence::loadSceneObjectPos(std::int32_t object, std::int32_t& x, std::int32_t& y)
{
    x = 0;
    y = 0;
    if (!holdsObject(object)) return false;
    x = s16(fields().cGame_s_sceneData, recordAt(object) + kXAt);
    y = s16(fields().cGame_s_sceneData, recordAt(object) + kYAt);
    return true;
}

// Writes into the loaded scene item itself and keeps no copy of the old position. An object that
// does not exist is ignored.
void AnimationSequence::setSceneObjectPos(std::int32_t object, std::int32_t x, std::int32_t y)
{
    if (!holdsObject(object)) return;
    putS16(fields().cGame_s_sceneData, recordAt(object) + kXAt, x);
    putS16(fields().cGame_s_sceneData, recordAt(object) + kYAt, y);
}

// Clears all four shared values first, so that nothing of the object loaded before remains for a
// kind that lacks one of them.
void AnimationSequence::loadSceneObjectValues(std::int32_t object)
{
    StaticFields& f = fields();
    f.cGame_s_sceneValueA = 0;
    f.cGame_s_sceneValueB = 0;
    f.cGame_s_sceneValueC = 0;
    f.cGame_s_sceneVisible = false;
    if (!holdsObject(object)) return;
    const std::int32_t kind = sceneKind(object);
    if (hasValuesAB(kind)) {
        f.cGame_s_sceneValueA = sceneValue(object, 0);
        f.cGame_s_sceneValueB = sceneValue(object, 1);
        // Only exactly 1 counts as visible. Another non-zero number loads as hidden and is written
        // back as 0 by the store.
        f.cGame_s_sceneVisible = sceneValue(object, 2) == 1;
    } else if (kind == kHandObject) {
        f.cGame_s_sceneValueC = sceneValue(object, 0);
        f.cGame_s_sceneVisible = sceneValue(object, 1) == 1;
    }
}

// Writes the shared values to the object, so loadSceneObjectValues for the same object has to come
// first, or those of another are stored. putSceneValue skips the places a short record does not
// have.
void AnimationSequence::storeSceneObjectValues(std::int32_t object)
{
    if (!holdsObject(object)) return;
    const StaticFields& f = fields();
    const std::int32_t kind = sceneKind(object);
    const std::int32_t visible = f.cGame_s_sceneVisible ? 1 : 0;
    if (hasValuesAB(kind)) {
        putSceneValue(object, 0, f.cGame_s_sceneValueA);
        putSceneValue(object, 1, f.cGame_s_sceneValueB);
        putSceneValue(object, 2, visible);
    } else if (kind == kHandObject) {
        putSceneValue(object, 0, f.cGame_s_sceneValueC);
        putSceneValue(object, 1, visible);
    } else {
        // A kind with neither layout has all its values set to 0, which also happens when
        // changeValues runs a command on such an object.
        for (std::int32_t i = 0; i < valueCount(object); ++i) putSceneValue(object, i, 0);
    }
}
