#include "game/progress/RecordBuffer.h"

#include "device/rms/RecordStore.h"
#include "runtime/Exceptions.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/Throwable.h"

namespace {

using RecordStore = javax_microedition_rms_RecordStore;

std::int32_t s_failedWrites = 0;

// The handler of every store routine: what was raised is taken and its trace printed.
void printPending()
{
    if (java_lang_Throwable* thrown = clearPendingException()) thrown->printStackTrace();
}

// The first record's bytes; a store without a record raises, as its enumeration does.
ByteArray* firstRecord(RecordStore* store)
{
    if (store->recordCount() == 0) {
        throwNew(ClassId::javax_microedition_rms_InvalidRecordIDException);
        return nullptr;
    }
    return store->getRecord(store->recordIdAt(0));
}

}  // namespace

// The store's index is written only when its file does not hold it already, so reading a
// store rewrites nothing.
ByteArray* RecordBuffer::readRecordStore(String* name)
{
    RecordStore* store = RecordStore::openRecordStore(name, false);
    RAISED(0) goto handler;
    {
        ByteArray* bytes = firstRecord(store);
        RAISED(1) goto handler;
        store->closeRecordStore();
        RAISED(2) printPending();
        return bytes;
    }
handler:
    printPending();
    return nullptr;
}

// A store with a record has it replaced; only a store without one gets a new record, so a
// failed replacement never leaves a second record behind the first.
void RecordBuffer::writeRecordStore(String* name, ByteArray* data, std::int32_t offset,
                                    std::int32_t length)
{
    RecordStore* store = RecordStore::openRecordStore(name, true);
    RAISED(0) goto handler;
    if (store->recordCount() == 0) {
        store->addRecord(data, offset, length);
    } else {
        store->setRecord(store->recordIdAt(0), data, offset, length);
    }
    RAISED(1) goto handler;
    store->closeRecordStore();
    RAISED(2) goto handler;
    return;
handler:
    ++s_failedWrites;
    printPending();
}

std::int32_t RecordBuffer::failedStoreWrites() { return s_failedWrites; }

void RecordBuffer::clearRecordStore(String* name)
{
    RecordStore* store = RecordStore::openRecordStore(name, false);
    RAISED(0) return;
    for (std::int32_t position = store->recordCount() - 1; position >= 0; --position) {
        store->deleteRecord(store->recordIdAt(position));
        RAISED(1) return;
    }
    store->createEmptyIndexFile();
}
