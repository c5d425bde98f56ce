/*
 * Checks File and its input and output streams against real files in a fresh installation folder
 * made for each test. fileAt() wraps a host path and openWith() writes a text and opens it for
 * reading; the tests then read, skip, write or close and compare results. Errors of the runtime
 * arrive as a pending exception rather than a C++ throw, so takeException() has to fetch and clear
 * it after each failing call. The suite is repeated for every value in kEveryStress.
 */
#include "../runtime/RuntimeFixture.h"
#include "ArchiveHome.h"

#include "device/io/File.h"
#include "device/io/FileInputStream.h"
#include "device/io/FileOutputStream.h"
#include "device/io/ReadAllBytes.h"
#include "runtime/Exceptions.h"
#include "runtime/io/DataInputStream.h"
#include "runtime/lang/Throwable.h"

#include <filesystem>
#include <string>

namespace {

class FileStreamTest : public StressedRuntimeTest {
protected:
    javax_microedition_io_File* fileAt(const std::string& path)
    {
        return newObject<javax_microedition_io_File>(newStringFromAscii(path.c_str()));
    }

    // A file of the installation folder holding text, opened for reading.
    FileInputStream* openWith(const std::string& text)
    {
        // Each call replaces the same stream.bin, so a test should be done with one stream before
        // it opens the next. The name is in lower case because File lower-cases it, and a
        // case-sensitive host would not find it otherwise.
        ArchiveHome::writeFile(m_home.home() / "stream.bin", bytesOf(text));
        return fileAt((m_home.home() / "stream.bin").string())->openRead();
    }

    // The class of the pending exception, which it takes out of the pending slot; -1 for none.
    static std::int32_t takeException()
    {
        java_lang_Throwable* exception = clearPendingException();
        return exception != nullptr ? exception->m_classIndex : -1;
    }

    ArchiveHome m_home;
};

INSTANTIATE_TEST_SUITE_P(Stress, FileStreamTest, testing::ValuesIn(kEveryStress), stressName);

TEST_P(FileStreamTest, OnlyTheFileNamePartIsLowerCased)
{
    // Either slash or backslash ends the folder part, whichever comes last. A name without a
    // separator is lowered whole, and a path that ends in one has no name part to change.
    const struct {
        const char* given;
        const char* stored;
    } cases[] = {
        {"/Home/User/Cardoria/Settings.DB", "/Home/User/Cardoria/settings.db"},
        {"\\Temp\\Sound1.WAV", "\\Temp\\sound1.wav"},
        {"Mixed/Case\\Name.TXT", "Mixed/Case\\name.txt"},
        {"PLAIN", "plain"},
        {"Folder/", "Folder/"},
    };
    for (const auto& c : cases) EXPECT_EQ(asciiOf(fileAt(c.given)->m_name), c.stored) << c.given;
}

// The installation folder has capitals in its path: the natives must reach it unchanged.
TEST_P(FileStreamTest, NativesReachTheFileBelowAFolderWithCapitals)
{
    const std::string path = (m_home.home() / "Store.REC").string();
    javax_microedition_io_File* file = fileAt(path);
    EXPECT_FALSE(file->exists());
    EXPECT_EQ(file->openRead(), nullptr);
    EXPECT_EQ(file->size(), 0);
    EXPECT_TRUE(file->create());
    EXPECT_TRUE(std::filesystem::exists(m_home.home() / "store.rec"));
    FileOutputStream* out = file->openWrite();
    ASSERT_NE(out, nullptr);
    out->write(fillByteArray(newByteArray(3), {'a', 'b', 'c'}));
    // Only the low byte of the value is written, so 0x164 is stored as 0x64 and the file holds 3 +
    // 1 = 4 bytes.
    out->write(0x164);
    out->close();
    EXPECT_EQ(getPendingException(), nullptr);
    EXPECT_TRUE(file->exists());
    EXPECT_EQ(file->size(), 4);
    EXPECT_EQ(file->availableSpace(), 0x7FFFFFFF);
    FileInputStream* in = file->openRead();
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->read(), 'a');
    // The first read took 'a'; skipping two passes 'b' and 'c' and leaves the byte 0x64.
    in->skip(2);
    EXPECT_EQ(in->read(), 0x64);
}

TEST_P(FileStreamTest, FoldersAndCutNamesAreNoFiles)
{
    EXPECT_FALSE(fileAt(m_home.home().string())->exists());
    EXPECT_EQ(fileAt(m_home.home().string())->openRead(), nullptr);
    // Ten characters, a zero unit and four more make the 15 units. As a C string the name would
    // end at the zero and silently mean stream.bin, so cPathOf must refuse it.
    const char16_t units[] = u"stream.bin\0.txt";
    String* cut = newStringFromUnits(units, 15);
    EXPECT_FALSE(cPathOf(cut));
    EXPECT_FALSE(cPathOf(nullptr));
}

