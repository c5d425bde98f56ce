// Compares the classes of the library that follow Java with results recorded from a Java
// runtime (tests/jdk/*.txt, written by tests/jdk/MakeVectors.java). Each test replays every
// case of its file and names the first call of a case that disagrees.
#include "JdkVectors.h"
#include "RuntimeFixture.h"

#include "runtime/Exceptions.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/io/ByteArrayOutputStream.h"
#include "runtime/io/DataInputStream.h"
#include "runtime/lang/Integer.h"
#include "runtime/util/Calendar.h"
#include "runtime/util/Hashtable.h"
#include "runtime/util/Random.h"
#include "runtime/util/TimeZone.h"
#include "runtime/util/Vector.h"

#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {

class JdkVectorTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        installConstants(250);
    }
};

using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

// The toString of object as ASCII (the recorded texts are), "-" for null.
std::string textOf(Object* object)
{
    String* text = object != nullptr ? object->toString() : nullptr;
    if (text == nullptr) return "-";
    std::string ascii;
    for (std::int32_t i = 0; i < text->length(); ++i) ascii += static_cast<char>(text->chars()[i]);
    return ascii;
}

// The pending exception as the name of its class ("" when none is pending), cleared.
std::string takeException()
{
    java_lang_Throwable* exception = clearPendingException();
    if (exception == nullptr) return {};
    return kClassTable[exception->m_classIndex].name;
}

// ---- Random ----

// One call on random in the recorded form.
std::string drawOne(java_util_Random* random, const std::string& call)
{
    if (call == "nextInt") return std::to_string(random->nextInt());
    if (call == "nextLong") return std::to_string(random->nextLong());
    return std::to_string(
        random->nextInt(static_cast<std::int32_t>(jdk::callArguments(call).at(0))));
}

// The recorded results of fields[2..], drawn one by one up to the first exception.
AssertionResult drawAll(java_util_Random* random, const std::vector<std::string>& fields)
{
    for (std::size_t i = 2; i < fields.size(); ++i) {
        std::string ours = drawOne(random, fields[1]);
        if (const std::string raised = takeException(); !raised.empty()) ours = "!" + raised;
        const std::string& theirs = fields[i];
        if (ours != theirs && ours != "!" + jdk::exceptionClass(theirs)) {
            return AssertionFailure()
                   << "draw " << i - 1 << ": ours " << ours << ", JDK " << theirs;
        }
    }
    return AssertionSuccess();
}

std::string stateOf(const java_util_Random* random)
{
    const std::uint64_t state = std::uint64_t{random->m_seedHigh} << 32 | random->m_seedLow;
    std::ostringstream hex;
    hex << std::hex << state;
    return hex.str();
}

// Fields: seed, call, then the results of the first calls on a generator of that seed. The
// same generator seeded again with setSeed must start over.
TEST_F(JdkVectorTest, RandomDrawsAsTheJdk)
{
    const auto cases = jdk::readCases("random.txt");
    ASSERT_FALSE(cases.empty());
    for (const jdk::Case& c : cases) {
        const std::int64_t seed = std::stoll(c.fields[0]);
        auto* random = newObject<java_util_Random>(seed);
        if (c.fields[1] == "state") {
            EXPECT_EQ(stateOf(random), c.fields[2]) << c.text;
            continue;
        }
        EXPECT_TRUE(drawAll(random, c.fields)) << c.text;
        random->setSeed(seed);
        EXPECT_TRUE(drawAll(random, c.fields)) << "after setSeed: " << c.text;
    }
}

// ---- Vector ----

std::int32_t capacityOf(const java_util_Vector* vector)
{
    return vector->m_elementData != nullptr ? vector->m_elementData->m_length : 0;
}

