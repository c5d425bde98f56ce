#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/progress/Progress.h"
#include "game/progress/RecordBuffer.h"
#include "game/progress/SavedGameRecord.h"

#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <string>

// The two saved-game slots: quick play's, and the other play modes'. A slot's record is
// offered (peekSavedGame) and restored (loadSavedGame) only when it is read whole and passes
// every check; a refused record stays in its slot until a save or a clear replaces it.

namespace {

constexpr std::int32_t kQuickStore = 165;
constexpr std::int32_t kOtherStore = 166;
constexpr std::int8_t kEmptyRecord[savedgame::kEmptyBytes] = {0, -1, -1, -1, 0};

std::int32_t currentStore()
{
    return statics().cGame_s_playMode == PLAY_MODE_QUICK ? kQuickStore : kOtherStore;
}

ByteArray* readSlot()
{
    StaticFields& f = statics();
    f.cGame_s_savedGameBuffer = RecordBuffer::readRecordStore(getStringConstant(currentStore()));
    return f.cGame_s_savedGameBuffer;
}

// The first fault of the record: its reading, its values, then its table against the shape
// the variant deals; "" for a record that can be restored.
std::string faultOf(const savedgame::Parsed& parsed)
{
    if (!parsed.fault.empty()) return parsed.fault;
    std::string fault = savedgame::checkValues(parsed.record);
    if (!fault.empty()) return fault;
    const StateParts& state = gameParts().states[static_cast<std::size_t>(parsed.record.variant)];
    return savedgame::checkShape(parsed.record, state.shape);
}

// The record of the current slot, parsed whole; false, with one log line naming the slot and
// the fault, when it cannot be restored.
bool restorable(const savedgame::Parsed& parsed, const char* outcome)
{
    const std::string fault = faultOf(parsed);
    if (fault.empty()) return true;
    logLine("saved game %s: %s; %s", logTextOf(getStringConstant(currentStore())).c_str(),
            fault.c_str(), outcome);
    return false;
}

// The deal being restored over is of the record's variant.
bool sameVariant(const savedgame::Record& record)
{
    const std::int32_t dealt = statics().cGame_s_variant;
    if (!isTableState(dealt) || dealt == record.variant) return true;
    logLine("saved game %s: the record is of variant %d, the deal of %d; the fresh deal stays",
            logTextOf(getStringConstant(currentStore())).c_str(), record.variant, dealt);
    return false;
}

void writeEmpty(std::int32_t store)
{
    RecordBuffer::writeRecordStore(getStringConstant(store), statics().cGame_s_savedGameBuffer, 0,
                                   savedgame::kEmptyBytes);
}

}  // namespace

void Progress::saveGame()
{
    StaticFields& f = statics();
    ByteArray* buffer = newByteArray(savedgame::kBufferBytes);
    if (buffer == nullptr) return;
    f.cGame_s_savedGameBuffer = buffer;
    RecordBuffer::setRecordWriter(buffer, 0);
    // The record has no field for a card on its way between two places.
    if (f.cGame_s_variant == STATE_PYRAMID) cGame::landStockCardPyramid();
    if (f.cGame_s_variant == STATE_THIRTEEN_RESERVE) cGame::landStockCardThirteenReserve();
    if (!savedgame::writeRecord(f.cGame_s_playMode)) {
        logLine("saved game %s: the game does not fit in %d bytes; the slot keeps its record",
                logTextOf(getStringConstant(currentStore())).c_str(), savedgame::kBufferBytes);
        return;
    }
    RecordBuffer::writeRecordStore(getStringConstant(currentStore()), f.cGame_s_savedGameBuffer, 0,
                                   f.cGame_s_writePos);
}

void Progress::loadSavedGame()
{
    StaticFields& f = statics();
    ByteArray* bytes = readSlot();
    if (bytes == nullptr) return;
    const savedgame::Parsed parsed = savedgame::parseRecord(bytes, f.cGame_s_playMode);
    if (parsed.fault.empty() && !parsed.record.saved) return;
    if (!restorable(parsed, "the fresh deal stays") || !sameVariant(parsed.record)) return;
    const StateParts& state = gameParts().states[static_cast<std::size_t>(parsed.record.variant)];
    if (!savedgame::applyRecord(parsed.record, state.shape)) {
        logLine("saved game %s: no room for the record's arrays; the fresh deal stays",
                logTextOf(getStringConstant(currentStore())).c_str());
    }
}

bool Progress::peekSavedGame()
{
    StaticFields& f = statics();
    f.cGame_s_resumeSavedGame = false;
    f.cGame_s_savedVariant = f.cGame_s_savedWorld = -1;
    ByteArray* bytes = readSlot();
    if (bytes == nullptr) return false;
    const savedgame::Parsed parsed = savedgame::parseRecord(bytes, f.cGame_s_playMode);
    if (parsed.fault.empty() && !parsed.record.saved) {
        f.cGame_s_savedVariant = parsed.record.variant;
        f.cGame_s_savedWorld = parsed.record.world;
        return false;
    }
    if (!restorable(parsed, "it is not offered")) return false;
    f.cGame_s_savedVariant = parsed.record.variant;
    f.cGame_s_savedWorld = parsed.record.world;
    return true;
}

void Progress::clearSavedGame(bool currentOnly)
{
    StaticFields& f = statics();
    f.cGame_s_resumeSavedGame = false;
    ByteArray* empty = newByteArray(savedgame::kEmptyBytes);
    if (empty == nullptr) return;
    for (std::int32_t i = 0; i < savedgame::kEmptyBytes; ++i) empty->data()[i] = kEmptyRecord[i];
    f.cGame_s_savedGameBuffer = empty;
    if (currentOnly) {
        writeEmpty(currentStore());
        return;
    }
    writeEmpty(kQuickStore);
    writeEmpty(kOtherStore);
}