// End of file is end of stream for both reads, so no reader can spin on a short file.
TEST_P(FileStreamTest, TheEndOfTheFileIsTheEndOfTheStream)
{
    FileInputStream* in = openWith("hello");
    ASSERT_NE(in, nullptr);
    ByteArray* bytes = newByteArray(8);
    EXPECT_EQ(in->available(), 5);
    // A request for no bytes answers 0, not the end of the stream. The next one asks for six
    // bytes, gets the five there are, and places them from index 2.
    EXPECT_EQ(in->read(bytes, 0, 0), 0);
    EXPECT_EQ(in->read(bytes, 2, 6), 5);
    EXPECT_EQ(bytes->get(2), 'h');
    EXPECT_EQ(in->available(), 0);
    EXPECT_EQ(in->read(bytes, 0, 4), -1);
    EXPECT_EQ(in->read(bytes), -1);
    EXPECT_EQ(in->read(), -1);
    // 4 + 5 exceeds the array's 8 elements. The range is checked before the end of the stream, so
    // this raises instead of answering -1.
    EXPECT_EQ(in->read(bytes, 4, 5), 0);
    EXPECT_EQ(takeException(), index(ClassId::java_lang_IndexOutOfBoundsException));
    in->close();
    // A second close does no harm, and reads on a closed stream answer -1 like the end of the
    // file.
    in->close();
    EXPECT_EQ(in->read(), -1);
    EXPECT_EQ(in->read(bytes, 0, 1), -1);
}

TEST_P(FileStreamTest, SkipStopsAtTheEndAndResetReturnsToTheMark)
{
    FileInputStream* in = openWith("0123456789");
    ASSERT_NE(in, nullptr);
    EXPECT_TRUE(in->markSupported());
    EXPECT_EQ(in->skip(3), 3);
    // The mark is set at offset 3 with a limit of 0, yet reset must still return to it after seven
    // more bytes. A negative skip moves nothing, and skip(100) reports the 10 - 3 = 7 bytes it
    // could pass.
    in->mark(0);
    EXPECT_EQ(in->skip(-4), 0);
    EXPECT_EQ(in->skip(100), 7);
    EXPECT_EQ(in->available(), 0);
    in->reset();
    EXPECT_EQ(in->available(), 7);
    EXPECT_EQ(in->read(), '3');
}

// A value cut short by the file's end raises java_io_EOFException instead of hanging.
TEST_P(FileStreamTest, ValuesCutShortByTheFileEndRaise)
{
    auto* data = newObject<java_io_DataInputStream>(openWith("\x01\x02\x03"));
    // The short is read high byte first. One byte then remains for a request of four.
    EXPECT_EQ(data->readShort(), 0x0102);
    ByteArray* bytes = newByteArray(4);
    data->readFully(bytes, 0, 4);
    EXPECT_EQ(takeException(), index(ClassId::java_io_EOFException));
    // The length prefix 0x0009 promises nine bytes but three follow. The explicit size 5 keeps the
    // leading zero from ending the string, and the split literal keeps "abc" from being read as
    // more hex digits of \x09.
    auto* again =
        newObject<java_io_DataInputStream>(openWith(std::string("\x00\x09"
                                                                "abc",
                                                                5)));
    EXPECT_EQ(again->readUTF(), nullptr);
    EXPECT_EQ(takeException(), index(ClassId::java_io_EOFException));
}

TEST_P(FileStreamTest, WritesAfterCloseRaise)
{
    FileOutputStream* out = fileAt((m_home.home() / "out.bin").string())->openWrite();
    ASSERT_NE(out, nullptr);
    out->close();
    out->write(1);
    EXPECT_EQ(takeException(), index(ClassId::java_io_IOException));
    out->write(newByteArray(2), 0, 2);
    EXPECT_EQ(takeException(), index(ClassId::java_io_IOException));
    // 1 + 2 exceeds the two elements, and the bad range is reported ahead of the closed stream.
    out->write(newByteArray(2), 1, 2);
    EXPECT_EQ(takeException(), index(ClassId::java_lang_IndexOutOfBoundsException));
    // openWrite does not make missing parent folders; it answers null.
    EXPECT_EQ(fileAt((m_home.root() / "missing" / "out.bin").string())->openWrite(), nullptr);
}

TEST_P(FileStreamTest, ReadAllBytesTakesTheWholeStream)
{
    std::string text;
    // The repeating alphabet makes a lost or doubled byte shift all that follows, which the
    // comparison with the text then shows.
    for (int i = 0; i < 1300; ++i) text += static_cast<char>('a' + i % 26);
    ByteArray* bytes = readAllBytes(openWith(text));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes->data(), bytes->data() + bytes->m_length), text);
    EXPECT_EQ(readAllBytes(nullptr), nullptr);
    // An empty stream gives an array of length 0, distinct from the null given for a null stream.
    ByteArray* none = readAllBytes(openWith(""));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->m_length, 0);
}

}  // namespace
