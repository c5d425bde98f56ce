/*
 * Checks how a resource name is resolved and read, from an archive file or from a pack file in the
 * installation folder. The fixture writes a fresh archive of kEntries and installs the opener; the
 * tests then go through Class::getResourceAsStream. A test that rewrites the archive calls
 * ResourceArchive::loadIndex before it looks names up again, so that the answers come from the new
 * bytes. For cut and damaged archives the expected entries come from archive::readIndex, so two
 * readers are held against each other.
 */
#include "../runtime/RuntimeFixture.h"
#include "ArchiveHome.h"

#include "device/io/ReadAllBytes.h"
#include "device/io/ResourceArchive.h"
#include "device/io/ResourceInputStream.h"
#include "device/io/ResourceOpener.h"
#include "runtime/Exceptions.h"
#include "runtime/HostSeams.h"
#include "runtime/io/InputStream.h"
#include "runtime/lang/Throwable.h"
#include "tools/archive/ArchiveReader.h"

#include <strings.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Entry 0 must stay app.jad: one test patches its record and looks for "entry 0" in the log.
// Menu.pak is stored with a capital so that a lookup has to ignore case on the archive's side too,
// and extra.bar shares its name with the files that PackFileTest writes.
const std::vector<archive::ArchiveEntry> kEntries = {
    {"app.jad", bytesOf("MIDlet-Name: Cardoria\n")},
    {"packs/Menu.pak", bytesOf("0123456789abcdefghij")},
    {"empty", {}},
    {"extra.bar", bytesOf("pack in the archive")},
};

// The archive in a fresh installation folder, the device's opener installed.
class ResourceArchiveTest : public StressedRuntimeTest {
protected:
    void SetUp() override
    {
        StressedRuntimeTest::SetUp();
        // Written before the opener is installed, so that the archive is there for whatever the
        // installation reads.
        m_home.writeArchive(kEntries);
        installResourceArchive();
    }

    void TearDown() override
    {
        // The opener is set outside the fixture, so it is taken out here for the next test not to
        // inherit it.
        setResourceOpener({});
        StressedRuntimeTest::TearDown();
    }

    static java_io_InputStream* open(const char* name)
    {
        return Class::getResourceAsStream(newStringFromAscii(name));
    }

    // The whole content of a resource; none when it is missing.
    static std::optional<std::string> contentOf(const char* name)
    {
        java_io_InputStream* stream = open(name);
        if (stream == nullptr) return std::nullopt;
        // A missing name and a failed read both end as none; the check for a pending exception is
        // what reports the second.
        ByteArray* bytes = readAllBytes(stream);
        EXPECT_EQ(getPendingException(), nullptr) << name;
        if (bytes == nullptr) return std::nullopt;
        // The copy no longer depends on an array that the collector may move or free. An entry
        // without bytes gives "", which is not the same as none.
        return std::string(bytes->data(), bytes->data() + bytes->m_length);
    }

    ByteArray* block(std::int32_t length) { return newByteArray(length); }

    ArchiveHome m_home;
};

INSTANTIATE_TEST_SUITE_P(Stress, ResourceArchiveTest, testing::ValuesIn(kEveryStress), stressName);

