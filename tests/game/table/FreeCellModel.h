#pragma once

#include "game/table/Cards.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// The tests' own FreeCell: cards, places, single-card moves, the automatic pass and the lost
// test, written without the game's code, so that the game's deals and plays can be checked
// against it and against an outside solver's boards and moves. A card is rank * 4 + suit,
// rank 1 (Ace) .. 13 (King), suits 0..3 as the solver's C S H D; 0 is no card.
namespace fcmodel {

inline std::int32_t rankOf(std::int32_t c) { return c / 4; }
inline std::int32_t suitOf(std::int32_t c) { return c % 4; }
inline bool red(std::int32_t c) { return suitOf(c) >= 2; }
inline std::int32_t cardOf(std::int32_t rank, std::int32_t suit) { return rank * 4 + suit; }

inline const std::string kRanks = "A23456789TJQK";
inline const std::string kSuits = "CSHD";

inline std::string wordOf(std::int32_t c)
{
    return std::string{kRanks[static_cast<std::size_t>(rankOf(c) - 1)],
                       kSuits[static_cast<std::size_t>(suitOf(c))]};
}

inline std::int32_t cardOfWord(const std::string& w)
{
    return cardOf(static_cast<std::int32_t>(kRanks.find(w[0])) + 1,
                  static_cast<std::int32_t>(kSuits.find(w[1])));
}

// The game's card code (rank code 0 Two .. 11 King, 12 Ace) as the model's card, and back.
inline std::int32_t fromGame(std::int32_t code)
{
    const std::int32_t r = card::rank(code);
    return cardOf(r == card::kAce ? 1 : r + 2, card::suit(code));
}

inline std::int32_t toGame(std::int32_t c)
{
    const std::int32_t r = rankOf(c);
    return card::make(r == 1 ? card::kAce : r - 2, suitOf(c));
}

// A place: column 0..7, cell 8..11, home 12.
inline constexpr std::int32_t kCell = 8;
inline constexpr std::int32_t kHome = 12;

struct Move {
    std::int32_t from = 0;
    std::int32_t to = 0;
};

struct Position {
    std::array<std::vector<std::int32_t>, 8> columns{};
    std::array<std::int32_t, 4> cells{};
    std::array<std::int32_t, 4> home{};  // the top rank of each suit's foundation, 0 empty

    std::int32_t top(std::int32_t place) const
    {
        if (place < kCell) return columns[place].empty() ? 0 : columns[place].back();
        return place < kHome ? cells[place - kCell] : 0;
    }

    std::int32_t emptyCells() const
    {
        return static_cast<std::int32_t>(std::count(cells.begin(), cells.end(), 0));
    }

    std::int32_t emptyColumns() const
    {
        return static_cast<std::int32_t>(
            std::count_if(columns.begin(), columns.end(), [](const auto& c) { return c.empty(); }));
    }

    std::int32_t limit() const { return emptyCells() + std::max(1, emptyColumns()); }

    bool homeTakes(std::int32_t c) const { return c != 0 && home[suitOf(c)] == rankOf(c) - 1; }

    static bool stacks(std::int32_t c, std::int32_t under)
    {
        return rankOf(under) == rankOf(c) + 1 && red(c) != red(under);
    }

    // A single card's move by the rules (from cell to cell is none).
    bool legal(const Move& m) const
    {
        const std::int32_t c = top(m.from);
        if (c == 0 || m.from == m.to) return false;
        if (m.to == kHome) return homeTakes(c);
        if (m.to >= kCell) return m.from < kCell && cells[m.to - kCell] == 0;
        return columns[m.to].empty() || stacks(c, columns[m.to].back());
    }

    void apply(const Move& m)
    {
        const std::int32_t c = top(m.from);
        if (m.from < kCell) {
            columns[m.from].pop_back();
        } else {
            cells[m.from - kCell] = 0;
        }
        if (m.to == kHome) {
            home[suitOf(c)] = rankOf(c);
        } else if (m.to >= kCell) {
            cells[m.to - kCell] = c;
        } else {
            columns[m.to].push_back(c);
        }
    }

    // The pass's rule: Aces and Twos always, a higher card once both foundations of the
    // other colour reach one rank below it.
    bool safe(std::int32_t c) const
    {
        if (rankOf(c) <= 2) return true;
        const std::int32_t other = red(c) ? 0 : 2;
        return home[other] >= rankOf(c) - 1 && home[other + 1] >= rankOf(c) - 1;
    }

