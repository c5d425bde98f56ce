#include "fuzz/seeds/Seeds.h"

#include "tools/archive/ArchiveReader.h"
#include "tools/archive/ArchiveWriter.h"
#include "tools/pack/ConstantsWriter.h"

#include <string>

namespace seeds {

namespace {

using archive::ArchiveEntry;

Bytes contentFile(const std::string& name)
{
    Bytes bytes;
    if (!archive::readFile(std::string(CARDORIA_CONTENT_DIR) + "/" + name, bytes)) {
        require("cannot read", name);
    }
    return bytes;
}

struct NamedArchive {
    const char* name;
    std::vector<ArchiveEntry> entries;
};

// Names the game looks up, names in every width of modified UTF-8 (U+0000 as C0 80, a
// character above U+FFFF as two surrogates), empty entries and one that fills the rest.
std::vector<NamedArchive> archives()
{
    return {
        {"empty", {}},
        {"app-jad", {{"app.jad", bytesOf("MIDlet-Name: Cardoria\n")}}},
        {"game-names",
         {{"constants.bin", {0, 0, 0, 1, 0, 1, 'a'}},
          {"app.jad", bytesOf("MIDlet-Version: 1.0.0\n")},
          {"layouts", {}},
          {"layouts_1", {1, 2, 3, 4}},
          {"sounds/tone.wav", bytesOf("RIFF")}}},
        {"wide-names",
         {{"caf\xC3\xA9", {1}},
          {"\xE2\x99\xA5 hearts", {2, 2}},
          {std::string("nul\0inside", 10), {3}},
          {"clef \xF0\x9D\x84\x9E", {}},
          {"/leading-slash", {4, 4, 4}}}},
        {"case-twins", {{"APP.JAD", {5}}, {"Packs/Cards", {6}}, {"x", Bytes(40, 7)}}},
    };
}

Bytes archiveOf(const NamedArchive& source)
{
    archive::ArchiveImage image = archive::buildArchive(source.entries);
    require(image.error, source.name);
    return image.bytes;
}

// Many small entries, so the index's bound on its count is reached.
Bytes manyEntries()
{
    std::vector<ArchiveEntry> entries;
    for (int i = 0; i < 40; ++i) entries.push_back({"e" + std::to_string(i), Bytes(i % 3, 9)});
    return archiveOf({"many", entries});
}

void addArchives(SeedList& seeds)
{
    for (const NamedArchive& source : archives()) {
        const Bytes bytes = archiveOf(source);
        seeds.push_back({"FuzzArchiveIndex", source.name, prefixed({0}, bytes)});
        seeds.push_back({"FuzzArchiveTool", source.name, bytes});
    }
    const Bytes many = manyEntries();
    seeds.push_back({"FuzzArchiveIndex", "many", prefixed({0}, many)});
    seeds.push_back({"FuzzArchiveTool", "many", many});
    Bytes cut = many;
    cut.resize(cut.size() / 3);
    seeds.push_back({"FuzzArchiveIndex", "cut", prefixed({0}, cut)});
    seeds.push_back({"FuzzArchiveTool", "cut", cut});
}

// The default archive's own file and the line shapes its parser takes apart.
void addAppProperties(SeedList& seeds)
{
    seeds.push_back({"FuzzAppProperties", "content", prefixed({0}, contentFile("app.jad"))});
    const std::pair<const char*, const char*> texts[] = {
        {"crlf", "MIDlet-Name: Cardoria\r\nMIDlet-Version: 1.0.0\r\nLang: en\r\n"},
        {"odd-lines", "  Padded \t:\t spaced  \r\n\nno colon\nEmpty:\n:no key\nKey: 1\nKey: 2"},
        {"colons", "Url: http://example.org:80/x\nMIDlet-1: Cardoria, /icon.png, Marlquin\n"},
        {"latin1", "Name: Caf\xE9\nCredits: \xA9 2026\r\n\r\n"},
    };
    for (const auto& [name, text] : texts) {
        seeds.push_back({"FuzzAppProperties", name, prefixed({0}, bytesOf(text))});
    }
}

Bytes constantsOf(const std::vector<std::string>& texts, const char* what)
{
    pack::ConstantsFile file = pack::encodeConstants(texts);
    require(file.error, what);
    return file.bytes;
}

// The game's constants, and a short table with a long text and characters of every width.
void addConstants(SeedList& seeds, const Bytes& game, const Bytes& small)
{
    seeds.push_back({"FuzzStringConstants", "game", prefixed({0}, game)});
    seeds.push_back({"FuzzStringConstants", "small", prefixed({0}, small)});
    Bytes cut = small;
    cut.resize(cut.size() - 3);
    seeds.push_back({"FuzzStringConstants", "cut", prefixed({0}, cut)});
}

// DataInputStream programs: one step a byte, the low nibble the read, the high its argument
// (fuzz/FuzzDataInputStream.cpp); each reads a file of the archive's formats as its reader
// does, then strays.
void addDataStreams(SeedList& seeds, const Bytes& constants, const Bytes& index)
{
    Bytes readConstants{0x03};
    readConstants.insert(readConstants.end(), 12, 0x04);
    readConstants.insert(readConstants.end(), {0x08, 0x04, 0x09, 0x04, 0x57, 0x66, 0x97, 0x0A});
    Bytes readIndex{0x02};
    for (int i = 0; i < 5; ++i) readIndex.insert(readIndex.end(), {0x04, 0x03, 0x03});
    readIndex.insert(readIndex.end(), {0x01, 0x00, 0xF6, 0x35, 0x77, 0x08, 0x03, 0x09, 0x0F});
    const auto program = [](const Bytes& steps, const Bytes& data) {
        Bytes out{0, static_cast<std::uint8_t>(steps.size())};
        out.insert(out.end(), steps.begin(), steps.end());
        out.insert(out.end(), data.begin(), data.end());
        return out;
    };
    seeds.push_back({"FuzzDataInputStream", "constants", program(readConstants, constants)});
    seeds.push_back({"FuzzDataInputStream", "archive-index", program(readIndex, index)});
    Bytes cut = constants;
    cut.resize(cut.size() / 2);
    seeds.push_back({"FuzzDataInputStream", "cut-constants", program(readConstants, cut)});
}

}  // namespace

void addArchiveSeeds(SeedList& seeds)
{
    addArchives(seeds);
    addAppProperties(seeds);
    const Bytes source = contentFile("constants.txt");
    pack::ConstantsSource texts =
        pack::parseConstants(std::string(source.begin(), source.end()), "constants.txt");
    require(texts.error, "constants.txt");
    const Bytes game = constantsOf(texts.texts, "the game's constants");
    const Bytes small = constantsOf(
        {"", "a", std::string(300, 'x'), "caf\xC3\xA9 \xE2\x99\xA5", std::string("\0", 1), "last"},
        "small constants");
    addConstants(seeds, game, small);
    addDataStreams(seeds, small, archiveOf(archives()[3]));
}

}  // namespace seeds
