// Feeds arbitrary bytes as a record store's files: byte 0 picks the stress switches (bit 0
// moves every buffer, bit 1 collects at every allocation); bytes 1-2 give the index file's
// length (big-endian, 0xFFFF: no index file), then come the index bytes; then records 1 to 3,
// each a length byte (0xFF: no file) and its bytes. Lengths are cut at the end of the input.
// The store is opened and every record read, by id and through an enumeration. Nothing may
// crash; the ids must keep the store's invariant; the only exceptions are the documented
// ones, which are cleared; both heaps must stay sound.

#include "FuzzRuntime.h"

#include "device/platform/AtomicFile.h"
#include "device/rms/RecordEnumeration.h"
#include "device/rms/RecordStore.h"
#include "runtime/Exceptions.h"
#include "runtime/lang/Throwable.h"
#include "tests/device/RecordStoreFixture.h"

#include <cstddef>
#include <cstdint>
#include <fstream>

namespace {

using Store = javax_microedition_rms_RecordStore;

constexpr std::int32_t kRecordFiles = 3;

// Takes up to length bytes from the front of the input; none when length is the absent mark.
struct Input {
    const std::uint8_t* data;
    std::size_t size;

    std::size_t take(std::size_t length)
    {
        length = std::min(length, size);
        data += length;
        size -= length;
        return length;
    }
};

void writePart(const std::string& path, Input& input, std::size_t length, bool absent)
{
    atomic_file::removeFile(path);
    if (absent) return;
    const std::uint8_t* first = input.data;
    const std::size_t taken = input.take(length);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(first), static_cast<std::streamsize>(taken));
}

void writeStoreFiles(const std::string& folder, Input input)
{
    const std::size_t indexLength =
        input.size >= 2 ? std::size_t{input.data[0]} << 8 | input.data[1] : 0;
    input.take(2);
    writePart(folder + "/rms_fuzz.db", input, indexLength, indexLength == 0xFFFF);
    for (std::int32_t id = 1; id <= kRecordFiles; ++id) {
        const std::size_t length = input.size > 0 ? input.data[0] : 0xFF;
        input.take(1);
        writePart(folder + "/rms_fuzz.db_" + std::to_string(id) + ".db", input, length,
                  length == 0xFF);
    }
}

void expectException(ClassId id, const char* what)
{
    java_lang_Throwable* exception = clearPendingException();
    check(exception != nullptr && exception->m_classIndex == index(id), what);
}

void readEverything(Store* store)
{
    std::int32_t previous = 0;
    for (std::int32_t i = 0; i < store->recordCount(); ++i) {
        const std::int32_t id = store->recordIdAt(i);
        check(id > previous && id <= store->m_lastId, "ids climb within 1..last id");
        previous = id;
        ByteArray* record = store->getRecord(id);
        check(record == nullptr || record->m_length == store->getRecordSize(id), "record size");
    }
    store->getSize();
    javax_microedition_rms_RecordEnumeration* walk =
        store->enumerateRecords(nullptr, nullptr, false);
    while (walk->hasNextElement()) walk->nextRecord();
    check(getPendingException() == nullptr, "no exception pending after the reads");
    walk->nextRecord();
    expectException(ClassId::javax_microedition_rms_InvalidRecordIDException,
                    "end of the enumeration");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startRuntime(__builtin_frame_address(0));
    installStoreConstants();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TemporaryHome home;
    if (size == 0 || size > 0x10000) return 0;
    writeStoreFiles(home.folder(), Input{data + 1, size - 1});
    applyStress(data, size);
    Store* store = Store::openRecordStore(newStringFromAscii("fuzz"), false);
    if (store == nullptr) {
        expectException(ClassId::javax_microedition_rms_RecordStoreNotFoundException,
                        "only a missing index fails");
    } else {
        readEverything(store);
    }
    finishInput();
    return 0;
}
