/*
 * Drives TesselPlayer over small sprites built in memory and checks its frame, time and finish
 * state, what it paints, and what keeps its sprite alive. Time moves only through update(), so
 * each test picks an animation, feeds in milliseconds and reads the fields afterwards. Painting
 * goes to a 20x20 canvas that the fixture installs as the game's frame graphics. The fixture's
 * root array holds the canvas target, the sprite and the player, so the collector can reach them.
 */
#include "engine/TesselPlayer.h"

#include "runtime/HostSeams.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/SpriteFixture.h"

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace spritefixture;

constexpr std::uint32_t kRed = 0xFFF80000, kGreen = 0xFF00FC00;
constexpr std::int32_t kTick = 40;
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// Frame 0 a 2x2 red block, frame 1 a 3x1 green bar; each animation alternates them, frame
// i lasting ticks[i] ticks.
ASpriteEx* spriteWith(const std::vector<std::vector<std::int32_t>>& animTicks)
{
    SpriteBuilder b;
    const std::int32_t red = b.solid(2, 2, kRed);
    const std::int32_t green = b.solid(3, 1, kGreen);
    b.frame({{red}});
    b.frame({{green}});
    for (const auto& ticks : animTicks) {
        std::vector<AnimationFrame> frames;
        for (std::size_t i = 0; i < ticks.size(); ++i)
            frames.push_back({static_cast<std::int32_t>(i % 2)});
        b.animation(frames);
    }
    ASpriteEx* sprite = b.build();
    // The time table is one flat run over all animations, so the index carries on from one
    // animation to the next. With {{5}, {1, 2}}, the second animation's times land at 1 and 2.
    std::int32_t at = 0;
    for (const auto& ticks : animTicks) {
        // A tick count of 255 is stored as the byte -1; the player has to read it back unsigned.
        for (std::int32_t t : ticks) sprite->m_afTime->data()[at++] = static_cast<std::int8_t>(t);
    }
    return sprite;
}

// Kept out of line so that the sprite pointer lives in this function's own stack frame, which is
// gone by the time the caller scrubs the stack.
__attribute__((noinline)) TesselPlayer* playerOverNewSprite()
{
    return newObject<TesselPlayer>(spriteWith({{1}}), 0, 0);
}

class TesselPlayerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        TesselPlayer::staticInit();
        // The root array must exist before the first keep(), which writes into it.
        setRoot(newObjectArray(4));
        m_canvas = Canvas::make(20, 20);
        keep(0, m_canvas.target);
        statics().cGame_s_frameGraphics = m_canvas.graphics;
    }

    void keep(int slot, Object* object) { rootAs<ObjectArray>()->data()[slot] = object; }

    // A player at (x, y) over sprite, both kept.
    TesselPlayer* playerOver(ASpriteEx* sprite, std::int32_t x = 0, std::int32_t y = 0)
    {
        // The sprite is rooted before the player is allocated, so a collection during that
        // allocation still finds it.
        keep(1, sprite);
        auto* player = newObject<TesselPlayer>(sprite, x, y);
        keep(2, player);
        return player;
    }

    Canvas m_canvas;
};

// One update and the state expected after it; time is the milliseconds already spent in the
// current frame, not since the start.
struct Step {
    std::int32_t elapsed;
    std::int32_t frame;
    std::int32_t time;
    bool finished;
};

struct Timeline {
    const char* name;
    std::vector<std::int32_t> ticks;
    std::int32_t loops;  // as setAnim takes it: 0 endless
    std::vector<Step> steps;
};

// Ticks are 40 ms, so {1, 2, 1} lasts 40 + 80 + 40 = 160 ms a pass. An update of 170 ends 10 ms
// into frame 0 of the second pass; 200 more makes 210, which is 50 into a pass and so 10 ms into
// frame 1. The largest elapsed leaves 127 after whole passes: 7 ms into frame 2. Taken again it
// gives 254, or 94 into a pass: 54 ms into frame 1. That second sum exceeds 32 bits if simply
// added to the time.
const Timeline kTimelines[] = {
    {"within and across frames",
     {1, 2, 1},
     0,
     {{30, 0, 30, false},
      {10, 1, 0, false},
      {79, 1, 79, false},
      {1, 2, 0, false},
      {40, 0, 0, false}}},
    {"several passes in one update", {1, 2, 1}, 0, {{170, 0, 10, false}, {200, 1, 10, false}}},
    {"0 ms passes only zero-duration frames",
     {0, 1, 0, 1},
     0,
     {{0, 1, 0, false}, {40, 3, 0, false}, {0, 3, 0, false}, {40, 1, 0, false}}},
    {"once: ends on the last frame, keeping the rest",
     {1, 1},
     1,
     {{50, 1, 10, false}, {45, 1, 15, true}, {100, 1, 15, true}}},
    {"three passes", {1, 1}, 3, {{200, 1, 0, false}, {39, 1, 39, false}, {1, 1, 0, true}}},
    {"endless, every frame 0 ms: rests on the first",
     {0, 0, 0},
     0,
     {{0, 0, 0, false}, {1000, 0, 1000, false}}},
    {"finite, every frame 0 ms: done at once", {0, 0}, 5, {{0, 1, 0, true}}},
    {"negative elapsed counts as 0",
     {1, 1},
     0,
     {{30, 0, 30, false}, {-100, 0, 30, false}, {10, 1, 0, false}}},
    {"the largest elapsed, twice", {1, 2, 1}, 0, {{kMaxInt, 2, 7, false}, {kMaxInt, 1, 54, false}}},
    {"the largest elapsed on a finite animation",
     {1},
     2,
     {{kMaxInt, 0, kMaxInt - 2 * kTick, true}}},
};

