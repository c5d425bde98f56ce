/*
 * Checks the archive checker by starting from a complete archive, damaging one thing and looking
 * for the exact fault line. Damage is done either on the entries, before the archive's bytes are
 * built, or on the finished bytes, where the index itself breaks. The last two tests leave the
 * checker aside and feed cut packs to the engine's own readers, with the log captured, to see that
 * a cut ends in log lines and a missing result.
 */
#include "engine/ResourcePack.h"
#include "engine/TextPack.h"
#include "tests/engine/EngineFixture.h"
#include "tests/tools/contentcheck/ArchiveFixture.h"
#include "tools/contentcheck/ArchiveCheck.h"

#include <algorithm>
#include <functional>

namespace {

using Entries = std::vector<archive::ArchiveEntry>;

// Keeps the checker's order, which the test of the archive's own fault relies on.
std::vector<std::string> faultsOf(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::string> lines;
    for (const contentcheck::CheckFault& fault : contentcheck::checkArchive(bytes))
        lines.push_back(contentcheck::describe(fault));
    return lines;
}

// Gives the entry in place, so assigning to the result replaces it in the archive. The name must
// be present: the search result is dereferenced without a test for the end.
archive::ArchiveEntry& entry(Entries& entries, const std::string& name)
{
    return *std::find_if(entries.begin(), entries.end(),
                         [&](const archive::ArchiveEntry& e) { return e.name == name; });
}

TEST(ArchiveCheckTest, ACompleteArchivePasses)
{
    // One failure per fault, so a broken fixture shows its whole list at once and not just the
    // first.
    for (const std::string& fault : faultsOf(fixture::bytesOf(fixture::completeArchive())))
        ADD_FAILURE() << fault;
}

TEST(ArchiveCheckTest, EachDamageIsReported)
{
    struct Case {
        const char* name;
        std::function<void(Entries&)> damage;
        const char* fault;
    };
    // Each damage gets the entries of a complete archive and changes them in place. A pack is
    // replaced as a whole because its items are already encoded in the entry's data.
    const Case cases[] = {
        {"an entry removed", [](Entries& e) { e.erase(e.begin() + 7); }, "3: the entry is missing"},
        {"a sound emptied",
         [](Entries& e) {
             // The other 23 sounds stay valid, so the fault has to name item 5 and not the pack.
             std::vector<pack::PackItem> sounds(24, fixture::item(fixture::shortWav()));
             sounds[5] = {0, {}, true};
             entry(e, "3") = fixture::packEntry("3", sounds);
         },
         "3 item 5: the item is empty"},
        {"a text emptied",
         [](Entries& e) {
             std::vector<std::string> texts = fixture::numberedTexts();
             texts[572] = "";
             entry(e, "texts") =
                 fixture::packEntry("texts", {fixture::item(pack::encodeTextPack(texts))});
         },
         "texts item 0: text 572 is missing or empty"},
        {"too few texts",
         [](Entries& e) {
             entry(e, "texts") =
                 fixture::packEntry("texts", {fixture::item(pack::encodeTextPack({"Text"}))});
         },
         "texts item 0: 1 texts, fewer than 962"},
        {"a short pack",
         [](Entries& e) {
             // Three items short of the 43 that the checker wants, so the fault is about the pack
             // and not about an item.
             entry(e, "career") = fixture::packEntry("career", fixture::emptyItems(40));
         },
         "career: 40 items, fewer than 43"},
        {"a challenge script cut",
         [](Entries& e) {
             // The career pack is rebuilt with the cosine table at 42 and the twelve challenge
             // scripts at 28 to 39, so that those items are sound apart from the one damaged here.
             // The other career cases start the same way.
             std::vector<pack::PackItem> career = fixture::emptyItems(43);
             career[42] = fixture::item(pack::cosineItem());
             for (std::int32_t v = 0; v < 12; ++v)
                 career[28 + v] = fixture::item(fixture::challengeScript(v));
             // Two bytes off the end take away the closing 258 of the test at word 32, so the
             // fault names the word where that test starts.
             career[28].content.resize(career[28].content.size() - 2);
             entry(e, "career") = fixture::packEntry("career", career);
         },
         "career item 28: word 32: test 262 is not followed by its 0 operands and 258"},
        {"a lesson's scene missing",
         [](Entries& e) {
             std::vector<pack::PackItem> layouts = fixture::neededLayouts();
             // The scene is emptied in the layouts, but the fault is expected at the career item
             // that asks for it.
             layouts[58] = fixture::item({});
             entry(e, "layouts") = fixture::packEntry("layouts", layouts);
         },
         "career item 14: word 8: scene pair 57 does not load sequence 0"},
        {"a lesson's deal holding a card twice",
         [](Entries& e) {
             std::vector<pack::PackItem> career = fixture::emptyItems(43);
             career[42] = fixture::item(pack::cosineItem());
             for (std::int32_t v = 0; v < 12; ++v)
                 career[28 + v] = fixture::item(fixture::challengeScript(v));
             // A deal is pairs of rank and suit, so these four bytes are the card 12, 0 twice. The
             // fault names the second one, card 1 counting from 0.
             career[0] = fixture::item({12, 0, 12, 0});
             entry(e, "career") = fixture::packEntry("career", career);
         },
         "career item 0: card 1 (rank 12, suit 0) is in the deal twice"},
        {"a Black hole deal whose fans offer no first move",
         [](Entries& e) {
             std::vector<pack::PackItem> career = fixture::emptyItems(43);
             career[42] = fixture::item(pack::cosineItem());
             for (std::int32_t v = 0; v < 12; ++v)
                 career[28 + v] = fixture::item(fixture::challengeScript(v));
             career[11] = fixture::item(fixture::blackHoleDealWithoutAFirstMove());
             entry(e, "career") = fixture::packEntry("career", career);
         },
         "career item 11: its fans offer no first move: no end card fits the hole's Ace"},
        {"a Black hole deal of a whole pack holding a card twice",
         [](Entries& e) {
             std::vector<pack::PackItem> career = fixture::emptyItems(43);
             career[42] = fixture::item(pack::cosineItem());
             for (std::int32_t v = 0; v < 12; ++v)
                 career[28 + v] = fixture::item(fixture::challengeScript(v));
             std::vector<std::uint8_t> deal = fixture::blackHoleDealWithoutAFirstMove();
             // The added pair is rank 0, suit 0 and becomes card 51, so the deal had 51 cards
             // before. That card is in it already, and the fault falls on the later copy.
             deal.insert(deal.end(), {0, 0});
             career[11] = fixture::item(deal);
             entry(e, "career") = fixture::packEntry("career", career);
         },
         "career item 11: card 51 (rank 0, suit 0) is in the deal twice"},
        {"a constant changed",
         [](Entries& e) {
             pack::ConstantsSource constants =
                 pack::parseConstants(fixture::contentFile("constants.txt"), "c");
             // Markers 171 and 172 become equal, and the later of the two is the one reported.
             constants.texts[171] = constants.texts[172];
             entry(e, "constants.bin").data = pack::encodeConstants(constants.texts).bytes;
         },
         "constants.bin item 172: an icon marker must be non-empty and unique"},
        {"a sprite short of what the code draws",
         [](Entries& e) {
             std::vector<pack::PackItem> one = fixture::emptyItems(60);
             // The item is a sprite of 24 frames, six fewer than the 30 asked for.
             one[45] = fixture::item(fixture::smallSprite(24, 0));
             entry(e, "1") = fixture::packEntry("1", one);
         },
         "1 item 45: the sprite has 24 frames, fewer than 30"},
        {"a sound that is no WAV",
         [](Entries& e) {
             // 64 bytes are more than the 24 searched for the marker, so the sound is refused for
             // its content and not for being short.
             entry(e, "3") = fixture::packEntry(
                 "3", std::vector<pack::PackItem>(
                          24, fixture::item(std::vector<std::uint8_t>(64, 'x'))));
         },
         "3 item 0: neither a WAV (no marker in the first 24 bytes) nor an Ogg stream the game "
         "opens"},
    };
    for (const Case& c : cases) {
        // A fresh archive for each case keeps one damage from showing up in the next.
        Entries entries = fixture::completeArchive();
        c.damage(entries);
        const std::vector<std::string> faults = faultsOf(fixture::bytesOf(entries));
        // The fault is looked for anywhere in the list, since one damage may bring others with it;
        // a rebuilt pack also has empty items where the complete archive may have content. On
        // failure the whole list is printed.
        EXPECT_NE(std::find(faults.begin(), faults.end(), c.fault), faults.end())
            << c.name << ": " << testing::PrintToString(faults);
    }
}

// What the game's reader refused in the archive's index is the first fault; the entries it
// lost follow as missing.
TEST(ArchiveCheckTest, TheArchivesOwnFaultComesFirst)
{
    std::vector<std::uint8_t> truncated = fixture::bytesOf(fixture::completeArchive());
    // The lost bytes come off the end, so the index still reads and the fault concerns the data of
    // entry 7, the one named 3.
    truncated.resize(truncated.size() - 10);
    std::vector<std::uint8_t> garbage(3000, 0x5A);
    garbage[0] = 0xA7;  // the entry count, big-endian: -22730
    garbage[1] = 0x36;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* firstFault;  // its start
        const char* lostEntry;
    };
    // The three cases break at different depths: a count that reads but is negative, an index
    // whose last data runs past the end, and a single byte, too short for the two-byte count.
    const Case cases[] = {
        {"garbage", garbage, "data.bar: the entry count -22730 is negative", "constants.bin"},
        {"truncated", truncated, "data.bar: entry 7: data at ", "3"},
        {"one byte", {0x7F}, "data.bar: the entry count: ", "boot"},
    };
    for (const Case& c : cases) {
        // The reader's message must come back as a fault and not be printed as well, so standard
        // output is captured around the check and searched below.
        testing::internal::CaptureStdout();
        const std::vector<std::string> faults = faultsOf(c.bytes);
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_FALSE(faults.empty()) << c.name;
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // test of the prefix.
        EXPECT_EQ(faults[0].rfind(c.firstFault, 0), 0u) << c.name << ": " << faults[0];
        // The search begins after the first fault, so the missing entry must follow it. The
        // assertion that the list is not empty makes that start valid.
        EXPECT_NE(std::find(faults.begin() + 1, faults.end(),
                            std::string(c.lostEntry) + ": the entry is missing"),
                  faults.end())
            << c.name << ": " << testing::PrintToString(faults);
        EXPECT_EQ(log.find("data.bar:"), std::string::npos) << c.name << ": logged again: " << log;
    }
}