TEST_P(ResourceArchiveTest, NamesAreFoundWithoutCaseAndWithOneLeadingSlash)
{
    // "app.ja" and "app.jadx" show that a name must match in its full length. Only one slash is
    // dropped, so "//app.jad" is sought as "/app.jad" and fails. "empty" is present without bytes
    // and must give "" rather than none.
    const struct {
        const char* name;
        const char* content;  // null: missing
    } cases[] = {
        {"app.jad", "MIDlet-Name: Cardoria\n"},
        {"/app.jad", "MIDlet-Name: Cardoria\n"},
        {"APP.JAD", "MIDlet-Name: Cardoria\n"},
        {"/packs/menu.PAK", "0123456789abcdefghij"},
        {"app.ja", nullptr},
        {"app.jadx", nullptr},
        {"//app.jad", nullptr},
        {"", nullptr},
        {"/", nullptr},
        {"empty", ""},
        // Not a file of the device: looked up in the archive as any name.
        {"/extra.bar", "pack in the archive"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> content = contentOf(c.name);
        if (c.content == nullptr) EXPECT_FALSE(content) << c.name;
        else EXPECT_EQ(content, c.content) << c.name;
    }
    EXPECT_EQ(Class::getResourceAsStream(nullptr), nullptr);
}

// The position in the 20 bytes goes 0, 1, 4, 10, 11, 20: a read, three bytes into the block, six
// skipped, a read of 'a', and a skip of 100 cut to the 9 left. At the end a single read gives -1,
// while a block read gives 0 and, when it asked for bytes, leaves an EOFException pending.
TEST_P(ResourceArchiveTest, StreamsEndAtTheirEntry)
{
    java_io_InputStream* stream = open("/packs/menu.pak");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->available(), 20);
    EXPECT_EQ(stream->read(), '0');
    ByteArray* bytes = block(4);
    EXPECT_EQ(stream->read(bytes, 1, 3), 3);
    EXPECT_EQ(bytes->get(1), '1');
    EXPECT_EQ(stream->skip(6), 6);
    EXPECT_EQ(stream->read(), 'a');
    EXPECT_EQ(stream->available(), 9);
    EXPECT_EQ(stream->skip(100), 9);
    EXPECT_EQ(stream->skip(1), 0);
    EXPECT_EQ(stream->read(), -1);
    EXPECT_EQ(stream->read(bytes, 0, 0), 0);
    EXPECT_EQ(stream->read(bytes, 0, 4), 0);
    java_lang_Throwable* end = clearPendingException();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->m_classIndex, index(ClassId::java_io_EOFException));
    stream->close();
}

TEST_P(ResourceArchiveTest, AnEmptyEntryEndsAtOnce)
{
    java_io_InputStream* stream = open("empty");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->available(), 0);
    EXPECT_EQ(stream->read(), -1);
    EXPECT_EQ(stream->read(block(4), 0, 4), 0);
    java_lang_Throwable* end = clearPendingException();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->m_classIndex, index(ClassId::java_io_EOFException));
}

// app.jad holds 22 bytes. The skip passes "MIDlet-" in the first stream only, which then reads 'N'
// and has 14 left; the second still starts at 'M' and has 21 left. A shared position would break
// these numbers.
TEST_P(ResourceArchiveTest, TwoStreamsOnOneEntryReadApart)
{
    java_io_InputStream* first = open("app.jad");
    java_io_InputStream* second = open("/APP.jad");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->skip(7), 7);
    EXPECT_EQ(second->read(), 'M');
    EXPECT_EQ(first->read(), 'N');
    EXPECT_EQ(second->available(), 21);
    EXPECT_EQ(first->available(), 14);
}

// A reset moves back within the entry, so the stream still ends at the entry's end.
TEST_P(ResourceArchiveTest, ResetReadsTheMarkedBytesAgain)
{
    java_io_InputStream* stream = open("packs/menu.pak");
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->markSupported());
    stream->skip(5);
    // The limit of 0 does not end the mark: the ten bytes skipped after it are still taken back,
    // leaving 20 - 5 = 15.
    stream->mark(0);
    stream->skip(10);
    stream->reset();
    EXPECT_EQ(stream->available(), 15);
    EXPECT_EQ(stream->read(), '5');
    EXPECT_EQ(stream->skip(100), 14);
    EXPECT_EQ(stream->read(), -1);
}

