/*
 * Serves numbered items from a base file and its numbered sub-pack files over one shared forward
 * stream. An item number is turned into a sub-pack by the first item numbers, then into a byte
 * range by that sub-pack's offset table; the stream is moved there and the content read. The
 * stream, its counted position and both tables are statics, so a content read has to follow its
 * own selection before another one moves the position. openPack comes before any selection. A null
 * stream doubles as the failure signal between the helpers, and the next selection answers it by
 * reopening the file.
 */
#include "engine/ResourcePack.h"

#include "engine/LzmaItem.h"
#include "engine/TypedArray.h"
#include "runtime/Class.h"
#include "runtime/Exceptions.h"
#include "runtime/JavaMath.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/io/ByteArrayInputStream.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"
#include "runtime/lang/StringBuffer.h"
#include "runtime/lang/System.h"

#include <algorithm>

namespace {

constexpr std::int32_t kTextEncoding = 170;
constexpr std::int32_t kDefaultText = 46;
// The two 16-bit counts in front of the first item numbers.
constexpr std::int32_t kHeaderBytes = 4;

StaticFields& fields() { return statics(); }

// Reads until length bytes are in place, the stream ends or raises (the exception is taken).
std::int32_t readFully(java_io_InputStream* stream, ByteArray* array, std::int32_t offset,
                       std::int32_t length)
{
    std::int32_t done = 0;
    while (done < length) {
        const std::int32_t count = stream->read(array, offset + done, length - done);
        // A count of 0 ends the loop as well as -1, since a stream that delivers nothing would
        // otherwise keep it spinning.
        if (clearPendingException() != nullptr || count <= 0) break;
        done += count;
    }
    return done;
}

// The first item number of sub-pack k, as the unsigned value the file holds.
std::int32_t firstItemOf(std::int32_t k)
{
    // The array holds signed shorts, so the mask undoes the sign extension: 40000 is stored as
    // -25536 and comes back as 40000.
    return fields().cGame_s_packFirstItems->data()[k] & 0xFFFF;
}

// The number of items of sub-pack k.
std::int32_t itemCountOf(std::int32_t k)
{
    // The last sub-pack has no successor, so the item total closes it. With first numbers 0, 4, 7
    // and a total of 10 the counts are 4, 3 and 3.
    const std::int32_t end = k + 1 < fields().cGame_s_packSubPackCount
                                 ? firstItemOf(k + 1)
                                 : fields().cGame_s_packItemCount;
    return end - firstItemOf(k);
}

}  // namespace

void ResourcePack::openPack(String* name)
{
    StaticFields& f = fields();
    if (f.cGame_s_packName != nullptr && f.cGame_s_packName->equals(name)) {
        // The stream may still be null here after a closePack; selectPackItem reopens the file
        // when an item is first asked for.
        f.cGame_s_packOpen = true;
        return;
    }
    closePack();
    // Set after closePack, which clears the flag, and left set when the pack turns out to be
    // missing.
    f.cGame_s_packOpen = true;
    f.cGame_s_packName = name;
    // openCurrentFile derives the file name from this number, and 0 selects the base file under
    // the plain pack name.
    f.cGame_s_packSubPack = 0;
    if (name == nullptr || !openCurrentFile()) return forgetPack("cannot be opened");
    if (const char* fault = readHeader()) return forgetPack(fault);
    if (const char* fault = readPackOffsets()) return forgetPack(fault);
}

// The header of the base file, from its start: T, S and the first item numbers.
const char* ResourcePack::readHeader()
{
    StaticFields& f = fields();
    std::uint32_t total = 0;
    std::uint32_t subPacks = 0;
    if (!readLittleEndian(2, total) || !readLittleEndian(2, subPacks))
        return "the header is cut short";
    // Read as signed, so a stored count of 0x8000 or more turns negative and is refused below.
    const auto count = static_cast<std::int16_t>(subPacks);
    if (count < 1) return "the sub-pack count is below 1";
    // Tested before the allocation, so that a false count cannot ask for an array the file could
    // not fill. A count of 3 needs 4 + 6 = 10 bytes.
    if (kHeaderBytes + 2 * count > f.cGame_s_packFileSize) return "the header is cut short";
    // A later fault leaves these statics half filled; both callers then run forgetPack, which
    // resets them.
    f.cGame_s_packItemCount = static_cast<std::int32_t>(total);
    f.cGame_s_packSubPackCount = count;
    ShortArray* firstItems = newShortArray(count);
    if (!hasLength(firstItems, count)) return "no room for the header";
    f.cGame_s_packFirstItems = firstItems;
    std::uint32_t previous = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        std::uint32_t first = 0;
        if (!readLittleEndian(2, first)) return "the header is cut short";
        // Equal neighbours are allowed and mean an empty sub-pack: with a total of 10, the numbers
        // 0, 4, 4 pass and 0, 5, 4 fail. This order keeps the counts of itemCountOf from going
        // negative.
        if ((k == 0 && first != 0) || first < previous || first > total) {
            return "the first item numbers are out of order";
        }
        firstItems->data()[k] = static_cast<std::int16_t>(first);
        previous = first;
    }
    return nullptr;
}

