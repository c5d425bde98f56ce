#include "runtime/util/Hashtable.h"

#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"

namespace {
// The string constants of toString and of the exhausted enumeration.
constexpr std::int32_t kOpenBraceText = 194;
constexpr std::int32_t kEqualsText = 195;
constexpr std::int32_t kSeparatorText = 32;
constexpr std::int32_t kCloseBraceText = 196;
constexpr std::int32_t kNoMoreElementsMessage = 197;

std::int32_t bucketOf(std::int32_t hash, std::int32_t buckets)
{
    return (hash & 0x7FFFFFFF) % buckets;
}
}  // namespace

java_util_HashtableEntry::java_util_HashtableEntry(std::int32_t hash, Object* key, Object* value,
                                                   java_util_HashtableEntry* next)
    : Object(ClassId::java_util_HashtableEntry),
      m_hash(hash),
      m_key(key),
      m_value(value),
      m_next(next)
{
    StaticClass::setReferenceOffsets(this, {&m_key, &m_value, &m_next});
}

// Registers before allocating: a collection inside the allocation walks this object.
java_util_Hashtable::java_util_Hashtable() : Object(ClassId::java_util_Hashtable)
{
    StaticClass::setReferenceOffsets(this, {&m_table});
    m_table = newObjectArray(kInitialBuckets);
}

std::int32_t java_util_Hashtable::size() { return m_count; }

bool java_util_Hashtable::isEmpty() { return m_count == 0; }

// The value's equals may allocate and so move the storage: each bucket is read afresh.
bool java_util_Hashtable::contains(Object* value)
{
    if (value == nullptr) {
        throwNew(ClassId::java_lang_NullPointerException);
        return false;
    }
    for (std::int32_t bucket = bucketCount() - 1; bucket >= 0; --bucket) {
        for (auto* entry = chainAt(bucket); entry != nullptr; entry = entry->m_next) {
            const bool equal = entry->m_value->equals(value);
            RAISED(0) return false;
            if (equal) return true;
        }
    }
    return false;
}

void java_util_Hashtable::clear()
{
    for (std::int32_t bucket = 0; bucket < bucketCount(); ++bucket) m_table->set(bucket, nullptr);
    m_count = 0;
}

Object* java_util_Hashtable::get(Object* key)
{
    std::int32_t hash = 0;
    java_util_HashtableEntry* entry = find(key, hash);
    return entry != nullptr ? entry->m_value : nullptr;
}

Object* java_util_Hashtable::put(Object* key, Object* value)
{
    if (value == nullptr) {
        throwNew(ClassId::java_lang_NullPointerException);
        return nullptr;
    }
    std::int32_t hash = 0;
    java_util_HashtableEntry* entry = find(key, hash);
    RAISED(0) return nullptr;
    if (entry != nullptr) {
        Object* previous = entry->m_value;
        entry->m_value = value;
        return previous;
    }
    // The key is still absent after a rehash, and the grown table is below its threshold.
    if (m_count >= m_threshold || bucketCount() == 0) rehash();
    if (bucketCount() > 0) insert(hash, key, value);
    return nullptr;
}

bool java_util_Hashtable::containsKey(Object* key)
{
    std::int32_t hash = 0;
    return find(key, hash) != nullptr;
}

java_util_Enumeration* java_util_Hashtable::keys() { return newEnumerator(true); }

java_util_Enumeration* java_util_Hashtable::elements() { return newEnumerator(false); }

java_util_Enumeration* java_util_Hashtable::newEnumerator(bool keys)
{
    return newObject<java_util_Hashtable_HashtableEnumerator>(this, keys);
}

std::int32_t java_util_Hashtable::bucketCount() const
{
    return m_table != nullptr ? m_table->m_length : 0;
}

java_util_HashtableEntry* java_util_Hashtable::chainAt(std::int32_t bucket) const
{
    return static_cast<java_util_HashtableEntry*>(m_table->get(bucket));
}

java_util_HashtableEntry* java_util_Hashtable::find(Object* key, std::int32_t& hash)
{
    if (key == nullptr) {
        throwNew(ClassId::java_lang_NullPointerException);
        return nullptr;
    }
    hash = key->hashCode();
    RAISED(0) return nullptr;
    if (bucketCount() == 0) return nullptr;
    for (auto* entry = chainAt(bucketOf(hash, bucketCount())); entry != nullptr;
         entry = entry->m_next) {
        if (entry->m_hash != hash) continue;
        const bool equal = entry->m_key->equals(key);
        RAISED(1) return nullptr;
        if (equal) return entry;
    }
    return nullptr;
}

