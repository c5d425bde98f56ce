/*
 * Checks an archive format at two levels: in process, by building byte images and reading them
 * back, and through the command-line tool, run in a shell against real folders. In process,
 * entries go through buildArchive and the resulting bytes through readIndex and entryData; errors
 * come back as text, empty on success. The command tests share a fixture that refills a temporary
 * folder before each test. Some of them write archives with writeArchive, which accepts names that
 * extraction must refuse.
 */
#include "tools/archive/ArchiveReader.h"
#include "tools/archive/ArchiveWriter.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

TEST(ArchiveWriterTest, WritesTheBigEndianLayout)
{
    const archive::ArchiveImage image = archive::buildArchive({{"ab", bytesOf("xyz")}, {"", {}}});
    ASSERT_EQ(image.error, "");
    // Each index record is a two-byte name length, the name, a four-byte data offset and a
    // four-byte size. The records take 2 + 2 + 8 = 12 and 2 + 0 + 8 = 10 bytes, so with the count
    // the index ends at 24 (0x18), where "xyz" starts. The empty entry still gets an offset, 24 +
    // 3 = 27 (0x1B).
    const std::vector<std::uint8_t> expected = {
        0x00, 0x02,  // two entries
        0x00, 0x02, 'a',  'b',  0x00, 0x00, 0x00, 0x18, 0x00, 0x00, 0x00,
        0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1B, 0x00, 0x00, 0x00, 0x00,  // the empty entry
        'x',  'y',  'z',
    };
    EXPECT_EQ(image.bytes, expected);
}

TEST(ArchiveWriterTest, NamesRoundTripThroughModifiedUtf8)
{
    // The explicit length 8 keeps the name from ending at its zero character. The last name is one
    // character of four UTF-8 bytes; modified UTF-8 stores it as a surrogate pair of three bytes
    // each, so the reader has to join six bytes back into four.
    const std::vector<archive::ArchiveEntry> entries = {
        {"app.jad", bytesOf("properties")},
        {"packs/caf\xC3\xA9.pak", bytesOf("accent")},
        {std::string("nul\0name", 8), {}},
        {"\xF0\x9F\x82\xA1", bytesOf("ace of spades")},
    };
    const archive::ArchiveImage image = archive::buildArchive(entries);
    ASSERT_EQ(image.error, "");
    const archive::ArchiveIndex index = archive::readIndex(image.bytes);
    EXPECT_EQ(index.error, "");
    // Must stop the test on a mismatch, since the loop indexes both lists by the same position.
    ASSERT_EQ(index.entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(index.entries[i].name, entries[i].name);
        EXPECT_EQ(archive::entryData(image.bytes, index.entries[i]), entries[i].data);
    }
    // The zero character takes the two-byte form, so the name holds no zero byte.
    const std::string bytes(image.bytes.begin(), image.bytes.end());
    EXPECT_NE(bytes.find("nul\xC0\x80name"), std::string::npos);
}

TEST(ArchiveWriterTest, RefusesWhatTheFormatCannotHold)
{
    // These entries all have the same empty name, so building accepts both empty and duplicate
    // names.
    const std::vector<archive::ArchiveEntry> most(archive::kMaxEntries);
    EXPECT_EQ(archive::buildArchive(most).error, "");
    EXPECT_NE(
        archive::buildArchive(std::vector<archive::ArchiveEntry>(archive::kMaxEntries + 1)).error,
        "");
    // 65535 is the largest length the two-byte field can hold.
    EXPECT_EQ(archive::buildArchive({{std::string(65535, 'n'), {}}}).error, "");
    EXPECT_NE(archive::buildArchive({{std::string(65536, 'n'), {}}}).error, "");
    // An accented letter takes two bytes: 32768 of them pass the limit.
    std::string wide;
    for (int i = 0; i < 32768; ++i) wide += "\xC3\xA9";
    EXPECT_NE(archive::buildArchive({{wide, {}}}).error, "");
    // In turn: a byte UTF-8 never uses, a lead byte without its continuation, an encoded
    // surrogate, and the two-byte zero. The last is what the writer itself emits, but it is
    // refused as input, where names must be standard UTF-8.
    for (const char* bad : {"\xFF", "\xC3", "\xED\xA0\x80", "\xC0\x80"}) {
        EXPECT_NE(archive::buildArchive({{bad, {}}}).error, "") << bad;
    }
    EXPECT_NE(archive::writeArchive("/nonexistent-folder/data.bar", {{"a", {}}}), "");
}

TEST(ArchiveReaderTest, ACutIndexKeepsTheEntriesBeforeTheCut)
{
    const archive::ArchiveImage image =
        archive::buildArchive({{"one", bytesOf("1")}, {"two", bytesOf("22")}});
    // The data of "one" is the byte after the index; that of "two" ends the archive.
    const std::size_t indexEnd = 2 + 2 * (2 + 3 + 8);
    // The index ends at byte 28 and the whole image has 31 bytes. A cut at 28 leaves the index
    // complete but lists nothing, because the data of "one" is missing; cuts at 29 and 30 keep
    // "one" and still report an error for "two".
    for (std::size_t cut = 0; cut < image.bytes.size(); ++cut) {
        const archive::ArchiveIndex index =
            archive::readIndex({image.bytes.begin(), image.bytes.begin() + cut});
        EXPECT_NE(index.error, "") << cut;
        EXPECT_EQ(index.entries.size(), cut > indexEnd ? 1u : 0u) << cut;
    }
    EXPECT_NE(archive::readIndex({0x80, 0x00}).error, "");
    EXPECT_EQ(archive::readIndex({0x00, 0x00}).error, "");
}