// Fields: initial capacity, increment, then the capacity after each addElement or the
// constructor's exception.
AssertionResult replayVector(const std::vector<std::string>& fields)
{
    auto* vector = newObject<java_util_Vector>(std::stoi(fields[0]), std::stoi(fields[1]));
    const std::string raised = takeException();
    if (raised != jdk::exceptionClass(fields[2])) {
        return AssertionFailure() << "constructor raised '" << raised << "'";
    }
    if (!raised.empty()) return AssertionSuccess();
    for (std::size_t i = 2; i < fields.size(); ++i) {
        vector->addElement(vector);
        if (capacityOf(vector) != std::stoi(fields[i])) {
            return AssertionFailure() << "addElement " << i - 1 << ": capacity "
                                      << capacityOf(vector) << ", JDK " << fields[i];
        }
    }
    return AssertionSuccess();
}

TEST_F(JdkVectorTest, VectorGrowsAsTheJdk)
{
    const auto cases = jdk::readCases("vector.txt");
    ASSERT_FALSE(cases.empty());
    for (const jdk::Case& c : cases) EXPECT_TRUE(replayVector(c.fields)) << c.text;
}

// ---- Hashtable ----

std::string enumerate(java_util_Enumeration* walk)
{
    std::string texts;
    while (walk != nullptr && walk->hasMoreElements()) texts += " " + textOf(walk->nextElement());
    return texts;
}

// The fields from index from up to the next "|" (or the end), each preceded by a space.
std::string group(const std::vector<std::string>& fields, std::size_t& from)
{
    std::string texts;
    for (; from < fields.size() && fields[from] != "|"; ++from) texts += " " + fields[from];
    ++from;
    return texts;
}

// Fields: table, key kind, key, value, put's result, size, bucket count, "|", keys, "|",
// values. String keys hash as our String does; the recording used keys that hash the same.
AssertionResult replayPut(java_util_Hashtable* table, const std::vector<std::string>& fields)
{
    Object* key = fields[1] == "int"
                      ? static_cast<Object*>(newObject<java_lang_Integer>(std::stoi(fields[2])))
                      : newStringFromAscii(fields[2].c_str());
    const std::string previous = textOf(table->put(key, newStringFromAscii(fields[3].c_str())));
    if (const std::string raised = takeException(); !raised.empty()) {
        return AssertionFailure() << "put raised " << raised;
    }
    std::size_t at = 8;
    const std::string keys = group(fields, at);
    const std::string values = group(fields, at);
    const std::string ours = previous + " " + std::to_string(table->size()) + " " +
                             std::to_string(table->m_table->m_length) + " |" +
                             enumerate(table->keys()) + " |" + enumerate(table->elements());
    const std::string theirs =
        fields[4] + " " + fields[5] + " " + fields[6] + " |" + keys + " |" + values;
    if (ours == theirs) return AssertionSuccess();
    return AssertionFailure() << "ours: " << ours << "\nJDK:  " << theirs;
}

TEST_F(JdkVectorTest, HashtablePutsAndEnumeratesAsTheJdk)
{
    const auto cases = jdk::readCases("hashtable.txt");
    ASSERT_FALSE(cases.empty());
    java_util_Hashtable* table = nullptr;
    std::string tableName;
    for (const jdk::Case& c : cases) {
        if (c.fields[0] != tableName) {
            tableName = c.fields[0];
            table = newObject<java_util_Hashtable>();
        }
        EXPECT_TRUE(replayPut(table, c.fields)) << c.text;
    }
}

// ---- Streams ----

ByteArray* byteArrayOf(const std::vector<std::uint8_t>& bytes)
{
    ByteArray* array = newByteArray(static_cast<std::int32_t>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        array->data()[i] = static_cast<std::int8_t>(bytes[i]);
    }
    return array;
}

std::string hexOf(ByteArray* array)
{
    return array != nullptr ? jdk::toHex(array->elements(), 2) : "-";
}