// The offset table of the current sub-pack, from the stream's position.
const char* ResourcePack::readPackOffsets()
{
    StaticFields& f = fields();
    const std::int32_t items = itemCountOf(f.cGame_s_packSubPack);
    // The position is at the table's start: past the header in the base file, 0 in the others.
    // With 3 sub-packs and 5 items in the first, the table runs from 10 to 10 + 4 * 6 = 34.
    const std::int64_t tableEnd = f.cGame_s_packOffset + 4 * (static_cast<std::int64_t>(items) + 1);
    if (tableEnd > f.cGame_s_packFileSize) return "the offset table is cut short";
    // From here on a fault leaves no table loaded, which selectPackItem takes as a reason to load
    // the sub-pack again.
    f.cGame_s_packOffsets = nullptr;
    IntArray* offsets = newIntArray(items + 1);
    if (!hasLength(offsets, items + 1)) return "no room for the offset table";
    std::int64_t previous = tableEnd;
    for (std::int32_t j = 0; j <= items; ++j) {
        std::uint32_t offset = 0;
        if (!readLittleEndian(4, offset)) return "the offset table is cut short";
        // Starting from the table's end keeps items off the header and table. The rising order
        // makes extents non-negative, and the file size as upper bound makes the cast to a signed
        // 32-bit value lossless.
        if (offset < previous || offset > static_cast<std::uint32_t>(f.cGame_s_packFileSize)) {
            return "an item lies outside the file";
        }
        offsets->data()[j] = static_cast<std::int32_t>(offset);
        previous = offset;
    }
    // Published once the last entry has passed, so a partly checked table is not seen by a
    // selection.
    f.cGame_s_packOffsets = offsets;
    return nullptr;
}

// Puts the low byte first: the bytes 34 12 (hex) give 0x1234. On false, value may hold a partial
// result.
bool ResourcePack::readLittleEndian(std::int32_t bytes, std::uint32_t& value)
{
    value = 0;
    for (std::int32_t i = 0; i < bytes; ++i) {
        const std::int32_t byte = packReadByte();
        // packReadByte answers 0 when the read raises, which looks like a real zero byte; the
        // stream it closed tells the two apart.
        if (byte < 0 || fields().cGame_s_packStream == nullptr) return false;
        value |= static_cast<std::uint32_t>(byte) << (8 * i);
    }
    return true;
}

// Opens the file of the current sub-pack at its start.
bool ResourcePack::openCurrentFile()
{
    StaticFields& f = fields();
    String* name = f.cGame_s_packName;
    if (f.cGame_s_packSubPack > 0) {
        StringBuffer* buffer = newObject<StringBuffer>(name);
        buffer->append(getStringConstant(kSubPackSeparator))->append(f.cGame_s_packSubPack);
        name = buffer->toString();
    }
    f.cGame_s_packOffset = 0;
    f.cGame_s_packStream = getResourceAsStream(name);
    if (f.cGame_s_packStream == nullptr) return false;
    // Taken at the start of the file, where available() stands for the whole length. The table
    // checks measure against it, so a stream that reports less makes them fail.
    f.cGame_s_packFileSize = std::max(f.cGame_s_packStream->available(), 0);
    return true;
}

