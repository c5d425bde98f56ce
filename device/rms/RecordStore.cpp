#include "device/rms/RecordStore.h"

#include "device/platform/AtomicFile.h"
#include "device/rms/RecordEnumerationImpl.h"
#include "device/rms/RecordIndex.h"
#include "device/rms/RecordStorePaths.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/Integer.h"
#include "runtime/lang/String.h"
#include "runtime/util/Vector.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>

namespace {

constexpr std::int32_t kFullMessage = 42;
constexpr std::int32_t kDefaultName = 46;
constexpr std::int32_t kWriteFailedMessage = 47;
constexpr std::int32_t kInitialIdCapacity = 10;
// The bound on an index file (a million ids), so that a damaged or foreign file cannot take
// the heap: a longer one is logged and the store opens empty.
constexpr std::int64_t kMaxIndexBytes = 8 + 4 * std::int64_t{0x100000};

std::int32_t clampedSize(std::int64_t size)
{
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(size, std::numeric_limits<std::int32_t>::max()));
}

// The vendor and suite folders of a store are made at its first write, never by a read.
bool writeStoreFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return atomic_file::writeFileAtomically(path, bytes);
}

void raiseWriteFailed()
{
    throwNew(ClassId::javax_microedition_rms_RecordStoreException,
             getStringConstant(kWriteFailedMessage));
}

// Java's check of an array range: null data, or a range that does not lie inside it, raises;
// the exception names the offset when that lies outside the array, else the count.
bool checkRange(ByteArray* data, std::int32_t offset, std::int32_t numBytes)
{
    if (data == nullptr) {
        throwNew(ClassId::java_lang_NullPointerException);
        return false;
    }
    if (offset < 0 || numBytes < 0 || offset > data->m_length - numBytes) {
        throwArrayIndexOutOfBounds(offset < 0 || offset > data->m_length ? offset : numBytes);
        return false;
    }
    return true;
}

}  // namespace

javax_microedition_rms_RecordStore::javax_microedition_rms_RecordStore(String* indexPath,
                                                                       std::int32_t folderLength)
    : Object(ClassId::javax_microedition_rms_RecordStore),
      m_indexPath(indexPath),
      m_folderLength(folderLength)
{
    StaticClass::setReferenceOffsets(this, {&m_indexPath, &m_recordIds});
}

javax_microedition_rms_RecordStore* javax_microedition_rms_RecordStore::openRecordStore(
    String* name, bool create)
{
    return openRecordStore(name, create, 0, true);
}

javax_microedition_rms_RecordStore* javax_microedition_rms_RecordStore::openRecordStore(
    String* name, bool create, std::int32_t, bool)
{
    return openRecordStore(name, getStringConstant(kDefaultName), getStringConstant(kDefaultName),
                           create);
}

javax_microedition_rms_RecordStore* javax_microedition_rms_RecordStore::openRecordStore(
    String* name, String* vendor, String* suite)
{
    return openRecordStore(name, vendor, suite, false);
}

javax_microedition_rms_RecordStore* javax_microedition_rms_RecordStore::openRecordStore(
    String* name, String* vendor, String* suite, bool create)
{
    const StorePath index = indexFilePath(name, vendor, suite);
    if (index.path == nullptr) return nullptr;
    const bool exists =
        atomic_file::fileSize(hostPathOf(index.path, index.folderLength)).has_value();
    if (!exists && !create) {
        throwNew(ClassId::javax_microedition_rms_RecordStoreNotFoundException, index.path);
        return nullptr;
    }
    return construct(index.path, index.folderLength, exists);
}

javax_microedition_rms_RecordStore* javax_microedition_rms_RecordStore::construct(
    String* indexPath, std::int32_t folderLength, bool exists)
{
    auto* store = newObject<javax_microedition_rms_RecordStore>(indexPath, folderLength);
    if (store == nullptr) return nullptr;
    store->m_recordIds = newObject<java_util_Vector>(kInitialIdCapacity, 0);
    if (store->m_recordIds == nullptr) return nullptr;
    if (exists) store->loadIndex();
    return store;
}

