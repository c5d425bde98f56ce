/*
 * Drives the runtime's hashtable through lookup, replacement, growth, enumeration, null arguments,
 * clearing, conversion to text and garbage collection. Keys with a chosen hash put an entry in a
 * known bucket, so the expected orders follow from arithmetic on 11 and 23 buckets. Errors do not
 * unwind: a failing call returns null or false and leaves an exception pending, which a test has
 * to take before it checks the next call. The last test repeats ordinary use while every
 * allocation collects and moves storage.
 */
#include "RuntimeFixture.h"

#include "runtime/Exceptions.h"
#include "runtime/StringConstants.h"
#include "runtime/VirtualMemoryManager.h"
#include "runtime/lang/Throwable.h"
#include "runtime/util/Hashtable.h"

#include <string>
#include <vector>

namespace {

// The index of the string constant that an exhausted enumeration uses as its message.
constexpr std::int32_t kNoMoreElementsMessage = 197;

// A key whose hash the test chooses; keys of equal hash are equal.
class Key final : public Object {
public:
    explicit Key(std::int32_t hash) : m_hash(hash) {}
    // Equality looks at the hash alone, so a freshly made key finds an entry stored under another
    // object of the same hash.
    bool equals(Object* other) override { return other != nullptr && other->hashCode() == m_hash; }
    std::int32_t hashCode() override { return m_hash; }
    std::int32_t m_hash;
};

class HashtableTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // The table's toString takes its braces, equals sign and separator from these constants,
        // so the expected texts below depend on them.
        installConstants(220, {{32, ", "},
                               {194, "{"},
                               {195, "="},
                               {196, "}"},
                               {kNoMoreElementsMessage, "no more elements"}});
    }

    // Every call builds a new String, so a lookup that succeeds with one matches by content and
    // not by identity.
    static String* text(const std::string& ascii) { return newStringFromAscii(ascii.c_str()); }
    static Key* key(std::int32_t hash) { return newObject<Key>(hash); }

    // Puts a Key of each hash, valued with the text of its hash.
    static java_util_Hashtable* tableOf(std::initializer_list<std::int32_t> hashes)
    {
        auto* table = newObject<java_util_Hashtable>();
        // The hashes go in from left to right. That order matters to the enumeration tests, since
        // a later key stands ahead of an earlier one in a shared bucket.
        for (std::int32_t hash : hashes) table->put(key(hash), text(std::to_string(hash)));
        return table;
    }

    // Uses the enumeration up, so a second look at the order needs a fresh one from the table.
    static std::vector<std::int32_t> keyHashes(java_util_Enumeration* keys)
    {
        std::vector<std::int32_t> hashes;
        while (keys->hasMoreElements()) hashes.push_back(keys->nextElement()->hashCode());
        return hashes;
    }

    // Clears the exception as it reads it, so that the next check cannot mistake an old one for
    // its own. The result is -1 when none was pending.
    static std::int32_t takeExceptionClass()
    {
        java_lang_Throwable* exception = clearPendingException();
        return exception != nullptr ? exception->m_classIndex : -1;
    }
};

TEST_F(HashtableTest, EqualStringKeysFindOneEntry)
{
    auto* table = newObject<java_util_Hashtable>();
    EXPECT_EQ(table->put(text("alpha"), text("first")), nullptr);
    EXPECT_EQ(table->put(text("beta"), text("other")), nullptr);
    EXPECT_EQ(asciiOf(table->get(text("alpha"))), "first");
    EXPECT_TRUE(table->containsKey(text("beta")));
    EXPECT_FALSE(table->containsKey(text("gamma")));
    EXPECT_EQ(table->get(text("gamma")), nullptr);

    // Replacing a value hands back the old one and leaves the entry count as it was.
    EXPECT_EQ(asciiOf(table->put(text("alpha"), text("second"))), "first");
    EXPECT_EQ(table->size(), 2);
    EXPECT_EQ(asciiOf(table->get(text("alpha"))), "second");
}

