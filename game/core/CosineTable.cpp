/*
 * Reads the table that cGame::cosFixed looks up from a resource pack, and publishes it only after
 * its class and length have been checked.
 */
#include "game/core/cGame.h"

#include "runtime/ClassTable.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/Throwable.h"

namespace {

constexpr std::int32_t kCareerPack = 102;
constexpr std::int32_t kCosineItem = 42;
// cosFixed folds angles to indices 0..512, both included.
constexpr std::int32_t kTableEntries = 513;

}  // namespace

// A missing or short item keeps the table read before, if any, with one log line.
void cGame::loadCosineTable()
{
    openPack(getStringConstant(kCareerPack));
    Object* read = readPackArray(kCosineItem);
    // Closed before the exception test, so a failed read does not leave the pack open.
    closePack();
    RAISED(0)
    {
        if (java_lang_Throwable* thrown = clearPendingException()) thrown->printStackTrace();
        return;
    }
    const auto* table = static_cast<ShortArray*>(read);
    // The order matters: the length is read only once the object is known to be a ShortArray.
    if (read == nullptr || read->m_classIndex != index(ClassId::ShortArray) ||
        table->m_length < kTableEntries) {
        logLine("career pack item %d: not a cosine table of %d entries", kCosineItem,
                kTableEntries);
        return;
    }
    statics().cGame_s_cosineTable = static_cast<ShortArray*>(read);
}
