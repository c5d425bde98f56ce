#include "device/io/FileInputStream.h"
#include "device/io/ResourceArchive.h"
#include "device/io/ResourceInputStream.h"
#include "runtime/HostSeams.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"
#include "tools/archive/ArchiveReader.h"
#include "tools/contactsheet/ContactSheet.h"

#include <cstdio>
#include <filesystem>

namespace contactsheet {

namespace {

// A game stream over the archive file from its start; null when it cannot be opened. The
// path goes to stdio as given: the game's own file names would lower-case its last part.
FileInputStream* openArchiveFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    FileInputStream* stream = newObject<FileInputStream>(file);
    if (stream == nullptr) std::fclose(file);
    return stream;
}

std::int32_t namedEntries()
{
    const ObjectArray* names = statics().javax_microedition_io_ResourceInputStream_s_entryNames;
    std::int32_t count = 0;
    for (std::int32_t i = 0; names != nullptr && i < names->m_length; ++i) {
        if (names->data()[i] != nullptr) ++count;
    }
    return count;
}

}  // namespace

ArchiveOpener::ArchiveOpener(std::string path) : m_path(std::move(path))
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(m_path, error))
        throw Failure{m_path + ": no such archive"};
    std::vector<std::uint8_t> bytes;
    if (!archive::readFile(m_path, bytes)) throw Failure{m_path + ": cannot read the archive"};
    // Refused before the runtime starts, so its reading of what is no archive stays unlogged.
    const archive::ArchiveIndex index = archive::readIndex(bytes);
    if (index.entries.empty())
        throw Failure{m_path + ": not an archive the game can read (" + index.error + ")"};
    setResourceOpener([this](String* name) { return open(name); });
}

ArchiveOpener::~ArchiveOpener() { setResourceOpener({}); }

void ArchiveOpener::loadIndex()
{
    if (m_indexRead) return;
    m_indexRead = true;
    FileInputStream* in = openArchiveFile(m_path);
    if (in == nullptr) return;
    ResourceArchive::readIndex(in, in->m_size, m_path.c_str());
    in->close();
}

// As the game opens an entry of its own archive.
java_io_InputStream* ArchiveOpener::open(String* name)
{
    loadIndex();
    const std::int32_t i = ResourceArchive::find(name);
    if (i < 0) return nullptr;
    FileInputStream* in = openArchiveFile(m_path);
    if (in == nullptr) return nullptr;
    const StaticFields& f = statics();
    const std::int32_t offset =
        f.javax_microedition_io_ResourceInputStream_s_entryOffsets->data()[i];
    const std::int32_t size = f.javax_microedition_io_ResourceInputStream_s_entrySizes->data()[i];
    using EntryStream = javax_microedition_io_ResourceInputStream;
    auto* stream = in->skip(offset) == offset ? newObject<EntryStream>(in, size) : nullptr;
    if (stream == nullptr) in->close();
    return stream;
}

void ArchiveOpener::requireEntries()
{
    loadIndex();
    if (namedEntries() == 0) throw Failure{m_path + ": not an archive the game can read"};
}

}  // namespace contactsheet
