/*
 * Checks a built archive by loading its contents through the game's own runtime and collecting
 * what is wrong as a list of faults. checkArchive starts a runtime over the archive bytes and runs
 * a Checker, which goes through the index, the constants, the properties, the expected packs and
 * the layouts. checkPack selects each expected item and checkItem sends it to the check for its
 * kind. The checks share the game's static state and the first font and character map found, so
 * pack order matters: fonts must come before texts, and texts before the scripts that name them.
 */
#include "tools/contentcheck/ArchiveCheck.h"

#include "device/io/ReadAllBytes.h"
#include "device/io/ResourceArchive.h"
#include "device/lcdui/AppProperties.h"
#include "engine/ASprite.h"
#include "engine/ResourcePack.h"
#include "engine/TextPack.h"
#include "game/core/GameParts.h"
#include "game/core/cGame.h"
#include "game/frontend/LayoutWalk.h"
#include "game/table/BlackHole.h"
#include "runtime/ClassTable.h"
#include "runtime/Exceptions.h"
#include "runtime/ObjectManager.h"
#include "runtime/StringConstants.h"
#include "runtime/VirtualMemoryManager.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/util/Hashtable.h"
#include "tools/contentcheck/ArchiveContents.h"
#include "tools/contentcheck/ArchiveResources.h"
#include "tools/contentcheck/ChallengeChecks.h"
#include "tools/contentcheck/ConstantChecks.h"
#include "tools/contentcheck/ItemChecks.h"
#include "tools/contentcheck/LayoutChecks.h"
#include "tools/contentcheck/LessonChecks.h"
#include "tools/pack/CosineTable.h"
#include "tools/spritetool/RuntimeSession.h"

#include <optional>
#include <span>
#include <string_view>

namespace contentcheck {

namespace {

// The string constant that marks a WAV item's header.
constexpr std::int32_t kWavMarker = 160;
// A script is a sequence of 16-bit units.
constexpr std::size_t kScriptUnitBytes = 2;
// The number placeholder of the challenge texts.
constexpr std::int32_t kPlaceholderConstant = 53;
// Variants are numbered from 0, while game states count on from STATE_VARIANT_FIRST.
constexpr std::int32_t kBlackHoleVariant = STATE_BLACK_HOLE - STATE_VARIANT_FIRST;

// A view of the array's own memory that does not own it, so the array must stay in use as long as
// the span. A null array gives an empty span.
std::span<const std::uint8_t> bytesOf(const ByteArray* array)
{
    if (array == nullptr) return {};
    return {reinterpret_cast<const std::uint8_t*>(array->data()),
            static_cast<std::size_t>(array->m_length)};
}

// A heap that is not there reports the default HeapUse instead of failing.
HeapUse useOf(const VirtualMemoryManager* heap)
{
    return heap != nullptr ? HeapUse{heap->peakUsed(), heap->heapSize()} : HeapUse{};
}

// One check run inside a started runtime. Lives on the stack, so the collector's scan sees
// the game objects it holds.
class Checker {
public:
    explicit Checker(ArchiveResources& resources) : m_resources(resources) {}

    std::vector<CheckFault> run()
    {
        // Loaded before the checks, which look their entries up in the archive; faults in the
        // index belong to no entry, so they carry an empty name and item -1.
        m_resources.loadIndex();
        for (const std::string& line : m_resources.indexFaults()) fault("", -1, line);
        checkConstants();
        checkProperties();
        for (const ExpectedPack& pack : expectedPacks()) checkPack(pack);
        for (CheckFault& fault : layoutFaults()) m_faults.push_back(std::move(fault));
        // Moves the list out, so a Checker is good for one run.
        return std::move(m_faults);
    }

private:
    void fault(const std::string& entry, std::int32_t item, std::string message)
    {
        // Item -1 marks a fault of the whole entry; describe leaves the item number out then.
        m_faults.push_back({entry, item, std::move(message)});
    }

    // What the item's check made is collected before the next item's check starts.
    static void releaseItem() { Application::getObjectManager()->gc(kCollectNormal); }

    // Reports a missing entry once and returns false, so the caller can skip checks that would
    // only repeat it.
    bool present(const char* entry)
    {
        if (ResourceArchive::find(newStringFromAscii(entry)) >= 0) return true;
        fault(entry, -1, "the entry is missing");
        return false;
    }

