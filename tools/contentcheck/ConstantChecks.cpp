/*
 * Compares the string constants in the running application's table with the forms the code relies
 * on. The count is checked first, and only a table that is long enough goes through the three
 * passes, which add to the caller's list of faults. Most checks work on UTF-8 text in which a
 * missing constant reads as empty, so a gap shows up as a wrong form and not as a null pointer.
 * The runtime must be up with its constants loaded before any of this is called.
 */
#include "tools/contentcheck/ConstantChecks.h"

#include "runtime/Application.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "tools/archive/ModifiedUtf8.h"
#include "tools/contentcheck/ArchiveContents.h"

#include <set>

namespace contentcheck {

namespace {

constexpr const char* kEntry = "constants.bin";
constexpr std::int32_t kContentTypes[] = {161, 162};
constexpr std::int32_t kEmptyText = 46;
constexpr std::int32_t kNumberPrefix = 167;
constexpr std::int32_t kLeastNumberPrefixLength = 2;
constexpr std::int32_t kFirstMarker = 171;
constexpr std::int32_t kLastMarker = 175;
// Constant 52 names the challenge stores: it is followed by "0".."13".
constexpr std::int32_t kChallengeStorePrefix = 52;
constexpr std::int32_t kChallengeStores = 14;
// Constant 94 is "/", which the numbered packs' names follow.
constexpr std::int32_t kNumberedPackPrefix = 94;
constexpr const char* kPlayableTypes[] = {"audio/x-wav", "audio/ogg", "audio/midi", "audio/amr"};

// Null for an absent table, an index outside it or an empty slot. The cast relies on the table
// holding nothing but strings.
const String* constantString(std::int32_t i)
{
    const ObjectArray* table = Application::getInstance()->m_staticClass->m_constants;
    if (table == nullptr || i < 0 || i >= table->m_length) return nullptr;
    return static_cast<const String*>(table->data()[i]);
}

// An absent table counts as 0 constants and so falls below the least count.
std::int32_t constantCount()
{
    const ObjectArray* table = Application::getInstance()->m_staticClass->m_constants;
    return table != nullptr ? table->m_length : 0;
}

std::string quoted(const std::string& text)
{
    std::string out(1, '"');
    out += text;
    out += '"';
    return out;
}

// Working on bytes is enough: every byte of a non-ASCII character in UTF-8 lies outside the
// accepted ranges.
bool isStoreName(const std::string& name)
{
    if (name.empty()) return false;
    for (char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    }
    return true;
}

// The comparison is a method of the runtime's string, so the text is turned back into one first.
// If that string cannot be made, the type counts as not playable.
bool isPlayableType(const std::string& type)
{
    String* text = newStringFromAscii(type.c_str());
    for (const char* playable : kPlayableTypes) {
        if (text != nullptr && text->equalsIgnoreCaseAscii(playable)) return true;
    }
    return false;
}

class ConstantChecker {
public:
    explicit ConstantChecker(std::vector<CheckFault>& faults) : m_faults(faults) {}

    void checkForms()
    {
        if (!constantText(kEmptyText).empty()) fault(kEmptyText, "the empty text is not empty");
        // Takes the string itself because its length counts 16-bit units. In UTF-8 a single
        // accented letter would already measure 2.
        const String* prefix = constantString(kNumberPrefix);
        if (prefix == nullptr || prefix->length() < kLeastNumberPrefixLength)
            fault(kNumberPrefix, "the number prefix is shorter than " +
                                     std::to_string(kLeastNumberPrefixLength) + " characters");
        for (std::int32_t i : kContentTypes) {
            if (!isPlayableType(constantText(i)))
                fault(i, quoted(constantText(i)) + " is no content type the game plays");
        }
        std::set<std::string> markers;
        for (std::int32_t i = kFirstMarker; i <= kLastMarker; ++i) {
            // The insertion fails when an earlier marker has the same text, so the later one of
            // two equal markers is reported.
            if (constantText(i).empty() || !markers.insert(constantText(i)).second)
                fault(i, "an icon marker must be non-empty and unique");
        }
    }

    void checkStoreNames()
    {
        // One set holds the plain names and the numbered ones together. If constant 52 were "c",
        // its stores would be "c0" to "c13", and another constant "c3" would be reported as used
        // twice.
        std::set<std::string> names;
        for (std::int32_t i : storeNameConstants()) {
            const std::string name = constantText(i);
            if (!isStoreName(name)) fault(i, "store name " + quoted(name) + " is not [a-z0-9_]");
            const std::int32_t copies = i == kChallengeStorePrefix ? kChallengeStores : 1;
            for (std::int32_t k = 0; k < copies; ++k) {
                const std::string store =
                    i == kChallengeStorePrefix ? name + std::to_string(k) : name;
                if (!names.insert(store).second)
                    fault(i, "store name " + quoted(store) + " is used twice");
            }
        }
    }

    void checkPackNames()
    {
        for (const ExpectedPack& pack : expectedPacks()) {
            // A numbered pack's constant holds just the slash, so its entry name is left out of
            // the expected text. Any other pack needs the slash and its entry.
            const bool numbered = pack.nameConstant == kNumberedPackPrefix;
            const std::string expected = std::string("/") + (numbered ? "" : pack.entry);
            if (constantText(pack.nameConstant) != expected)
                fault(pack.nameConstant, quoted(constantText(pack.nameConstant)) +
                                             " does not name entry " + quoted(pack.entry));
        }
    }

private:
    void fault(std::int32_t constant, std::string message)
    {
        m_faults.push_back({kEntry, constant, std::move(message)});
    }

    // The caller's list, which must outlive the checker.
    std::vector<CheckFault>& m_faults;
};

}  // namespace

std::string constantText(std::int32_t i)
{
    const String* text = constantString(i);
    if (text == nullptr) return "";
    return archive::utf8OfUnits({text->chars(), static_cast<std::size_t>(text->length())});
}

void checkConstantTable(std::vector<CheckFault>& faults)
{
    if (constantCount() < kLeastConstantCount) {
        // Index -1 stands for the table as a whole. Stopping here avoids a separate fault for each
        // constant past the end.
        faults.push_back({kEntry, -1,
                          std::to_string(constantCount()) + " constants, fewer than " +
                              std::to_string(kLeastConstantCount)});
        return;
    }
    ConstantChecker checker(faults);
    checker.checkForms();
    checker.checkStoreNames();
    checker.checkPackNames();
}

}  // namespace contentcheck
