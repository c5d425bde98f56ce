/*
 * Kills a process in the middle of rewriting a record store, 200 times over, and checks after each
 * kill that the files still form a whole store. The parent forks a writer, waits for one byte that
 * reports a finished first round, sleeps for a short random time and sends SIGKILL. It then
 * decodes the index and reads the records back. The records carry their generation and a checksum,
 * so a mixture of two writes shows up, as does a fall back to an older state.
 */
#include "../runtime/RuntimeFixture.h"
#include "RecordStoreFixture.h"

#include "device/rms/RecordIndex.h"
#include "device/rms/RecordStore.h"
#include "runtime/Exceptions.h"
#include "runtime/NativeStack.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

namespace {

using Store = javax_microedition_rms_RecordStore;

// The expected id list {1, 2, 3} and the set of file names in the test are written out for this
// value, so change them together.
constexpr std::int32_t kRecords = 3;
constexpr int kKills = 200;
// Writer number n starts at n * 1048576, above all that the writer before it wrote, as long as
// that one made fewer rounds than this. The highest start, 200 * 1048576 = 209715200, fits 32
// bits.
constexpr std::uint32_t kGenerationsPerChild = 1u << 20;

std::uint32_t checksumOf(const std::string& bytes)
{
    // This is the 32-bit FNV-1a hash, wrapping on overflow. The cast to an unsigned byte keeps
    // characters above 127 from being sign-extended into the upper bits.
    std::uint32_t hash = 2166136261u;
    for (const char c : bytes) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return hash;
}

void appendWord(std::string& bytes, std::uint32_t word)
{
    // The highest byte goes first, the order in which wordAt puts them together again.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(word >> shift);
}

std::uint32_t wordAt(const std::string& bytes, std::size_t at)
{
    std::uint32_t word = 0;
    // The caller must make sure that four bytes follow at; isWhole checks the size for that
    // reason.
    for (std::size_t i = 0; i < 4; ++i) word = word << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return word;
}

// Generation, record id, filler whose length alternates with the generation, then the checksum
// of all before it: only a whole content of one write passes isWhole.
std::string contentOf(std::uint32_t generation, std::int32_t id)
{
    std::string bytes;
    appendWord(bytes, generation);
    appendWord(bytes, static_cast<std::uint32_t>(id));
    // For id 1, generation 2 gives 9 times 'c' and 21 bytes in all, generation 3 gives 701 times
    // 'd' and 713 bytes. Successive writes thus differ in length, and a leftover tail of the
    // longer one would be noticed.
    bytes.append(generation % 2 == 0 ? 9 : 700 + id, static_cast<char>('a' + generation % 26));
    appendWord(bytes, checksumOf(bytes));
    return bytes;
}

bool isWhole(const std::string& bytes, std::int32_t id)
{
    // Twelve bytes are the three words without filler; anything shorter could not be read with
    // wordAt.
    if (bytes.size() < 12 || wordAt(bytes, 4) != static_cast<std::uint32_t>(id)) return false;
    // The content is built anew from the generation it claims and compared in full, which covers
    // the filler and the checksum too.
    return contentOf(wordAt(bytes, 0), id) == bytes;
}

// The child's whole life: its own runtime, whose stack base is this frame, rewriting the
// records until it is killed. One byte on ready says that its first round is written.
[[noreturn]] __attribute__((noinline)) void rewriteUntilKilled(std::uint32_t firstGeneration,
                                                               int ready)
{
    setNativeStackBase(__builtin_frame_address(0));
    auto* application = new Application();
    Application::setInstance(application);
    // _exit skips the exit handlers and the stdio buffers that the fork copied from the test
    // process. The codes 2, 3 and 4 tell the failing step.
    if (!application->init()) _exit(2);
    installStoreConstants();
    Store* store = Store::openRecordStore(newStringFromAscii("crash"), false);
    for (std::uint32_t generation = firstGeneration;; ++generation) {
        for (std::int32_t id = 1; id <= kRecords; ++id) {
            const std::string bytes = contentOf(generation, id);
            store->setRecord(id, byteArrayOf(bytes), 0, static_cast<std::int32_t>(bytes.size()));
            if (getPendingException() != nullptr) _exit(3);
        }
        if (generation == firstGeneration && write(ready, "r", 1) != 1) _exit(4);
    }
}

class RecordStoreCrashTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        installStoreConstants();
        Store* store = Store::openRecordStore(newStringFromAscii("crash"), true);
        for (std::int32_t id = 1; id <= kRecords; ++id) {
            const std::string bytes = contentOf(0, id);
            store->addRecord(byteArrayOf(bytes), 0, static_cast<std::int32_t>(bytes.size()));
        }
    }

    std::string fileBytes(const std::string& name) const
    {
        std::ifstream in(m_home.folder() + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Starts a writer, lets it run for up to 3 ms after its first round, and kills it.
    void runAndKill(std::uint32_t firstGeneration, std::uint32_t delayMicroseconds)
    {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            rewriteUntilKilled(firstGeneration, ready[1]);
        }
        // The parent must drop its own write end, or read would wait for ever when the child dies
        // before it has written its byte.
        close(ready[1]);
        char byte = 0;
        const bool started = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        usleep(delayMicroseconds);
        kill(child, SIGKILL);
        int status = 0;
        // The child is reaped before the assertion, so a failed start leaves no process behind.
        waitpid(child, &status, 0);
        ASSERT_TRUE(started) << "writer ended with status " << status;
    }

    // Every record whole and no older than before; the index whole.
    void expectWholeStore(std::array<std::uint32_t, kRecords + 1>& generations)
    {
        // Both temporary strings live until the call has returned, so the span is valid while the
        // index is decoded.
        const DecodedRecordIndex index = decodeRecordIndex(
            std::span(reinterpret_cast<const std::uint8_t*>(fileBytes("rms_crash.db").data()),
                      fileBytes("rms_crash.db").size()));
        EXPECT_EQ(index.fault, "");
        EXPECT_EQ(index.index.lastId, kRecords);
        EXPECT_EQ(index.index.ids, (std::vector<std::int32_t>{1, 2, 3}));
        Store* store = Store::openRecordStore(newStringFromAscii("crash"), false);
        for (std::int32_t id = 1; id <= kRecords; ++id) {
            const std::string bytes = bytesOf(store->getRecord(id));
            ASSERT_TRUE(isWhole(bytes, id))
                << "record " << id << " of " << bytes.size() << " bytes";
            EXPECT_GE(wordAt(bytes, 0), generations[id]);
            generations[id] = wordAt(bytes, 0);
        }
    }

    TemporaryHome m_home;
};