    // The automatic pass: foundation by foundation, cells first, until nothing safe fits.
    // Answers the cards it sent.
    std::vector<std::int32_t> pass()
    {
        std::vector<std::int32_t> sent;
        for (bool more = true; more;) {
            more = false;
            for (std::int32_t suit = 0; suit < 4 && !more; ++suit) {
                for (std::int32_t place = 0; place < kHome && !more; ++place) {
                    const std::int32_t p = place < 4 ? kCell + place : place - 4;
                    const std::int32_t c = top(p);
                    if (c == 0 || suitOf(c) != suit || !homeTakes(c)) continue;
                    if (!safe(c)) break;
                    sent.push_back(c);
                    apply({p, kHome});
                    more = true;
                }
            }
        }
        return sent;
    }

    std::vector<Move> singleMoves() const
    {
        std::vector<Move> moves;
        for (std::int32_t from = 0; from < kHome; ++from) {
            for (std::int32_t to = 0; to <= kHome; ++to) {
                if (legal({from, to})) moves.push_back({from, to});
            }
        }
        return moves;
    }

    // A run of n cards at the end of column from may go onto column to.
    bool runFits(std::int32_t from, std::int32_t n, std::int32_t to) const
    {
        const auto& col = columns[from];
        const auto size = static_cast<std::int32_t>(col.size());
        if (n < 1 || n > size || n > limit() || from == to) return false;
        for (std::int32_t i = size - n; i + 1 < size; ++i) {
            if (!stacks(col[i + 1], col[i])) return false;
        }
        const std::int32_t base = col[size - n];
        return columns[to].empty() ? n < size : stacks(base, columns[to].back());
    }

    // No cell and no column empty, and no card or run can move.
    bool lost() const
    {
        if (emptyCells() > 0 || emptyColumns() > 0) return false;
        for (const Move& m : singleMoves()) {
            if (m.to >= kCell && m.to < kHome) continue;
            return false;
        }
        for (std::int32_t from = 0; from < 8; ++from) {
            for (std::int32_t to = 0; to < 8; ++to) {
                for (std::int32_t n = 2; n <= limit(); ++n) {
                    if (runFits(from, n, to)) return false;
                }
            }
        }
        return true;
    }

    bool won() const
    {
        return std::all_of(home.begin(), home.end(), [](auto r) { return r == 13; });
    }

    // The board as the solver reads it: a column a line, first dealt card first.
    std::string boardText() const
    {
        std::string text;
        for (const auto& col : columns) {
            for (std::size_t i = 0; i < col.size(); ++i) text += (i ? " " : "") + wordOf(col[i]);
            text += "\n";
        }
        return text;
    }

    std::string key() const
    {
        std::string text = boardText() + "cells";
        for (std::int32_t c : cells) text += " " + (c ? wordOf(c) : std::string("-"));
        text += " home";
        for (std::int32_t r : home) text += " " + std::to_string(r);
        return text;
    }
};

// The columns of a board text, a line a column.
inline Position positionOfBoard(const std::string& text)
{
    Position p;
    std::istringstream lines(text);
    std::string line;
    for (std::size_t j = 0; j < 8 && std::getline(lines, line); ++j) {
        std::istringstream words(line);
        for (std::string w; words >> w;) p.columns[j].push_back(cardOfWord(w));
    }
    return p;
}

// The game's table as the model reads it.
inline Position positionOfGame()
{
    const StaticFields& f = ::statics();
    Position p;
    for (std::int32_t j = 0; j < 8; ++j) {
        const ByteArray* pile = tablePile(j);
        for (std::int32_t i = 0; card::present(slotOf(pile, i)); ++i) {
            p.columns[static_cast<std::size_t>(j)].push_back(fromGame(slotOf(pile, i)));
        }
    }
    for (std::int32_t k = 0; k < 4; ++k) {
        const std::int32_t c = slotOf(f.cGame_s_freeCells, k);
        p.cells[static_cast<std::size_t>(k)] = card::present(c) ? fromGame(c) : 0;
        const ByteArray* pile = foundationPile(k);
        const std::int32_t top = slotOf(pile, lastCardIndex(pile));
        p.home[static_cast<std::size_t>(k)] = card::present(top) ? rankOf(fromGame(top)) : 0;
    }
    return p;
}

// The solver's compact move ("2a" column 2 to cell a, "a2", "8h" to home) on its board.
inline Move moveOfWord(const std::string& w)
{
    auto place = [](char ch) {
        if (ch == 'h') return kHome;
        if (ch >= 'a' && ch <= 'd') return kCell + (ch - 'a');
        return static_cast<std::int32_t>(ch - '1');
    };
    return {place(w[0]), place(w[1])};
}

// The game's deck order that deals the board: card j to column j mod 8.
inline std::array<std::int32_t, 52> deckOfBoard(const Position& p)
{
    std::array<std::int32_t, 52> deck{};
    for (std::size_t j = 0; j < 52; ++j) deck[j] = toGame(p.columns[j % 8][j / 8]);
    return deck;
}

}  // namespace fcmodel