// Replays the calls fields[first..] in order: perform makes each call on our object and gives
// its result in the recorded form; a call that raises gives "!" and the exception's class.
template <class Perform>
AssertionResult replayCalls(const std::vector<std::string>& fields, std::size_t first,
                            Perform perform)
{
    for (std::size_t i = first; i < fields.size(); ++i) {
        const jdk::Call call = jdk::splitCall(fields[i]);
        std::string ours = perform(call.name);
        if (const std::string raised = takeException(); !raised.empty()) ours = "!" + raised;
        std::string theirs = call.result.value_or("");
        if (!theirs.empty() && theirs[0] == '!') theirs = "!" + jdk::exceptionClass(theirs);
        if (ours != theirs) {
            return AssertionFailure() << "call " << i - first + 1 << " " << call.name << ": ours '"
                                      << ours << "', JDK '" << theirs << "'";
        }
    }
    return AssertionSuccess();
}

std::string dataInputCall(java_io_DataInputStream* in, const std::string& call)
{
    if (call == "read") return std::to_string(in->read());
    if (call == "readByte") return std::to_string(in->readByte());
    if (call == "readShort") return std::to_string(in->readShort());
    if (call == "readUnsignedShort") return std::to_string(in->readUnsignedShort());
    if (call == "readInt") return std::to_string(in->readInt());
    if (call == "available") return std::to_string(in->available());
    if (call == "readUTF") {
        String* text = in->readUTF();
        if (text == nullptr) return "-";
        return jdk::toHex(std::span(text->chars(), static_cast<std::size_t>(text->length())), 4);
    }
    const auto length = static_cast<std::int32_t>(jdk::callArguments(call).at(0));
    ByteArray* bytes = newByteArray(length);
    in->readFully(bytes, 0, length);
    return hexOf(bytes);
}

TEST_F(JdkVectorTest, DataInputStreamReadsAsTheJdk)
{
    const auto cases = jdk::readCases("datainput.txt");
    ASSERT_FALSE(cases.empty());
    for (const jdk::Case& c : cases) {
        auto* bytes =
            newObject<java_io_ByteArrayInputStream>(byteArrayOf(jdk::fromHex(c.fields[0])));
        auto* in = newObject<java_io_DataInputStream>(bytes);
        EXPECT_TRUE(replayCalls(c.fields, 1, [in](const std::string& call) {
            return dataInputCall(in, call);
        })) << c.text;
    }
}

std::string byteInputCall(java_io_ByteArrayInputStream* in, const std::string& call)
{
    if (call == "available") return std::to_string(in->available());
    if (call == "read") return std::to_string(in->read());
    if (call == "mark") {
        in->mark(0);
        return "";
    }
    if (call == "reset") {
        in->reset();
        return "";
    }
    const std::vector<std::int64_t> arguments = jdk::callArguments(call);
    if (call.starts_with("skip")) return std::to_string(in->skip(arguments.at(0)));
    const auto off = static_cast<std::int32_t>(arguments.at(0));
    const auto len = static_cast<std::int32_t>(arguments.at(1));
    ByteArray* b = newByteArray(off + len);
    const std::int32_t count = in->read(b, off, len);
    return std::to_string(count) + "/" + hexOf(b);
}

java_io_ByteArrayInputStream* newByteInput(const std::vector<std::string>& fields)
{
    ByteArray* buf = byteArrayOf(jdk::fromHex(fields[0]));
    if (fields[1] == "-") return newObject<java_io_ByteArrayInputStream>(buf);
    return newObject<java_io_ByteArrayInputStream>(buf, std::stoi(fields[1]), std::stoi(fields[2]));
}

TEST_F(JdkVectorTest, ByteArrayInputStreamReadsAsTheJdk)
{
    const auto cases = jdk::readCases("bytearrayinput.txt");
    ASSERT_FALSE(cases.empty());
    for (const jdk::Case& c : cases) {
        java_io_ByteArrayInputStream* in = newByteInput(c.fields);
        EXPECT_TRUE(replayCalls(c.fields, 3, [in](const std::string& call) {
            return byteInputCall(in, call);
        })) << c.text;
    }
}

// The bytes 00 01 .. ff that write(off, len) takes its range from.
ByteArray* newSource()
{
    ByteArray* source = newByteArray(256);
    for (std::int32_t i = 0; i < 256; ++i) source->data()[i] = static_cast<std::int8_t>(i);
    return source;
}

