/*
 * Checks the record store through its calls and through the files it leaves in a temporary home
 * folder. A store has an index file, which holds the last id, the count and the ids as big-endian
 * words, and one file for each record, named after the index file and the id. The tests compare
 * both sides: they call the store and look at the files, or damage the files and look at what a
 * newly opened store reports. They run under each stress setting, and exceptions are taken out
 * with takeException so that one check does not leak into the next.
 */
#include "../runtime/RuntimeFixture.h"
#include "RecordStoreFixture.h"

#include "device/rms/RecordEnumeration.h"
#include "device/rms/RecordIndex.h"
#include "device/rms/RecordStore.h"
#include "runtime/Exceptions.h"
#include "runtime/lang/Throwable.h"

#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace {

using Store = javax_microedition_rms_RecordStore;

class RecordStoreTest : public StressedRuntimeTest {
protected:
    void SetUp() override
    {
        StressedRuntimeTest::SetUp();
        // The store takes its file names and messages from these constants, so they must be in
        // place before the first open, and creating them needs the runtime that the base SetUp
        // provides.
        installStoreConstants();
    }

    Store* open(const char* name, bool create = true)
    {
        return Store::openRecordStore(newStringFromAscii(name), create);
    }

    std::string file(const std::string& name) const { return m_home.folder() + "/" + name; }

