#include "game/table/TableParts.h"

#include "game/core/Play.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"

namespace {

constexpr std::int32_t kFirstPlayStore = 127;
constexpr std::int32_t kFirstPlayBytes = 15;

}  // namespace

// The flags were read at the variant's start; without them (a start that never dealt) the
// record begins clear.
void recordFirstPlay()
{
    StaticFields& f = statics();
    if (f.cGame_s_firstPlayFlags == nullptr) {
        f.cGame_s_firstPlayFlags = newByteArray(kFirstPlayBytes);
    }
    ByteArray* flags = f.cGame_s_firstPlayFlags;
    const std::int32_t i = f.cGame_s_variant - STATE_VARIANT_FIRST;
    if (flags == nullptr || !flags->inBounds(i)) return;
    flags->data()[i] = 1;
    cGame::writeRecordStore(getStringConstant(kFirstPlayStore), flags, 0, flags->m_length);
}
