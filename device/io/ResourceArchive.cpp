/*
 * Loads the archive's table of names, offsets and sizes into shared statics and opens streams on
 * single entries. loadIndex finds the archive and has readIndex read the entry count and then the
 * records, of which storeEntry keeps those whose data fits the file. open loads the index on first
 * use, looks the name up with find and opens the archive anew for its stream. Faults go to the log
 * and, worded for the player, to s_faults, which a new load resets.
 */
#include "device/io/ResourceArchive.h"

#include "device/io/File.h"
#include "device/io/FileInputStream.h"
#include "device/io/ResourceInputStream.h"
#include "device/platform/Folders.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/io/DataInputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/Throwable.h"

#include <algorithm>
#include <string>

namespace {

// The smallest record of an entry: an empty name's length, the offset and the size.
constexpr std::int64_t kSmallestEntryBytes = 10;

ResourceArchive::IndexFaults s_faults;

// "entry 3 of 10", as the player's sentences name an entry.
std::string entryOf(std::int32_t i, std::int32_t count)
{
    // i counts from 0, so the last of 10 is "entry 9 of 10".
    return "entry " + std::to_string(i) + " of " + std::to_string(count);
}

// Leaves s_archiveFile alone, which is what open tests before loading. Until new arrays are
// stored, find gives -1.
void forgetIndex()
{
    StaticFields& fields = statics();
    fields.javax_microedition_io_ResourceInputStream_s_entryNames = nullptr;
    fields.javax_microedition_io_ResourceInputStream_s_entryOffsets = nullptr;
    fields.javax_microedition_io_ResourceInputStream_s_entrySizes = nullptr;
}

// Arrays for length entries, none named yet. No more entries than the file can back are
// made room for, so a wild count costs nothing; false when there is no room.
bool makeIndexArrays(std::int32_t length)
{
    ObjectArray* names = newObjectArray(length);
    IntArray* offsets = newIntArray(length);
    IntArray* sizes = newIntArray(length);
    const bool made = names != nullptr && offsets != nullptr && sizes != nullptr &&
                      names->m_length == length && offsets->m_length == length &&
                      sizes->m_length == length;
    StaticFields& fields = statics();
    // Stored all together or not at all, so code that finds the names array may index the other
    // two with the same i.
    fields.javax_microedition_io_ResourceInputStream_s_entryNames = made ? names : nullptr;
    fields.javax_microedition_io_ResourceInputStream_s_entryOffsets = made ? offsets : nullptr;
    fields.javax_microedition_io_ResourceInputStream_s_entrySizes = made ? sizes : nullptr;
    return made;
}

// Stores entry i when its data lies inside the file; a refused entry keeps no name.
void storeEntry(std::int32_t i, std::int32_t count, String* name, std::int32_t offset,
                std::int32_t size, std::int64_t fileSize, const char* archiveName)
{
    StaticFields& fields = statics();
    // The arrays can be shorter than the stated count, as entryCount limits them to what the file
    // can back.
    if (!fields.javax_microedition_io_ResourceInputStream_s_entryNames->inBounds(i)) {
        logLine("%s: entry %d: more entries than the archive's %lld bytes can hold", archiveName, i,
                static_cast<long long>(fileSize));
        return;
    }
    // Added in 64 bits, since offset 2147483647 and size 1 would overflow 32. In a file of 100
    // bytes, offset 90 with size 10 is kept and with size 11 refused.
    if (offset < 0 || size < 0 || std::int64_t{offset} + size > fileSize) {
        logLine("%s: entry %d: data at %d of %d bytes lies outside the archive's %lld bytes",
                archiveName, i, offset, size, static_cast<long long>(fileSize));
        // Only the first refusal is kept for the player; the log names each one.
        if (s_faults.entry.empty()) {
            s_faults.entry = entryOf(i, count) + " lies outside the file, which may be cut short";
        }
        return;
    }
    fields.javax_microedition_io_ResourceInputStream_s_entryNames->data()[i] = name;
    fields.javax_microedition_io_ResourceInputStream_s_entryOffsets->data()[i] = offset;
    fields.javax_microedition_io_ResourceInputStream_s_entrySizes->data()[i] = size;
}

// Reads and stores entry i; returns with the exception pending when the read fails.
void readEntry(java_io_DataInputStream* data, std::int32_t i, std::int32_t count,
               std::int64_t fileSize, const char* archiveName)
{
    // The order name, offset, size is the record's layout. A raised exception merely stays
    // pending, so it is checked after each read, before the next one.
    String* name = data->readUTF();
    RAISED(0) return;
    const std::int32_t offset = data->readInt();
    RAISED(1) return;
    const std::int32_t size = data->readInt();
    RAISED(2) return;
    // Null when there was no room for the name: the entry stays missing.
    if (name != nullptr) storeEntry(i, count, name, offset, size, fileSize, archiveName);
}

// The entry count that the data holds room for; 0 after logging a bad count.
std::int32_t entryCount(std::int32_t count, std::int64_t fileSize, const char* archiveName)
{
    if (count < 0) {
        logLine("%s: the entry count %d is negative", archiveName, count);
        // The caller goes on with a length of 0 and its entry loop does not run, so no entry can
        // be found.
        s_faults.index = "the entry count is negative";
        return 0;
    }
    // The count itself takes 2 bytes: a file of 1000 bytes backs at most 998 / 10 = 99 entries,
    // whatever count it states.
    const std::int64_t backed = std::max<std::int64_t>(fileSize - 2, 0) / kSmallestEntryBytes;
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, backed));
}