// Works in three steps: make the item's sub-pack current, look up its extent, then seek and
// consume the type byte. The type and the packed flag are left in statics for the caller.
std::int32_t ResourcePack::selectPackItem(std::int32_t item)
{
    StaticFields& f = fields();
    if (f.cGame_s_packFirstItems == nullptr || item < 0 || item >= f.cGame_s_packItemCount) {
        logLine("pack %s: no item %d", logTextOf(f.cGame_s_packName).c_str(), item);
        return -1;
    }
    const std::int32_t k = subPackOf(item);
    // A missing table forces a full load even for the current sub-pack, while a closed stream with
    // its table still loaded needs just the file reopened.
    if (k != f.cGame_s_packSubPack || f.cGame_s_packOffsets == nullptr) {
        if (!switchSubPack(k)) return -1;
    } else if (f.cGame_s_packStream == nullptr && !openCurrentFile()) {
        logLine("pack %s: sub-pack %d cannot be reopened", logTextOf(f.cGame_s_packName).c_str(),
                k);
        return -1;
    }
    const std::int32_t local = item - firstItemOf(k);
    const std::int32_t start = f.cGame_s_packOffsets->data()[local];
    // The table has one entry more than there are items, so local + 1 is valid for the last item
    // too. Offsets 20, 50, 90 give local item 1 the start 50 and the extent 40, of which 39 bytes
    // are content.
    const std::int32_t extent = f.cGame_s_packOffsets->data()[local + 1] - start;
    seekPack(start);
    f.cGame_s_packItemPacked = false;
    // seekPack returns nothing; a failed reopen or a short skip shows as a null stream.
    if (f.cGame_s_packStream == nullptr) return -1;
    // An empty item has no type byte, so nothing is read and cGame_s_packItemType keeps its former
    // value.
    if (extent < 1) return extent;
    std::int32_t type = packReadByte();
    if (type < 0 || f.cGame_s_packStream == nullptr) return -1;
    // Types from 127 up mark a packed item and carry the plain type shifted by 127: 130 becomes
    // type 3, packed.
    if (f.TesselConfig_s_lzmaItems && type > 126) {
        type -= 127;
        f.cGame_s_packItemPacked = true;
    }
    f.cGame_s_packItemType = type;
    return extent - 1;
}

std::int32_t ResourcePack::subPackOf(std::int32_t item)
{
    // Searching from the end passes over empty sub-packs: with first numbers 0, 4, 4 item 4
    // belongs to sub-pack 2, as sub-pack 1 holds nothing. The search stops at 0, whose first
    // number is 0.
    std::int32_t k = fields().cGame_s_packSubPackCount - 1;
    while (k > 0 && firstItemOf(k) > item) --k;
    return k;
}

// Makes sub-pack k current: its file opened and its table loaded (sub-pack 0's header too).
// A sub-pack that fails leaves no table loaded, so its items read as missing and the next
// selection tries again; a base file that fails now makes the whole pack missing.
bool ResourcePack::switchSubPack(std::int32_t subPack)
{
    StaticFields& f = fields();
    closeStream();
    // Set before openCurrentFile, which builds the file name from it.
    f.cGame_s_packSubPack = subPack;
    f.cGame_s_packOffsets = nullptr;
    const char* fault = openCurrentFile() ? nullptr : "cannot be opened";
    // The base file's table lies behind its header, so reading the header again also brings the
    // stream to the table.
    if (fault == nullptr && subPack == 0) fault = readHeader();
    if (fault == nullptr) fault = readPackOffsets();
    if (fault == nullptr) return true;
    if (subPack == 0) {
        forgetPack(fault);
    } else {
        logLine("pack %s: sub-pack %d %s", logTextOf(f.cGame_s_packName).c_str(), subPack, fault);
        closeStream();
    }
    return false;
}

ByteArray* ResourcePack::readPackItem(std::int32_t item)
{
    StaticFields& f = fields();
    const std::int32_t size = selectPackItem(item);
    if (size < 0) return nullptr;
    if (f.TesselConfig_s_lzmaItems && f.cGame_s_packItemPacked) {
        ByteArray* unpacked = LzmaItem::unpackLzma(f.cGame_s_packStream, size);
        // unpackLzma reads the stream directly, past packRead, so the position is advanced here.
        // On success it has consumed exactly size bytes, its own header included.
        f.cGame_s_packOffset = jmath::add(f.cGame_s_packOffset, size);
        if (clearPendingException() == nullptr) return unpacked;
        // After a failure the number of bytes consumed is unknown, so the stream is dropped and
        // the next selection starts from a fresh one.
        closeStream();
        logLine("pack %s: item %d cannot be unpacked", logTextOf(f.cGame_s_packName).c_str(), item);
        return nullptr;
    }
    ByteArray* content = newByteArray(size);
    if (!hasLength(content, size) || packRead(content, 0, size) < size) {
        logLine("pack %s: item %d cannot be read", logTextOf(f.cGame_s_packName).c_str(), item);
        return nullptr;
    }
    return content;
}

Object* ResourcePack::readPackArray(std::int32_t item)
{
    ByteArray* content = readPackItem(item);
    if (content == nullptr) return nullptr;
    // streamRead adds to this count, so it starts from 0 for each array.
    fields().cGame_s_typedArrayBytes = 0;
    Object* array = TypedArray::readTypedArray(newObject<java_io_ByteArrayInputStream>(content));
    if (array == nullptr) {
        logLine("pack %s: item %d is not a typed array",
                logTextOf(fields().cGame_s_packName).c_str(), item);
    }
    return array;
}

bool ResourcePack::isPackOpen() { return fields().cGame_s_packOpen; }

void ResourcePack::closePack()
{
    fields().cGame_s_packOpen = false;
    closeStream();
    if (fields().TesselConfig_s_gcAfterRelease) java_lang_System::gc();
}

