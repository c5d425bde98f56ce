/*
 * Builds scene and sequence items with the pack writer, loads them through AnimationSequence and
 * checks what frame-by-frame playback does to the scene bytes and the playback state. A playback
 * test calls load, then sequenceStart, then update for a number of frames; loading, starting and
 * updating share the fields of statics(), and the results are read back from there or through
 * position and scene. The first update after a start plays step 0, so reaching step n takes n + 1
 * updates, and one more ends or restarts the sequence. Tables of cases cover interpolation,
 * commands and broken items. The last tests play nothing and check that the writer refuses what
 * the format cannot hold.
 */
#include "engine/AnimationSequence.h"
#include "engine/ResourcePack.h"
#include "runtime/Exceptions.h"
#include "tests/engine/EngineFixture.h"
#include "tools/pack/SequenceWriter.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The writer mirrors the reader's names for the numbers of the format.
static_assert(pack::kCardObject == AnimationSequence::kCardObject &&
              pack::kHandObject == AnimationSequence::kHandObject &&
              pack::kFrameObject == AnimationSequence::kFrameObject);
static_assert(pack::kObjectTrack == AnimationSequence::kObjectTrack);
// The case tables below write command codes as plain numbers such as 22 and 100, so a code that
// changed on one side alone must stop the build here rather than surface as a puzzling playback
// failure.
static_assert(pack::kMove == AnimationSequence::kMove &&
              pack::kSetValueC == AnimationSequence::kSetValueC &&
              pack::kShowUnlessBit == AnimationSequence::kShowUnlessBit &&
              pack::kShowIfBit == AnimationSequence::kShowIfBit &&
              pack::kSetValueA == AnimationSequence::kSetValueA);
static_assert(pack::kMaxSceneObjects == AnimationSequence::kMaxSceneObjects);

// Names each case of a table by its name field.
template <class Case>
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    // GoogleTest accepts only letters, digits and underscores here and needs the names of one
    // suite to be unique, so a new case needs a name of that form.
    return info.param.name;
}

using Position = std::pair<std::int32_t, std::int32_t>;
using Bytes = std::vector<std::uint8_t>;

// The arguments are wider than the two signed bytes a coordinate has in the item, so a value such
// as 32768 reaches the writer unchanged and can be refused there.
pack::SequenceCommand move(std::int64_t x, std::int64_t y)
{
    return {AnimationSequence::kMove, {x, y}};
}

// A keyframe without commands still occupies its step: at(4) at the end of a track keeps that
// track running until step 4.
pack::Keyframe at(std::int32_t step, std::vector<pack::SequenceCommand> commands = {})
{
    return {step, std::move(commands)};
}

// Flag value 1 makes the object glide between moves; with 0 it stays where it is until the next
// keyframe moves it.
pack::Track objectTrack(std::int32_t target, std::vector<pack::Keyframe> keyframes,
                        std::uint8_t flags = 0)
{
    return {AnimationSequence::kObjectTrack, flags, target, std::move(keyframes)};
}

// One card, id 7, at (1, 2), visible.
const std::vector<pack::SceneObject> kOneCard = {{pack::kCardObject, 7, 1, 2, {0, 0, 1}}};

// A writer error marks the test as failed but does not stop it, so the bytes are returned in
// either case.
Bytes sceneBytes(const std::vector<pack::SceneObject>& objects)
{
    pack::ItemBytes item = pack::encodeSceneObjects(objects);
    EXPECT_EQ(item.error, "");
    return item.bytes;
}

Bytes sequenceBytes(const std::vector<pack::Sequence>& sequences)
{
    pack::ItemBytes item = pack::encodeSequences(sequences);
    EXPECT_EQ(item.error, "");
    return item.bytes;
}

