/*
 * Turns the sources of a content folder into archive entries and hands them to the archive writer.
 * assemble parses the constants, properties and pack descriptions before it encodes anything, then
 * gathers what the packs share, the texts files and the font, and builds the packs last from
 * those. Helpers report a fault by throwing Fault; buildContent catches it and returns its message
 * with no entries, so the first fault met ends the build and is the one reported.
 */
#include "tools/content/ContentBuild.h"

#include "tools/content/AppProperties.h"
#include "tools/content/FontCharacters.h"
#include "tools/content/ItemBuilder.h"
#include "tools/font/GameFont.h"
#include "tools/pack/ConstantsWriter.h"
#include "tools/pack/TextPackWriter.h"

#include <algorithm>
#include <cctype>

namespace content {

namespace {

constexpr const char* kConstantsFile = "constants.txt";
constexpr const char* kPropertiesFile = "app.jad";
constexpr const char* kPacksFolder = "packs";

// Thrown with its message complete, with the file and, where known, the line, because buildContent
// passes it on unchanged.
struct Fault {
    std::string message;
};

std::string where(const std::string& file, std::int32_t line)
{
    return file + ":" + std::to_string(line) + ": ";
}

std::string sourceText(const std::filesystem::path& dir, const std::string& name)
{
    std::string text;
    if (!readContentFile(dir / name, text)) throw Fault{name + ": cannot be read"};
    return text;
}

// The names are relative to the content folder and joined with a forward slash, such as
// "packs/a.txt", so fault messages read the same on each platform.
std::vector<std::string> packFiles(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    std::error_code error;
    // Given an error code, the constructor does not throw for a folder it cannot open but yields
    // the end iterator: the loop is skipped and the check below reports the fault.
    for (const auto& file : std::filesystem::directory_iterator(dir / kPacksFolder, error)) {
        if (file.path().extension() == ".txt")
            names.push_back(std::string(kPacksFolder) + "/" + file.path().filename().string());
    }
    if (error) throw Fault{std::string(kPacksFolder) + ": cannot be listed"};
    // A directory is listed in no particular order; sorting fixes the order of the entries and
    // which fault is found first.
    std::sort(names.begin(), names.end());
    return names;
}

// Each pack keeps its description's file name beside it, since faults found after parsing still
// have to name file and line.
struct Sources {
    std::vector<std::string> constants;
    std::vector<std::string> propertyValues;
    std::vector<std::pair<std::string, PackDescription>> packs;
};

// Fills items.texts, which both the font's characters and the texts items are taken from.
void readTextsFiles(const std::filesystem::path& dir, const Sources& sources, ItemSources& items)
{
    for (const auto& [file, pack] : sources.packs) {
        for (const ItemLine& line : pack.items) {
            // A texts file named by several items is read once, under its path as written; if it
            // cannot be read, the first line naming it is blamed.
            if (line.kind != ItemKind::Texts || items.texts.contains(line.path)) continue;
            std::string text;
            if (!readContentFile(dir / line.path, text))
                throw Fault{where(file, line.line) + line.path + ": cannot be read"};
            pack::TextSource texts = pack::parseTexts(text, line.path);
            if (!texts.error.empty()) throw Fault{texts.error};
            items.texts[line.path] = std::move(texts.texts);
        }
    }
}

// Every text the font draws: the texts files', the drawn constants and the properties' values.
std::vector<std::string> drawnTexts(const Sources& sources, const ItemSources& items)
{
    // Repeated texts and characters do no harm here, as drawnCharacters removes duplicates.
    std::vector<std::string> texts = sources.propertyValues;
    for (int index : drawnConstants())
        texts.push_back(sources.constants[static_cast<std::size_t>(index)]);
    for (const auto& [path, file] : items.texts)
        texts.insert(texts.end(), file.begin(), file.end());
    return texts;
}

// One item of either kind is enough, because the sprite and the character map are parts of the
// same font. Without one the font is not built and stays at its default value.
bool needsFont(const Sources& sources)
{
    for (const auto& [file, pack] : sources.packs) {
        for (const ItemLine& line : pack.items) {
            if (line.kind == ItemKind::Font || line.kind == ItemKind::CharMap) return true;
        }
    }
    return false;
}

archive::ArchiveEntry packEntry(const std::string& file, const PackDescription& pack,
                                const ItemSources& items)
{
    // Starts with every item marked empty, so an index that no description line lists becomes an
    // empty item instead of a fault.
    std::vector<pack::PackItem> built(static_cast<std::size_t>(pack.total),
                                      pack::PackItem{0, {}, true});
    for (const ItemLine& line : pack.items) {
        BuiltItem item = buildItem(line, items);
        if (!item.error.empty()) throw Fault{where(file, line.line) + item.error};
        // The item is built once a line and copied over its range: "3..5" fills indices 3, 4 and 5
        // alike. The parser has already held both ends within 0..total-1.
        for (std::int32_t i = line.first; i <= line.last; ++i)
            built[static_cast<std::size_t>(i)] = item.item;
    }
    pack::PackImage image = pack::buildPack(pack.entry, built);
    if (!image.error.empty()) throw Fault{where(file, pack.line) + image.error};
    return {pack.entry, std::move(image.files.front().bytes)};
}

bool sameName(const std::string& a, const std::string& b)
{
    // Lengths must match too, since both ends are passed. The casts are needed because
    // std::tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

void checkEntryNames(const Sources& sources)
{
    // Starts with the two fixed entries and grows by each pack checked, so a clash is reported at
    // the later of the two packs, and letter case alone does not make names different.
    std::vector<std::string> names = {"constants.bin", kPropertiesFile};
    for (const auto& [file, pack] : sources.packs) {
        for (const std::string& name : names) {
            if (sameName(name, pack.entry))
                throw Fault{where(file, pack.line) + "entry \"" + pack.entry + "\" is there twice"};
        }
        if (pack.entry.ends_with(".bar"))
            throw Fault{where(file, pack.line) + "an entry name may not end in \".bar\""};
        names.push_back(pack.entry);
    }
}

Sources readSources(const std::filesystem::path& dir)
{
    Sources sources;
    pack::ConstantsSource constants =
        pack::parseConstants(sourceText(dir, kConstantsFile), kConstantsFile);
    if (!constants.error.empty()) throw Fault{constants.error};
    sources.constants = std::move(constants.texts);
    PropertiesSource properties =
        parseProperties(sourceText(dir, kPropertiesFile), kPropertiesFile);
    if (!properties.error.empty()) throw Fault{properties.error};
    sources.propertyValues = std::move(properties.values);
    for (const std::string& file : packFiles(dir)) {
        PackDescription pack = parsePackDescription(sourceText(dir, file), file);
        if (!pack.error.empty()) throw Fault{pack.error};
        sources.packs.emplace_back(file, std::move(pack));
    }
    checkEntryNames(sources);
    return sources;
}

std::vector<archive::ArchiveEntry> assemble(const std::filesystem::path& dir)
{
    const Sources sources = readSources(dir);
    pack::ConstantsFile constants = pack::encodeConstants(sources.constants);
    if (!constants.error.empty()) throw Fault{std::string(kConstantsFile) + ": " + constants.error};
    // Read again as raw text because the parsed form keeps just the values, while the entry holds
    // the file's exact bytes.
    std::string properties = sourceText(dir, kPropertiesFile);
    std::vector<archive::ArchiveEntry> entries = {
        {"constants.bin", std::move(constants.bytes)},
        {kPropertiesFile, {properties.begin(), properties.end()}}};
    ItemSources items{dir, {}, {}};
    // Has to come before the font and the packs: the font takes its characters from these texts,
    // and a texts item finds its content only here.
    readTextsFiles(dir, sources, items);
    if (needsFont(sources))
        items.font = font::writeGameFont(drawnCharacters(drawnTexts(sources, items)));
    for (const auto& [file, pack] : sources.packs) entries.push_back(packEntry(file, pack, items));
    return entries;
}

}  // namespace

ContentImage buildContent(const std::filesystem::path& contentDir)
{
    try {
        return {assemble(contentDir), ""};
    } catch (const Fault& fault) {
        return {{}, fault.message};
    }
}

std::string writeContentArchive(const std::filesystem::path& contentDir, const std::string& output)
{
    // The whole build is finished before the output path is touched, so a fault in the sources
    // leaves an existing archive as it was.
    ContentImage image = buildContent(contentDir);
    if (!image.error.empty()) return image.error;
    return archive::writeArchive(output, image.entries);
}

}  // namespace content
