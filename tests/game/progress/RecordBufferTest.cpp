/*
 * Writes values through the record writer and reads them back through the record reader, then
 * checks the stores that keep such bytes as their only record. Writer and reader each work on an
 * array and a cursor held in static fields, so one has to be set before use and advances with each
 * value. A failure is not thrown as a C++ exception but left pending, and a test that expects one
 * has to take it before its next check.
 */
#include "tests/game/progress/ProgressFixture.h"

#include "runtime/lang/Throwable.h"

#include <functional>

namespace {

using RecordBufferTest = ProgressTest;

// Names the pending exception and clears it in the same step, so the next check starts with none;
// an empty string means nothing was pending.
std::string pendingClass()
{
    java_lang_Throwable* thrown = clearPendingException();
    if (thrown == nullptr) return "";
    return kClassTable[static_cast<std::size_t>(thrown->m_classIndex)].name;
}

TEST_F(RecordBufferTest, ValuesReadBackAsTheStreamEncodesThem)
{
    ByteArray* buffer = newByteArray(64);
    cGame::setRecordWriter(buffer, 0);
    cGame::writeRecordInt(-1);
    cGame::writeRecordShort(40000);
    cGame::writeRecordByte(200);
    cGame::writeRecordBytes(nullptr);
    cGame::writeRecordBytes(newByteArray(0));
    cGame::writeRecordBytes(::byteArrayOf(std::string("\x01\x80", 2)));
    cGame::writeRecordShorts(fillShortArray(newShortArray(2), {-2, 300}));
    cGame::writeRecordShorts(nullptr);
    // In order: int, short, byte, null array, empty array, two bytes behind a two-byte count, two
    // shorts behind a count, null array. Null and empty arrays take just the count.
    EXPECT_EQ(statics().cGame_s_writePos, 4 + 2 + 1 + 2 + 2 + 4 + 6 + 2);
    // Values are stored high byte first: 40000 is 9C 40 and 200 is C8.
    EXPECT_EQ(::bytesOf(buffer).substr(0, 7), std::string("\xFF\xFF\xFF\xFF\x9C\x40\xC8", 7));

    cGame::setRecordReader(buffer, 0);
    EXPECT_EQ(cGame::readRecordInt(), -1);
    // Reading is signed: 40000 comes back as 40000 - 65536 = -25536, and the byte 200 below as 200
    // - 256 = -56.
    EXPECT_EQ(cGame::readRecordShort(), -25536);
    EXPECT_EQ(cGame::readRecordByte(), -56);
    EXPECT_EQ(cGame::readRecordBytes(), nullptr);
    // The empty array comes back as null too, so a caller cannot tell it from the null array
    // written before it.
    EXPECT_EQ(cGame::readRecordBytes(), nullptr);
    EXPECT_EQ(::bytesOf(cGame::readRecordBytes()), std::string("\x01\x80", 2));
    ShortArray* shorts = cGame::readRecordShorts();
    ASSERT_NE(shorts, nullptr);
    EXPECT_EQ(shorts->m_length, 2);
    EXPECT_EQ(shorts->get(0), -2);
    EXPECT_EQ(shorts->get(1), 300);
    EXPECT_EQ(cGame::readRecordShorts(), nullptr);
    EXPECT_EQ(getPendingException(), nullptr);

    // Position -1 switches the array and keeps the cursor.
    const std::int32_t at = statics().cGame_s_readPos;
    cGame::setRecordReader(newByteArray(64), -1);
    EXPECT_EQ(statics().cGame_s_readPos, at);
}

// Each case leaves the cursor where it was, the array untouched and the index exception
// pending.
TEST_F(RecordBufferTest, OverrunsAndNegativeCountsAreRefused)
{
    // The bytes to read, the cursor to start from, and the single read that has to fail there.
    struct Case {
        const char* name;
        std::string bytes;
        std::int32_t pos;
        std::function<void()> read;
    };
    const std::vector<Case> cases = {
        {"int past the end", "\x01\x02\x03", 0, [] { cGame::readRecordInt(); }},
        {"short at the end", "\x01\x02", 2, [] { cGame::readRecordShort(); }},
        {"byte at a negative cursor", "\x01", -2, [] { cGame::readRecordByte(); }},
        {"negative byte count", "\xFF\xFF\x00", 0, [] { cGame::readRecordBytes(); }},
        {"byte count past the end", std::string("\x00\x05\x01", 3), 0,
         [] { cGame::readRecordBytes(); }},
        {"short count past the end", std::string("\x00\x02\x00\x01", 4), 0,
         [] { cGame::readRecordShorts(); }},
        {"negative short count", "\x80\x00", 0, [] { cGame::readRecordShorts(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cGame::setRecordReader(::byteArrayOf(c.bytes), c.pos);
        c.read();
        EXPECT_EQ(pendingClass(), "java_lang_ArrayIndexOutOfBoundsException");
        // The array cases have already looked at a count when they fail, yet its two bytes must
        // not count as read either.
        EXPECT_EQ(statics().cGame_s_readPos, c.pos);
    }

    ByteArray* buffer = ::byteArrayOf("abc");
    // Two bytes remain from index 1. The int needs four, and the one-byte array needs three with
    // its count, so neither may write even the part that would fit.
    cGame::setRecordWriter(buffer, 1);
    cGame::writeRecordInt(7);
    EXPECT_EQ(pendingClass(), "java_lang_ArrayIndexOutOfBoundsException");
    cGame::writeRecordBytes(::byteArrayOf("x"));
    EXPECT_EQ(pendingClass(), "java_lang_ArrayIndexOutOfBoundsException");
    EXPECT_EQ(statics().cGame_s_writePos, 1);
    EXPECT_EQ(::bytesOf(buffer), "abc");

    // With no array set the null pointer exception is expected, not the index exception.
    cGame::setRecordReader(nullptr, 0);
    cGame::readRecordByte();
    EXPECT_EQ(pendingClass(), "java_lang_NullPointerException");
}

TEST_F(RecordBufferTest, StoresHoldOneRecordAndClearToNothing)
{
    // Reading a store that does not exist gives null and leaves nothing pending, unlike clearing
    // one.
    EXPECT_EQ(cGame::readRecordStore(constant(150)), nullptr);
    EXPECT_EQ(getPendingException(), nullptr);

    store(150, "first");
    store(150, "second");
    EXPECT_EQ(stored(150), "second");
    javax_microedition_rms_RecordStore* opened =
        javax_microedition_rms_RecordStore::openRecordStore(constant(150), false);
    ASSERT_NE(opened, nullptr);
    // The second write has to replace the first record; an appended one would make the count 2.
    EXPECT_EQ(opened->recordCount(), 1);

    cGame::clearRecordStore(constant(150));
    EXPECT_EQ(getPendingException(), nullptr);
    EXPECT_EQ(cGame::readRecordStore(constant(150)), nullptr);
    store(150, "again");
    EXPECT_EQ(stored(150), "again");

    // A missing store's clear leaves its exception to the caller.
    cGame::clearRecordStore(constant(151));
    EXPECT_EQ(pendingClass(), "javax_microedition_rms_RecordStoreNotFoundException");
}

TEST_F(RecordBufferTest, ClearingAStoreLeavesEveryOtherStoresFiles)
{
    std::vector<String*> names;
    for (std::int32_t c : {51, 92, 119, 120, 121, 127, 150, 151, 152, 153, 154, 155, 165, 166}) {
        names.push_back(constant(c));
    }
    // Some of these names begin with another one: "#521" is also the start of "#5210" to "#5213".
    // A clear that went by the bare prefix would take their files too.
    for (std::int32_t variant = 0; variant < 14; ++variant) {
        names.push_back(newStringFromAscii(("#52" + std::to_string(variant)).c_str()));
    }
    for (String* name : names) {
        const std::string bytes = "record of " + asciiOf(name);
        cGame::writeRecordStore(name, ::byteArrayOf(bytes), 0,
                                static_cast<std::int32_t>(bytes.size()));
    }
    for (String* name : names) {
        SCOPED_TRACE(asciiOf(name));
        // Taken anew for each store, because the passes before have already removed files.
        const std::map<std::string, std::string> before = folderFiles();
        cGame::clearRecordStore(name);
        ASSERT_EQ(getPendingException(), nullptr);
        const std::string own = "rms_" + asciiOf(name);
        const auto isOwn = [&](const auto& file) {
            // The character after the name has to be a dot or an underscore, which keeps "#5210"
            // out of the files of "#521".
            return file.first.starts_with(own + ".") || file.first.starts_with(own + "_");
        };
        std::map<std::string, std::string> after = folderFiles();
        std::map<std::string, std::string> others = before;
        std::erase_if(after, isOwn);
        std::erase_if(others, isOwn);
        // Names and contents are both compared, so a file that was emptied or rewritten fails the
        // test as well as one that is gone.
        EXPECT_EQ(after, others);
        EXPECT_EQ(cGame::readRecordStore(name), nullptr);
    }
}

}  // namespace