// The game's own readers over a damaged text pack: log lines and missing texts, no crash.
class DamagedPackTest : public EngineTest {};

TEST_F(DamagedPackTest, ACutTextPackKeepsTheTextsBeforeTheCut)
{
    // The readers take these strings from the constants table, so it must be installed before the
    // pack is loaded.
    installConstants(230, {{TextPack::kMalformedText, ""},
                           {TextPack::kEncodingName, "UTF-8"},
                           {ResourcePack::kSubPackSeparator, "_"}});
    pack::PackImage image =
        pack::buildPack("texts", {fixture::item(pack::encodeTextPack(fixture::numberedTexts()))});
    std::vector<std::uint8_t> cut = image.files.front().bytes;
    cut.resize(cut.size() / 2);
    // The key must be the same path that the loader is given below.
    resources()["/texts"] = cut;
    testing::internal::CaptureStdout();
    TextPack::loadTextPack(newStringFromAscii("/texts"), 0);
    // Index 999 lies past the texts that were read, as the count below stays under 962. The result
    // must still be a string object, of length 0, because its length is read without a null check.
    const String* past = TextPack::getString(999);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(log.empty());
    EXPECT_EQ(past->length(), 0);
    EXPECT_LT(statics().cGame_s_textCount, 962);
}

TEST_F(DamagedPackTest, AnItemPastACutPackReadsAsMissing)
{
    installConstants(230, {{ResourcePack::kSubPackSeparator, "_"}});
    pack::PackImage image =
        pack::buildPack("3", std::vector<pack::PackItem>(24, fixture::item(fixture::shortWav())));
    std::vector<std::uint8_t> cut = image.files.front().bytes;
    // Taking 60 bytes off the end hits the data of the last item, number 23 of 24 counting from 0.
    cut.resize(cut.size() - 60);
    resources()["/3"] = cut;
    testing::internal::CaptureStdout();
    ResourcePack::openPack(newStringFromAscii("/3"));
    const ByteArray* last = ResourcePack::readPackItem(23);
    // The pack is closed before the capture ends, so lines logged by the open, the read or the
    // close are all in the log.
    ResourcePack::closePack();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(last, nullptr);
    EXPECT_FALSE(log.empty());
}

}  // namespace
