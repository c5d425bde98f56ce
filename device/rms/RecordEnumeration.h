#pragma once

#include <cstdint>

class ByteArray;

// The walk over a record store's records. An object implements it as a part of its own and
// hands that part out through castInterface(javax_microedition_rms_RecordEnumeration);
// callers keep the part, which also keeps the object alive. The errors are pending
// javax_microedition_rms_InvalidRecordIDException.
class javax_microedition_rms_RecordEnumeration {
public:
    virtual std::int32_t numRecords() = 0;        // slot 0
    virtual ByteArray* nextRecord() = 0;          // slot 1
    virtual std::int32_t nextRecordId() = 0;      // slot 2
    virtual ByteArray* previousRecord() = 0;      // slot 3
    virtual std::int32_t previousRecordId() = 0;  // slot 4
    virtual bool hasNextElement() = 0;            // slot 5
    virtual bool hasPreviousElement() = 0;        // slot 6
    virtual void reset() = 0;                     // slot 7
    virtual void rebuild() = 0;                   // slot 8
    virtual void keepUpdated(bool keep) = 0;      // slot 9
    virtual bool isKeptUpdated() = 0;             // slot 10
    virtual void destroy() = 0;                   // slot 11

protected:
    ~javax_microedition_rms_RecordEnumeration() = default;
};