    void checkConstants();
    void checkProperties();
    void checkPack(const ExpectedPack& pack);
    void checkItem(const ExpectedPack& pack, CheckedKind kind, std::int32_t item);
    void checkSprite(const char* entry, std::int32_t item, bool font);
    void checkSpriteNeeds(const char* entry, std::int32_t item, const ASprite& sprite);
    void checkCharMap(const char* entry, std::int32_t item);
    void checkTexts(const char* entry, std::int32_t item);
    void checkTextCharacters(const char* entry, std::int32_t item);
    void checkCosine(const char* entry, std::int32_t item);
    void checkBytes(const char* entry, std::int32_t item, CheckedKind kind);
    void checkChallengeScript(const char* entry, std::int32_t item);
    void checkLesson(const char* entry, std::int32_t item);
    void checkLessonDeck(const char* entry, std::int32_t item);

    ArchiveResources& m_resources;
    std::vector<CheckFault> m_faults;
    // The first font that loaded, null before that. It is kept across packs for
    // checkTextCharacters.
    ASprite* m_font = nullptr;
    // The first character map read, set on m_font when the texts are checked.
    ShortArray* m_charMap = nullptr;
};

void Checker::checkConstants()
{
    if (present("constants.bin")) checkConstantTable(m_faults);
}

// Parses app.jad with the game's own parser and asks for the one key the game looks up by string
// constant. A key with an empty value counts as missing.
void Checker::checkProperties()
{
    if (!present("app.jad")) return;
    java_io_InputStream* in = m_resources.open(newStringFromAscii("app.jad"));
    // A stream that did not open leaves bytes null, so it ends in the same fault as a failed read
    // or a failed table allocation.
    ByteArray* bytes = in != nullptr ? readAllBytes(in) : nullptr;
    auto* table = newObject<java_util_Hashtable>();
    if (bytes == nullptr || table == nullptr) return fault("app.jad", -1, "cannot be read");
    parseAppProperties(newStringFromBytes(bytes), table);
    String* key = getStringConstant(kCreditsPropertyConstant);
    const auto* value = key != nullptr ? static_cast<const String*>(table->get(key)) : nullptr;
    if (value == nullptr || value->length() == 0)
        fault("app.jad", -1,
              std::string("no value for key \"") + constantText(kCreditsPropertyConstant) + "\"");
}

void Checker::checkPack(const ExpectedPack& pack)
{
    if (!present(pack.entry)) return;
    // The archive index lists the entry without a leading '/', but the game opens packs by a path
    // that has one.
    String* name = newStringFromAscii((std::string("/") + pack.entry).c_str());
    ResourcePack::openPack(name);
    // A null pack name after opening is taken as a pack that did not open. Its total is then 0, so
    // the item loops below visit nothing.
    const std::int32_t total =
        statics().cGame_s_packName != nullptr ? statics().cGame_s_packItemCount : 0;
    if (total < pack.leastTotal) {
        fault(pack.entry, -1,
              std::to_string(total) + " items, fewer than " + std::to_string(pack.leastTotal));
    }
    for (const ExpectedItems& items : pack.items) {
        // Stops at the pack's real total: with 5 items, a range 3..9 visits only 3 and 4. A short
        // pack is reported by the total check above.
        for (std::int32_t item = items.first; item <= items.last && item < total; ++item) {
            // Opened again for each item because a check may have closed the pack, as checkTexts
            // does, and selectPackItem works on the open one.
            ResourcePack::openPack(name);
            // A negative size means the item is missing and 0 that it is empty; an optional item
            // may be either without a fault.
            const std::int32_t size = ResourcePack::selectPackItem(item);
            if (size > 0) checkItem(pack, items.kind, item);
            else if (!items.optional)
                fault(pack.entry, item, size < 0 ? "the item is missing" : "the item is empty");
            releaseItem();
        }
    }
    ResourcePack::closePack();
}

void Checker::checkItem(const ExpectedPack& pack, CheckedKind kind, std::int32_t item)
{
    switch (kind) {
    case CheckedKind::Sprite: return checkSprite(pack.entry, item, false);
    case CheckedKind::Font: return checkSprite(pack.entry, item, true);
    case CheckedKind::CharMap: return checkCharMap(pack.entry, item);
    case CheckedKind::TextPack: return checkTexts(pack.entry, item);
    case CheckedKind::Cosine: return checkCosine(pack.entry, item);
    case CheckedKind::ChallengeScript: return checkChallengeScript(pack.entry, item);
    case CheckedKind::Lesson: return checkLesson(pack.entry, item);
    case CheckedKind::LessonDeck: return checkLessonDeck(pack.entry, item);
    // Kinds with no check of their own, sounds and plain scripts among them, are judged by their
    // bytes.
    default: return checkBytes(pack.entry, item, kind);
    }
}

// Loads the item with the game's sprite class, so what passes is what the game can load. A font is
// then held to its palette count, another sprite to the spriteNeeds list.
void Checker::checkSprite(const char* entry, std::int32_t item, bool font)
{
    ByteArray* data = ResourcePack::readPackItem(item);
    ASprite* sprite = newObject<ASpriteEx>();
    // The tests run in this order so that load is called only with both data and a sprite at hand.
    if (data == nullptr || sprite == nullptr || !sprite->load(data, 0))
        return fault(entry, item, "the game does not load the sprite");
    if (!font) return checkSpriteNeeds(entry, item, *sprite);
    if (sprite->m_paletteCount < kLeastFontPalettes) {
        fault(entry, item,
              "the font has " + std::to_string(sprite->m_paletteCount) + " palettes, fewer than " +
                  std::to_string(kLeastFontPalettes));
    }
    // A font with too few palettes is still kept, so the texts can be checked for characters all
    // the same.
    if (m_font == nullptr) m_font = sprite;
}

void Checker::checkSpriteNeeds(const char* entry, std::int32_t item, const ASprite& sprite)
{
    // The array's length serves as the number of animations; a sprite without the array has none.
    const std::int32_t animations =
        sprite.m_animFrameCount != nullptr ? sprite.m_animFrameCount->m_length : 0;
    for (const SpriteNeeds& needs : spriteNeeds()) {
        // Wrapping one side in a string_view compares the characters; two plain char pointers
        // would compare addresses.
        if (needs.item != item || std::string_view(needs.entry) != entry) continue;
        const std::pair<std::int32_t, std::int32_t> counts[] = {
            {sprite.getFrameCount(), needs.leastFrames},
            {animations, needs.leastAnimations},
            {sprite.m_paletteCount, needs.leastPalettes}};
        // In the same order as counts, since both are read with the index k.
        const char* names[] = {"frames", "animations", "palettes"};
        for (std::size_t k = 0; k < std::size(counts); ++k) {
            if (counts[k].first < counts[k].second)
                fault(entry, item,
                      "the sprite has " + std::to_string(counts[k].first) + " " + names[k] +
                          ", fewer than " + std::to_string(counts[k].second));
        }
    }
}

void Checker::checkCharMap(const char* entry, std::int32_t item)
{
    Object* map = ResourcePack::readPackArray(item);
    // The class must be proved before the cast in m_charMap's assignment, because static_cast does
    // not check it.
    if (map == nullptr || map->m_classIndex != index(ClassId::ShortArray))
        return fault(entry, item, "not a short typed array");
    if (m_charMap == nullptr) m_charMap = static_cast<ShortArray*>(map);
}

// Compares the item with the table computed by the pack tools, which is the reference here.
void Checker::checkCosine(const char* entry, std::int32_t item)
{
    Object* read = ResourcePack::readPackArray(item);
    if (read == nullptr || read->m_classIndex != index(ClassId::ShortArray))
        return fault(entry, item, "not a short typed array");
    const auto* table = static_cast<const ShortArray*>(read);
    const std::vector<std::int32_t> expected = pack::cosineTable();
    // Must come before the loop, which reads kCosineEntries values from the table.
    if (table->m_length != pack::kCosineEntries)
        return fault(entry, item,
                     std::to_string(table->m_length) + " entries, not " +
                         std::to_string(pack::kCosineEntries));
    for (std::int32_t d = 0; d < pack::kCosineEntries; ++d) {
        if (table->data()[d] != expected[static_cast<std::size_t>(d)]) {
            // Stops at the first wrong entry, so a table that is wrong throughout gives one fault
            // instead of hundreds.
            return fault(entry, item,
                         "entry " + std::to_string(d) + " is " + std::to_string(table->data()[d]) +
                             ", not " + std::to_string(expected[static_cast<std::size_t>(d)]));
        }
    }
}

// Requires the item to be readable, then applies the rule of its kind, if there is one here: a
// sound is tested by soundFault with the WAV marker, a script needs whole 16-bit units.
void Checker::checkBytes(const char* entry, std::int32_t item, CheckedKind kind)
{
    ByteArray* data = ResourcePack::readPackItem(item);
    if (data == nullptr) return fault(entry, item, "the item cannot be read");
    const std::span<const std::uint8_t> bytes = bytesOf(data);
    std::string problem;
    if (kind == CheckedKind::Sound) problem = soundFault(bytes, constantText(kWavMarker));
    if (kind == CheckedKind::Script && bytes.size() % kScriptUnitBytes != 0)
        problem = "a script of an odd byte count";
    if (!problem.empty()) fault(entry, item, problem);
}

std::optional<std::u16string> textOf(std::int32_t id)
{
    // Looks in the text pack loaded at the time of the call. An id outside it is stopped here
    // before the game is asked.
    if (id < 0 || id >= statics().cGame_s_textCount) return std::nullopt;
    const String* text = TextPack::getString(id);
    // An empty text counts as no text, so a script that names one is reported.
    if (text == nullptr || text->length() == 0) return std::nullopt;
    // Copies the characters, so the result does not depend on the runtime's string staying alive.
    return std::u16string(text->chars(), static_cast<std::size_t>(text->length()));
}

// Read as the game reads it: big-endian 16-bit values, item length / 2 of them; nullopt for
// an odd byte count.
std::optional<std::vector<std::int32_t>> wordsOf(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() % kScriptUnitBytes != 0) return std::nullopt;
    std::vector<std::int32_t> words;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // The cast to 16 bits restores the sign: bytes 0xFF 0xFE make 65534, which becomes -2.
        words.push_back(static_cast<std::int16_t>(bytes[i] << 8 | bytes[i + 1]));
    }
    return words;
}

