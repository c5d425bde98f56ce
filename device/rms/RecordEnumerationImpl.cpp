/*
 * Walks a record store with one cursor, m_position, and holds no copy of the ids. The four step
 * methods get the id at the cursor from idAtPosition, stop if that raised, move the cursor by one
 * and then return the id or have the store load the record. Because count and ids are asked of the
 * store anew, deleting an earlier record during the walk shifts the later ids under the cursor.
 */
#include "device/rms/RecordEnumerationImpl.h"

#include "device/rms/RecordStore.h"
#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/StringBuffer.h"

namespace {
constexpr std::int32_t kMessagePrefix = 46;
}  // namespace

javax_microedition_rms_RecordEnumerationImpl::javax_microedition_rms_RecordEnumerationImpl(
    javax_microedition_rms_RecordStore* store)
    : Object(ClassId::javax_microedition_rms_RecordEnumerationImpl), m_store(store)
{
    StaticClass::setReferenceOffsets(this, {&m_store});
}

void* javax_microedition_rms_RecordEnumerationImpl::castInterface(std::int32_t classIndex)
{
    if (classIndex == index(ClassId::javax_microedition_rms_RecordEnumeration)) {
        // The cast adjusts the pointer to the interface's part of the object; a plain this would
        // point to the Object part.
        return static_cast<javax_microedition_rms_RecordEnumeration*>(this);
    }
    return nullptr;
}

std::int32_t javax_microedition_rms_RecordEnumerationImpl::numRecords()
{
    return m_store->recordCount();
}

std::int32_t javax_microedition_rms_RecordEnumerationImpl::idAtPosition()
{
    if (m_position >= 0 && m_position < numRecords()) return m_store->recordIdAt(m_position);
    StringBuffer* message = newStringBuffer(getStringConstant(kMessagePrefix));
    // Without a buffer the exception is still raised, with a null message.
    if (message != nullptr) message->append(m_position);
    throwNew(ClassId::javax_microedition_rms_InvalidRecordIDException,
             message != nullptr ? message->toString() : nullptr);
    return 0;
}

ByteArray* javax_microedition_rms_RecordEnumerationImpl::nextRecord()
{
    const std::int32_t id = idAtPosition();
    RAISED(0) return nullptr;
    // The cursor moves before the load, so a record whose file is missing returns null and is
    // still passed.
    ++m_position;
    return m_store->getRecord(id);
}

std::int32_t javax_microedition_rms_RecordEnumerationImpl::nextRecordId()
{
    const std::int32_t id = idAtPosition();
    RAISED(0) return 0;
    ++m_position;
    return id;
}

ByteArray* javax_microedition_rms_RecordEnumerationImpl::previousRecord()
{
    const std::int32_t id = idAtPosition();
    RAISED(0) return nullptr;
    // With three ids and the cursor at 2, this returns the third record and leaves 1; from 0 it
    // leaves -1, where the next step raises.
    --m_position;
    return m_store->getRecord(id);
}

std::int32_t javax_microedition_rms_RecordEnumerationImpl::previousRecordId()
{
    const std::int32_t id = idAtPosition();
    RAISED(0) return 0;
    --m_position;
    return id;
}

bool javax_microedition_rms_RecordEnumerationImpl::hasNextElement()
{
    return m_position < numRecords();
}

bool javax_microedition_rms_RecordEnumerationImpl::hasPreviousElement() { return m_position > 0; }

void javax_microedition_rms_RecordEnumerationImpl::reset() { m_position = 0; }

void javax_microedition_rms_RecordEnumerationImpl::rebuild() {}

void javax_microedition_rms_RecordEnumerationImpl::keepUpdated(bool) {}

bool javax_microedition_rms_RecordEnumerationImpl::isKeptUpdated() { return false; }

void javax_microedition_rms_RecordEnumerationImpl::destroy() {}
