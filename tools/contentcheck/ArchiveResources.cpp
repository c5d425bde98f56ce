#include "tools/contentcheck/ArchiveResources.h"

#include "device/io/ResourceArchive.h"
#include "runtime/HostSeams.h"
#include "runtime/StaticClass.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/Array.h"

#include <cstring>

namespace contentcheck {

namespace {

ByteArray* gameBytesOf(const std::uint8_t* bytes, std::size_t size)
{
    ByteArray* array = newByteArray(static_cast<std::int32_t>(size));
    if (array != nullptr && size > 0) std::memcpy(array->data(), bytes, size);
    return array;
}

}  // namespace

ArchiveResources::ArchiveResources(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes))
{
    setResourceOpener([this](String* name) { return open(name); });
}

ArchiveResources::~ArchiveResources()
{
    setResourceOpener({});
}

void ArchiveResources::loadIndex()
{
    if (m_indexRead) return;
    m_indexRead = true;
    ByteArray* whole = gameBytesOf(m_bytes.data(), m_bytes.size());
    if (whole == nullptr) return;
    auto* in = newObject<java_io_ByteArrayInputStream>(whole);
    ResourceArchive::readIndex(in, static_cast<std::int64_t>(m_bytes.size()), "data.bar");
}

java_io_InputStream* ArchiveResources::open(String* name)
{
    loadIndex();
    const std::int32_t i = ResourceArchive::find(name);
    if (i < 0) return nullptr;
    const StaticFields& fields = statics();
    const auto offset = static_cast<std::size_t>(
        fields.javax_microedition_io_ResourceInputStream_s_entryOffsets->data()[i]);
    const auto size = static_cast<std::size_t>(
        fields.javax_microedition_io_ResourceInputStream_s_entrySizes->data()[i]);
    ByteArray* data = gameBytesOf(m_bytes.data() + offset, size);
    return data != nullptr ? newObject<java_io_ByteArrayInputStream>(data) : nullptr;
}

}  // namespace contentcheck