// The table shape of a variant. A number outside the variants gives the default shape instead of
// an index past the states.
const TableShape& shapeOf(std::int32_t variant)
{
    // Static because the function returns a reference to it.
    static const TableShape kNone{};
    const std::int32_t state = STATE_VARIANT_FIRST + variant;
    if (state < STATE_VARIANT_FIRST || state > STATE_VARIANT_LAST) return kNone;
    // The states array is indexed by the game state, not by the variant number.
    return builtGameParts().states[static_cast<std::size_t>(state)].shape;
}

// The deck the variant's deal shuffles, which its lesson deck overlays: the table's own, but
// Black hole shuffles a whole pack and keeps only the 51 cards it fans.
std::int32_t shuffledDeckSize(std::int32_t variant)
{
    if (variant == kBlackHoleVariant) return blackhole::kShuffledCards;
    return shapeOf(variant).deckSize;
}

bool layoutPresent(std::int32_t id)
{
    // Loads the layouts on the first question only; later ones find them in the static fields.
    if (statics().cGame_s_layouts == nullptr) cGame::loadLayouts();
    return layout::selectLayout(id);
}

// Tries the scene pair the way the game plays it: the pair must load data, and the sequence number
// must lie within the loaded count.
bool sceneLoads(std::int32_t pair, std::int32_t sequence)
{
    cGame::loadSequences(pair);
    const StaticFields& f = statics();
    // Worked out before stopSequence, since f refers to the live static fields and would show what
    // that call leaves behind.
    const bool loads =
        f.cGame_s_seqData != nullptr && sequence >= 0 && sequence < f.cGame_s_seqCount;
    cGame::stopSequence();
    return loads;
}