// Serves the scene objects and the sequences as items 0 and 1 of the layout pack.
template <class Base>
class SequenceFixture : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        // The first text must equal the pack name that load() serves, because the reader takes the
        // name of the pack from this constant.
        this->installConstants(100, {{AnimationSequence::kLayoutPackName, "layout"},
                                     {ResourcePack::kSubPackSeparator, "_"}});
    }

    // Taking raw bytes lets a test serve items that the writer would never produce, such as a
    // table cut short.
    void load(const Bytes& scene, const Bytes& sequences)
    {
        this->addPack("layout", {{1, scene}, {1, sequences}});
        AnimationSequence::loadSequences(0);
        // A refused item shows as null tables and not as an exception, so this check holds for
        // good and broken items alike.
        EXPECT_EQ(getPendingException(), nullptr);
    }

    void load(const std::vector<pack::SceneObject>& objects,
              const std::vector<pack::Sequence>& sequences)
    {
        load(sceneBytes(objects), sequenceBytes(sequences));
    }

    // One call stands for one frame. The false means that nothing is skipped; tests that want the
    // skip call updateSceneAnimation(true) themselves.
    static void update(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) AnimationSequence::updateSceneAnimation(false);
    }

    // Scene objects are looked up by id but read by index, so the id goes through findSceneObject
    // first.
    static Position position(std::int32_t id)
    {
        Position at;
        AnimationSequence::loadSceneObjectPos(AnimationSequence::findSceneObject(id), at.first,
                                              at.second);
        return at;
    }

    // The result is a copy, so bytes taken before an update can be compared with those taken after
    // it.
    static Bytes scene() { return EngineTest::bytesOf(statics().cGame_s_sceneData); }
};

using AnimationSequenceTest = SequenceFixture<EngineTest>;

TEST_F(AnimationSequenceTest, AKeyframeAtStepZeroRunsInTheFirstUpdate)
{
    load(kOneCard, {{3, {objectTrack(7, {at(0, {move(30, 40)}), at(2, {move(50, 60)})})}}});
    // The argument is the place of the sequence in the table and not its id: the sequence here has
    // id 3 and is started as 0.
    AnimationSequence::sequenceStart(0, false);
    EXPECT_EQ(position(7), Position(1, 2));
    update();
    EXPECT_EQ(position(7), Position(30, 40));
    // These are steps 1 and 2. The sequence is still current after its last keyframe has run; the
    // next update finds the track finished and sets the current sequence to -1.
    update(2);
    EXPECT_EQ(position(7), Position(50, 60));
    EXPECT_EQ(statics().cGame_s_seqCurrent, 0);
    update();
    EXPECT_EQ(statics().cGame_s_seqCurrent, -1);
}

struct InterpolationCase {
    const char* name;
    std::uint8_t flags;
    Position from;
    Position to;
    std::int32_t span;
    // It must hold span - 1 entries, since the test takes one update for each entry and then
    // expects the end position after one more.
    std::vector<Position> between;  // the positions at steps 1 .. span - 1
};

// GoogleTest finds this overload through the type's namespace and prints the short name in place
// of a dump of the object's bytes.
void PrintTo(const InterpolationCase& c, std::ostream* os) { *os << c.name; }

class InterpolationTest : public SequenceFixture<EngineTest>,
                          public testing::WithParamInterface<InterpolationCase> {};

// The division truncates the distance covered, not the resulting coordinate. From 10 to 0 over 3
// steps, step 1 covers -10 * 1 / 3 = -3 and gives 7, and step 2 covers -20 / 3 = -6 and gives 4.
// Truncating the coordinate 6.67 itself, or rounding the distance down to -4, would give 6 at step
// 1.
TEST_P(InterpolationTest, ThePositionBetweenKeyframesTruncatesTowardZero)
{
    const InterpolationCase& c = GetParam();
    const pack::Keyframe first = at(0, {move(c.from.first, c.from.second)});
    const pack::Keyframe last = at(c.span, {move(c.to.first, c.to.second)});
    load(kOneCard, {{0, {objectTrack(7, {first, last}, c.flags)}}});
    AnimationSequence::sequenceStart(0, false);
    update();
    EXPECT_EQ(position(7), c.from);
    for (std::size_t step = 1; step <= c.between.size(); ++step) {
        update();
        EXPECT_EQ(position(7), c.between[step - 1]) << "step " << step;
    }
    update();
    EXPECT_EQ(position(7), c.to);
}