// Takes what can be read safely; a fault is logged once and leaves the store as far as it got.
// The index file is not repaired here: reading never writes.
void javax_microedition_rms_RecordStore::loadIndex()
{
    const std::string path = indexHostPath();
    const auto bytes = atomic_file::readWholeFile(path, kMaxIndexBytes);
    if (!bytes) {
        logLine("record store %s: index cannot be read or is too long", path.c_str());
        return;
    }
    const DecodedRecordIndex decoded = decodeRecordIndex(*bytes);
    if (!decoded.fault.empty()) {
        logLine("record store %s: index %s", path.c_str(), decoded.fault.c_str());
    }
    m_lastId = decoded.index.lastId;
    m_indexOnDisk = appendIds(decoded.index.ids) && decoded.fault.empty();
}

// False when the ids could not all be held (no room): the store keeps the ones before.
bool javax_microedition_rms_RecordStore::appendIds(std::span<const std::int32_t> ids)
{
    for (const std::int32_t id : ids) {
        auto* boxed = newObject<java_lang_Integer>(id);
        const std::int32_t before = recordCount();
        if (boxed != nullptr) m_recordIds->addElement(boxed);
        if (recordCount() == before) {
            logLine("record store %s: no room for the record ids", indexHostPath().c_str());
            return false;
        }
    }
    return true;
}

std::int32_t javax_microedition_rms_RecordStore::getSize()
{
    std::int64_t total = 0;
    for (const std::int32_t id : idList()) {
        total += atomic_file::fileSize(recordHostPath(id)).value_or(0);
    }
    return clampedSize(total);
}

void javax_microedition_rms_RecordStore::writeIndex()
{
    const std::vector<std::int32_t> ids = idList();
    m_indexOnDisk = storeIndex(m_lastId, ids);
}

void javax_microedition_rms_RecordStore::closeRecordStore()
{
    if (!m_indexOnDisk) writeIndex();
}

void javax_microedition_rms_RecordStore::createEmptyIndexFile()
{
    if (!writeStoreFile(indexHostPath(), {})) {
        raiseWriteFailed();
        return;
    }
    m_indexOnDisk = recordCount() == 0 && m_lastId == 0;
}

// The record file is written before the index lists it: a stop in between leaves a file
// that no index names, which the next addRecord replaces.
std::int32_t javax_microedition_rms_RecordStore::addRecord(ByteArray* data, std::int32_t offset,
                                                           std::int32_t numBytes)
{
    if (m_lastId == std::numeric_limits<std::int32_t>::max()) {
        throwNew(ClassId::javax_microedition_rms_RecordStoreFullException,
                 getStringConstant(kFullMessage));
        return 0;
    }
    const std::int32_t id = m_lastId + 1;
    if (!storeRecord(id, data, offset, numBytes)) return 0;
    std::vector<std::int32_t> ids = idList();
    ids.push_back(id);
    if (!storeIndex(id, ids)) return 0;
    m_lastId = id;
    m_indexOnDisk = appendIds({&id, 1});
    return id;
}

void javax_microedition_rms_RecordStore::setRecord(std::int32_t id, ByteArray* data,
                                                   std::int32_t offset, std::int32_t numBytes)
{
    if (checkedPositionOf(id) < 0) return;
    if (!storeRecord(id, data, offset, numBytes)) return;
    writeIndex();
}

// The index drops the id before the file is emptied: a stop in between leaves an unlisted
// file, never a listed record that lost its bytes.
void javax_microedition_rms_RecordStore::deleteRecord(std::int32_t id)
{
    const std::int32_t position = positionOf(id);
    if (position < 0) return;
    std::vector<std::int32_t> ids = idList();
    ids.erase(ids.begin() + position);
    if (!storeIndex(m_lastId, ids)) return;
    m_recordIds->removeElementAt(position);
    m_indexOnDisk = true;
    if (!writeStoreFile(recordHostPath(id), {})) raiseWriteFailed();
}

