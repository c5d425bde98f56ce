#pragma once

#include "engine/EngineClasses.h"
#include "engine/TesselConfig.h"
#include "runtime/HostSeams.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "tests/runtime/RuntimeFixture.h"
#include "tools/pack/PackWriter.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

// A started runtime with the engine's configuration written, and resources served from memory:
// a test puts files into resources(), and Class::getResourceAsStream opens them by name.
class EngineTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        setClassInitialisers(m_initialisers);
        RuntimeTest::SetUp();
        setResourceOpener([this](String* name) { return openResource(name); });
    }

    void TearDown() override
    {
        setResourceOpener({});
        RuntimeTest::TearDown();
        setClassInitialisers({});
    }

    std::map<std::string, std::vector<std::uint8_t>>& resources() { return m_resources; }
    // How often each resource was opened, missing ones included.
    std::map<std::string, int>& opens() { return m_opens; }

    // Writes the pack with the project's writer and serves its files.
    void addPack(const std::string& name, const std::vector<pack::PackItem>& items,
                 const pack::PackLayout& layout = {})
    {
        pack::PackImage image = pack::buildPack(name, items, layout);
        ASSERT_EQ(image.error, "");
        for (pack::PackFile& file : image.files) m_resources[file.name] = std::move(file.bytes);
    }

    static std::vector<std::uint8_t> bytesOf(const ByteArray* array)
    {
        if (array == nullptr) return {};
        const auto* data = reinterpret_cast<const std::uint8_t*>(array->data());
        return {data, data + array->m_length};
    }

    static ByteArray* byteArrayOf(const std::vector<std::uint8_t>& bytes)
    {
        ByteArray* array = newByteArray(static_cast<std::int32_t>(bytes.size()));
        if (!bytes.empty()) std::memcpy(array->data(), bytes.data(), bytes.size());
        return array;
    }

    // The class initialisers the runtime runs at start-up; a fixture of the game sets its own
    // before SetUp.
    ClassInitialisers m_initialisers{.configuration = &TesselConfig::staticInit,
                                     .game = &initEngineClasses};

private:
    java_io_InputStream* openResource(String* name)
    {
        const std::string key = asciiOf(name);
        ++m_opens[key];
        auto found = m_resources.find(key);
        if (found == m_resources.end()) return nullptr;
        return newObject<java_io_ByteArrayInputStream>(byteArrayOf(found->second));
    }

    std::map<std::string, std::vector<std::uint8_t>> m_resources;
    std::map<std::string, int> m_opens;
};

// The same, once for each stress mode of the runtime (see StressedRuntimeTest).
class StressedEngineTest : public EngineTest, public testing::WithParamInterface<Stress> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        application().m_bufferHeap->setMoveEveryAllocation(GetParam() == Stress::MoveEveryBuffer);
        application().m_objectHeap->setCollectEveryAllocation(GetParam() ==
                                                              Stress::CollectEveryObject);
    }
};