// FullRange covers a distance of 65535, which no signed 16-bit number holds: a third of it is
// 21845, so x goes from -32768 to -10923. MixedSigns crosses zero with both signs: at step 3 of 4,
// x is -5 + 30 / 4 = 2 and y is 7 - 42 / 4 = -3. WithoutTheFlag expects the start position up to
// the last keyframe.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterpolationTest,
    testing::Values(
        InterpolationCase{"NegativeDeltas", 1, {10, 0}, {0, -10}, 3, {{7, -3}, {4, -6}}},
        InterpolationCase{"MixedSigns", 1, {-5, 7}, {5, -7}, 4, {{-3, 4}, {0, 0}, {2, -3}}},
        InterpolationCase{"FullRange",
                          1,
                          {-32768, 32767},
                          {32767, -32768},
                          3,
                          {{-10923, 10922}, {10922, -10923}}},
        InterpolationCase{"WithoutTheFlag", 0, {10, 0}, {0, -10}, 3, {{10, 0}, {10, 0}}}),
    caseName<InterpolationCase>);

TEST_F(AnimationSequenceTest, ALoopingSequenceRestartsInTheFrameAfterItsLastKeyframe)
{
    load(kOneCard, {{0, {objectTrack(7, {at(0, {move(0, 0)}), at(2, {move(10, 10)})})}}});
    AnimationSequence::sequenceStart(0, true);
    // Steps 0, 1 and 2, the last of which runs the second move.
    update(3);
    EXPECT_EQ(position(7), Position(10, 10));
    update();  // every track finished: started again, the object where it is
    EXPECT_EQ(statics().cGame_s_seqCurrent, 0);
    // The clock stands one before step 0, so the restart uses up a frame of its own and the first
    // keyframe runs in the update after it.
    EXPECT_EQ(statics().cGame_s_trackClock->data()[0], -1);
    EXPECT_EQ(position(7), Position(10, 10));
    update();
    EXPECT_EQ(position(7), Position(0, 0));
}

TEST_F(AnimationSequenceTest, TheSkipRunsEveryKeyframeAndEndsEvenALoopingSequence)
{
    load(kOneCard, {{0, {objectTrack(7, {at(0, {move(0, 0)}), at(2, {move(10, 10)})})}},
                    {1, {objectTrack(7, {at(0, {move(1, 1)}), at(32767, {move(2, 2)})})}}});
    AnimationSequence::sequenceStart(0, true);
    update();
    // Only step 0 has run so far, so this single call has to run the keyframe at step 2 as well.
    // It must also end the sequence although it was started as looping, or a skip would just begin
    // it again.
    AnimationSequence::updateSceneAnimation(true);
    EXPECT_EQ(position(7), Position(10, 10));
    EXPECT_EQ(statics().cGame_s_seqCurrent, -1);
    EXPECT_FALSE(statics().cGame_s_trackActive->data()[0]);
    EXPECT_EQ(statics().cGame_s_trackTarget->data()[0], -1);
    // With no current sequence an update must leave the object alone; a leftover active track
    // would move it back to (0, 0).
    update();
    EXPECT_EQ(position(7), Position(10, 10));

    AnimationSequence::sequenceStart(1, true);  // the longest track a table can hold
    AnimationSequence::updateSceneAnimation(true);
    EXPECT_EQ(position(7), Position(2, 2));
    EXPECT_EQ(statics().cGame_s_seqCurrent, -1);
}

TEST_F(AnimationSequenceTest, ASequenceWithNoTracksFinishesInItsFirstUpdate)
{
    load(kOneCard, {{5, {}}});
    // A sequence without tracks has nothing left to wait for, so sequenceUpdate reports it
    // finished at once. The second start takes the same case through updateSceneAnimation, which
    // also has to reset the current sequence.
    AnimationSequence::sequenceStart(0, false);
    EXPECT_TRUE(AnimationSequence::sequenceUpdate());
    AnimationSequence::sequenceStart(0, false);
    update();
    EXPECT_EQ(statics().cGame_s_seqCurrent, -1);
}

