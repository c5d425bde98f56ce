/*
 * Checks how the text of a properties file becomes a Hashtable, and how a MIDlet answers from it.
 * The parser is first run directly on a table of texts, under each stress setting. The second
 * fixture then goes the whole way: a resource opener serves the text as a stream,
 * loadAppProperties fills m_properties, and getAppProperty reads from it. Objects that must
 * outlast further allocations are made roots first.
 */
#include "tests/runtime/RuntimeFixture.h"

#include "device/lcdui/AppProperties.h"
#include "runtime/Exceptions.h"
#include "runtime/HostSeams.h"
#include "runtime/MIDlet.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/util/Hashtable.h"

#include <cstring>
#include <map>
#include <optional>

namespace {

using Properties = std::map<std::string, std::string>;

// Every (key, value) of the table as text.
Properties contentsOf(java_util_Hashtable* table)
{
    // A sorted map makes the comparison independent of the order in which the Hashtable hands out
    // its keys.
    Properties contents;
    java_util_Enumeration* keys = table->keys();
    while (keys->hasMoreElements()) {
        Object* key = keys->nextElement();
        contents[asciiOf(key)] = asciiOf(table->get(key));
    }
    return contents;
}

class PropertiesTest : public StressedRuntimeTest {};

TEST_P(PropertiesTest, ParsesEachLineOfTheFormat)
{
    struct Case {
        const char* text;
        Properties expected;
    };
    const Case kCases[] = {
        {"Name: Value\r\nOther:Value\n", {{"Name", "Value"}, {"Other", "Value"}}},
        {"MIDlet-1: Cardoria, /icon.png, Marlquin\n",
         {{"MIDlet-1", "Cardoria, /icon.png, Marlquin"}}},
        {"Url: http://example.org:80/x", {{"Url", "http://example.org:80/x"}}},
        {"Last:no line feed", {{"Last", "no line feed"}}},
        {"Key: first\nKey: second\n", {{"Key", "second"}}},
        {"  Padded \t:\t spaced value  \r\n", {{"Padded", "spaced value"}}},
        {"A: 1\n\nno colon here\nB: 2\n", {{"A", "1"}, {"B", "2"}}},
        {"No colon\nC: 3\n", {{"C", "3"}}},
        {"Empty:\n", {{"Empty", ""}}},
        {"", {}},
    };
    for (const Case& c : kCases) {
        auto* table = newObject<java_util_Hashtable>();
        // The table is rooted before newStringFromAscii allocates, so that a collection at that
        // point cannot take it.
        setRoot(table);
        parseAppProperties(newStringFromAscii(c.text), table);
        EXPECT_EQ(getPendingException(), nullptr) << c.text;
        EXPECT_EQ(contentsOf(table), c.expected) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Stress, PropertiesTest, testing::ValuesIn(kEveryStress), stressName);

class PropertiesMidlet final : public javax_microedition_midlet_MIDlet {
public:
    PropertiesMidlet() : javax_microedition_midlet_MIDlet(ClassId::Marlquin)
    {
        StaticClass::setReferenceOffsets(this, {&m_properties});
    }
    void startApp() override {}
    void pauseApp() override {}
    void destroyApp(bool) override {}
};

// A MIDlet reading its properties from a resource opener that knows "/app.jad" only, with
// the given text, or none at all.
class PropertiesFromAppJadTest : public RuntimeTest {
protected:
    void TearDown() override
    {
        // The opener allocates runtime objects, so it is removed while the runtime of the base
        // fixture still stands.
        setResourceOpener(nullptr);
        RuntimeTest::TearDown();
    }

    PropertiesMidlet* midletWith(std::optional<std::string> appJad)
    {
        // The text is captured by value because the opener stays installed after this function has
        // returned and its parameter is gone.
        setResourceOpener([appJad](String* name) -> java_io_InputStream* {
            if (!appJad || !name->equalsAscii("/app.jad")) return nullptr;
            ByteArray* bytes = newByteArray(static_cast<std::int32_t>(appJad->size()));
            std::memcpy(bytes->data(), appJad->data(), appJad->size());
            return newObject<java_io_ByteArrayInputStream>(bytes);
        });
        auto* midlet = newObject<PropertiesMidlet>();
        // Loading allocates the array and the stream in the opener, so the midlet has to be a root
        // by then.
        setRoot(midlet);
        midlet->loadAppProperties();
        return midlet;
    }

    std::string property(PropertiesMidlet* midlet, const char* key)
    {
        return asciiOf(midlet->getAppProperty(newStringFromAscii(key)));
    }
};

TEST_F(PropertiesFromAppJadTest, AnswersFromAppJadAndNeverNull)
{
    PropertiesMidlet* midlet = midletWith("MIDlet-Version: 1.2.0\r\nLang: en\r\n");
    EXPECT_EQ(property(midlet, "MIDlet-Version"), "1.2.0");
    EXPECT_EQ(property(midlet, "Lang"), "en");
    // A missing key gives this fixed text, which callers can use without a null check.
    EXPECT_EQ(property(midlet, "Missing"), "PROPERTY VALUE EMPTY");
}

TEST_F(PropertiesFromAppJadTest, AMissingAppJadLeavesThePropertiesEmpty)
{
    PropertiesMidlet* midlet = midletWith(std::nullopt);
    // Even without a file the table itself must exist; it is merely empty.
    ASSERT_NE(midlet->m_properties, nullptr);
    EXPECT_EQ(midlet->m_properties->size(), 0);
    EXPECT_EQ(property(midlet, "Lang"), "PROPERTY VALUE EMPTY");
}

}  // namespace
