#pragma once

#include <cstdint>

class ByteArray;
class String;

// Where the four career records are read and written: the record stores (RecordBuffer's
// routines), unless a test installed a store of its own. Main thread only.
struct CareerStorage {
    ByteArray* (*read)(String* name) = nullptr;
    void (*write)(String* name, ByteArray* data, std::int32_t offset,
                  std::int32_t length) = nullptr;
};

const CareerStorage& careerStorage();
// The storage given must outlive its use; null gives the record stores back.
void installCareerStorage(const CareerStorage* storage);
