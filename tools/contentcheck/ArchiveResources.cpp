#include "tools/contentcheck/ArchiveResources.h"

#include "device/io/FileInputStream.h"
#include "device/io/ResourceArchive.h"
#include "runtime/HostSeams.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/Array.h"

#include <cstdio>

namespace contentcheck {

namespace {

// The name the game's reader gives the archive in its log lines.
constexpr std::string_view kArchiveName = "data.bar";

// Keeps the lines that name the archive, logged while it lives, in place of the log they
// would go to; other lines (the runtime's, about the reading itself) go on to that log.
class IndexFaultCapture final : public LogSink {
public:
    explicit IndexFaultCapture(std::vector<std::string>& faults) : m_faults(faults) {}
    ~IndexFaultCapture() { setLogSink(m_previous); }

    void write(LogKind kind, std::string_view line) override
    {
        if (line.starts_with(kArchiveName) && line.substr(kArchiveName.size()).starts_with(": "))
            m_faults.emplace_back(line);
        else m_previous->write(kind, line);
    }

private:
    std::vector<std::string>& m_faults;
    LogSink* m_previous = setLogSink(this);
};

}  // namespace

ArchiveResources::ArchiveResources(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes))
{
    setResourceOpener([this](String* name) { return open(name); });
}

ArchiveResources::~ArchiveResources() { setResourceOpener({}); }

// A game stream over size bytes at offset, which lie inside the archive; null when there is
// no room for it. The stream's file reads the bytes in place, so they must outlive the
// runtime, whose collection closes it.
java_io_InputStream* ArchiveResources::streamOver(std::size_t offset, std::size_t size)
{
    if (size == 0) {
        ByteArray* none = newByteArray(0);
        return none != nullptr ? newObject<java_io_ByteArrayInputStream>(none) : nullptr;
    }
    std::FILE* file = fmemopen(m_bytes.data() + offset, size, "rb");
    if (file == nullptr) return nullptr;
    FileInputStream* stream = newObject<FileInputStream>(file);
    if (stream == nullptr) std::fclose(file);
    return stream;
}

void ArchiveResources::loadIndex()
{
    if (m_indexRead) return;
    m_indexRead = true;
    java_io_InputStream* in = streamOver(0, m_bytes.size());
    if (in == nullptr) return;
    const IndexFaultCapture capture(m_indexFaults);
    ResourceArchive::readIndex(in, static_cast<std::int64_t>(m_bytes.size()), kArchiveName.data());
    in->close();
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
    return streamOver(offset, size);
}

}  // namespace contentcheck
