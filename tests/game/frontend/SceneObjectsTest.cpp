/*
 * Checks how scene objects are painted and how the sequence viewer moves, by serving hand-built
 * items as the layout pack. Every fixture sprite has one flat colour, so the bounding box of a
 * colour on the canvas tells where its object was drawn. SetUp must have put the constants,
 * sprites and canvas in place before serve loads a scene, and painting or stepping comes only
 * after that.
 */
#include "engine/ResourcePack.h"
#include "engine/TesselPlayer.h"
#include "runtime/lang/String.h"
#include "tests/game/frontend/TutorialFixture.h"
#include "tools/pack/SequenceWriter.h"

#include <gtest/gtest.h>

// Scene objects painted from fixture sprites whose frames are flat colours: the small card's
// blank red and its picture green, the place frame blue, the hand white.
namespace {

constexpr std::uint32_t kGreen = 0xFF00FC00;
constexpr std::uint32_t kBlue = 0xFF0000F8;

// Only the frame numbered coloured holds a block, set 1,1 inside the frame; the others are empty,
// so choosing a wrong frame leaves the colour off the canvas.
ASpriteEx* flatFrames(std::int32_t count, std::int32_t coloured, std::int32_t side,
                      std::uint32_t colour)
{
    spritefixture::SpriteBuilder b;
    const std::int32_t block = b.solid(side, side, colour);
    for (std::int32_t i = 0; i < count; ++i) {
        if (i == coloured) {
            b.frame({{block, 1, 1}});
        } else {
            b.frame({});
        }
    }
    b.animation({{coloured}});
    return b.build(spritefixture::Pictures::Cached);
}

class SceneObjectsTest : public TutorialTest {
protected:
    void SetUp() override
    {
        TutorialTest::SetUp();
        installConstants(176, {{AnimationSequence::kLayoutPackName, "layout"},
                               {ResourcePack::kSubPackSeparator, "_"},
                               {87, "seq "}});
        StaticFields& f = statics();
        f.cGame_s_sprites = newObjectArray(64);
        f.cGame_s_sprites->data()[11] = flatFrames(2, 1, 4, kRed);
        // Green can only appear if the card {0, 1, 1} picks frame 53 of the 60.
        f.cGame_s_sprites->data()[10] = flatFrames(60, 53, 2, kGreen);
        f.cGame_s_sprites->data()[18] = flatFrames(3, 2, 3, kBlue);
        f.cGame_s_handPlayer = newObject<TesselPlayer>(flatFrames(1, 0, 2, kWhite), 0, 0);
        f.cGame_s_g = m_canvas.graphics;
        f.cGame_s_frameGraphics = m_canvas.graphics;
    }

    void serve(std::int32_t item, const std::vector<pack::SceneObject>& objects)
    {
        // Sized for the objects at item and the sequences at item + 1: item 57 needs 59 entries,
        // the first 57 of them fillers.
        std::vector<pack::PackItem> items(static_cast<std::size_t>(item + 2), {0, {}, true});
        items[static_cast<std::size_t>(item)] = {1, pack::encodeSceneObjects(objects).bytes};
        // Two sequences without content are enough for the viewer to step between 0 and 1.
        items[static_cast<std::size_t>(item + 1)] = {
            1, pack::encodeSequences({{0, {}}, {1, {}}}).bytes};
        addPack("layout", items);
        cGame::loadSequences(item);
    }
};

TEST_F(SceneObjectsTest, EachKindPaintsWhileItIsShown)
{
    // An expected corner is the object's place plus the paint offset 5,7 plus the frame's own 1,1:
    // the card at 10,20 lands at 16,28.
    serve(0, {{pack::kCardObject, 1, 10, 20, {0, 1, 1}},
              {pack::kCardObject, 2, 100, 20, {0, 1, 0}},
              {pack::kHandObject, 3, 200, 40, {0, 1}},
              {pack::kFrameObject, 4, 300, 60, {0, 2, 1}},
              {pack::kFrameObject, 5, 400, 60, {0, 9, 1}},
              {pack::kHandObject, 6, 500, 40, {0, 0}}});
    ASSERT_EQ(statics().cGame_s_sceneCount, 6);
    cGame::paintSceneObjects(5, 7);
    EXPECT_EQ(boundsOf(kRed), "16,28 4x4") << "the card's blank; the hidden card draws nothing";
    EXPECT_EQ(boundsOf(kGreen), "16,28 2x2") << "the small picture of value 1";
    EXPECT_EQ(boundsOf(kWhite), "206,48 2x2") << "the hand; the hidden one draws nothing";
    EXPECT_EQ(boundsOf(kBlue), "306,68 3x3") << "frame 2; frame 9 is not the sprite's";
    // With six objects, 6 is the first index past the end and -1 lies before the start.
    cGame::paintSceneObject(6, 0, 0);
    cGame::paintSceneObject(-1, 0, 0);
    EXPECT_EQ(boundsOf(kBlue), "306,68 3x3") << "an index the table does not hold";
}

TEST_F(SceneObjectsTest, TheViewerStepsThroughPairsAndSequencesWithinBounds)
{
    StaticFields& f = statics();
    serve(57, {{pack::kCardObject, 1, 10, 20, {0, 1, 1}}});
    cGame::initSequenceViewer();
    EXPECT_EQ(logTextOf(cGame::sequenceViewerCaption()), "seq 1_0");
    // Key 3 stays on 57, the lowest item; key 6 goes to sequence 1 and wraps to 0; key 4 moves two
    // items on, as objects and sequences come in pairs.
    const struct {
        std::int32_t key;
        std::int32_t item;
        std::int32_t sequence;
    } steps[] = {{3, 57, 0}, {6, 57, 1}, {6, 57, 0}, {4, 59, 0}, {3, 57, 0}};
    for (const auto& s : steps) {
        KeyState::resetKeys();
        KeyState::pressKey(s.key);
        KeyState::updateKeys();
        cGame::updateSequenceViewer();
        EXPECT_EQ(f.cGame_s_tutorialSequences, s.item) << s.key;
        EXPECT_EQ(f.cGame_s_tutorialSequence, s.sequence) << s.key;
    }
    // 97 is the upper end, so key 4 changes nothing; the caption counts pairs from 57, (97 - 57) /
    // 2 + 1 = 21.
    f.cGame_s_tutorialSequences = 97;
    KeyState::resetKeys();
    KeyState::pressKey(4);
    KeyState::updateKeys();
    cGame::updateSequenceViewer();
    EXPECT_EQ(f.cGame_s_tutorialSequences, 97);
    EXPECT_EQ(logTextOf(cGame::sequenceViewerCaption()), "seq 21_0");
}

}  // namespace