TEST_F(TesselPlayerTest, TimelinesOfFrameTimeAndFinish)
{
    for (const Timeline& timeline : kTimelines) {
        SCOPED_TRACE(timeline.name);
        // Animation 0 comes first, so the timed one starts past the table's first record.
        TesselPlayer* player = playerOver(spriteWith({{5}, timeline.ticks}));
        player->setAnim(1, timeline.loops);
        // Steps build on one another: the player is not reset between them, so each elapsed value
        // adds to the state the previous step left.
        for (const Step& step : timeline.steps) {
            SCOPED_TRACE("after " + std::to_string(step.elapsed));
            player->update(step.elapsed);
            EXPECT_EQ(player->m_frame, step.frame);
            EXPECT_EQ(player->m_time, step.time);
            EXPECT_EQ(player->m_finished, step.finished);
            // The two agree here because an animation is set; without one, isDone() is true while
            // m_finished stays false.
            EXPECT_EQ(player->isDone(), step.finished);
        }
    }
}

TEST_F(TesselPlayerTest, FrameDurationIsTheTimeByteInTicks)
{
    TesselPlayer* player = playerOver(spriteWith({{5}, {3, 0, 255}}));
    EXPECT_EQ(player->getFrameDuration(), 0);
    player->setAnimLooping(1);
    EXPECT_EQ(player->getFrameDuration(), 3 * kTick);
    // The 120 ms use up frame 0 exactly, and frame 1 lasts 0 ms, so the player goes straight on to
    // frame 2.
    player->update(3 * kTick);
    EXPECT_EQ(player->m_frame, 2);
    EXPECT_EQ(player->getFrameDuration(), 255 * kTick);
}

TEST_F(TesselPlayerTest, AskingForTheRunningAnimationKeepsItUntilItFinished)
{
    TesselPlayer* player = playerOver(spriteWith({{1, 1}, {1}}));
    player->setAnim(0, 1);
    player->update(50);
    player->setAnim(0, 1);
    // Neither repeated call restarts the unfinished animation, and this one does not make it
    // endless either: m_loops stays 0, meaning no pass is left after the current one.
    player->setAnimLooping(0);
    EXPECT_EQ(player->m_frame, 1);
    EXPECT_EQ(player->m_time, 10);
    EXPECT_EQ(player->m_loops, 0);

    // 10 ms were already spent in the last frame, so 30 more fill its 40 and end the single pass.
    player->update(30);
    ASSERT_TRUE(player->isDone());
    // The same call that was ignored while the animation ran now starts it again, because it has
    // finished.
    player->setAnim(0, 1);
    EXPECT_EQ(player->m_frame, 0);
    EXPECT_EQ(player->m_time, 0);
    EXPECT_FALSE(player->m_finished);

    player->update(50);
    // A different animation takes over at once, even though animation 0 is only 50 ms into its 80.
    player->setAnimLooping(1);
    EXPECT_EQ(player->m_frame, 0);
    EXPECT_EQ(player->m_time, 0);
    EXPECT_EQ(player->m_loops, TesselPlayer::kEndless);
    // Ten passes of a one-tick animation, and still not done.
    player->update(10 * kTick);
    EXPECT_FALSE(player->isDone());
}

TEST_F(TesselPlayerTest, NoAnimationPaintsNothingAndNeverFinishes)
{
    TesselPlayer* player = playerOver(spriteWith({{1}}), 4, 4);
    player->update(1000);
    player->paint();
    EXPECT_TRUE(m_canvas.blank());
    EXPECT_FALSE(player->m_finished);
    EXPECT_TRUE(player->isDone());

    player->setAnim(0, 1);
    player->update(1000);
    ASSERT_TRUE(player->m_finished);
    // Setting a sprite, even the one already in use, drops the animation and clears the finish
    // flag.
    player->setSprite(player->m_sprite);
    EXPECT_EQ(player->m_anim, -1);
    EXPECT_FALSE(player->m_finished);
}

