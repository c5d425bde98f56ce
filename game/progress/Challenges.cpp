#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/progress/ChallengeScript.h"
#include "game/progress/ChallengeTests.h"

#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/StringBuffer.h"

#include <algorithm>

// The scan of a variant's challenge script, the rewrite of a met challenge in place, and the
// two stores: the flags of every variant (14 big-endian shorts, 28 bytes) and the script of
// the current variant as a short array (count, then the values), so a met challenge stays
// met in later deals.
//
// Rewrite of a met challenge whose test sits at t with d operands: d = 1 or 2 turn its bit
// value into 357, t into 259 and t + 1 into d, so a later scan skips the d values after t + 1
// (the rest of the operands and the separator); d = 0 turns the bit value into 357 and t into
// 258. A test before any bit value has no bit value to rewrite.

namespace {

constexpr std::int32_t kFlagsStore = 51;
constexpr std::int32_t kScriptStore = 52;
constexpr std::int32_t kFlagsBytes = 2 * kVariantCount;
constexpr std::int32_t kNoticeKind = 4;

bool scanRuns()
{
    const StaticFields& f = statics();
    const ShortArray* script = f.cGame_s_challengeScript;
    const std::int32_t state = f.cGame_s_state;
    // A notice state that became its own previous state could never be left.
    return f.cGame_s_playMode == PLAY_MODE_CAREER && script != nullptr && script->m_length > 0 &&
           state != STATE_CONFIRM_START && state != STATE_MESSAGE && state != STATE_NOTICE;
}

void countInTier(std::int32_t tier)
{
    StaticFields& f = statics();
    if (tier == 2) f.cGame_s_challengeTier2Count += 1;
    if (tier == 0) f.cGame_s_challengeTier0Count += 1;
    if (tier == 1) f.cGame_s_challengeTier1Count += 1;
}

void rewriteMet(ShortArray* script, std::int32_t bitAt, std::int32_t testAt)
{
    const std::int32_t d = challenge::operandCount(script->data()[testAt]);
    if (bitAt >= 0) script->data()[bitAt] = challenge::kDone;
    script->data()[testAt] =
        static_cast<std::int16_t>(d == 0 ? challenge::kSeparator : challenge::kSkip);
    if (d > 0) script->data()[testAt + 1] = static_cast<std::int16_t>(d);
}

String* noticeText(const challenge::Verdict& verdict)
{
    String* text = cGame::getString(verdict.text);
    if (verdict.number == challenge::kNoNumber) return text;
    return cGame::insertChallengeNumber(text, verdict.number);
}

void announce(std::int32_t bit, const challenge::Verdict& verdict)
{
    const std::int32_t tier = challenge::tierOf(bit);
    countInTier(tier);
    cGame::setChallengeDone(bit);
    RAISED(0) return;
    cGame::queueNotice(noticeText(verdict), kNoticeKind, std::max(tier, 0));
    cGame::setState(STATE_NOTICE, false, true);
}

// The test at testAt, whose operands lie inside the script.
void runTest(ShortArray* script, std::int32_t bitAt, std::int32_t bit, std::int32_t testAt)
{
    const std::int32_t test = script->data()[testAt];
    const std::int32_t d = challenge::operandCount(test);
    const std::int32_t a = d > 0 ? script->data()[testAt + 1] : 0;
    const std::int32_t b = d > 1 ? script->data()[testAt + 2] : 0;
    const challenge::Verdict verdict = challenge::evaluate(test, a, b);
    if (!verdict.passed) return;
    rewriteMet(script, bitAt, testAt);
    announce(bit, verdict);
}

// Where the scan goes on after the value at i; -1 stops it (a skip or a test cut by the
// script's end, a negative skip).
std::int32_t nextAfterControl(const ShortArray* script, std::int32_t i)
{
    const std::int32_t n = script->m_length;
    const std::int32_t value = script->data()[i];
    std::int32_t next = i + 1;
    if (value == challenge::kSkip) {
        if (i + 1 >= n || script->data()[i + 1] < 0) return -1;
        next = i + 2 + script->data()[i + 1];
    } else if (challenge::isTest(value)) {
        next = i + 1 + challenge::operandCount(value);
    }
    return next <= n ? next : -1;
}

String* scriptStoreName()
{
    StringBuffer* name = newObject<StringBuffer>(getStringConstant(kScriptStore));
    if (name == nullptr) return nullptr;
    name->append(statics().cGame_s_variant - STATE_VARIANT_FIRST);
    return name->toString();
}

ShortArray* flagsOfVariants()
{
    StaticFields& f = statics();
    if (f.cGame_s_challengeBits == nullptr) f.cGame_s_challengeBits = newShortArray(kVariantCount);
    return f.cGame_s_challengeBits;
}

}  // namespace

void Progress::loadChallengeFlags()
{
    StaticFields& f = statics();
    f.cGame_s_challengeBits = newShortArray(kVariantCount);
    ByteArray* stored = cGame::readRecordStore(getStringConstant(kFlagsStore));
    if (f.cGame_s_challengeBits == nullptr || stored == nullptr) return;
    if (stored->m_length < kFlagsBytes) {
        logLine("challenge flags: %d bytes, not %d; no challenge counts as met", stored->m_length,
                kFlagsBytes);
        return;
    }
    cGame::setRecordReader(stored, 0);
    for (std::int32_t i = 0; i < kVariantCount; ++i) {
        f.cGame_s_challengeBits->data()[i] = static_cast<std::int16_t>(cGame::readRecordShort());
    }
}

void Progress::checkChallenges()
{
    if (!scanRuns()) return;
    ShortArray* script = statics().cGame_s_challengeScript;
    std::int32_t bit = 0;
    std::int32_t bitAt = -1;
    for (std::int32_t i = 0; i >= 0 && i < script->m_length;) {
        const std::int32_t value = script->data()[i];
        const std::int32_t next = nextAfterControl(script, i);
        if (challenge::isBit(value)) {
            bit = value;
            bitAt = i;
        } else if (challenge::isTest(value) && next >= 0) {
            runTest(script, bitAt, bit, i);
            RAISED(0) return;
        }
        i = next;
    }
}

// The buffer holds the flags first and then the script over them, so it is at least the
// flags' 28 bytes even for a script of under 13 values; the script's store takes only the
// script's bytes.
void Progress::setChallengeDone(std::int32_t bit)
{
    StaticFields& f = statics();
    ShortArray* flags = flagsOfVariants();
    ShortArray* script = f.cGame_s_challengeScript;
    const std::int32_t v = f.cGame_s_variant - STATE_VARIANT_FIRST;
    if (flags == nullptr || script == nullptr || !flags->inBounds(v)) return;
    flags->data()[v] = static_cast<std::int16_t>(flags->data()[v] | bit);
    const std::int32_t size = std::max(kFlagsBytes, (script->m_length + 1) * 2);
    ByteArray* buffer = newByteArray(size);
    if (buffer == nullptr) return;
    cGame::setRecordWriter(buffer, 0);
    for (std::int32_t i = 0; i < kVariantCount; ++i) cGame::writeRecordShort(flags->data()[i]);
    cGame::writeRecordStore(getStringConstant(kFlagsStore), buffer, 0, kFlagsBytes);
    cGame::setRecordWriter(buffer, 0);
    cGame::writeRecordShorts(script);
    RAISED(0) return;
    if (String* name = scriptStoreName()) {
        cGame::writeRecordStore(name, buffer, 0, (script->m_length + 1) * 2);
    }
}