// The fixture's archive loses its entries at a cut as its layout says: an entry survives
// when its record and its data both lie before the cut.
std::vector<std::string> survivorsOfCut(const std::vector<std::uint8_t>& bytes, std::size_t cut)
{
    const std::vector<archive::IndexEntry> whole = archive::readIndex(bytes).entries;
    std::vector<std::string> names;
    // The file starts with 2 bytes, and each record takes 2 bytes, the name and 8 more. The record
    // of app.jad ends at 2 + 2 + 7 + 8 = 19, so a cut at 18 loses it.
    std::size_t recordEnd = 2;
    for (const archive::IndexEntry& entry : whole) {
        recordEnd += 2 + entry.name.size() + 8;
        // Records follow one another, so the later ones cross the cut as well; data beyond the cut
        // drops just its own entry.
        if (recordEnd > cut) break;
        if (static_cast<std::size_t>(entry.offset) + entry.size <= cut) names.push_back(entry.name);
    }
    return names;
}

TEST_P(ResourceArchiveTest, ACutArchiveKeepsTheEntriesBeforeTheCut)
{
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(archive::readFile(m_home.archivePath(), bytes));
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        ArchiveHome::writeFile(m_home.archivePath(), {bytes.begin(), bytes.begin() + cut});
        testing::internal::CaptureStdout();
        ResourceArchive::loadIndex();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(getPendingException(), nullptr) << cut;
        EXPECT_NE(log.find(m_home.archivePath()), std::string::npos) << cut << ": " << log;
        const std::vector<std::string> survivors = survivorsOfCut(bytes, cut);
        for (const archive::ArchiveEntry& entry : kEntries) {
            const bool kept =
                std::find(survivors.begin(), survivors.end(), entry.name) != survivors.end();
            const std::optional<std::string> content = contentOf(entry.name.c_str());
            if (kept) EXPECT_EQ(content, std::string(entry.data.begin(), entry.data.end()));
            else EXPECT_FALSE(content) << cut << " " << entry.name;
        }
    }
}

// Every byte of the archive damaged in turn: the entries the plain reader accepts are found
// with their whole data, and nothing is read outside the file.
TEST_P(ResourceArchiveTest, ADamagedArchiveNeverReadsOutsideTheFile)
{
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(archive::readFile(m_home.archivePath(), bytes));
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        // The masks turn all bits, the highest or the lowest, so a number in the index can change
        // wholly, in its sign bit or by one.
        for (const std::uint8_t mask : {0xFF, 0x80, 0x01}) {
            std::vector<std::uint8_t> damaged = bytes;
            damaged[at] ^= mask;
            ArchiveHome::writeFile(m_home.archivePath(), damaged);
            testing::internal::CaptureStdout();
            ResourceArchive::loadIndex();
            testing::internal::GetCapturedStdout();
            EXPECT_EQ(getPendingException(), nullptr);
            // Frees the last index, so moving every buffer stays cheap over many loads.
            collector().gc(kCollectNormal);
            // Read from the damaged bytes, since a changed name or offset can still make a valid
            // entry.
            const std::vector<archive::IndexEntry> plain = archive::readIndex(damaged).entries;
            for (const archive::IndexEntry& entry : plain) {
                // Damage can put a zero or a byte beyond ASCII into a name, and contentOf takes a
                // zero-terminated ASCII string.
                const bool ascii =
                    std::all_of(entry.name.begin(), entry.name.end(), [](char c) { return c > 0; });
                // Of names equal without case, the lookup finds the first.
                const auto first = std::find_if(plain.begin(), plain.end(), [&](const auto& e) {
                    return strcasecmp(e.name.c_str(), entry.name.c_str()) == 0;
                });
                // Compared by address, because a later entry of the same name cannot be reached by
                // a lookup.
                if (!ascii || &*first != &entry) continue;
                const std::optional<std::string> content = contentOf(entry.name.c_str());
                ASSERT_TRUE(content) << at << " " << entry.name;
                const std::vector<std::uint8_t> data = archive::entryData(damaged, entry);
                EXPECT_EQ(*content, std::string(data.begin(), data.end())) << at;
            }
        }
    }
}