TEST_F(AnimationSequenceTest, MovedPositionsStayInTheSceneBytesForTheNextSequence)
{
    // Code 7 is not one the reader acts on. It gives the first keyframe of the second sequence
    // something to hold without moving the card, so the glide has to start from where the first
    // sequence left it.
    const pack::SequenceCommand ignored{7, {}};
    load(kOneCard, {{0, {objectTrack(7, {at(0, {move(-300, 400)})})}},
                    {1, {objectTrack(7, {at(0, {ignored}), at(2, {move(0, 0)})}, 1)}}});
    AnimationSequence::sequenceStart(0, false);
    update(2);
    const Bytes bytes = scene();
    ASSERT_EQ(bytes.size(), 17u);
    // In a scene record x lies at offset 5 and y at offset 7, low byte first: -300 is 0xFED4 and
    // becomes D4 FE, 400 is 0x0190 and becomes 90 01.
    EXPECT_EQ(Bytes(bytes.begin() + 5, bytes.begin() + 9), Bytes({0xD4, 0xFE, 0x90, 0x01}));
    AnimationSequence::sequenceStart(1, false);
    // Step 0 leaves the card at (-300, 400); step 1 is halfway to the move to (0, 0) at step 2,
    // which gives (-150, 200).
    update(2);
    EXPECT_EQ(position(7), Position(-150, 200));
}

// One object of the given kind with the values before, one command run on it at step 0, and the
// values its record must hold after that.
struct CommandCase {
    const char* name;
    std::int32_t kind;
    std::vector<std::int32_t> before;
    pack::SequenceCommand command;
    std::vector<std::int32_t> after;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandTest : public SequenceFixture<EngineTest>,
                    public testing::WithParamInterface<CommandCase> {
protected:
    // Reads the first count values of the first record. They begin at offset 9, after one length
    // byte and the two-byte kind, id, x and y; count must not exceed what the record holds.
    static std::vector<std::int32_t> values(std::size_t count)
    {
        const Bytes bytes = scene();
        std::vector<std::int32_t> read;
        for (std::size_t i = 0; i < count; ++i) {
            // The cast restores the sign: the bytes FD FF combine to 65533 and have to read as -3.
            read.push_back(static_cast<std::int16_t>(bytes[9 + 2 * i] | (bytes[10 + 2 * i] << 8)));
        }
        return read;
    }
};

TEST_P(CommandTest, ACommandChangesTheValueItsKindHas)
{
    const CommandCase& c = GetParam();
    load({{c.kind, 1, 0, 0, c.before}}, {{0, {objectTrack(1, {at(0, {c.command})})}}});
    AnimationSequence::sequenceStart(0, false);
    update();
    EXPECT_EQ(values(c.after.size()), c.after);
}

// Cards and frames (kinds 1 and 3) keep visibility in their third value, hands (kind 2) in their
// second. Codes 23 and 24 test bit 23, 0x800000, in opposite senses: 23 hides when it is set, 24
// shows. A command the reader knows writes the object's values back as a whole, which is why
// VisibleOnlyAsOne turns a 7 into 0 and AnotherKindIsZeroed loses its values, while an unknown
// code leaves the record untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandTest,
    testing::Values(
        CommandCase{"HandTakesValueC", 2, {5, 1}, {22, {200}}, {200, 1}},
        CommandCase{"CardHasNoValueC", 1, {5, 6, 1}, {22, {200}}, {5, 6, 1}},
        CommandCase{"CardTakesValueA", 1, {5, 6, 1}, {100, {-3}}, {-3, 6, 1}},
        CommandCase{"FrameTakesValueA", 3, {5, 6, 1}, {100, {-3}}, {-3, 6, 1}},
        CommandCase{"HandHasNoValueA", 2, {5, 1}, {100, {-3}}, {5, 1}},
        CommandCase{"HiddenBy23WithTheBit", 1, {5, 6, 1}, {23, {0x800000}}, {5, 6, 0}},
        CommandCase{"ShownBy23WithoutTheBit", 1, {5, 6, 0}, {23, {0xFF7FFFFF}}, {5, 6, 1}},
        CommandCase{"ShownBy24WithTheBit", 2, {5, 0}, {24, {0x800000}}, {5, 1}},
        CommandCase{"HiddenBy24WithoutTheBit", 3, {5, 6, 1}, {24, {0x7FFFFF}}, {5, 6, 0}},
        CommandCase{"VisibleOnlyAsOne", 1, {5, 6, 7}, {100, {9}}, {9, 6, 0}},
        CommandCase{"LaterValuesKept", 1, {5, 6, 1, 9}, {100, {2}}, {2, 6, 1, 9}},
        CommandCase{"AnotherKindIsZeroed", 4, {5, 6, 7}, {22, {1}}, {0, 0, 0}},
        CommandCase{"AnotherCodeIsIgnored", 4, {5, 6, 7}, {50, {}}, {5, 6, 7}}),
    caseName<CommandCase>);

