#pragma once

#include "runtime/Object.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class ByteArray;
class java_util_Vector;
class javax_microedition_rms_RecordEnumeration;

// A store of numbered records kept as files in the installation folder: one index file (see
// RecordIndex.h) and one raw file per record (see RecordStorePaths.h for the names). A deleted
// record leaves an empty file behind.
//
// Invariant: m_recordIds holds java_lang_Integer ids in strictly increasing order within
// 1..m_lastId, and after every call that returns without a pending exception the files hold
// what the object holds: every change writes its record file and then the index, each
// replaced atomically, and an object changes only once its files have been written. Opening
// and reading never write, so a read-only folder can still be read.
//
// Errors are pending exceptions: an id that is not in the list
// javax_microedition_rms_InvalidRecordIDException (message: the id); a failed write
// javax_microedition_rms_RecordStoreException (string constant 47); a record longer than
// kMaxRecordBytes javax_microedition_rms_RecordStoreFullException (string constant 42).
class javax_microedition_rms_RecordStore final : public Object {
public:
    // The bound on one record file, so that a damaged or foreign file cannot take the heap; a
    // longer file reads as an empty record with a log line.
    static constexpr std::int32_t kMaxRecordBytes = 0x100000;

    javax_microedition_rms_RecordStore(String* indexPath, std::int32_t folderLength);

    // The sum of all records' sizes.
    virtual std::int32_t getSize();  // slot 6

    // The store, or null with an exception pending. A missing index file with create false
    // raises javax_microedition_rms_RecordStoreNotFoundException (message: the index path).
    // Mode and writable have no effect; the two-name forms use string constant 46 for the
    // vendor and suite names, the three-name form never creates.
    static javax_microedition_rms_RecordStore* openRecordStore(String* name, bool create);
    static javax_microedition_rms_RecordStore* openRecordStore(String* name, bool create,
                                                               std::int32_t mode, bool writable);
    static javax_microedition_rms_RecordStore* openRecordStore(String* name, String* vendor,
                                                               String* suite);
    static javax_microedition_rms_RecordStore* openRecordStore(String* name, String* vendor,
                                                               String* suite, bool create);

    // Writes the index file whole. The store stays usable.
    void writeIndex();
    // Writes the index only when its file does not hold it yet (a new or repaired store).
    void closeRecordStore();
    // Replaces the index file with an empty one, the index of a cleared store (no record,
    // last id 0); the record files stay as they are. Raises the write error on failure.
    void createEmptyIndexFile();

    // data[offset, offset + numBytes) as a new record; its id (0 with an exception pending).
    // A range outside data raises java_lang_ArrayIndexOutOfBoundsException, null data
    // java_lang_NullPointerException; neither writes anything.
    std::int32_t addRecord(ByteArray* data, std::int32_t offset, std::int32_t numBytes);
    // Replaces record id with data[offset, offset + numBytes), checked as addRecord checks.
    void setRecord(std::int32_t id, ByteArray* data, std::int32_t offset, std::int32_t numBytes);
    // Removes id from the list (an id that is not there is ignored) and empties its file.
    void deleteRecord(std::int32_t id);
    // A new array of the whole record; null when its file is missing.
    ByteArray* getRecord(std::int32_t id);
    // The record file's length; 0 when it is missing.
    std::int32_t getRecordSize(std::int32_t id);
    // A new enumeration over the store at position 0; the arguments have no effect.
    javax_microedition_rms_RecordEnumeration* enumerateRecords(Object* filter, Object* comparator,
                                                               bool keepUpdated);

    // For the enumeration: the number of ids, and the id at a list position inside the list.
    std::int32_t recordCount() const;
    std::int32_t recordIdAt(std::int32_t position) const;

    String* m_indexPath;
    java_util_Vector* m_recordIds = nullptr;
    std::int32_t m_lastId = 0;
    std::uint8_t m_open = 1;
    std::int32_t m_folderLength;  // the units of m_indexPath that are the host folder
    bool m_indexOnDisk = false;   // the index file holds exactly m_lastId and m_recordIds

private:
    static javax_microedition_rms_RecordStore* construct(String* indexPath,
                                                         std::int32_t folderLength, bool exists);
    void loadIndex();
    bool appendIds(std::span<const std::int32_t> ids);
    std::string indexHostPath() const;
    std::string recordHostPath(std::int32_t id) const;
    std::vector<std::int32_t> idList() const;
    // The list position of id, searched from the last entry; -1 when it is not there.
    std::int32_t positionOf(std::int32_t id) const;
    // The list position of id, or -1 after raising javax_microedition_rms_InvalidRecordIDException.
    std::int32_t checkedPositionOf(std::int32_t id);
    // Writes the index lastId with ids; false after raising the write error.
    bool storeIndex(std::int32_t lastId, std::span<const std::int32_t> ids);
    // Writes the bytes of data's range as record id's file; false after raising.
    bool storeRecord(std::int32_t id, ByteArray* data, std::int32_t offset, std::int32_t numBytes);
};
