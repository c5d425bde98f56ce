#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// An exhaustive search of a grid capture deal, written from the rules alone: its own cards
// (rank 0..12 and suit 0..3; -1 an empty cell), its own reach and its own stock. A taken
// stock card must be placed before anything else, so taking and placing are one move here.
// Positions searched without reaching the goal are remembered, so each is searched once.
namespace gcsolver {

inline constexpr int kCells = 15;

struct Card {
    int rank = -1;
    int suit = -1;
    bool operator==(const Card&) const = default;
};

struct Move {
    bool stock = false;
    int from = 0;  // a capture: the capturing cell
    int to = 0;    // the captured cell, or the empty cell a stock card goes into
};

struct Position {
    std::array<Card, kCells> cells{};
    std::vector<Card> stock;  // the next card first
    std::size_t nextStock = 0;
    int captures = 0;

    bool holds(int i) const { return cells[i].rank >= 0; }
    bool between(int lo, int hi) const
    {
        for (int i = lo + 1; i < hi; ++i) {
            if (holds(i)) return false;
        }
        return true;
    }
    bool reach(int a, int b) const
    {
        const int lo = a < b ? a : b;
        const int hi = a < b ? b : a;
        const int rows = hi / 5 - lo / 5;
        const int dc = hi % 5 - lo % 5;
        if (rows == 0) return between(lo, hi);
        if (rows == 1) return dc >= -1 && dc <= 1;
        return dc == 0 && !holds(lo + 5);
    }
    bool capturesAt(int a, int b) const
    {
        return a != b && holds(a) && holds(b) && reach(a, b) &&
               (cells[a].rank == cells[b].rank || cells[a].suit == cells[b].suit);
    }
    int stockLeft() const { return static_cast<int>(stock.size() - nextStock); }
    bool stockOpen() const { return stockLeft() > 0 && stockLeft() + captures >= 4; }
    std::vector<Move> moves() const
    {
        std::vector<Move> list;
        for (int a = 0; a < kCells; ++a) {
            for (int b = 0; b < kCells; ++b) {
                if (capturesAt(a, b)) list.push_back(Move{false, a, b});
            }
        }
        for (int e = 0; stockOpen() && e < kCells; ++e) {
            if (!holds(e)) list.push_back(Move{true, 0, e});
        }
        return list;
    }
    void apply(const Move& m)
    {
        if (m.stock) {
            cells[m.to] = stock[nextStock++];
            return;
        }
        cells[m.to] = cells[m.from];
        cells[m.from] = Card{};
        captures += 1;
    }
    bool won() const { return captures == 17; }
    bool lost() const { return !won() && moves().empty(); }
    std::string key() const
    {
        std::string k;
        for (const Card& c : cells) k += static_cast<char>('a' + c.rank + 1 + 14 * (c.suit + 1));
        return k + static_cast<char>('0' + nextStock);
    }
};

class Solver {
public:
    // True when a line from p ends won (or, with toLoss, lost); line() is then one.
    bool solve(const Position& p, bool toLoss = false)
    {
        m_line.clear();
        m_failed.clear();
        m_toLoss = toLoss;
        return search(p);
    }
    const std::vector<Move>& line() const { return m_line; }

private:
    bool search(const Position& p)
    {
        if (m_toLoss ? p.lost() : p.won()) return true;
        if (m_failed.count(p.key()) != 0) return false;
        for (const Move& m : p.moves()) {
            Position next = p;
            next.apply(m);
            m_line.push_back(m);
            if (search(next)) return true;
            m_line.pop_back();
        }
        m_failed.insert(p.key());
        return false;
    }

    std::vector<Move> m_line;
    std::unordered_set<std::string> m_failed;
    bool m_toLoss = false;
};

}  // namespace gcsolver