// An entry whose data would lie outside the file is refused alone; the next ones stay.
TEST_P(ResourceArchiveTest, AnEntryOutsideTheFileIsRefusedAlone)
{
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(archive::readFile(m_home.archivePath(), bytes));
    // Byte 2 + 2 + 7 = 11 is the highest byte of the first entry's offset.
    const std::size_t offsetOfFirst = 2 + 2 + kEntries[0].name.size();
    // At the top of a 32-bit offset, 0x7F makes a huge positive number and 0x80 one that is
    // negative when signed; a bounds check has to stop both.
    for (const std::uint8_t high : {0x7F, 0x80}) {
        bytes[offsetOfFirst] = high;
        ArchiveHome::writeFile(m_home.archivePath(), bytes);
        testing::internal::CaptureStdout();
        ResourceArchive::loadIndex();
        EXPECT_NE(testing::internal::GetCapturedStdout().find("entry 0"), std::string::npos);
        EXPECT_FALSE(contentOf("app.jad"));
        EXPECT_EQ(contentOf("packs/menu.pak"), "0123456789abcdefghij");
    }
}

// A pack file of the installation folder takes the place of the archive's entry; one named
// with a folder part, or lying anywhere else, never does.
class PackFileTest : public ResourceArchiveTest {
protected:
    void writePack(const std::filesystem::path& path) const
    {
        ArchiveHome::writeFile(path, bytesOf("pack on the device"));
    }
};

INSTANTIATE_TEST_SUITE_P(Stress, PackFileTest, testing::ValuesIn(kEveryStress), stressName);

TEST_P(PackFileTest, APlainNameOpensThePackOfTheInstallationFolder)
{
    writePack(m_home.home() / "extra.bar");
    EXPECT_EQ(contentOf("/Extra.BAR"), "pack on the device");
    EXPECT_EQ(contentOf("extra.bar"), "pack on the device");
    // A folder is no pack file, and the archive has no entry of this name either.
    std::filesystem::create_directories(m_home.home() / "folder.bar");
    EXPECT_FALSE(contentOf("folder.bar"));
}

TEST_P(PackFileTest, NamesThatLeaveTheFolderAreLookedUpInTheArchiveOnly)
{
    // Real files lie where some of the names below point, so a name used as a path would open one
    // and fail the test.
    writePack(m_home.root() / "extra.bar");
    writePack(m_home.home() / "sub" / "extra.bar");
    const std::string absolute = (m_home.root() / "extra.bar").string();
    const std::string cases[] = {
        "../extra.bar",  "/../extra.bar", "sub/extra.bar", "sub\\extra.bar",
        "..\\extra.bar", absolute,        "/" + absolute,  "./extra.bar",
    };
    for (const std::string& name : cases) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(contentOf(name.c_str())) << name;
        EXPECT_NE(testing::internal::GetCapturedStdout(), "") << name;
    }
    // Neither file lies directly in the installation folder, so the plain name still reaches the
    // archive.
    EXPECT_EQ(contentOf("extra.bar"), "pack in the archive");
}

// A character whose low byte is '/' or 0 must not smuggle a separator into the path.
TEST_P(PackFileTest, WideCharactersCannotMakeAFolderPart)
{
    writePack(m_home.home() / "sub" / "x.bar");
    // Cut to its low byte, U+012F would turn the name into sub/x.bar, the file just written, and
    // U+0100 would end it after "sub".
    for (const char16_t wide : {u'\u012F', u'\u0100'}) {
        const std::u16string name = std::u16string(u"sub") + wide + u"x.bar";
        String* text = newStringFromUnits(name.data(), static_cast<std::int32_t>(name.size()));
        testing::internal::CaptureStdout();
        EXPECT_EQ(Class::getResourceAsStream(text), nullptr);
        testing::internal::GetCapturedStdout();
    }
}

TEST_P(PackFileTest, APackInTheWorkingFolderNeverTakesPlace)
{
    const std::filesystem::path saved = std::filesystem::current_path();
    std::filesystem::current_path(m_home.root());
    writePack(m_home.root() / "extra.bar");
    const std::optional<std::string> content = contentOf("extra.bar");
    // The working folder belongs to the whole process, so it is put back once the content is
    // taken.
    std::filesystem::current_path(saved);
    EXPECT_EQ(content, "pack in the archive");
}

}  // namespace