// The class name of the pending exception.
const char* pendingFault()
{
    const java_lang_Throwable* exception = getPendingException();
    const Class* record = exception != nullptr ? exception->getClass() : nullptr;
    return record != nullptr ? record->m_name : "unknown fault";
}

// The index fault for the player when reading entry i of count raised (i < 0: the count).
std::string unreadIndexFault(std::int32_t i, std::int32_t count, std::int64_t fileSize)
{
    const java_lang_Throwable* exception = getPendingException();
    // Compares the exact class, so an exception of a derived class gets the general sentence
    // below.
    const bool ended =
        exception != nullptr && exception->m_classIndex == index(ClassId::java_io_EOFException);
    // The count takes 2 bytes, so a file of 1 byte ends inside it.
    if (i < 0) return fileSize == 0 ? "the file is empty" : "the file ends inside the entry count";
    if (ended) return "the index ends early, in " + entryOf(i, count);
    return entryOf(i, count) + " cannot be read (" + pendingFault() + ")";
}

}  // namespace

void ResourceArchive::readIndex(java_io_InputStream* in, std::int64_t fileSize,
                                const char* archiveName)
{
    static constexpr ExceptionHandler kHandlers[] = {
        {index(ClassId::java_lang_Exception), 0, 2},
        {0, 0, 0},
    };
    // Repeated here although loadIndex has done it, because readIndex can also be called on its
    // own.
    forgetIndex();
    s_faults = {};
    java_io_DataInputStream* data = newObject<java_io_DataInputStream>(in);
    if (data == nullptr) return;
    // -1 means the count is still being read; the handler and unreadIndexFault tell the two cases
    // apart by it.
    std::int32_t i = -1;
    // A signed 16-bit number: at most 32767 entries, and the bytes FF FF read as -1.
    const std::int32_t count = data->readShort();
    RAISED(0) goto handler;
    if (!makeIndexArrays(entryCount(count, fileSize, archiveName))) {
        logLine("%s: no room for the index of %d entries", archiveName, count);
        s_faults.index = "there is no room for its index of " + std::to_string(count) + " entries";
        return;
    }
    // Runs to the stated count, not to the length of the arrays, so that a file cut short raises
    // at the missing record and is reported. The entries stored before that stay usable.
    for (i = 0; i < count; ++i) {
        readEntry(data, i, count, fileSize, archiveName);
        RAISED(1) goto handler;
    }
    return;
handler:
    // This and the next line read the pending exception, so they must come before
    // findExceptionHandler, after which it may no longer be pending.
    const char* fault = pendingFault();
    s_faults.index = unreadIndexFault(i, count, fileSize);
    // Only java_lang_Exception is handled; for anything else the method leaves without a log line,
    // though the player's fault is already recorded.
    if (findExceptionHandler(kHandlers) < 0) return;
    if (i < 0) logLine("%s: the entry count: %s", archiveName, fault);
    else logLine("%s: entry %d of %d: %s", archiveName, i, count, fault);
}

