#pragma once

#include <cstdint>

class ByteArray;
class Object;
class String;
class java_io_InputStream;

// The game's container of numbered items (sprites, fonts, layouts, texts, sequences, sounds),
// read through one open pack at a time. The open pack's state lives in cGame's statics
// (cGame_s_pack...); cGame takes these methods by inheritance. Layout (little-endian):
//   base file: u16 item total T; s16 sub-pack count S; S u16 first item numbers (0 first,
//   never decreasing, none past T); sub-pack 0's offset table.
//   sub-pack k >= 1: the file pack name + string constant 88 + k, starting with its table.
//   A table of a file holding n items is n + 1 u32 positions in that file; an item with a
//   non-empty extent starts with its type byte.
//
// Invariant of an open pack: the loaded offset table belongs to cGame_s_packSubPack, rises
// from the table's own end and stays inside the file (cGame_s_packFileSize). A pack whose
// header or table is bad, or that cannot be opened, logs one line and counts as missing:
// no name is kept, so the next open tries again, and every item of it reads as missing.
// Readers are sequential: going back in a file reopens it and skips from its start.
struct ResourcePack {
    // String constant that separates the pack name from a sub-pack's number.
    static constexpr std::int32_t kSubPackSeparator = 88;

    // Opens the pack unless the open one has an equal name; reads its header and sub-pack 0's
    // table.
    static void openPack(String* name);
    // Positions the stream at the item's content and gives its size (the extent less the type
    // byte), or the extent itself when it is 0. -1 for a missing item: a missing pack, an
    // item number past the total, or a file that cannot be reopened.
    static std::int32_t selectPackItem(std::int32_t item);
    // The item's content; null, after a log line, for a missing item or one that cannot be
    // read whole. An LZMA-packed item (only with TesselConfig_s_lzmaItems on) is unpacked.
    static ByteArray* readPackItem(std::int32_t item);
    // The item read as a typed array (TypedArray.h); null when missing or malformed.
    static Object* readPackArray(std::int32_t item);
    // Between an openPack and the next closePack, also when that pack is missing (its items
    // all read as missing then).
    static bool isPackOpen();
    // Closes the stream (a failure to close is ignored) and collects when
    // TesselConfig_s_gcAfterRelease is on. The name and tables stay for a cheap reopen.
    static void closePack();

    // Moves the current file to an absolute position.
    static void seekPack(std::int32_t position);
    // Skips n bytes forward, through the reusable skip buffer.
    static void skipPack(std::int32_t n);
    // The next byte (0..255), -1 at the end (or with no stream), 0 when reading raises; the
    // offset counts one in every case.
    static std::int32_t packReadByte();
    // Reads length bytes into array[offset..]; the count read. It stops at the end of the
    // stream or on an exception (taken, not left pending); the offset counts length.
    static std::int32_t packRead(ByteArray* array, std::int32_t offset, std::int32_t length);
    // The same loop on a given stream; cGame_s_typedArrayBytes counts length.
    static std::int32_t streamRead(java_io_InputStream* stream, ByteArray* array,
                                   std::int32_t offset, std::int32_t length);
    static java_io_InputStream* getResourceAsStream(String* name);
    // Entry index of cGame_s_packStrings decoded with the charset of string constant 170, or
    // string constant 46 past its end.
    static String* getPackString(std::int32_t index);

private:
    static const char* readHeader();
    static const char* readPackOffsets();
    static bool readLittleEndian(std::int32_t bytes, std::uint32_t& value);
    static bool openCurrentFile();
    static bool switchSubPack(std::int32_t subPack);
    static std::int32_t subPackOf(std::int32_t item);
    static void closeStream();
    static void forgetPack(const char* fault);
};
