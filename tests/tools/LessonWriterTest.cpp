/*
 * Checks the parsers that turn lesson, deck and scene text into numbers. A lesson becomes one flat
 * list of words, a deck two bytes a card, and a scene a list of objects plus sequences of tracks,
 * keyframes and commands, which the scene encoders must then accept. The three share the card
 * names, rank then suit, and report a fault by file and line.
 */
#include "tools/pack/LessonWriter.h"
#include "tools/pack/SceneDescription.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(LessonWriterTest, WritesEachInstructionAsItsOpcodeAndOperands)
{
    const pack::LessonDescription lesson = pack::parseLessonDescription(
        "# a comment line\npanel 16\nscene-layout 21\nshow-panel 1050 1051 57 0 110 -20\n"
        "show-text 1053 -1  # a note\n\nshow-note 1060\r\nwait-key\n"
        "wait-move Th 1 2 present\nwait-move As 0 0 gone\nwait-cards 5s 3 4 4h 3 5\n"
        "wait-table 12\nwait-foundations 2\nhand off\nhand on\nrestore-hand\n"
        "spots 0 1 -5 -5\nspots -2 12 -1 -1\npanel -1\n",
        "k.txt");
    ASSERT_EQ(lesson.error, "");
    // A card takes two words, the rank counted from 0 for the 2 and the suit in the order h, d, s,
    // c: Th is 8, 0 and As is 12, 2. The words present and on become 1, gone and off become 0.
    EXPECT_EQ(lesson.words,
              (std::vector<std::int32_t>{
                  53,   16, 47, 21, 39, 1050, 1051, 57, 0,  110, -20, 52, 1053, -1, 55,
                  1060, 0,  43, 59, 8,  0,    1,    2,  1,  59,  12,  2,  0,    0,  0,
                  62,   3,  2,  3,  4,  2,    0,    3,  5,  49,  12,  61, 2,    50, 0,
                  50,   1,  40, 41, 0,  1,    -5,   -5, 41, -2,  12,  -1, -1,   53, -1}));
    // Words are stored in 16 bits with the high byte first, so -1 is two 0xFF bytes.
    const std::vector<std::uint8_t> bytes = pack::lessonBytes({53, -1});
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 0x35, 0xFF, 0xFF}));
}

// The number of values is checked before the values: show-panel with five values fails on the
// count, although its third is also out of range. A spot card of -6 fails the range -5..63, while
// -2 lies inside it and is refused for having no meaning there.
TEST(LessonWriterTest, RefusesAFaultyLineByItsFileAndLine)
{
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"wait-key\nwait-for 3\n", "k.txt:2: \"wait-for\" is no instruction"},
        {"panel\n", "k.txt:1: panel takes 1 values, not 0"},
        {"wait-key now\n", "k.txt:1: wait-key takes 0 values, not 1"},
        {"show-panel 1 2 3 4 5\n", "k.txt:1: show-panel takes 6 values, not 5"},
        {"panel 98\n", "k.txt:1: layout 98 is outside -1..97"},
        {"show-panel 1 2 56 0 0 0\n", "k.txt:1: pair 56 is outside 57..96"},
        {"wait-move Th 64 0 present\n", "k.txt:1: pile 64 is outside 0..63"},
        {"wait-move 1h 0 0 present\n",
         "k.txt:1: \"1h\" is no card (rank 2-9 T J Q K A, suit h d s c)"},
        {"wait-move Th 0 0 here\n", "k.txt:1: \"here\" is neither present nor gone"},
        {"wait-table 256\n", "k.txt:1: count 256 is outside 0..255"},
        {"hand maybe\n", "k.txt:1: \"maybe\" is neither on nor off"},
        {"spots -3 0 0 0\n", "k.txt:1: spot -3 is no place (0..63), -1, -2 or -5"},
        {"spots 0 -2 0 0\n", "k.txt:1: spot card -2 is no place (0..63), -1 or -5"},
        {"spots 0 -6 0 0\n", "k.txt:1: spot card -6 is outside -5..63"},
        {"show-text 40000 -1\n", "k.txt:1: text 40000 is outside -1..32767"},
    };
    for (const auto& c : cases) {
        const pack::LessonDescription lesson = pack::parseLessonDescription(c.source, "k.txt");
        EXPECT_EQ(lesson.error, c.error) << c.source;
        EXPECT_TRUE(lesson.words.empty()) << c.source;
    }
}