// Items that break the format: each is refused whole, or loads and runs guarded.
struct BadItems {
    const char* name;
    Bytes scene;
    Bytes sequences;
    // True when both tables must stay null, even if just one of the two items is broken.
    bool refused;
};

void PrintTo(const BadItems& c, std::ostream* os) { *os << c.name; }

// One sequence with one interpolating track over card 7: keyframes at steps 0 (offset 10) and
// 3 (offset 18), each one move; 26 bytes, the keyframe count at offset 8.
Bytes goodSequences()
{
    return sequenceBytes({{1, {objectTrack(7, {at(0, {move(5, 5)}), at(3, {move(9, 9)})}, 1)}}});
}

// Overwrites bytes in its own copy and never lengthens it, so at + with.size() must not exceed the
// size of bytes.
Bytes patched(Bytes bytes, std::size_t at, std::vector<std::uint8_t> with)
{
    for (std::size_t i = 0; i < with.size(); ++i) bytes[at + i] = with[i];
    return bytes;
}

// keep must not exceed the current size, because resize would then append zeros instead of
// cutting.
Bytes cut(Bytes bytes, std::size_t keep)
{
    bytes.resize(keep);
    return bytes;
}

std::vector<BadItems> badItems()
{
    const Bytes scene = sceneBytes(kOneCard);
    const Bytes good = goodSequences();
    Bytes fiftyOne;
    // The writer refuses more than 50 objects in one item, so the 51 records are encoded one at a
    // time and joined; an item is simply its records one after another.
    for (std::int32_t id = 0; id < 51; ++id) {
        const Bytes one = sceneBytes({{1, id, id, id, {0, 0, 1}}});
        fiftyOne.insert(fiftyOne.end(), one.begin(), one.end());
    }
    // The literal items begin with the sequence count, a two-byte id and the track count. {2, 0,
    // 0, 0} promises two sequences and holds one; 0xFF as a signed count is -1. In the patched
    // ones the second step at offset 18 becomes 0 like the first, or the first at offset 10
    // becomes 5, above the 3 that follows. Cutting at 24 leaves the last move its x without its y.
    // The scene record of length 3 has kind, id and one more number, too few for a position.
    return {
        {"EmptySequenceItem", scene, {}, true},
        {"NegativeSequenceCount", scene, {0xFF}, true},
        {"SequenceTableCutShort", scene, {2, 0, 0, 0}, true},
        {"TrackMissing", scene, {1, 0, 0, 1}, true},
        {"TrackHeaderCutShort", scene, {1, 0, 0, 1, 2, 1, 7}, true},
        {"OtherTrackHeaderCutShort", scene, {1, 0, 0, 1, 5, 1}, true},
        {"KeyframeCutShort", scene, cut(good, 12), true},
        {"CommandCutShort", scene, cut(good, 24), true},
        {"KeyframeCountPastTheItem", scene, patched(good, 8, {3, 0}), true},
        {"StepRepeated", scene, patched(good, 18, {0, 0}), true},
        {"StepFalling", scene, patched(good, 10, {5, 0}), true},
        {"NegativeStep", scene, patched(good, 10, {0xFF, 0xFF}), true},
        {"SceneRecordCutShort", cut(scene, scene.size() - 1), good, true},
        {"SceneRecordWithoutPosition", {3, 1, 0, 7, 0, 0, 0, 0, 0}, good, true},
        {"FiftyOneSceneRecords", fiftyOne, good, false},
        {"EmptySceneItem", {}, good, false},
        {"TrailingBytesAfterTheTracks", scene, patched(Bytes(good.size() + 3, 0xEE), 0, good),
         false},
    };
}

class BadItemTest : public SequenceFixture<EngineTest>,
                    public testing::WithParamInterface<BadItems> {};