// The command, run as a user runs it: its exit status and what it printed.
struct BarRun {
    int status;
    std::string output;
};

BarRun runBar(const std::string& arguments)
{
    // The shell splits the arguments at spaces, so paths passed here must not contain any. Error
    // output is merged in, which lets the tests count the lines of a failure message.
    const std::string command = std::string(CARDORIA_BAR_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // Called only after reading to the end of the output. A tool that did not exit normally, such
    // as one killed by a signal, gives -1.
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class BarCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time apart. Tests within one
        // process reuse the folder, hence the removal before it is filled.
        m_root = std::filesystem::temp_directory_path() / ("bar-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_root);
        write("content/b.txt", "bee");
        write("content/a/z.bin", "zed");
        write("content/a/y.bin", "");
    }

    void TearDown() override { std::filesystem::remove_all(m_root); }

    void write(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories((m_root / name).parent_path());
        std::ofstream(m_root / name, std::ios::binary) << text;
    }

    std::string path(const std::string& name) const { return (m_root / name).string(); }

    // A file that can't be opened reads as an empty string, the same as an empty file.
    std::string read(const std::string& name) const
    {
        std::ifstream in(m_root / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path m_root;
};

TEST_F(BarCommandTest, CreatesListsAndExtractsAFolder)
{
    EXPECT_EQ(runBar("create " + path("data.bar") + " " + path("content")).status, 0);
    const BarRun listing = runBar("list " + path("data.bar"));
    EXPECT_EQ(listing.status, 0);
    // Names are relative to the given folder, without "content" itself, and come out sorted, each
    // with a tab and its size.
    EXPECT_EQ(listing.output, "a/y.bin\t0\na/z.bin\t3\nb.txt\t3\n");
    EXPECT_EQ(runBar("extract " + path("data.bar") + " " + path("out")).status, 0);
    EXPECT_EQ(read("out/a/z.bin"), "zed");
    EXPECT_EQ(read("out/b.txt"), "bee");
    // Reading could not tell an empty file from a missing one, so this checks that the file
    // exists.
    EXPECT_TRUE(std::filesystem::is_regular_file(m_root / "out/a/y.bin"));
}

TEST_F(BarCommandTest, CreatesFromFilesByTheirNames)
{
    const BarRun run = runBar("create " + path("data.bar") + " " + path("content/b.txt") + " " +
                              path("content/a/z.bin"));
    EXPECT_EQ(run.status, 0) << run.output;
    // Files given directly lose their folders: "content/a/z.bin" is stored as "z.bin".
    EXPECT_EQ(runBar("list " + path("data.bar")).output, "b.txt\t3\nz.bin\t3\n");
}

TEST_F(BarCommandTest, FailuresGiveOneLineAndAFailingStatus)
{
    // Two names that differ only in case make the create command fail. The file system must be
    // case-sensitive for both files to exist.
    write("twins/Menu.pak", "1");
    write("twins/menu.pak", "2");
    // Announces five entries and then ends. The length is explicit because the text starts with a
    // zero byte.
    write("broken.bar", std::string("\x00\x05", 2));
    const std::string cases[] = {
        "",
        "unknown " + path("data.bar"),
        "create " + path("data.bar") + " " + path("no-such-file"),
        "create " + path("data.bar") + " " + path("twins"),
        "list " + path("no-such.bar"),
        "list " + path("broken.bar"),
        "extract " + path("broken.bar") + " " + path("out"),
    };
    for (const std::string& arguments : cases) {
        const BarRun run = runBar(arguments);
        EXPECT_NE(run.status, 0) << arguments;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
    EXPECT_FALSE(std::filesystem::exists(m_root / "out"));
}

TEST_F(BarCommandTest, ExtractRefusesNamesThatLeaveTheFolder)
{
    for (const char* name :
         {"../escape", "/tmp/escape", "a//b", "./a", "a/../../escape", "", "a/", "a/."}) {
        // The harmless entry comes first, so a tool that checked names while extracting would
        // already have written it before reaching the bad one.
        ASSERT_EQ(archive::writeArchive(path("evil.bar"), {{"fine", {}}, {name, bytesOf("x")}}),
                  "");
        const BarRun run = runBar("extract " + path("evil.bar") + " " + path("out/inner"));
        EXPECT_EQ(run.status, 1) << name;
        // Extraction goes to "out/inner", so "../escape" would land in "out/escape". The absence
        // of "out" therefore shows that neither an escaped file nor the harmless entry was
        // written.
        EXPECT_FALSE(std::filesystem::exists(m_root / "out")) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(m_root / "escape"));
}

TEST_F(BarCommandTest, ExtractNeverWritesThroughALink)
{
    std::filesystem::create_directories(m_root / "out");
    // The entry name is an ordinary relative path; only the link already present in the target
    // folder would lead the write into "content".
    std::filesystem::create_directory_symlink(m_root / "content", m_root / "out/link");
    ASSERT_EQ(archive::writeArchive(path("linked.bar"), {{"link/b.txt", bytesOf("overwritten")}}),
              "");
    EXPECT_EQ(runBar("extract " + path("linked.bar") + " " + path("out")).status, 1);
    EXPECT_EQ(read("content/b.txt"), "bee");
}

}  // namespace