    std::string contentOf(const std::string& name) const
    {
        // A file that does not exist reads as "", just like an empty one, so tests for absence ask
        // the file system instead.
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void writeFile(const std::string& name, const std::string& bytes) const
    {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the next open reads it.
        std::ofstream(file(name), std::ios::binary) << bytes;
    }

    // The class of the pending exception (taken out), or -1 when none is pending.
    static std::int32_t takeException(std::string* message = nullptr)
    {
        java_lang_Throwable* exception = clearPendingException();
        if (exception == nullptr) return -1;
        // The message is left as it was when nothing is pending.
        if (message != nullptr) *message = asciiOf(exception->toString());
        return exception->m_classIndex;
    }

    static std::vector<std::int32_t> idsOf(Store* store)
    {
        std::vector<std::int32_t> ids;
        for (std::int32_t i = 0; i < store->recordCount(); ++i) ids.push_back(store->recordIdAt(i));
        return ids;
    }

    TemporaryHome m_home;
};

INSTANTIATE_TEST_SUITE_P(Stress, RecordStoreTest, testing::ValuesIn(kEveryStress), stressName);

TEST_P(RecordStoreTest, IdsCountOnAcrossDeletionsAndReopening)
{
    Store* store = open("scores");
    EXPECT_EQ(store->addRecord(byteArrayOf("one"), 0, 3), 1);
    // Three bytes from offset 1 of "xtwox" store "two".
    EXPECT_EQ(store->addRecord(byteArrayOf("xtwox"), 1, 3), 2);
    store->deleteRecord(2);
    // The deleted record 2 was the last one, yet the new record gets 3: ids are not used again.
    EXPECT_EQ(store->addRecord(byteArrayOf(""), 0, 0), 3);
    EXPECT_EQ(contentOf("rms_scores.db_2.db"), "");
    // Just the three bytes of "one" count; record 3 is empty and record 2 is gone.
    EXPECT_EQ(store->getSize(), 3);

    Store* again = open("scores", false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(idsOf(again), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(bytesOf(again->getRecord(1)), "one");
    EXPECT_EQ(bytesOf(again->getRecord(3)), "");
    EXPECT_EQ(again->getRecordSize(1), 3);
    // The last id comes back from the index file, so counting goes on at 4 after reopening.
    EXPECT_EQ(again->addRecord(byteArrayOf("4"), 0, 1), 4);
}

TEST_P(RecordStoreTest, UnknownIdsRaiseExceptInDelete)
{
    Store* store = open("scores");
    store->addRecord(byteArrayOf("one"), 0, 3);
    const std::string indexBytes = contentOf("rms_scores.db");
    store->deleteRecord(7);
    EXPECT_EQ(takeException(), -1);
    // Deleting an unknown id is silent and leaves the index bytes as they were.
    EXPECT_EQ(contentOf("rms_scores.db"), indexBytes);

    std::string message;
    EXPECT_EQ(store->getRecord(7), nullptr);
    EXPECT_EQ(takeException(&message),
              index(ClassId::javax_microedition_rms_InvalidRecordIDException));
    // The message is the id that was asked for, as decimal text.
    EXPECT_EQ(message, "7");
    EXPECT_EQ(store->getRecordSize(0), 0);
    EXPECT_EQ(takeException(), index(ClassId::javax_microedition_rms_InvalidRecordIDException));
    store->setRecord(2, byteArrayOf("x"), 0, 1);
    EXPECT_EQ(takeException(), index(ClassId::javax_microedition_rms_InvalidRecordIDException));
    // A refused setRecord must not create the file of a record that the index does not know.
    EXPECT_FALSE(std::filesystem::exists(file("rms_scores.db_2.db")));
}

TEST_P(RecordStoreTest, BadRangesRaiseAndWriteNothing)
{
    Store* store = open("scores");
    store->addRecord(byteArrayOf("keep"), 0, 4);
    struct Range {
        std::int32_t offset;
        std::int32_t numBytes;
    };
    // The array has 4 bytes. {4, 1} would end at 5, and {5, 0} starts past the end although it
    // asks for nothing. In the last two, offset plus length exceeds the 32-bit range, so a check
    // that simply adds them could be fooled by the wrapped sum.
    for (const Range range : {Range{-1, 1}, Range{0, 5}, Range{4, 1}, Range{5, 0}, Range{2, -1},
                              Range{INT_MAX, 2}, Range{1, INT_MAX}}) {
        EXPECT_EQ(store->addRecord(byteArrayOf("abcd"), range.offset, range.numBytes), 0);
        EXPECT_EQ(takeException(), index(ClassId::java_lang_ArrayIndexOutOfBoundsException));
        store->setRecord(1, byteArrayOf("abcd"), range.offset, range.numBytes);
        EXPECT_EQ(takeException(), index(ClassId::java_lang_ArrayIndexOutOfBoundsException));
    }
    store->setRecord(1, nullptr, 0, 0);
    EXPECT_EQ(takeException(), index(ClassId::java_lang_NullPointerException));
    // Offset 4 with length 0 lies exactly at the end and is allowed. The id is 2, so the refused
    // calls before it used up no ids.
    EXPECT_EQ(store->addRecord(byteArrayOf("abcd"), 4, 0), 2);
    EXPECT_EQ(contentOf("rms_scores.db_1.db"), "keep");
    EXPECT_FALSE(std::filesystem::exists(file("rms_scores.db_3.db")));
}

TEST_P(RecordStoreTest, FailedWriteLeavesStoreAndFilesAsTheyWere)
{
    Store* store = open("scores");
    store->addRecord(byteArrayOf("one"), 0, 3);
    // A directory under the name of the next record file makes the write fail, since a file cannot
    // take its place.
    std::filesystem::create_directory(file("rms_scores.db_2.db"));
    std::string message;
    EXPECT_EQ(store->addRecord(byteArrayOf("two"), 0, 3), 0);
    EXPECT_EQ(takeException(&message), index(ClassId::javax_microedition_rms_RecordStoreException));
    EXPECT_EQ(message, "store write failed");
    // The failed record does not enter the id list, and its number stays free: once the directory
    // is gone, the same add gets id 2.
    EXPECT_EQ(idsOf(store), std::vector<std::int32_t>{1});
    EXPECT_FALSE(std::filesystem::exists(file("rms_scores.db_2.db.tmp")));
    std::filesystem::remove(file("rms_scores.db_2.db"));
    EXPECT_EQ(store->addRecord(byteArrayOf("two"), 0, 3), 2);
}

TEST_P(RecordStoreTest, NamesMapOntoFilesInTheFolderAsGiven)
{
    // This second home ends before the fixture's own, and so puts CARDORIA_HOME back to the folder
    // of m_home.
    TemporaryHome home;
    // The colon and the capitals in the folder have to survive, because the mapping applies to the
    // store name alone. The test does not create the folder; the store does.
    const std::string folder = home.folder() + "/Home:Dir";
    setenv("CARDORIA_HOME", folder.c_str(), 1);
    Store* store = open("Save:Game*1");
    store->addRecord(byteArrayOf("x"), 0, 1);
    EXPECT_TRUE(std::filesystem::exists(folder + "/rms_save_game_1.db"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/rms_save_game_1.db_1.db"));
    // Names are lowered before use, so another spelling in capitals opens the same store.
    EXPECT_EQ(bytesOf(open("SAVE:GAME*1", false)->getRecord(1)), "x");

    // Closing a new store writes its index, which makes the file name visible. Both "a/b" and
    // "a\b" become rms_a_b.db, hence the repeated entry in the list below.
    for (const char* name : {"../up", "a/b", "a\\b", "q?<>|"}) open(name)->closeRecordStore();
    for (const char* made : {"rms_.._up.db", "rms_a_b.db", "rms_a_b.db", "rms_q____.db"}) {
        EXPECT_TRUE(std::filesystem::exists(folder + "/" + made)) << made;
    }
    // Home:Dir is the one entry in the outer folder, so "../up" has put nothing beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.folder()), {}), 1);
}

TEST_P(RecordStoreTest, VendorAndSuiteNameTheirOwnFolders)
{
    Store* store = Store::openRecordStore(newStringFromAscii("Best"), newStringFromAscii("Maker"),
                                          newStringFromAscii(".."), true);
    store->addRecord(byteArrayOf("x"), 0, 1);
    // The suite ".." turns into "__", so it names a folder below maker instead of leading out of
    // it.
    EXPECT_EQ(contentOf("maker/__/rms_best.db_1.db"), "x");
    // This form has no create flag, and a store that does not exist raises, even though the folder
    // maker/__ is there.
    Store::openRecordStore(newStringFromAscii("none"), newStringFromAscii("maker"),
                           newStringFromAscii("__"));
    EXPECT_EQ(takeException(), index(ClassId::javax_microedition_rms_RecordStoreNotFoundException));
}

TEST_P(RecordStoreTest, OpeningAndReadingNeverWrite)
{
    std::string message;
    EXPECT_EQ(open("missing", false), nullptr);
    EXPECT_EQ(takeException(&message),
              index(ClassId::javax_microedition_rms_RecordStoreNotFoundException));
    // The message joins folder and file name with the separator constant, a backslash, although
    // the files themselves are reached with a slash.
    EXPECT_EQ(message, m_home.folder() + "\\rms_missing.db");

    Store* fresh = open("fresh");
    EXPECT_FALSE(std::filesystem::exists(file("rms_fresh.db")));
    fresh->closeRecordStore();
    // The eight zero bytes are two words: last id 0 and count 0.
    EXPECT_EQ(contentOf("rms_fresh.db"), std::string(8, '\0'));

    open("saved")->addRecord(byteArrayOf("abc"), 0, 3);
    struct stat before {};
    ::stat(file("rms_saved.db").c_str(), &before);
    Store* store = open("saved", false);
    EXPECT_EQ(bytesOf(store->getRecord(1)), "abc");
    ByteArray* record = store->enumerateRecords(nullptr, nullptr, false)->nextRecord();
    EXPECT_EQ(bytesOf(record), "abc");
    store->closeRecordStore();
    struct stat after {};
    ::stat(file("rms_saved.db").c_str(), &after);
    // Replacing the index by a newly written file would normally change its inode number, so an
    // equal number shows that opening, reading and closing left the file in place.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(takeException(), -1);
}

TEST_P(RecordStoreTest, EnumerationWalksTheIdListAndRaisesOutsideIt)
{
    Store* store = open("walk");
    for (const char* text : {"a", "b", "c", "d"}) store->addRecord(byteArrayOf(text), 0, 1);
    store->deleteRecord(2);
    // The last argument asks for an enumeration that is kept updated, but isKeptUpdated answers
    // false all the same.
    javax_microedition_rms_RecordEnumeration* walk =
        store->enumerateRecords(nullptr, nullptr, true);
    EXPECT_EQ(walk->numRecords(), 3);
    std::string seen;
    while (walk->hasNextElement()) seen += bytesOf(walk->nextRecord());
    EXPECT_EQ(seen, "acd");
    std::string message;
    EXPECT_EQ(walk->nextRecord(), nullptr);
    EXPECT_EQ(takeException(&message),
              index(ClassId::javax_microedition_rms_InvalidRecordIDException));
    // The message is the position in the id list, not a record id: after three steps through {1,
    // 3, 4} it is 3, one past the end.
    EXPECT_EQ(message, "3");
    EXPECT_EQ(walk->previousRecord(), nullptr);
    EXPECT_EQ(takeException(), index(ClassId::javax_microedition_rms_InvalidRecordIDException));
    // The position is still above the start, so an earlier element is reported although the read
    // at position 3 has just raised.
    EXPECT_TRUE(walk->hasPreviousElement());

    walk->reset();
    EXPECT_EQ(walk->nextRecordId(), 1);
    EXPECT_EQ(walk->nextRecordId(), 3);
    // Two steps forward leave the position at 2. Going back reads the id at the position first and
    // steps down afterwards: position 2 gives 4, position 1 gives 3, position 0 gives record 1
    // with "a", and then the position is -1, which the last message shows.
    EXPECT_EQ(walk->previousRecordId(), 4);
    EXPECT_EQ(walk->previousRecordId(), 3);
    EXPECT_EQ(bytesOf(walk->previousRecord()), "a");
    EXPECT_FALSE(walk->hasPreviousElement());
    EXPECT_EQ(walk->previousRecordId(), 0);
    EXPECT_EQ(takeException(&message),
              index(ClassId::javax_microedition_rms_InvalidRecordIDException));
    EXPECT_EQ(message, "-1");
    EXPECT_FALSE(walk->isKeptUpdated());
}

// The index bytes of the given values, big-endian.
std::string indexBytes(std::initializer_list<std::int32_t> values)
{
    std::string bytes;
    for (const std::int32_t value : values) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            // The cast to unsigned makes the shift well defined for negative values: -1 gives four
            // bytes of 0xFF.
            bytes += static_cast<char>(static_cast<std::uint32_t>(value) >> shift);
        }
    }
    return bytes;
}

// The lines of a captured log that are the store's own.
std::vector<std::string> storeLines(const std::string& log)
{
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        // Other parts may log to stdout as well, so the tests count just the lines with this
        // beginning.
        if (line.starts_with("record store ")) lines.push_back(line);
    }
    return lines;
}

TEST_P(RecordStoreTest, IndexCutAnywhereOpensWithTheWholeIdsBeforeTheCut)
{
    Store* store = open("cut");
    for (int i = 0; i < 5; ++i) store->addRecord(byteArrayOf("r"), 0, 1);
    store->deleteRecord(2);
    const std::string whole = contentOf("rms_cut.db");
    const std::vector<std::int32_t> ids = {1, 3, 4, 5};
    // The whole index has 8 + 4 * 4 = 24 bytes, and cuts from 0 to 23 leave at least one byte off.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        writeFile("rms_cut.db", whole.substr(0, cut));
        testing::internal::CaptureStdout();
        Store* damaged = open("cut", false);
        const std::vector<std::string> lines = storeLines(testing::internal::GetCapturedStdout());
        ASSERT_NE(damaged, nullptr) << cut;
        // The first 8 bytes hold the last id and the count. A cut at 19 leaves 11 bytes of ids,
        // which make 11 / 4 = 2 whole ones, so 1 and 3 remain.
        const std::size_t kept = cut < 8 ? 0 : (cut - 8) / 4;
        EXPECT_EQ(idsOf(damaged), std::vector<std::int32_t>(ids.begin(), ids.begin() + kept))
            << cut;
        // The last id needs its own four bytes and no more, so it survives from a cut at 4 onward,
        // even when the count is lost.
        EXPECT_EQ(damaged->m_lastId, cut < 4 ? 0 : 5) << cut;
        // An empty index file counts as a new store and is not reported; each other cut gives
        // exactly one line.
        ASSERT_EQ(lines.size(), cut == 0 ? 0u : 1u) << cut;
        if (cut > 0) {
            EXPECT_TRUE(
                lines[0].starts_with("record store " + file("rms_cut.db") + ": index truncated"));
        }
        // Cutting the index does not touch the record files, so the ids that remain must still
        // lead to their contents.
        for (const std::int32_t id : idsOf(damaged)) {
            EXPECT_EQ(bytesOf(damaged->getRecord(id)), "r");
        }
    }
}

TEST_P(RecordStoreTest, CorruptIndexKeepsItsSoundBeginningUntilRepaired)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::int32_t> ids;
        std::int32_t lastId;
    };
    // The words are last id, count, ids. In {5, 3, 1, 4, 3} the ids are 1, 4, 3, and reading stops
    // at the 3 because it is below the 4 before it, which leaves {1, 4}. A bad last id gives 0 and
    // no ids, while later faults leave the last id intact.
    const Case cases[] = {
        {"negative last id", indexBytes({-1, 1, 1}), {}, 0},
        {"negative count", indexBytes({5, -1, 1}), {}, 5},
        {"ids out of order", indexBytes({5, 3, 1, 4, 3}), {1, 4}, 5},
        {"repeated id", indexBytes({5, 3, 2, 3, 3}), {2, 3}, 5},
        {"zero id", indexBytes({5, 1, 0}), {}, 5},
        {"id above the last", indexBytes({3, 2, 1, 4}), {1}, 3},
        {"bytes after the ids", indexBytes({5, 1, 3}) + "x", {3}, 5},
        {"count past the end", indexBytes({5, INT_MAX, 1, 2}), {1, 2}, 5},
    };
    for (const Case& c : cases) {
        writeFile("rms_bad.db", c.bytes);
        testing::internal::CaptureStdout();
        Store* store = open("bad", false);
        // However many faults the index holds, opening logs one line and still returns a store.
        EXPECT_EQ(storeLines(testing::internal::GetCapturedStdout()).size(), 1u) << c.what;
        ASSERT_NE(store, nullptr) << c.what;
        EXPECT_EQ(idsOf(store), c.ids) << c.what;
        EXPECT_EQ(store->m_lastId, c.lastId) << c.what;
        // Closing writes the sound part back as a correct index, so the second opening finds the
        // same ids and logs nothing.
        store->closeRecordStore();
        testing::internal::CaptureStdout();
        EXPECT_EQ(idsOf(open("bad", false)), c.ids) << c.what;
        EXPECT_TRUE(storeLines(testing::internal::GetCapturedStdout()).empty()) << c.what;
    }
}

TEST_P(RecordStoreTest, MissingOrOversizedRecordFilesReadAsAbsentOrEmpty)
{
    Store* store = open("recs");
    store->addRecord(byteArrayOf("a"), 0, 1);
    store->addRecord(byteArrayOf("b"), 0, 1);
    std::filesystem::remove(file("rms_recs.db_1.db"));
    // One byte above the limit is the smallest size that has to be refused.
    std::filesystem::resize_file(file("rms_recs.db_2.db"), Store::kMaxRecordBytes + 1);
    // The id is still in the index but its file is gone: the result is null and no exception is
    // raised, unlike for an unknown id.
    EXPECT_EQ(store->getRecord(1), nullptr);
    EXPECT_EQ(store->getRecordSize(1), 0);
    testing::internal::CaptureStdout();
    // bytesOf would show a null array as "<null>", so "" means that an oversized record gives a
    // real array of length 0, along with one log line.
    EXPECT_EQ(bytesOf(store->getRecord(2)), "");
    const std::vector<std::string> lines = storeLines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("record 2 cannot be read or is too long"), std::string::npos);
    // None of the reads above may have left an exception pending.
    EXPECT_EQ(takeException(), -1);
}

}  // namespace