// Read as the game reads it: big-endian 16-bit values, item length / 2 of them.
void Checker::checkChallengeScript(const char* entry, std::int32_t item)
{
    ByteArray* data = ResourcePack::readPackItem(item);
    if (data == nullptr) return fault(entry, item, "the item cannot be read");
    const std::span<const std::uint8_t> bytes = bytesOf(data);
    if (bytes.size() % kScriptUnitBytes != 0)
        return fault(entry, item, "a script of an odd byte count");
    std::vector<std::int32_t> words;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        words.push_back(static_cast<std::int16_t>(bytes[i] << 8 | bytes[i + 1]));
    }
    // The placeholder is taken from the game's string constants; if the constant is missing an
    // empty one is passed on.
    const String* mark = getStringConstant(kPlaceholderConstant);
    const std::u16string placeholder =
        mark != nullptr ? std::u16string(mark->chars(), static_cast<std::size_t>(mark->length()))
                        : u"";
    // The script's number is its distance from the first challenge item, and textOf is passed in
    // so that the ids it names are looked up in the loaded texts.
    for (std::string& problem :
         challengeScriptFaults(words, item - kFirstChallengeItem, &textOf, placeholder)) {
        fault(entry, item, std::move(problem));
    }
}

// Decodes the lesson into words and has lessonFaults judge them against the table of its variant,
// which follows from the item's distance to the first lesson item.
void Checker::checkLesson(const char* entry, std::int32_t item)
{
    ByteArray* data = ResourcePack::readPackItem(item);
    if (data == nullptr) return fault(entry, item, "the item cannot be read");
    const std::optional<std::vector<std::int32_t>> words = wordsOf(bytesOf(data));
    if (!words) return fault(entry, item, "a script of an odd byte count");
    const TableShape& shape = shapeOf(item - kFirstLessonItem);
    // Three questions lessonFaults can put to the running game: whether a text, a layout or a
    // scene exists. This keeps the lesson rules apart from the runtime.
    const LessonSources sources{[](std::int32_t id) { return textOf(id).has_value(); },
                                &layoutPresent, &sceneLoads};
    for (std::string& problem : lessonFaults(
             *words, {shape.piles, shape.pileSlots, shape.deckSize, shape.pileGrowth}, sources)) {
        fault(entry, item, std::move(problem));
    }
}