std::string byteOutputCall(java_io_ByteArrayOutputStream* out, const std::string& call)
{
    if (call == "size") return std::to_string(out->size());
    if (call == "capacity") return std::to_string(out->m_buf != nullptr ? out->m_buf->m_length : 0);
    if (call == "toByteArray") return hexOf(out->toByteArray());
    if (call == "reset") {
        out->reset();
        return "";
    }
    if (call == "close") {
        out->close();
        return "";
    }
    const std::vector<std::int64_t> arguments = jdk::callArguments(call);
    if (arguments.size() == 1) {
        out->write(static_cast<std::int32_t>(arguments[0]));
    } else {
        out->write(newSource(), static_cast<std::int32_t>(arguments.at(0)),
                   static_cast<std::int32_t>(arguments.at(1)));
    }
    return "";
}

TEST_F(JdkVectorTest, ByteArrayOutputStreamGrowsAndCopiesAsTheJdk)
{
    const auto cases = jdk::readCases("bytearrayoutput.txt");
    ASSERT_FALSE(cases.empty());
    for (const jdk::Case& c : cases) {
        auto* out = newObject<java_io_ByteArrayOutputStream>();
        EXPECT_TRUE(replayCalls(c.fields, 0, [out](const std::string& call) {
            return byteOutputCall(out, call);
        })) << c.text;
    }
}

// ---- Calendar ----

std::string fieldsOf(java_util_Calendar* calendar, std::initializer_list<std::int32_t> fields)
{
    std::string values;
    for (const std::int32_t field : fields) values += " " + std::to_string(calendar->get(field));
    if (const std::string raised = takeException(); !raised.empty()) values += " !" + raised;
    return values;
}

std::string tail(const std::vector<std::string>& fields, std::size_t first)
{
    std::string values;
    for (std::size_t i = first; i < fields.size(); ++i) values += " " + fields[i];
    return values;
}

// Fields: ms since 1970, then YEAR, MONTH, DATE, DAY_OF_WEEK, HOUR_OF_DAY, MINUTE, SECOND,
// MILLISECOND of a calendar at that time in the default zone (UTC).
TEST_F(JdkVectorTest, CalendarFieldsOfAnInstantAreTheJdks)
{
    const auto cases = jdk::readCases("calendar-fields.txt");
    ASSERT_FALSE(cases.empty());
    using C = java_util_Calendar;
    for (const jdk::Case& c : cases) {
        auto* calendar = newObject<C>(std::stoll(c.fields[0]), java_util_TimeZone::getDefault());
        EXPECT_EQ(fieldsOf(calendar, {C::kYear, C::kMonth, C::kDate, C::kDayOfWeek, C::kHourOfDay,
                                      C::kMinute, C::kSecond, C::kMillisecond}),
                  tail(c.fields, 1))
            << c.text;
    }
}

// Fields: year, month, date set on a calendar at midnight, then DAY_OF_WEEK and the YEAR,
// MONTH and DATE it normalises them to. DAY_OF_WEEK is read first: it does the normalising.
TEST_F(JdkVectorTest, CalendarDayOfWeekOfASetDateIsTheJdks)
{
    const auto cases = jdk::readCases("calendar-weekdays.txt");
    ASSERT_FALSE(cases.empty());
    using C = java_util_Calendar;
    for (const jdk::Case& c : cases) {
        auto* calendar = newObject<C>(0, java_util_TimeZone::getDefault());
        calendar->set(C::kYear, std::stoi(c.fields[0]));
        calendar->set(C::kMonth, std::stoi(c.fields[1]));
        calendar->set(C::kDate, std::stoi(c.fields[2]));
        EXPECT_EQ(fieldsOf(calendar, {C::kDayOfWeek, C::kYear, C::kMonth, C::kDate}),
                  tail(c.fields, 3))
            << c.text;
    }
}

}  // namespace