TEST(LessonWriterTest, ADeckIsItsCardsByName)
{
    const pack::DeckDescription deck =
        pack::parseDeckDescription("# first the last column\n2h Ad\nKs Tc # and more\n", "d.txt");
    ASSERT_EQ(deck.error, "");
    // The cards keep their order across line breaks.
    EXPECT_EQ(deck.bytes, (std::vector<std::uint8_t>{0, 0, 12, 1, 11, 2, 8, 3}));
    EXPECT_EQ(pack::parseDeckDescription("2h\nAx\n", "d.txt").error,
              "d.txt:2: \"Ax\" is no card (rank 2-9 T J Q K A, suit h d s c)");
}

TEST(LessonWriterTest, ASceneIsItsObjectsAndItsSequences)
{
    const pack::SceneDescription scene = pack::parseSceneDescription(
        "object 1 card 0 0 8s shown\nobject 2 card 150 20 7h hidden lit\n"
        "object 3 hand 176 46 4 shown\nobject 4 frame 5 6 2 shown\n"
        "sequence 0\ntrack 2 glide\nkey 0 move 150 20 show\nkey 20 move 0 22 hand 3 value -1 "
        "hide\n",
        "s.txt");
    ASSERT_EQ(scene.error, "");
    ASSERT_EQ(scene.objects.size(), 4u);
    // A card object holds the lit flag, the card number and the shown flag. The number is the rank
    // plus 13 times the suit, so 8s is 6 + 2 * 13 = 32.
    EXPECT_EQ(scene.objects[0].values, (std::vector<std::int32_t>{0, 32, 1}));
    EXPECT_EQ(scene.objects[1].values, (std::vector<std::int32_t>{1, 5, 0}));
    EXPECT_EQ(scene.objects[2].kind, pack::kHandObject);
    EXPECT_EQ(scene.objects[2].values, (std::vector<std::int32_t>{4, 1}));
    EXPECT_EQ(scene.objects[3].values, (std::vector<std::int32_t>{0, 2, 1}));
    ASSERT_EQ(scene.sequences.size(), 1u);
    const pack::Track& track = scene.sequences[0].tracks.at(0);
    EXPECT_EQ(track.flags, 1);
    EXPECT_EQ(track.target, 2);
    ASSERT_EQ(track.keyframes.size(), 2u);
    // The second key line carries move, hand, value and hide as four commands. A hide has no
    // argument in the text but is stored with the argument 0.
    EXPECT_EQ(track.keyframes[1].commands.size(), 4u);
    EXPECT_EQ(track.keyframes[1].commands[3].args, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(pack::encodeSceneObjects(scene.objects).error, "");
    EXPECT_EQ(pack::encodeSequences(scene.sequences).error, "");
    // A track needs a sequence above it and a key needs a track, so the order of the lines
    // matters.
    const struct {
        const char* source;
        const char* error;
    } faults[] = {
        {"track 1\n", "s.txt:1: a track before its sequence"},
        {"sequence 0\nkey 0 show\n", "s.txt:2: a key before its track"},
        {"object 1 ghost 0 0 1 shown\n",
         "s.txt:1: \"ghost\" is no object kind (card, hand, frame)"},
        {"sequence 0\ntrack 1\nkey 0 jump\n",
         "s.txt:3: \"jump\" is no command (move, show, hide, hand, value)"},
        {"sequence 0\ntrack 1\nkey 0 move 5\n", "s.txt:3: move lacks its y"},
    };
    for (const auto& c : faults) {
        EXPECT_EQ(pack::parseSceneDescription(c.source, "s.txt").error, c.error) << c.source;
    }
}

}  // namespace
