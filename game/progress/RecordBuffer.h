#pragma once

#include <cstdint>

class ByteArray;
class ShortArray;
class String;

// The shared big-endian byte stream over which every record is built and parsed, and the
// game's three routines over the record stores. One reader and one writer for the whole
// program (cGame_s_readBuffer, s_readPos, s_writeBuffer, s_writePos): a user points a cursor
// at its own array and finishes its whole read or write before any other user starts one.
//
// Encoding: int 4 bytes, short 2 bytes (read sign-extended), byte 1 byte (read signed); a
// byte or short array is a 16-bit count n, then its n elements; n = 0 is null, so null and an
// empty array read back alike.
//
// The stream is bounded: an operation that would read or write past its array, or a count
// read as negative, raises the pending java_lang_ArrayIndexOutOfBoundsException, moves no
// cursor and touches no byte; without an array it raises java_lang_NullPointerException.
// cGame's methods of the records; cGame takes them by inheritance. Main thread only.
struct RecordBuffer {
    // pos -1 keeps the cursor's position; any other value becomes it.
    static void setRecordReader(ByteArray* buffer, std::int32_t pos);
    static void setRecordWriter(ByteArray* buffer, std::int32_t pos);

    static std::int32_t readRecordInt();
    static std::int32_t readRecordShort();
    static std::int32_t readRecordByte();
    static ByteArray* readRecordBytes();
    static ShortArray* readRecordShorts();
    static void writeRecordInt(std::int32_t value);
    static void writeRecordShort(std::int32_t value);
    static void writeRecordByte(std::int32_t value);
    static void writeRecordBytes(ByteArray* bytes);
    static void writeRecordShorts(ShortArray* shorts);

    // The bytes of the store's first record; null, with the stack trace printed, when the
    // store does not exist, holds no record or cannot be read. Bytes read stay read when the
    // close fails.
    static ByteArray* readRecordStore(String* name);
    // data[offset, offset + length) becomes the store's only record (the store is made when
    // missing). A failure prints its stack trace and leaves the previous record in place; the
    // caller learns of it only through failedStoreWrites.
    static void writeRecordStore(String* name, ByteArray* data, std::int32_t offset,
                                 std::int32_t length);
    // Deletes every record of an existing store and leaves its index file empty; no other
    // file changes. A store that cannot be opened leaves its exception pending for the caller.
    static void clearRecordStore(String* name);
    // How many writeRecordStore calls have failed since the program started: a caller that
    // must know whether its writes went through compares the count before and after them.
    static std::int32_t failedStoreWrites();

private:
    // True when count bytes lie inside the array from pos; else raises.
    static bool fits(ByteArray* buffer, std::int32_t pos, std::int32_t count);
    static std::int32_t readBigEndian(std::int32_t count);
    static void writeBigEndian(std::int32_t value, std::int32_t count);
    static std::int32_t readCount();
};