void java_util_Hashtable::insert(std::int32_t hash, Object* key, Object* value)
{
    const std::int32_t bucket = bucketOf(hash, bucketCount());
    auto* entry = newObject<java_util_HashtableEntry>(hash, key, value, nullptr);
    if (entry == nullptr) return;
    entry->m_next = chainAt(bucket);
    m_table->set(bucket, entry);
    ++m_count;
}

// The old chains are walked from the last bucket down, each from its head, and every entry
// goes to the head of its new chain: the order the enumerations then see.
bool java_util_Hashtable::rehash()
{
    const std::int32_t oldBuckets = bucketCount();
    const std::int32_t newBuckets = 2 * oldBuckets + 1;
    ObjectArray* grown = newObjectArray(newBuckets);
    if (!hasLength(grown, newBuckets)) return false;
    for (std::int32_t bucket = oldBuckets - 1; bucket >= 0; --bucket) {
        java_util_HashtableEntry* entry = chainAt(bucket);
        while (entry != nullptr) {
            java_util_HashtableEntry* next = entry->m_next;
            const std::int32_t to = bucketOf(entry->m_hash, newBuckets);
            entry->m_next = static_cast<java_util_HashtableEntry*>(grown->get(to));
            grown->set(to, entry);
            entry = next;
        }
    }
    m_table = grown;
    m_threshold = static_cast<std::int32_t>(std::int64_t{newBuckets} * 75 / 100);
    return true;
}

String* java_util_Hashtable::toString()
{
    StringBuffer* text = newStringBuffer(0);
    if (text == nullptr) return nullptr;
    text->append(getStringConstant(kOpenBraceText));
    if (!appendEntries(text)) return nullptr;
    text->append(getStringConstant(kCloseBraceText));
    return text->toString();
}

// The keys' and values' toString may allocate and so move the storage: each bucket is read
// afresh. False on a raise.
bool java_util_Hashtable::appendEntries(StringBuffer* text)
{
    bool first = true;
    for (std::int32_t bucket = bucketCount() - 1; bucket >= 0; --bucket) {
        for (auto* entry = chainAt(bucket); entry != nullptr; entry = entry->m_next) {
            if (!first) text->append(getStringConstant(kSeparatorText));
            first = false;
            text->append(entry->m_key);
            RAISED(0) return false;
            text->append(getStringConstant(kEqualsText));
            text->append(entry->m_value);
            RAISED(1) return false;
        }
    }
    return true;
}

java_util_Hashtable_HashtableEnumerator::java_util_Hashtable_HashtableEnumerator(
    java_util_Hashtable* hashtable, bool keys)
    : Object(ClassId::java_util_Hashtable_HashtableEnumerator),
      m_keys(keys),
      m_index(hashtable->m_table != nullptr ? hashtable->m_table->m_length : 0),
      m_table(hashtable->m_table),
      m_hashtable(hashtable)
{
    StaticClass::setReferenceOffsets(this, {&m_table, &m_entry, &m_hashtable});
}

bool java_util_Hashtable_HashtableEnumerator::hasMoreElements()
{
    while (m_entry == nullptr && m_index > 0) {
        m_entry = static_cast<java_util_HashtableEntry*>(m_table->get(--m_index));
    }
    return m_entry != nullptr;
}

Object* java_util_Hashtable_HashtableEnumerator::nextElement()
{
    if (!hasMoreElements()) {
        throwNew(ClassId::java_util_NoSuchElementException,
                 getStringConstant(kNoMoreElementsMessage));
        return nullptr;
    }
    java_util_HashtableEntry* entry = m_entry;
    m_entry = entry->m_next;
    return m_keys ? entry->m_key : entry->m_value;
}

void* java_util_Hashtable_HashtableEnumerator::castInterface(std::int32_t classIndex)
{
    if (classIndex == index(ClassId::java_util_Enumeration)) {
        return static_cast<java_util_Enumeration*>(this);
    }
    return Object::castInterface(classIndex);
}
