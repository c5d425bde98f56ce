#pragma once

#include "device/rms/RecordEnumeration.h"
#include "runtime/Object.h"

class javax_microedition_rms_RecordStore;

// The enumeration of a store's records in the order of its id list, over the live list: a
// change to the store shows at once. Position p is an index into that list; an operation
// whose p lies outside the list raises javax_microedition_rms_InvalidRecordIDException with
// string constant 46 followed by p in decimal, and leaves p as it was.
class javax_microedition_rms_RecordEnumerationImpl final
    : public Object,
      public javax_microedition_rms_RecordEnumeration {
public:
    explicit javax_microedition_rms_RecordEnumerationImpl(
        javax_microedition_rms_RecordStore* store);

    void* castInterface(std::int32_t classIndex) override;

    std::int32_t numRecords() override;
    // The record at p (null when its file is missing), then p + 1.
    ByteArray* nextRecord() override;
    std::int32_t nextRecordId() override;
    // The record at p, then p - 1.
    ByteArray* previousRecord() override;
    std::int32_t previousRecordId() override;
    bool hasNextElement() override;
    bool hasPreviousElement() override;
    void reset() override;
    void rebuild() override;
    void keepUpdated(bool keep) override;
    bool isKeptUpdated() override;
    void destroy() override;

    std::int32_t m_position = 0;
    javax_microedition_rms_RecordStore* m_store;

private:
    // The id at p, or 0 after raising the enumeration's error.
    std::int32_t idAtPosition();
};
