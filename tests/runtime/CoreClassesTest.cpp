/*
 * Exercises the small core classes of the runtime: boxed values, random numbers, threads, system
 * services and stack traces. Where a class depends on the host, the test installs its own tick
 * source, event pump or free-memory source through the host seams and then calls the Java-side
 * method. Errors arrive as a pending exception that stays until it is taken, so tests clear it
 * between calls. Tests about object lifetime count finalize calls after a collection.
 */
#include "RuntimeFixture.h"

#include "runtime/Exceptions.h"
#include "runtime/HostSeams.h"
#include "runtime/StringConstants.h"
#include "runtime/io/ByteArrayOutputStream.h"
#include "runtime/io/PrintStream.h"
#include "runtime/lang/Boolean.h"
#include "runtime/lang/Integer.h"
#include "runtime/lang/Runtime.h"
#include "runtime/lang/System.h"
#include "runtime/lang/Thread.h"
#include "runtime/lang/Throwable.h"
#include "runtime/util/Hashtable.h"
#include "runtime/util/Random.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// The host seams are process-wide: every test leaves the defaults behind.
class CoreClassesTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        installConstants(230, {{46, "no message"}, {228, "true"}, {229, "false"}});
    }

    void TearDown() override
    {
        // Sources installed by the tests capture locals by reference, such as the tick or the list
        // of delays. Left in place, they would refer to variables that ended with the test.
        setHostTickSource({});
        setHostEventPump({});
        setFreeMemorySource({});
        RuntimeTest::TearDown();
    }

    std::int32_t takeException()
    {
        // Clears the exception as it reads it, so each loop pass starts with none pending. With
        // nothing raised it answers -1, which does not match the class index a caller expects.
        java_lang_Throwable* raised = clearPendingException();
        return raised != nullptr ? raised->m_classIndex : -1;
    }
};

TEST_F(CoreClassesTest, IntegerEqualsOnlyAnIntegerOfTheSameValue)
{
    auto* seven = newObject<java_lang_Integer>(7);
    EXPECT_TRUE(seven->equals(newObject<java_lang_Integer>(7)));
    EXPECT_FALSE(seven->equals(newObject<java_lang_Integer>(8)));
    EXPECT_FALSE(seven->equals(nullptr));
    EXPECT_EQ(seven->hashCode(), 7);
    // A Boolean's value lies where an Integer's would: only the class test tells them apart.
    EXPECT_FALSE(newObject<java_lang_Integer>(1)->equals(newObject<java_lang_Boolean>(true)));
    // Widening keeps the sign: the smallest int stays -2147483648 as a long.
    EXPECT_EQ(newObject<java_lang_Integer>(kIntMin)->longValue(), std::int64_t{kIntMin});
}