void ResourcePack::closeStream()
{
    StaticFields& f = fields();
    java_io_InputStream* stream = f.cGame_s_packStream;
    // Cleared before close() runs, so the statics already show no stream if closing raises.
    f.cGame_s_packStream = nullptr;
    f.cGame_s_packOffset = 0;
    if (stream == nullptr) return;
    stream->close();
    clearPendingException();
}

void ResourcePack::forgetPack(const char* fault)
{
    StaticFields& f = fields();
    logLine("pack %s: %s", logTextOf(f.cGame_s_packName).c_str(), fault);
    closeStream();
    // Without a name, openPack cannot match the pack as already open and reads it afresh.
    f.cGame_s_packName = nullptr;
    f.cGame_s_packItemCount = 0;
    f.cGame_s_packSubPackCount = 0;
    f.cGame_s_packFirstItems = nullptr;
    f.cGame_s_packOffsets = nullptr;
    f.cGame_s_packSubPack = 0;
}

// Going forward skips the difference; going back reopens the file, which resets the position to 0.
// From 120, position 200 skips 80 bytes, while position 50 reopens and skips 50.
void ResourcePack::seekPack(std::int32_t position)
{
    StaticFields& f = fields();
    if (position == f.cGame_s_packOffset) return;
    if (position < f.cGame_s_packOffset) {
        closeStream();
        if (!openCurrentFile()) {
            logLine("pack %s: sub-pack %d cannot be reopened",
                    logTextOf(f.cGame_s_packName).c_str(), f.cGame_s_packSubPack);
            return;
        }
    }
    skipPack(position - f.cGame_s_packOffset);
}

void ResourcePack::skipPack(std::int32_t n)
{
    StaticFields& f = fields();
    const std::int32_t chunk = f.TesselConfig_s_packSkipBufferSize;
    // Created at the first skip and kept for later ones.
    if (f.cGame_s_packSkipBuffer == nullptr) f.cGame_s_packSkipBuffer = newByteArray(chunk);
    ByteArray* buffer = f.cGame_s_packSkipBuffer;
    if (!hasLength(buffer, chunk)) return closeStream();
    // packRead closes the stream on a short read, which ends the loop early. With a chunk of 1024,
    // skipping 2500 bytes takes steps of 1024, 1024 and 452.
    while (n > 0 && f.cGame_s_packStream != nullptr) {
        const std::int32_t step = std::min(n, chunk);
        packRead(buffer, 0, step);
        n -= step;
    }
}

std::int32_t ResourcePack::packReadByte()
{
    StaticFields& f = fields();
    f.cGame_s_packOffset = jmath::add(f.cGame_s_packOffset, 1);
    if (f.cGame_s_packStream == nullptr) return -1;
    const std::int32_t byte = f.cGame_s_packStream->read();
    if (clearPendingException() == nullptr) return byte;
    closeStream();
    return 0;
}

std::int32_t ResourcePack::packRead(ByteArray* array, std::int32_t offset, std::int32_t length)
{
    StaticFields& f = fields();
    java_io_InputStream* stream = f.cGame_s_packStream;
    // Counts the requested length up front: right after a full read, and reset to 0 by closeStream
    // after a short one.
    f.cGame_s_packOffset = jmath::add(f.cGame_s_packOffset, length);
    if (stream == nullptr) return 0;
    const std::int32_t count = readFully(stream, array, offset, length);
    // A read cut short leaves the stream where the offset does not know: drop it, so the
    // next selection reopens the file.
    if (count < length) closeStream();
    return count;
}

std::int32_t ResourcePack::streamRead(java_io_InputStream* stream, ByteArray* array,
                                      std::int32_t offset, std::int32_t length)
{
    StaticFields& f = fields();
    // Unlike packRead, this leaves the pack's position alone and does not close the stream on a
    // short read.
    f.cGame_s_typedArrayBytes = jmath::add(f.cGame_s_typedArrayBytes, length);
    return stream == nullptr ? 0 : readFully(stream, array, offset, length);
}

java_io_InputStream* ResourcePack::getResourceAsStream(String* name)
{
    return Class::getResourceAsStream(name);
}

String* ResourcePack::getPackString(std::int32_t index)
{
    ObjectArray* strings = fields().cGame_s_packStrings;
    if (strings == nullptr || index < 0 || index >= strings->m_length) {
        return getStringConstant(kDefaultText);
    }
    // The cast is unchecked, so the entries of cGame_s_packStrings must be byte arrays.
    auto* bytes = static_cast<ByteArray*>(strings->data()[index]);
    return newStringFromBytes(bytes, getStringConstant(kTextEncoding));
}
