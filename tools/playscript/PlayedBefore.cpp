#include "tools/playscript/PlayedBefore.h"

#include "device/rms/RecordStore.h"
#include "game/core/States.h"
#include "runtime/Exceptions.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/Throwable.h"

#include <algorithm>

namespace playscript {

namespace {

using RecordStore = javax_microedition_rms_RecordStore;

constexpr std::int32_t kFirstPlayStore = 127;
constexpr std::int32_t kFirstPlayLength = 15;

// The flags of the store's first record, at least kFirstPlayLength of them.
ByteArray* flagsOf(RecordStore* store)
{
    ByteArray* stored = store->recordCount() > 0 ? store->getRecord(store->recordIdAt(0)) : nullptr;
    const std::int32_t length =
        std::max(kFirstPlayLength, stored != nullptr ? stored->m_length : 0);
    ByteArray* flags = newByteArray(length);
    if (flags == nullptr || stored == nullptr) return flags;
    std::copy_n(stored->data(), stored->m_length, flags->data());
    return flags;
}

}  // namespace

bool markPlayedBefore(std::int32_t state)
{
    RecordStore* store = RecordStore::openRecordStore(getStringConstant(kFirstPlayStore), true);
    RAISED(0) goto handler;
    {
        ByteArray* flags = flagsOf(store);
        RAISED(1) goto handler;
        flags->set(state - STATE_VARIANT_FIRST, 1);
        if (store->recordCount() == 0) {
            store->addRecord(flags, 0, flags->m_length);
        } else {
            store->setRecord(store->recordIdAt(0), flags, 0, flags->m_length);
        }
        RAISED(2) goto handler;
        store->closeRecordStore();
        RAISED(3) goto handler;
        return true;
    }
handler:
    if (java_lang_Throwable* thrown = clearPendingException()) thrown->printStackTrace();
    return false;
}

}  // namespace playscript