// Sprites or animations the player cannot play: it behaves as without an animation and
// reads nothing outside the sprite's tables.
TEST_F(TesselPlayerTest, UnplayableAnimationsActAsNone)
{
    // The sprite has two animations, one of two frames and one of none, so index 2 is the first
    // past the table. Setting the first frame to 1 makes animation 0 cover entries 1 and 2 of a
    // time table whose last entry is 1.
    const struct {
        const char* name;
        std::int32_t anim;
        void (*spoil)(ASpriteEx*& sprite);
    } cases[] = {
        {"index past the table", 2, [](ASpriteEx*&) {}},
        {"index far past the table", 300, [](ASpriteEx*&) {}},
        {"animation without frames", 1, [](ASpriteEx*&) {}},
        {"no sprite", 0, [](ASpriteEx*& s) { s = nullptr; }},
        {"unloaded sprite", 0, [](ASpriteEx*& s) { s->unload(); }},
        {"frames past the time table", 0,
         [](ASpriteEx*& s) { s->m_animFirstFrame->data()[0] = 1; }},
        {"negative first frame", 0, [](ASpriteEx*& s) { s->m_animFirstFrame->data()[0] = -1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASpriteEx* sprite = spriteWith({{1, 1}, {}});
        // Takes the pointer by reference so that a case can replace the sprite with null, and runs
        // before the player is made.
        c.spoil(sprite);
        TesselPlayer* player = playerOver(sprite, 4, 4);
        player->setAnim(c.anim, 1);
        EXPECT_EQ(player->getFrameDuration(), 0);
        // Far longer than the 80 ms of animation 0, so a player that did accept the animation
        // would move or finish.
        player->update(1000);
        EXPECT_EQ(player->m_frame, 0);
        EXPECT_EQ(player->m_time, 0);
        EXPECT_FALSE(player->m_finished);
        EXPECT_TRUE(player->isDone());
        m_canvas.clear();
        player->paint();
        EXPECT_TRUE(m_canvas.blank());
    }
}

TEST_F(TesselPlayerTest, PaintsTheCurrentFrameAtThePlayersPlaceWithItsFlags)
{
    TesselPlayer* player = playerOver(spriteWith({{1, 1}}), 5, 7);
    player->setAnim(0, 1);
    player->paint();
    EXPECT_EQ(m_canvas.bounds(), "5,7 2x2");
    EXPECT_EQ(m_canvas.at(5, 7), rgb565(kRed));

    // Finished on its last frame, it stays painted there.
    player->update(100);
    ASSERT_TRUE(player->isDone());
    m_canvas.clear();
    player->paint();
    EXPECT_EQ(m_canvas.bounds(), "5,7 3x1");
    EXPECT_EQ(m_canvas.at(7, 7), rgb565(kGreen));

    // Flag 1 mirrors the frame about the player's x: the bar, 3 wide, moves from columns 5 to 7 to
    // columns 2 to 4.
    player->m_flags = 1;
    m_canvas.clear();
    player->paint();
    EXPECT_EQ(m_canvas.bounds(), "2,7 3x1");

    // Without graphics paint() must simply return; getting past the call is the whole check.
    statics().cGame_s_frameGraphics = nullptr;
    player->paint();
}

TEST_F(TesselPlayerTest, KeepsItsSpriteFromTheCollectorAndIsARunnable)
{
    // Only the player goes into the root array, so its m_sprite is the one link from there to the
    // sprite.
    keep(2, playerOverNewSprite());
    scrubStack();
    collector().gc(kCollectNormal);
    auto* player = static_cast<TesselPlayer*>(rootAs<ObjectArray>()->data()[2]);
    ASSERT_NE(player->m_sprite, nullptr);
    // A swept object would carry the freed index, so the class index shows whether the sprite
    // outlived the collection.
    EXPECT_NE(player->m_sprite->m_classIndex, kFreedClassIndex);
    player->setAnim(0, 1);
    EXPECT_EQ(player->getFrameDuration(), kTick);

    // A cast to an interface the class implements yields that base's pointer, and any other
    // interface yields null.
    EXPECT_EQ(player->castInterface(index(ClassId::java_lang_Runnable)),
              static_cast<java_lang_Runnable*>(player));
    EXPECT_EQ(player->castInterface(index(ClassId::javax_microedition_media_Player)), nullptr);
    EXPECT_EQ(TesselPlayer::getChannelSound(0), -1);
}

}  // namespace