// A file too long for a record, or one that vanishes under the read, loads as an empty record.
ByteArray* javax_microedition_rms_RecordStore::getRecord(std::int32_t id)
{
    if (checkedPositionOf(id) < 0) return nullptr;
    const std::string path = recordHostPath(id);
    if (!atomic_file::fileSize(path)) return nullptr;
    const auto bytes = atomic_file::readWholeFile(path, kMaxRecordBytes);
    if (!bytes) {
        logLine("record store %s: record %d cannot be read or is too long", indexHostPath().c_str(),
                id);
        return newByteArray(0);
    }
    const auto length = static_cast<std::int32_t>(bytes->size());
    ByteArray* record = newByteArray(length);
    if (!hasLength(record, length)) return nullptr;
    std::copy(bytes->begin(), bytes->end(), record->data());
    return record;
}

std::int32_t javax_microedition_rms_RecordStore::getRecordSize(std::int32_t id)
{
    if (checkedPositionOf(id) < 0) return 0;
    return clampedSize(atomic_file::fileSize(recordHostPath(id)).value_or(0));
}

javax_microedition_rms_RecordEnumeration* javax_microedition_rms_RecordStore::enumerateRecords(
    Object*, Object*, bool)
{
    return newObject<javax_microedition_rms_RecordEnumerationImpl>(this);
}

std::int32_t javax_microedition_rms_RecordStore::recordCount() const
{
    return m_recordIds->m_elementCount;
}

std::int32_t javax_microedition_rms_RecordStore::recordIdAt(std::int32_t position) const
{
    return static_cast<java_lang_Integer*>(m_recordIds->m_elementData->data()[position])->m_value;
}

std::string javax_microedition_rms_RecordStore::indexHostPath() const
{
    return hostPathOf(m_indexPath, m_folderLength);
}

std::string javax_microedition_rms_RecordStore::recordHostPath(std::int32_t id) const
{
    return hostPathOf(m_indexPath, m_folderLength, recordFileSuffix(id));
}

std::vector<std::int32_t> javax_microedition_rms_RecordStore::idList() const
{
    std::vector<std::int32_t> ids;
    for (std::int32_t i = 0; i < recordCount(); ++i) ids.push_back(recordIdAt(i));
    return ids;
}

std::int32_t javax_microedition_rms_RecordStore::positionOf(std::int32_t id) const
{
    for (std::int32_t i = recordCount() - 1; i >= 0; --i) {
        if (recordIdAt(i) == id) return i;
    }
    return -1;
}

std::int32_t javax_microedition_rms_RecordStore::checkedPositionOf(std::int32_t id)
{
    const std::int32_t position = positionOf(id);
    if (position < 0) {
        throwNew(ClassId::javax_microedition_rms_InvalidRecordIDException, String::valueOf(id));
    }
    return position;
}

bool javax_microedition_rms_RecordStore::storeIndex(std::int32_t lastId,
                                                    std::span<const std::int32_t> ids)
{
    if (writeStoreFile(indexHostPath(), encodeRecordIndex(lastId, ids))) return true;
    m_indexOnDisk = false;
    raiseWriteFailed();
    return false;
}

// The bytes leave the array before any allocation can move it.
bool javax_microedition_rms_RecordStore::storeRecord(std::int32_t id, ByteArray* data,
                                                     std::int32_t offset, std::int32_t numBytes)
{
    if (!checkRange(data, offset, numBytes)) return false;
    if (numBytes > kMaxRecordBytes) {
        throwNew(ClassId::javax_microedition_rms_RecordStoreFullException,
                 getStringConstant(kFullMessage));
        return false;
    }
    const auto* first = reinterpret_cast<const std::uint8_t*>(data->data()) + offset;
    const std::vector<std::uint8_t> bytes(first, first + numBytes);
    if (writeStoreFile(recordHostPath(id), bytes)) return true;
    raiseWriteFailed();
    return false;
}