TEST_F(HashtableTest, GrowsToTwiceItsBucketsPlusOneWhenANewKeyMeetsTheThreshold)
{
    struct Case {
        std::int32_t keys, buckets, threshold;
    };
    // The threshold is three quarters of the bucket count, rounded down: 11 gives 8, 23 gives 17,
    // 47 gives 35, 95 gives 71. Eight keys fill the first table without growing it; the ninth
    // finds the count at 8 and makes 2 * 11 + 1 = 23 buckets. In the same way the 18th key brings
    // 47 and the 36th brings 95.
    const Case cases[] = {{8, 11, 8}, {9, 23, 17}, {17, 23, 17}, {18, 47, 35}, {36, 95, 71}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys << " keys");
        auto* table = newObject<java_util_Hashtable>();
        for (std::int32_t i = 0; i < c.keys; ++i) table->put(key(i), text("v"));
        table->put(key(0), text("replaced"));  // an existing key never grows the table
        EXPECT_EQ(table->size(), c.keys);
        EXPECT_EQ(table->m_table->m_length, c.buckets);
        EXPECT_EQ(table->m_threshold, c.threshold);
        for (std::int32_t i = 0; i < c.keys; ++i) EXPECT_TRUE(table->containsKey(key(i)));
    }
}

// Bucket order from the last down, the newest entry first in a chain; a negative hash goes
// to the bucket of its low 31 bits. The rehash walks the old buckets from the last down and
// each chain from its head, so multiples of 253, which share bucket 0 of 11 and of 23
// buckets, come out of it reversed.
TEST_F(HashtableTest, EnumerationWalksBucketsDownAndChainsFromTheNewest)
{
    // 0 and 11 share bucket 0, where 11 is the newer. The low 31 bits of -1 are 2147483647, which
    // leaves 1 when divided by 11, so -1 lies between them and 2.
    java_util_Hashtable* table = tableOf({0, 11, -1, 2});
    EXPECT_EQ(keyHashes(table->keys()), (std::vector<std::int32_t>{2, -1, 11, 0}));

    // Eight keys meet the threshold without passing it, so the chain still has its insertion
    // order, newest first.
    table = tableOf({0, 253, 506, 759, 1012, 1265, 1518, 1771});
    EXPECT_EQ(keyHashes(table->keys()),
              (std::vector<std::int32_t>{1771, 1518, 1265, 1012, 759, 506, 253, 0}));
    // The ninth key grows the table before it is linked in. The old chain is therefore already
    // reversed when 2024 (8 * 253) goes to its head, and 5 comes first because bucket 5 is walked
    // before bucket 0.
    table->put(key(2024), text("2024"));
    table->put(key(5), text("5"));
    EXPECT_EQ(keyHashes(table->keys()),
              (std::vector<std::int32_t>{5, 2024, 0, 253, 506, 759, 1012, 1265, 1518, 1771}));

    // 23 and 0 share bucket 0 of 23 buckets but come from buckets 1 and 0 of 11.
    table = tableOf({23, 0, 2, 3, 4, 5, 6, 7, 8});
    // The ninth key, 8, causes the growth. Bucket 1 is emptied before bucket 0, so 23 is relinked
    // first and 0 then goes in ahead of it.
    EXPECT_EQ(keyHashes(table->keys()), (std::vector<std::int32_t>{8, 7, 6, 5, 4, 3, 2, 0, 23}));

    // Values come out in the same order as their keys.
    java_util_Enumeration* values = table->elements();
    for (std::int32_t hash : {8, 7, 6}) {
        EXPECT_EQ(asciiOf(values->nextElement()), std::to_string(hash));
    }
}

TEST_F(HashtableTest, ExhaustedEnumerationRaisesNoSuchElement)
{
    java_util_Hashtable* table = tableOf({4});
    java_util_Enumeration* keys = table->keys();
    EXPECT_EQ(keys->nextElement()->hashCode(), 4);  // without asking hasMoreElements first
    EXPECT_FALSE(keys->hasMoreElements());
    // Going past the end returns null and leaves the exception pending, so the null alone does not
    // tell a caller what happened.
    EXPECT_EQ(keys->nextElement(), nullptr);
    java_lang_Throwable* exception = clearPendingException();
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->m_classIndex, index(ClassId::java_util_NoSuchElementException));
    // Compares pointers: the message is the constant's own String object, not a copy of its text.
    EXPECT_EQ(exception->m_message, getStringConstant(kNoMoreElementsMessage));
}

TEST_F(HashtableTest, EnumeratorAnswersTheEnumerationInterface)
{
    auto* enumerator = newObject<java_util_Hashtable_HashtableEnumerator>(tableOf({}), true);
    // The expected pointer is the enumerator's Enumeration base, whose address may differ from
    // that of the object itself. An interface the class does not implement gives null.
    EXPECT_EQ(enumerator->castInterface(index(ClassId::java_util_Enumeration)),
              static_cast<java_util_Enumeration*>(enumerator));
    EXPECT_TRUE(instanceOf(enumerator, index(ClassId::java_util_Enumeration)));
    EXPECT_EQ(enumerator->castInterface(index(ClassId::java_lang_Runnable)), nullptr);
}