void ResourceArchive::loadIndex()
{
    // Dropped first, so that no early return below leaves the old entries beside a new archive
    // file.
    forgetIndex();
    const std::string path = folders::archivePath();
    auto* file = newObject<javax_microedition_io_File>(newStringFromAscii(path.c_str()));
    // Set before the steps that can fail, so that after a failed load open does not search and log
    // again at each call.
    statics().javax_microedition_io_ResourceInputStream_s_archiveFile = file;
    s_faults = {};
    if (path.empty()) {
        s_faults.index = folders::missingArchiveSentence();
        logLine("%s", s_faults.index.c_str());
        return;
    }
    FileInputStream* in = file != nullptr ? file->openRead() : nullptr;
    if (in == nullptr) {
        logLine("%s: the archive cannot be opened", path.c_str());
        s_faults.index = "the file cannot be opened";
        return;
    }
    // readIndex does not close the stream; that stays with this method.
    readIndex(in, in->m_size, path.c_str());
    in->close();
}

const ResourceArchive::IndexFaults& ResourceArchive::faults() { return s_faults; }

std::int32_t ResourceArchive::find(const String* name)
{
    const ObjectArray* names = statics().javax_microedition_io_ResourceInputStream_s_entryNames;
    if (name == nullptr || names == nullptr) return -1;
    // "/texts" and "texts" find the same entry, while "//texts" looks for "/texts".
    const std::int32_t skip = name->length() > 0 && name->chars()[0] == u'/' ? 1 : 0;
    const std::int32_t length = name->length() - skip;
    for (std::int32_t i = 0; i < names->m_length; ++i) {
        const auto* entry = static_cast<const String*>(names->data()[i]);
        // Slots without a name are passed over. The lengths must agree first, since regionMatches
        // alone would accept the entry "texts2" for "texts".
        if (entry != nullptr && entry->length() == length &&
            entry->regionMatches(true, 0, name, skip, length)) {
            return i;
        }
    }
    return -1;
}

javax_microedition_io_ResourceInputStream* ResourceArchive::open(String* name)
{
    if (statics().javax_microedition_io_ResourceInputStream_s_archiveFile == nullptr) loadIndex();
    const std::int32_t i = find(name);
    // Fetched after loadIndex, which may just have set it.
    javax_microedition_io_File* archive =
        statics().javax_microedition_io_ResourceInputStream_s_archiveFile;
    if (i < 0 || archive == nullptr) return nullptr;
    // Each stream gets its own handle, so several entries can be read side by side without moving
    // one another's position.
    FileInputStream* in = archive->openRead();
    if (in == nullptr) return nullptr;
    const std::int32_t offset =
        statics().javax_microedition_io_ResourceInputStream_s_entryOffsets->data()[i];
    const std::int32_t size =
        statics().javax_microedition_io_ResourceInputStream_s_entrySizes->data()[i];
    // skip stops at the end of the file: if the archive has shrunk to 300 bytes since its index
    // was read, an entry at offset 500 gives 300 here and no stream is made.
    auto* stream = in->skip(offset) == offset
                       ? newObject<javax_microedition_io_ResourceInputStream>(in, size)
                       : nullptr;
    // Without a stream to hold it, the archive handle would stay open.
    if (stream == nullptr) in->close();
    return stream;
}