TEST_P(BadItemTest, IsRefusedOrRunsGuarded)
{
    load(GetParam().scene, GetParam().sequences);
    EXPECT_EQ(statics().cGame_s_seqData == nullptr, GetParam().refused);
    EXPECT_EQ(statics().cGame_s_sceneData == nullptr, GetParam().refused);
    // The good track plays steps 0 to 3 in four updates. Unlooped, it ends in the fifth and the
    // skip meets no current sequence; looped, it restarts in the fifth and the skip has to end it.
    // When the items were refused, the same calls must cope with null tables.
    for (bool loop : {false, true}) {
        AnimationSequence::sequenceStart(0, loop);
        update(6);
        AnimationSequence::updateSceneAnimation(true);
        EXPECT_EQ(statics().cGame_s_seqCurrent, -1);
    }
    EXPECT_EQ(getPendingException(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Items, BadItemTest, testing::ValuesIn(badItems()), caseName<BadItems>);

TEST_F(AnimationSequenceTest, AMissingItemOrPackLeavesNoTable)
{
    // The pack has the scene as item 0 and no item 1 for the sequences.
    addPack("layout", {{1, sceneBytes(kOneCard)}});
    AnimationSequence::loadSequences(0);
    EXPECT_EQ(statics().cGame_s_seqData, nullptr);
    AnimationSequence::loadSequences(-1);
    EXPECT_EQ(statics().cGame_s_seqData, nullptr);
    // With the map empty, the fixture's opener returns null for any name, so the pack cannot be
    // opened at all.
    resources().clear();
    AnimationSequence::loadSequences(0);
    EXPECT_EQ(statics().cGame_s_sceneData, nullptr);
    EXPECT_EQ(getPendingException(), nullptr);
}

TEST_F(AnimationSequenceTest, OnlyTheFirstFiftySceneObjectsAreIndexed)
{
    std::vector<pack::SceneObject> first(50, {1, 0, 0, 0, {}});
    for (std::int32_t id = 0; id < 50; ++id) first[id].id = id;
    // The 51st record is joined on by hand, since the writer would refuse it in the same item.
    Bytes bytes = sceneBytes(first);
    const Bytes extra = sceneBytes({{1, 50, 0, 0, {}}});
    bytes.insert(bytes.end(), extra.begin(), extra.end());
    load(bytes, sequenceBytes({{0, {objectTrack(50, {at(0, {move(3, 3)})})}}}));
    EXPECT_EQ(statics().cGame_s_sceneCount, 50);
    EXPECT_EQ(AnimationSequence::findSceneObject(49), 49);
    EXPECT_EQ(AnimationSequence::findSceneObject(50), -1);
    AnimationSequence::sequenceStart(0, false);
    update();
    // Object 50 has a record in the bytes but no index, so the track that targets it finds nothing
    // and its move to (3, 3) must not reach that record.
    EXPECT_EQ(scene(), bytes);
}

TEST_F(AnimationSequenceTest, CommandsOnAMissingObjectDoNothing)
{
    // One command of each code the reader acts on, all aimed at id 99, which the scene lacks. The
    // flag and the second keyframe also take the interpolation through the missing object.
    const std::vector<pack::SequenceCommand> every = {
        move(3, 3), {22, {1}}, {23, {0}}, {24, {0}}, {100, {1}}};
    load(kOneCard, {{0, {objectTrack(99, {at(0, every), at(2, {move(4, 4)})}, 1)}}});
    const Bytes before = scene();
    AnimationSequence::sequenceStart(0, false);
    update(4);
    EXPECT_EQ(scene(), before);
    EXPECT_EQ(statics().cGame_s_seqCurrent, -1);
}

TEST_F(AnimationSequenceTest, ARecordTakesOnlyTheValuesItHolds)
{
    // The third value is a card's visibility and the first its value A, so card 1 has room for
    // just one of them, and objects 2 and 3 have no values. Card 4 comes last so that a write past
    // a short record would show up in its bytes.
    const std::vector<pack::SceneObject> objects = {
        {1, 1, 0, 0, {5}}, {2, 2, 0, 0, {}}, {4, 3, 0, 0, {}}, {1, 4, 0, 0, {8, 8, 8}}};
    const std::vector<pack::SequenceCommand> commands = {{24, {0x800000}}, {100, {-1}}, {22, {9}}};
    std::vector<pack::Track> tracks;
    for (std::int32_t id = 1; id <= 3; ++id) tracks.push_back(objectTrack(id, {at(0, commands)}));
    load(objects, {{0, tracks}});
    AnimationSequence::sequenceStart(0, false);
    update();
    Bytes expected = sceneBytes(objects);
    // Offset 9 is the first value of the first record; -1 is FF FF.
    expected[9] = 0xFF;  // card 1's one value: value A
    expected[10] = 0xFF;
    EXPECT_EQ(scene(), expected);
}

TEST_F(AnimationSequenceTest, ATrackWithoutKeyframesIsFinishedAtStart)
{
    // The second sequence follows the empty track directly in the bytes. Reading a keyframe that
    // is not there would run into it, so card 8 must stay at (0, 0) as well.
    load({{1, 7, 0, 0, {}}, {1, 8, 0, 0, {}}},
         {{0, {objectTrack(7, {})}}, {1, {objectTrack(8, {at(0, {move(3, 3)})})}}});
    AnimationSequence::sequenceStart(0, false);
    EXPECT_EQ(statics().cGame_s_trackNextKey->data()[0], -1);
    EXPECT_TRUE(AnimationSequence::sequenceUpdate());
    EXPECT_EQ(position(7), Position(0, 0));
    EXPECT_EQ(position(8), Position(0, 0));
}

TEST_F(AnimationSequenceTest, TracksOfOtherTypesOnlyTimeAndHaveTheShortLayout)
{
    // An object with id -1 must not be taken for the missing target of a timing track.
    load({{1, -1, 0, 0, {}}, {1, 7, 0, 0, {}}},
         {{0,
           {pack::Track{5, 0, 0, {at(0, {move(1, 1)}), at(4)}},
            objectTrack(7, {at(1, {move(2, 2)})})}}});
    // Four bytes of count, id and track count, then the timing track: a header of 3 bytes against
    // the 6 of an object track, a keyframe with one move (2 for the step, 1 for the command count,
    // 5 for the move) and an empty keyframe of 3.
    EXPECT_EQ(statics().cGame_s_trackStart->data()[1], 4 + 3 + 8 + 3);
    AnimationSequence::sequenceStart(0, false);
    EXPECT_EQ(statics().cGame_s_trackTarget->data()[0], -1);
    // Steps 0 to 4. The object track is done after step 1, but the sequence lasts as long as its
    // longest track, so it is still current until the update after step 4.
    update(5);
    EXPECT_EQ(position(-1), Position(0, 0));
    EXPECT_EQ(position(7), Position(2, 2));
    EXPECT_EQ(statics().cGame_s_seqCurrent, 0);
    update();
    EXPECT_EQ(statics().cGame_s_seqCurrent, -1);
}

TEST_F(AnimationSequenceTest, OffsetsPast32KilobytesDoNotWrap)
{
    // 255 is the most commands a keyframe can have, and code 1 takes one byte without arguments.
    // Each padding keyframe is thus 2 + 1 + 255 = 258 bytes and 130 of them make 33540, which puts
    // the second track at offset 33550; kept in 16 signed bits that would be -31986.
    const std::vector<pack::SequenceCommand> filler(255, pack::SequenceCommand{1, {}});
    std::vector<pack::Keyframe> padding;
    for (std::int32_t step = 0; step < 130; ++step) padding.push_back(at(step, filler));
    load(kOneCard, {{0, {objectTrack(99, padding), objectTrack(7, {at(0, {move(6, 6)})})}}});
    EXPECT_GT(statics().cGame_s_trackStart->data()[1], 32767);
    AnimationSequence::sequenceStart(0, false);
    // Tracks run side by side, so the second one plays its step 0 in this update although the
    // padding track has 130 steps.
    update();
    EXPECT_EQ(position(7), Position(6, 6));
}

using StressedSequenceTest = SequenceFixture<StressedEngineTest>;

TEST_P(StressedSequenceTest, ALoopingSequencePlaysUnderStress)
{
    load(kOneCard, {{0, {objectTrack(7, {at(0, {move(0, 0)}), at(2, {move(10, -10)})}, 1)}}});
    AnimationSequence::sequenceStart(0, true);
    // Steps 0, 1 and 2, the restart, then steps 0 and 1 again, halfway to (10, -10).
    update(6);
    EXPECT_EQ(position(7), Position(5, -5));
}

INSTANTIATE_TEST_SUITE_P(Stress, StressedSequenceTest, testing::ValuesIn(kEveryStress), stressName);

struct RefusedWrite {
    const char* name;
    std::vector<pack::Sequence> sequences;
    // Text that must occur somewhere in the writer's error.
    const char* fault;
};

void PrintTo(const RefusedWrite& c, std::ostream* os) { *os << c.name; }

class SequenceWriterTest : public testing::TestWithParam<RefusedWrite> {};

// Checks the bytes too, so that a refused table cannot leave a partly written item behind.
TEST_P(SequenceWriterTest, RefusesWhatTheGameCannotRead)
{
    const pack::ItemBytes item = pack::encodeSequences(GetParam().sequences);
    EXPECT_NE(item.error.find(GetParam().fault), std::string::npos) << item.error;
    EXPECT_TRUE(item.bytes.empty());
}

std::vector<RefusedWrite> refusedWrites()
{
    const pack::Track manyKeyframes{3, 0, 0, std::vector<pack::Keyframe>(65536)};
    const pack::Keyframe manyCommands{0, std::vector<pack::SequenceCommand>(256, {1, {}})};
    // The counts lie just past their fields: 128 sequences for a signed byte, 256 tracks or
    // commands for an unsigned one, 65536 keyframes for two bytes. Arguments differ by code: 22
    // takes an unsigned byte, so 256 fails; 100 a signed one, so 128 fails; 23 an unsigned word,
    // so -1 fails. A timing track's short header has no room for a target.
    return {
        {"TooManySequences", std::vector<pack::Sequence>(128), "sequences"},
        {"TooManyTracks", {{0, std::vector<pack::Track>(256)}}, "tracks"},
        {"TooManyKeyframes", {{0, {manyKeyframes}}}, "keyframes"},
        {"TooManyCommands", {{0, {objectTrack(0, {manyCommands})}}}, "commands"},
        {"StepsNotRising", {{0, {objectTrack(0, {at(2), at(2)})}}}, "rise"},
        {"NegativeStep", {{0, {objectTrack(0, {at(-1)})}}}, "step"},
        {"MoveOutOfRange", {{0, {objectTrack(0, {at(0, {move(32768, 0)})})}}}, "range"},
        {"ByteOutOfRange", {{0, {objectTrack(0, {at(0, {{22, {256}}})})}}}, "range"},
        {"SignedByteOutOfRange", {{0, {objectTrack(0, {at(0, {{100, {128}}})})}}}, "range"},
        {"WordOutOfRange", {{0, {objectTrack(0, {at(0, {{23, {-1}}})})}}}, "range"},
        {"MissingArgument", {{0, {objectTrack(0, {at(0, {{24, {}}})})}}}, "arguments"},
        {"TargetOnATimingTrack", {{0, {pack::Track{5, 0, 3, {}}}}}, "target"},
        {"IdOutOfRange", {{40000, {}}}, "id"},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, SequenceWriterTest, testing::ValuesIn(refusedWrites()),
                         caseName<RefusedWrite>);

TEST(SceneObjectWriterTest, WritesRecordsAndRefusesWhatDoesNotFit)
{
    // The first byte counts the two-byte numbers of the record: kind, id, x, y and one value make
    // 5. Two zero bytes follow them and are not counted.
    const pack::ItemBytes item = pack::encodeSceneObjects({{2, -2, 300, -1, {7}}});
    EXPECT_EQ(item.bytes, Bytes({5, 2, 0, 0xFE, 0xFF, 0x2C, 0x01, 0xFF, 0xFF, 7, 0, 0, 0}));
    EXPECT_NE(pack::encodeSceneObjects(std::vector<pack::SceneObject>(51)).error, "");
    // The four fixed numbers and 252 values make 256, one more than the length byte can express.
    EXPECT_NE(pack::encodeSceneObjects({{1, 0, 0, 0, std::vector<std::int32_t>(252)}}).error, "");
    EXPECT_NE(pack::encodeSceneObjects({{1, 0, 0, 0, {40000}}}).error, "");
}

}  // namespace
