#pragma once

#include "runtime/Object.h"
#include "runtime/util/Enumeration.h"

#include <cstdint>

class ObjectArray;
class String;
class StringBuffer;

// One key-value pair in a bucket's chain.
class java_util_HashtableEntry final : public Object {
public:
    java_util_HashtableEntry(std::int32_t hash, Object* key, Object* value,
                             java_util_HashtableEntry* next);

    std::int32_t m_hash;  // the key's hashCode
    Object* m_key;
    Object* m_value;
    java_util_HashtableEntry* m_next;
};

// The hash map of the class library. Keys and values are never null. Keys are told apart by
// their own hashCode and equals, so two Strings of equal text are one key. An entry lives in
// bucket (hash AND 0x7FFFFFFF) mod bucket count, at the head of its chain when it is new.
class java_util_Hashtable final : public Object {
public:
    static constexpr std::int32_t kInitialBuckets = 11;
    static constexpr std::int32_t kInitialThreshold = 8;

    java_util_Hashtable();

    virtual std::int32_t size();  // slot 6
    virtual bool isEmpty();       // slot 7
    // Whether some entry's value equals value; a null value raises
    // java_lang_NullPointerException.
    virtual bool contains(Object* value);  // slot 8
    virtual void clear();                  // slot 9
    // "{key=value, key=value}" in enumeration order, framed by the string constants.
    String* toString() override;

    // A null key raises java_lang_NullPointerException, here and in put and containsKey.
    Object* get(Object* key);
    // The previous value of key, or null. A null value raises java_lang_NullPointerException.
    // A new key that finds the table at its threshold first doubles the buckets (plus one).
    Object* put(Object* key, Object* value);
    bool containsKey(Object* key);

    // New walks over the keys or the values: the buckets from the last down, each chain from
    // its newest entry. Null when there is no room.
    java_util_Enumeration* keys();
    java_util_Enumeration* elements();

    ObjectArray* m_table = nullptr;  // of java_util_HashtableEntry chains
    std::int32_t m_count = 0;
    std::int32_t m_threshold = kInitialThreshold;

private:
    std::int32_t bucketCount() const;
    java_util_HashtableEntry* chainAt(std::int32_t bucket) const;
    // The entry of key, with key's hash in hash; null when there is none or on a raise.
    java_util_HashtableEntry* find(Object* key, std::int32_t& hash);
    void insert(std::int32_t hash, Object* key, Object* value);
    // Relinks every entry into a table of 2n + 1 buckets; false, changing nothing, when there
    // is no room for it.
    bool rehash();
    bool appendEntries(StringBuffer* text);
    java_util_Enumeration* newEnumerator(bool keys);
};

// A walk over a table's keys or values. It keeps the bucket array it started on.
class java_util_Hashtable_HashtableEnumerator final : public Object, public java_util_Enumeration {
public:
    java_util_Hashtable_HashtableEnumerator(java_util_Hashtable* hashtable, bool keys);

    bool hasMoreElements() override;
    Object* nextElement() override;
    void* castInterface(std::int32_t classIndex) override;

    bool m_keys;           // keys, else values
    std::int32_t m_index;  // buckets not yet visited
    ObjectArray* m_table;
    java_util_HashtableEntry* m_entry = nullptr;  // the next to return
    java_util_Hashtable* m_hashtable;
};