TEST_F(RecordStoreCrashTest, KilledWriterLeavesEveryRecordOldOrNew)
{
    // The fixed seed gives the same sequence of delays in each run, though not the same points of
    // interruption.
    std::mt19937 random(4);
    // Slot 0 is unused because ids start at 1. The zeros match generation 0, which SetUp wrote.
    std::array<std::uint32_t, kRecords + 1> generations{};
    for (int kill = 1; kill <= kKills; ++kill) {
        runAndKill(static_cast<std::uint32_t>(kill) * kGenerationsPerChild, random() % 3000);
        expectWholeStore(generations);
        // A failed ASSERT in a helper leaves just that helper, so the loop has to look for it and
        // stop.
        if (HasFatalFailure()) return;
    }
    // A stopped write may leave its temporary behind, under a name the store never reads.
    const std::set<std::string> storeFiles = {"rms_crash.db", "rms_crash.db_1.db",
                                              "rms_crash.db_2.db", "rms_crash.db_3.db"};
    for (const auto& entry : std::filesystem::directory_iterator(m_home.folder())) {
        const std::string name = entry.path().filename().string();
        const bool temporary =
            name.ends_with(".tmp") && storeFiles.contains(name.substr(0, name.size() - 4));
        EXPECT_TRUE(storeFiles.contains(name) || temporary) << name;
    }
}

}  // namespace