TEST_F(HashtableTest, NullKeysAndValuesRaiseNullPointerAndChangeNothing)
{
    java_util_Hashtable* table = tableOf({1});
    const std::int32_t npe = index(ClassId::java_lang_NullPointerException);

    EXPECT_EQ(table->get(nullptr), nullptr);
    EXPECT_EQ(takeExceptionClass(), npe);
    EXPECT_FALSE(table->containsKey(nullptr));
    EXPECT_EQ(takeExceptionClass(), npe);
    EXPECT_EQ(table->put(nullptr, text("v")), nullptr);
    EXPECT_EQ(takeExceptionClass(), npe);
    EXPECT_FALSE(table->contains(nullptr));
    EXPECT_EQ(takeExceptionClass(), npe);

    // The key already exists, so the null value must be refused before the old one is overwritten.
    // The result is null rather than the old value, and the checks at the end find "1" still
    // stored.
    EXPECT_EQ(table->put(key(1), nullptr), nullptr);
    java_lang_Throwable* exception = clearPendingException();
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->m_message, getStringConstant(kDefaultMessageConstant));

    EXPECT_EQ(table->size(), 1);
    EXPECT_EQ(asciiOf(table->get(key(1))), "1");
}

TEST_F(HashtableTest, ContainsComparesValuesAndClearEmptiesEveryBucket)
{
    // 1 and 12 share bucket 1 of 11, so the searches by value and the clearing meet a chain of two
    // as well as the single entry 7.
    java_util_Hashtable* table = tableOf({1, 12, 7});
    EXPECT_TRUE(table->contains(text("12")));
    EXPECT_FALSE(table->contains(text("3")));

    table->clear();
    EXPECT_TRUE(table->isEmpty());
    EXPECT_FALSE(table->containsKey(key(12)));
    EXPECT_FALSE(table->keys()->hasMoreElements());
    EXPECT_FALSE(table->contains(text("12")));
}

TEST_F(HashtableTest, ToStringListsThePairsInEnumerationOrder)
{
    EXPECT_EQ(asciiOf(tableOf({})->toString()), "{}");

    auto* table = newObject<java_util_Hashtable>();
    table->put(text("b"), text("2"));  // "a" and "b" lie in buckets 4 and 2 of 11
    table->put(text("a"), text("1"));
    // "b" was put first but is listed second: the text follows the buckets, not the order of
    // insertion.
    EXPECT_EQ(asciiOf(table->toString()), "{a=1, b=2}");
}

// Every allocation collects and moves every buffer: keys and values must be reached through
// the table alone, and no walk may keep a pointer into the bucket storage.
TEST_F(HashtableTest, EntriesSurviveCollectionsAndMovingStorage)
{
    // Both switches are on before the table exists, so its growth runs under them too. 200 keys
    // take it through five rehashes, from 11 buckets to 383.
    application().m_bufferHeap->setMoveEveryAllocation(true);
    application().m_objectHeap->setCollectEveryAllocation(true);
    constexpr std::int32_t kCount = 200;
    auto* table = newObject<java_util_Hashtable>();
    for (std::int32_t i = 0; i < kCount; ++i) {
        table->put(text("a key of some length " + std::to_string(i)),
                   text("a value of some length " + std::to_string(i)));
    }
    std::int32_t enumerated = 0;
    for (java_util_Enumeration* values = table->elements(); values->hasMoreElements();) {
        EXPECT_TRUE(table->contains(values->nextElement()));
        ++enumerated;
    }
    // An entry skipped or met twice during the walk would change this count.
    EXPECT_EQ(enumerated, kCount);
    // A single pair keeps the expected text independent of bucket order.
    auto* small = newObject<java_util_Hashtable>();
    small->put(text("a key of some length"), text("a value of some length"));
    EXPECT_EQ(asciiOf(small->toString()), "{a key of some length=a value of some length}");
    // Pointers left behind on the stack could keep entries alive by themselves. They are scrubbed
    // before the collection so that survival depends on the table.
    scrubStack();
    collector().gc(kCollectNormal);

    ASSERT_EQ(table->size(), kCount);
    for (std::int32_t i = 0; i < kCount; ++i) {
        EXPECT_EQ(asciiOf(table->get(text("a key of some length " + std::to_string(i)))),
                  "a value of some length " + std::to_string(i));
    }
}

}  // namespace