// Runs up to three checks, each only if the one before found nothing: the byte pairs as a deck,
// the deck against what the variant shuffles, and for Black hole its own rules. Here the item
// number is the variant itself, with no offset to subtract.
void Checker::checkLessonDeck(const char* entry, std::int32_t item)
{
    ByteArray* data = ResourcePack::readPackItem(item);
    if (data == nullptr) return fault(entry, item, "the item cannot be read");
    const std::span<const std::uint8_t> bytes = bytesOf(data);
    // Starts with one string, which is empty when the deck passes; the next line then replaces the
    // list.
    std::vector<std::string> problems{deckFault(bytes)};
    if (problems.front().empty()) problems = lessonDeckFaults(bytes, shuffledDeckSize(item));
    if (problems.empty() && item == kBlackHoleVariant) problems = blackHoleDeckFaults(bytes);
    for (std::string& problem : problems) {
        // Skips an empty string, which means no fault.
        if (!problem.empty()) fault(entry, item, std::move(problem));
    }
}

void Checker::checkTexts(const char* entry, std::int32_t item)
{
    // The text pack is loaded by name and item, not from the pack checkPack has open, so that one
    // is closed first; checkPack opens it again for the next item.
    ResourcePack::closePack();
    TextPack::loadTextPack(newStringFromAscii((std::string("/") + entry).c_str()), item);
    const std::int32_t count = statics().cGame_s_textCount;
    if (count < kLeastTextCount) {
        fault(entry, item,
              std::to_string(count) + " texts, fewer than " + std::to_string(kLeastTextCount));
    }
    for (const IdRange& range : namedTextIds()) {
        for (std::int32_t id = range.first; id <= range.last; ++id) {
            // The count is compared first, so getString is not called for an id past the loaded
            // texts.
            if (id >= count || TextPack::getString(id)->length() == 0)
                fault(entry, item, "text " + std::to_string(id) + " is missing or empty");
        }
    }
    // Runs while this item's texts are still the loaded ones.
    checkTextCharacters(entry, item);
}

void Checker::checkTextCharacters(const char* entry, std::int32_t item)
{
    // Without a font and its map no text could be judged, so the whole item gets a single fault.
    if (m_font == nullptr || m_charMap == nullptr)
        return fault(entry, item, "no font to draw the texts with");
    // The font needs the map before it can tell which characters it has, so it is set ahead of the
    // loop.
    m_font->setCharMap(m_charMap);
    const std::int32_t count = statics().cGame_s_textCount;
    for (std::int32_t id = 0; id < count; ++id) {
        // Gives at most one message for each text.
        const std::string problem = missingCharacterFault(TextPack::getString(id), *m_font);
        if (!problem.empty()) fault(entry, item, "text " + std::to_string(id) + ": " + problem);
    }
}

}  // namespace

// Builds one of three forms: the message alone with no entry, "entry: message" for item -1, or
// "entry item 5: message".
std::string describe(const CheckFault& fault)
{
    if (fault.entry.empty()) return fault.message;
    if (fault.item < 0) return fault.entry + ": " + fault.message;
    return fault.entry + " item " + std::to_string(fault.item) + ": " + fault.message;
}

// Returns the faults found, an empty list if there are none. heaps may be null; otherwise it
// receives the peak use and size of both heaps, but is left as it was if the runtime does not
// start.
std::vector<CheckFault> checkArchive(std::vector<std::uint8_t> bytes, CheckHeaps* heaps)
{
    // Declared before the runtime and the checker, so it is destroyed after both and the archive
    // outlasts them.
    ArchiveResources resources(std::move(bytes));
    RuntimeSession runtime;
    if (!runtime.started()) return {{"", -1, "the game's runtime does not start"}};
    Checker checker(resources);
    std::vector<CheckFault> faults = checker.run();
    // Read after the run, so the peaks include the checks, and before the return, which ends the
    // runtime.
    const Application* application = Application::getInstance();
    if (heaps != nullptr)
        *heaps = {useOf(application->m_objectHeap), useOf(application->m_bufferHeap)};
    return faults;
}

}  // namespace contentcheck
