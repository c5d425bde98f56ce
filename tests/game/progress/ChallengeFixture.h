#pragma once

#include "game/core/Play.h"
#include "game/progress/ChallengeScript.h"
#include "runtime/lang/String.h"
#include "tests/game/boot/BuiltArchiveFixture.h"
#include "tests/game/table/TableFixture.h"

#include <string>
#include <vector>

// A career deal's facts over the default archive's texts and constants, in a fresh
// installation folder: the tests set piles, recent cards and facts directly, as the table
// games leave them, and run the scan.
class ChallengeTest : public BuiltArchiveTest {
protected:
    static constexpr std::int32_t kTextPackName = 90;

    void SetUp() override
    {
        BuiltArchiveTest::SetUp();
        cGame::loadTextPack(getStringConstant(kTextPackName), 0);
    }

public:
    static StaticFields& f() { return ::statics(); }

    // A fresh career deal of the variant with no piles, in its table state, waiting for input.
    static void deal(std::int32_t variant)
    {
        f().cGame_s_variant = variant;
        f().cGame_s_playMode = PLAY_MODE_CAREER;
        cGame::resetDealSession();
        f().cGame_s_state = f().cGame_s_nextState = variant;
        f().cGame_s_playPhase = PLAY_INPUT;
        f().cGame_s_piles = f().cGame_s_foundations = nullptr;
        f().cGame_s_freeCells = nullptr;
        f().cGame_s_heldCount = 0;
        f().cGame_s_gameWon = false;
        f().cGame_s_clock = 0;
        f().cGame_s_clearedCards = 0;
        f().cGame_s_challengeCheck = true;
    }

    static void script(const std::vector<std::int32_t>& words)
    {
        ShortArray* s = newShortArray(static_cast<std::int32_t>(words.size()));
        for (std::size_t i = 0; i < words.size(); ++i) {
            s->data()[i] = static_cast<std::int16_t>(words[i]);
        }
        f().cGame_s_challengeScript = s;
    }
    static std::vector<std::int32_t> scriptWords()
    {
        const ShortArray* s = f().cGame_s_challengeScript;
        std::vector<std::int32_t> words;
        for (std::int32_t i = 0; s != nullptr && i < s->m_length; ++i)
            words.push_back(s->data()[i]);
        return words;
    }

    // Recent cards, newest first, in the table's notation ("K:0"); each valid.
    static void recent(const std::string& cards)
    {
        const std::vector<std::int32_t> list = notation::cardsOf(cards);
        for (std::int32_t i = 0; i < 4; ++i) {
            const bool there = i < static_cast<std::int32_t>(list.size());
            putSlot(f().cGame_s_recentCards, i,
                    there ? list[static_cast<std::size_t>(i)] | card::kFaceUp : 0);
        }
    }
    static void piles(const std::vector<std::string>& texts, std::int32_t slots = 0)
    {
        f().cGame_s_piles = notation::pilesOf(texts, slots);
    }
    static void foundations(const std::vector<std::string>& texts)
    {
        f().cGame_s_foundations = notation::pilesOf(texts, 13);
    }
    // n piles, the first empty ones empty and the rest holding one face-up card each.
    static void emptyPiles(std::int32_t n, std::int32_t empty)
    {
        std::vector<std::string> texts;
        for (std::int32_t i = 0; i < n; ++i) texts.push_back(i < empty ? "" : "5:1*");
        piles(texts);
    }
    // n present cards, face up or down, spread over piles of at most 13.
    static void cardsOnTable(std::int32_t n, bool faceUp, std::int32_t pileCount = 7)
    {
        std::vector<std::string> texts(static_cast<std::size_t>(pileCount));
        for (std::int32_t i = 0; i < n; ++i)
            texts[static_cast<std::size_t>(i % pileCount)] += faceUp ? "5:1* " : "5:1 ";
        piles(texts, 20);
    }
    // n face-up cards on the first foundations, 13 a foundation.
    static void onFoundations(std::int32_t n, std::int32_t count = 4)
    {
        std::vector<std::string> texts(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < n; ++i)
            texts[static_cast<std::size_t>(i / 13 % count)] += "A:0* ";
        foundations(texts);
    }

    static std::int32_t notices() { return f().cGame_s_noticeCount + 1; }
    static std::string noticeText(std::int32_t i)
    {
        const auto* text = static_cast<const String*>(f().cGame_s_noticeTexts->get(i));
        return text != nullptr ? logTextOf(text) : "(none)";
    }
    static std::int32_t noticeTier(std::int32_t i) { return f().cGame_s_noticeTiers->get(i); }
    static std::string text(std::int32_t id) { return logTextOf(cGame::getString(id)); }
};
