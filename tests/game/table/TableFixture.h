#pragma once

#include "game/table/Cards.h"
#include "runtime/lang/Array.h"
#include "tests/game/GameFixture.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// Piles written compactly, one card a word: rank (2..9, T, J, Q, K, A; X the joker), ':',
// suit 0..3, and '*' when face up; "-" is an empty slot. "K:2* Q:1*" is a face-up King of
// suit 2 with a face-up Queen of suit 1 on it.
namespace notation {

inline std::int32_t rankOf(char r)
{
    const std::string ranks = "23456789TJQKA";
    if (r == 'X') return 14;
    return static_cast<std::int32_t>(ranks.find(r));
}

inline std::int32_t cardOf(const std::string& word)
{
    if (word == "-") return 0;
    const std::int32_t c = card::make(rankOf(word[0]), word[2] - '0');
    return word.size() > 3 && word[3] == '*' ? c | card::kFaceUp : c;
}

inline std::vector<std::int32_t> cardsOf(const std::string& text)
{
    std::vector<std::int32_t> cards;
    std::istringstream words(text);
    for (std::string word; words >> word;) cards.push_back(cardOf(word));
    return cards;
}

inline std::string wordOf(std::int32_t c)
{
    if (!card::present(c)) return "-";
    const std::string ranks = "23456789TJQKA?X";
    std::string word{ranks[static_cast<std::size_t>(card::rank(c))], ':',
                     static_cast<char>('0' + card::suit(c))};
    return card::faceUp(c) ? word + "*" : word;
}

// The pile's leading cards, or every slot with all.
inline std::string textOf(const ByteArray* pile, bool all = false)
{
    std::string text;
    for (std::int32_t i = 0; i < lengthOf(pile); ++i) {
        const std::int32_t c = slotOf(pile, i);
        if (!all && !card::present(c)) break;
        if (!text.empty()) text += ' ';
        text += wordOf(c);
    }
    return text;
}

// The cards into a new pile of length slots (at least as many as the cards).
inline ByteArray* pileOf(const std::string& text, std::int32_t length = 0)
{
    const std::vector<std::int32_t> cards = cardsOf(text);
    const auto n = std::max<std::int32_t>(length, static_cast<std::int32_t>(cards.size()));
    ByteArray* pile = newByteArray(n);
    for (std::size_t i = 0; i < cards.size(); ++i)
        putSlot(pile, static_cast<std::int32_t>(i), cards[i]);
    return pile;
}

inline ObjectArray* pilesOf(const std::vector<std::string>& texts, std::int32_t length = 0)
{
    ObjectArray* piles = newObjectArray(static_cast<std::int32_t>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ByteArray* pile = pileOf(texts[i], length);
        piles->data()[i] = pile;
    }
    return piles;
}

}  // namespace notation

// A started game runtime whose table the test lays out in the notation above.
class TableTest : public GameTest {
protected:
    // The tableau, each pile length slots long.
    static void setPiles(const std::vector<std::string>& texts, std::int32_t length = 0)
    {
        ::statics().cGame_s_piles = notation::pilesOf(texts, length);
    }
    static void setFoundations(const std::vector<std::string>& texts, std::int32_t length = 13)
    {
        ::statics().cGame_s_foundations = notation::pilesOf(texts, length);
    }
    static std::string pileText(std::int32_t i, bool all = false)
    {
        return notation::textOf(tablePile(i), all);
    }
    static std::string foundationText(std::int32_t i)
    {
        return notation::textOf(foundationPile(i));
    }
};
