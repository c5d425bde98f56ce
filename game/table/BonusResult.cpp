#include "game/core/GameParts.h"
#include "game/core/Play.h"
#include "game/core/cGame.h"
#include "game/table/CardTable.h"
#include "game/table/Cards.h"

#include "runtime/Exceptions.h"
#include "runtime/StaticClass.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/StringBuffer.h"

// STATE_BONUS_RESULT over the bonus round's table: a joker among the two turned cards offers
// the round again (its dialog's yes deals it again as a replay); two plain cards complete the
// slot, award a piece when the round said it would, and end on a fortune named by one of the
// two cards, then the world's grid. Play phases: 1 the award, 2 the question whether to go on,
// 3 the fortune.

namespace {

constexpr std::int32_t kAwardPhase = 1;
constexpr std::int32_t kContinuePhase = 2;
constexpr std::int32_t kFortunePhase = 3;
constexpr std::int32_t kPieceWonText = 280;
constexpr std::int32_t kYourPieceText = 281;
constexpr std::int32_t kPieceNames = 287;
constexpr std::int32_t kFortunes = 361;
constexpr std::int32_t kNewLine = 111;

bool isJoker(std::int32_t c) { return card::rank(c) == card::kJoker; }

void append(StringBuffer* text, String* part)
{
    if (part != nullptr) text->append(part);
}

// "Your puzzle piece:", a new line and the piece's name.
String* pieceMessage(std::int32_t piece)
{
    StringBuffer* text = newObject<StringBuffer>(48);
    if (text == nullptr) return nullptr;
    append(text, cGame::getString(kYourPieceText));
    append(text, getStringConstant(kNewLine));
    append(text, cGame::getString(kPieceNames + piece));
    return text->toString();
}

void awardPiece()
{
    StaticFields& f = statics();
    const std::int32_t piece = cGame::awardBonusPiece();
    if (piece < 0) {
        f.cGame_s_playPhase = kFortunePhase;
        return;
    }
    f.cGame_s_playPhase = kContinuePhase;
    cGame::showMessage(pieceMessage(piece), STATE_BONUS_RESULT, false, false);
}

void tellFortune()
{
    const StaticFields& f = statics();
    const std::int32_t c =
        cGame::getRandom(0, 2) == 0 ? f.cGame_s_drawnCardA : f.cGame_s_drawnCardB;
    const std::int32_t text = kFortunes + card::rank(c) + 4 * card::suit(c);
    cGame::showMessage(cGame::getString(text), STATE_WORLD_VARIANTS, true, false);
    cGame::endGame();
}

}  // namespace

void CardTable::initBonusResult()
{
    StaticFields& f = statics();
    f.cGame_s_showHand = false;
    const std::int32_t jokers = isJoker(f.cGame_s_drawnCardA) + isJoker(f.cGame_s_drawnCardB);
    if (jokers > 0) {
        f.cGame_s_bonusReplay = true;
        cGame::openDialog(jokers == 2 ? cGame::DIALOG_BONUS_TWO_JOKERS
                                      : cGame::DIALOG_BONUS_ONE_JOKER);
        return;
    }
    if (gameParts().setWorldAchievement != nullptr) {
        gameParts().setWorldAchievement(f.cGame_s_selectedVariant);
        RAISED(0) return;
    }
    if (f.cGame_s_bonusAwardsPiece) {
        f.cGame_s_playPhase = kAwardPhase;
        cGame::showMessage(cGame::getString(kPieceWonText), STATE_BONUS_RESULT, false, false);
    } else {
        f.cGame_s_playPhase = kFortunePhase;
    }
}

void CardTable::updateBonusResult()
{
    StaticFields& f = statics();
    switch (f.cGame_s_playPhase) {
    case kAwardPhase: awardPiece(); break;
    case kContinuePhase:
        f.cGame_s_playPhase = kFortunePhase;
        cGame::openDialog(cGame::DIALOG_BONUS_CONTINUE);
        break;
    case kFortunePhase: tellFortune(); break;
    default: break;
    }
}