TEST_F(CoreClassesTest, IntegerTextsAreDecimalAndTwosComplementHex)
{
    // The smallest int is the awkward row, since its positive counterpart does not fit in 32 bits
    // and a conversion that simply negates would overflow. Hex shows the raw bits without leading
    // zeros, so -1 is ffffffff and 0 is a single digit.
    const struct {
        std::int32_t value;
        const char* decimal;
        const char* hex;
    } cases[] = {
        {0, "0", "0"},
        {255, "255", "ff"},
        {-1, "-1", "ffffffff"},
        {kIntMin, "-2147483648", "80000000"},
        {0x7FFFFFFF, "2147483647", "7fffffff"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(asciiOf(java_lang_Integer::toString(c.value)), c.decimal);
        EXPECT_EQ(asciiOf(newObject<java_lang_Integer>(c.value)->toString()), c.decimal);
        EXPECT_EQ(asciiOf(java_lang_Integer::toHexString(c.value)), c.hex);
    }
}

TEST_F(CoreClassesTest, BooleanSharedValuesCompareByValueAndPrintAsConstants)
{
    java_lang_Boolean* yes = statics().java_lang_Boolean_s_TRUE;
    java_lang_Boolean* no = statics().java_lang_Boolean_s_FALSE;
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    EXPECT_TRUE(yes->equals(newObject<java_lang_Boolean>(true)));
    EXPECT_FALSE(yes->equals(no));
    EXPECT_FALSE(yes->equals(newObject<java_lang_Integer>(1)));
    EXPECT_EQ(yes->hashCode(), 1);
    EXPECT_EQ(no->hashCode(), 0);
    // Compares pointers: toString hands out the constant string itself and makes no new one.
    EXPECT_EQ(yes->toString(), getStringConstant(java_lang_Boolean::kTrueText));
    EXPECT_EQ(no->toString(), getStringConstant(java_lang_Boolean::kFalseText));
}

TEST_F(CoreClassesTest, RandomSeedIsScrambledIntoTwoWordsOf48Bits)
{
    // The seed is combined by exclusive or with 0x5DEECE66D and cut to 48 bits, the upper 16 going
    // to one word and the lower 32 to the other. Seed 0 therefore shows the multiplier itself, 0x5
    // and 0xDEECE66D, and seed -1 its complement, 0xFFFA and 0x21131992.
    const struct {
        std::int64_t seed;
        std::uint32_t high;
        std::uint32_t low;
    } cases[] = {
        {0, 0x5, 0xDEECE66D},
        {-1, 0xFFFA, 0x21131992},
        {std::int64_t{1} << 47, 0x8005, 0xDEECE66D},
    };
    for (const auto& c : cases) {
        auto* random = newObject<java_util_Random>(c.seed);
        EXPECT_EQ(random->m_seedHigh, c.high) << c.seed;
        EXPECT_EQ(random->m_seedLow, c.low) << c.seed;
    }
    auto* random = newObject<java_util_Random>(0);
    random->next(32);
    // One draw multiplies the state by 0x5DEECE66D, adds 11 and keeps 48 bits. The state after
    // seed 0 is the multiplier, hence its square here.
    EXPECT_EQ(random->state(), (0x5DEECE66DULL * 0x5DEECE66DULL + 11) & ((1ULL << 48) - 1));
}

TEST_F(CoreClassesTest, RandomReseedingRestartsTheSequence)
{
    auto* random = newObject<java_util_Random>(42);
    const std::int32_t first = random->nextInt();
    // Moves the state further on, so that the equal value below can only come from the reseeding.
    random->nextLong();
    random->setSeed(42);
    EXPECT_EQ(random->nextInt(), first);
}

TEST_F(CoreClassesTest, RandomRefusesANonPositiveBoundWithoutDrawing)
{
    auto* random = newObject<java_util_Random>(7);
    // An unchanged state shows that the bound is checked before a number is drawn, so a refused
    // call does not shift the sequence that follows.
    const std::uint64_t before = random->state();
    for (std::int32_t bound : {0, -1, kIntMin}) {
        EXPECT_EQ(random->nextInt(bound), 0);
        EXPECT_EQ(takeException(), index(ClassId::java_lang_IllegalArgumentException)) << bound;
    }
    EXPECT_EQ(random->state(), before);
}

// A runnable that is no thread: it counts the calls of its run.
class Task final : public Object, public java_lang_Runnable {
public:
    // Both counters belong to the test and must outlive the object, because finalize writes to one
    // of them during a collection.
    Task(int* runs, int* finalized) : Object(kTestClass), m_runs(runs), m_finalized(finalized) {}

    void run() override { ++*m_runs; }
    void finalize() override { ++*m_finalized; }
    void* castInterface(std::int32_t classIndex) override
    {
        // The cast is needed because the result is a void pointer. The Runnable part is a second
        // base at its own address, and returning plain this would hand out the address of the
        // Object part instead.
        return classIndex == index(ClassId::java_lang_Runnable)
                   ? static_cast<java_lang_Runnable*>(this)
                   : nullptr;
    }

private:
    int* m_runs;
    int* m_finalized;
};

// The task leaves this frame only as the thread's target.
__attribute__((noinline)) java_lang_Thread* threadOverNewTask(int* runs, int* finalized)
{
    return newObject<java_lang_Thread>(newObject<Task>(runs, finalized));
}

TEST_F(CoreClassesTest, ThreadStartOnlyLogsAndItsTargetLivesThroughIt)
{
    int runs = 0;
    setRoot(threadOverNewTask(&runs, &m_finalized));
    scrubStack();
    // The task is reachable only through the thread in the root, so a finalize count of 0 shows
    // that the collector follows the thread's target.
    collector().gc(kCollectNormal);
    EXPECT_EQ(m_finalized, 0);

    auto* thread = rootAs<java_lang_Thread>();
    EXPECT_TRUE(instanceOf(thread, index(ClassId::java_lang_Runnable)));
    testing::internal::CaptureStdout();
    thread->start();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING: multithread not supported\n");
    // Starting a thread does not call the target's run, neither at once nor later in this test.
    EXPECT_EQ(runs, 0);
}

TEST_F(CoreClassesTest, SleepAndYieldPumpOnceWithTheLow32BitsOfTheDelay)
{
    std::vector<std::int32_t> delays;
    setHostEventPump([&delays](std::int32_t delayMs) { delays.push_back(delayMs); });
    java_lang_Thread::sleep(33);
    // The delay is cut to 32 bits and read as signed: 2^32 + 7 becomes 7, and 0xFFFFFFFF becomes
    // -1. The pump is still called once for each.
    java_lang_Thread::sleep((std::int64_t{1} << 32) + 7);
    java_lang_Thread::sleep(0xFFFFFFFF);
    java_lang_Thread::yield();
    EXPECT_EQ(delays, (std::vector<std::int32_t>{33, 7, -1, java_lang_Thread::kYieldMs}));
}

TEST_F(CoreClassesTest, CurrentTimeMillisWidensTheUnsignedTick)
{
    // The largest tick must read as 4294967295; widening it as a signed number would give -1. When
    // the tick wraps to 0, the time goes back to 0 with it.
    std::uint32_t tick = 0xFFFFFFFF;
    setHostTickSource([&tick] { return tick; });
    EXPECT_EQ(java_lang_System::currentTimeMillis(), std::int64_t{0xFFFFFFFF});
    tick = 0;
    EXPECT_EQ(java_lang_System::currentTimeMillis(), 0);
}

TEST_F(CoreClassesTest, SystemInitialiserMakesOneConsolePrintStreamAndTheProperty)
{
    java_io_PrintStream* out = statics().java_lang_System_s_out;
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(statics().java_lang_System_s_err, out);
    ASSERT_NE(out->m_out, nullptr);
    EXPECT_EQ(out->m_out->m_classIndex, index(ClassId::java_io_ConsoleOutputStream));
    // Started without the property's constants, the table is empty.
    EXPECT_EQ(statics().java_lang_System_s_properties->size(), 0);

    // The initialiser reads these texts when it runs, so they have to be installed before the
    // second staticInit, which then fills the table with one entry.
    installConstants(230, {{java_lang_System::kPropertyKey, "some.key"},
                           {java_lang_System::kPropertyValue, "some value"}});
    java_lang_System::staticInit();
    java_util_Hashtable* properties = statics().java_lang_System_s_properties;
    EXPECT_EQ(properties->size(), 1);
    EXPECT_EQ(asciiOf(properties->get(newStringFromAscii("some.key"))), "some value");
}

__attribute__((noinline)) void makeGarbage(int* finalized) { newObject<Node>(finalized); }

TEST_F(CoreClassesTest, SystemGcCollectsAndArraycopyKeepsItsArgumentOrder)
{
    // The node is made in a function that is not inlined and the stack is scrubbed afterwards, so
    // no leftover pointer keeps it from being collected.
    makeGarbage(&m_finalized);
    scrubStack();
    java_lang_System::gc();
    EXPECT_EQ(m_finalized, 1);

    IntArray* numbers = fillIntArray(newIntArray(5), {1, 2, 3, 4, 5});
    // Source and target overlap. Three numbers from position 0 go to position 1, giving 1 1 2 3 5;
    // a plain forward copy would spread the first value to 1 1 1 1 5, and swapped positions would
    // give 2 3 4 4 5.
    java_lang_System::arraycopy(numbers, 0, numbers, 1, 3);
    EXPECT_EQ(std::vector<std::int32_t>(numbers->data(), numbers->data() + 5),
              (std::vector<std::int32_t>{1, 1, 2, 3, 5}));
}

TEST_F(CoreClassesTest, RuntimeInstanceReportsTheHostsFreeMemory)
{
    java_lang_Runtime* runtime = java_lang_Runtime::getRuntime();
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(runtime->m_classIndex, index(ClassId::java_lang_Runtime));
    EXPECT_GT(runtime->freeMemory(), 0);
    // 5 * 2^32 is more than 32 bits can hold and its low half is 0, so a value cut anywhere on the
    // way would read as 0.
    setFreeMemorySource([] { return std::int64_t{5} << 32; });
    EXPECT_EQ(runtime->freeMemory(), std::int64_t{5} << 32);
}

TEST(HostSeamsTest, MemAvailableIsReadInKibibytes)
{
    const struct {
        const char* meminfo;
        std::optional<std::int64_t> bytes;
    } cases[] = {
        {"MemTotal:       16 kB\nMemFree:    4 kB\nMemAvailable:    2048 kB\n", 2048 * 1024},
        {"MemTotal:       16 kB\nMemFree:    4 kB\n", std::nullopt},
        {"MemAvailable:   many kB\n", std::nullopt},
        {"MemAvailable:   2048 MB\n", std::nullopt},
        {"MemAvailable:   -5 kB\n", std::nullopt},
    };
    for (const auto& c : cases) {
        std::istringstream meminfo(c.meminfo);
        EXPECT_EQ(memAvailableBytes(meminfo), c.bytes) << c.meminfo;
    }
}

// An output stream whose every byte fails.
class BrokenOutput final : public java_io_OutputStream {
public:
    BrokenOutput() : java_io_OutputStream(kTestClass) {}
    // The exception is left pending rather than thrown in the C++ sense, so control returns to the
    // caller, which has to look for it.
    void write(std::int32_t) override { throwNew(ClassId::java_io_IOException); }
};

TEST_F(CoreClassesTest, PrintStackTraceWritesTheTraceAndALineFeedOnTheErrorStream)
{
    auto* bytes = newObject<java_io_ByteArrayOutputStream>();
    // Replaces the console stream by one that collects bytes, so the printed trace can be read
    // back and compared.
    statics().java_lang_System_s_err = newObject<java_io_PrintStream>(bytes);
    throwNew(ClassId::java_lang_IllegalStateException);
    java_lang_Throwable* exception = clearPendingException();
    ASSERT_NE(exception, nullptr);
    exception->printStackTrace();
    EXPECT_EQ(asciiOf(bytes->toString()), asciiOf(exception->m_stackTrace) + "\n");

    // When the error stream itself fails, printStackTrace drops that failure, and no exception is
    // pending afterwards.
    statics().java_lang_System_s_err = newObject<java_io_PrintStream>(newObject<BrokenOutput>());
    exception->printStackTrace();
    EXPECT_EQ(getPendingException(), nullptr);
}

}  // namespace

namespace {

TEST_F(CoreClassesTest, SystemPropertiesAnswerTheMediaVersionTheirEntriesOrEmpty)
{
    auto* properties = newObject<java_util_Hashtable>();
    // The table holds just one entry, so the media version answered below does not come from it.
    // An unknown key gets a fixed text instead of null, and no exception is raised.
    statics().java_lang_System_s_properties = properties;
    properties->put(newStringFromAscii("key"), newStringFromAscii("value"));
    EXPECT_EQ(
        asciiOf(java_lang_System::getProperty(newStringFromAscii("microedition.media.version"))),
        "1.0");
    EXPECT_EQ(asciiOf(java_lang_System::getProperty(newStringFromAscii("key"))), "value");
    EXPECT_EQ(asciiOf(java_lang_System::getProperty(newStringFromAscii("other"))),
              "PROPERTY VALUE EMPTY");
    EXPECT_EQ(getPendingException(), nullptr);
}

}  // namespace
