#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

// An exhaustive search of a Monte Carlo deal, written from the rules alone: its own cards
// (ranks 0..12, -1 an empty place), its own pair test and consolidation. Positions that were
// searched without a win are remembered, so every position is searched once.
namespace mcsolver {

inline constexpr int kPlaces = 25;

struct Move {
    bool consolidate = false;
    int a = 0;  // the pair's places in reading order (row-major), a before b
    int b = 0;
};

struct Position {
    std::array<int, kPlaces> grid{};
    std::vector<int> stock;  // the stock's ranks, the next card first
    std::size_t nextStock = 0;
    bool mayConsolidate = false;
    int cleared = 0;

    bool touching(int a, int b) const
    {
        return std::abs(a % 5 - b % 5) <= 1 && std::abs(a / 5 - b / 5) <= 1;
    }
    bool pairAt(int a, int b) const
    {
        return a != b && grid[a] >= 0 && grid[a] == grid[b] && touching(a, b);
    }
    std::vector<Move> pairs() const
    {
        std::vector<Move> moves;
        for (int a = 0; a < kPlaces; ++a) {
            for (int b = a + 1; b < kPlaces; ++b) {
                if (pairAt(a, b)) moves.push_back(Move{false, a, b});
            }
        }
        return moves;
    }
    void apply(const Move& m)
    {
        if (!m.consolidate) {
            grid[m.a] = grid[m.b] = -1;
            cleared += 2;
            mayConsolidate = true;
            return;
        }
        std::vector<int> left;
        for (int r : grid) {
            if (r >= 0) left.push_back(r);
        }
        while (left.size() < kPlaces && nextStock < stock.size())
            left.push_back(stock[nextStock++]);
        grid.fill(-1);
        for (std::size_t i = 0; i < left.size(); ++i) grid[i] = left[i];
        mayConsolidate = false;
    }
    bool won() const { return cleared == 52; }
    // Lost: a consolidation left no pair.
    bool lost() const { return !mayConsolidate && pairs().empty(); }
    std::string key() const
    {
        std::string k(grid.begin(), grid.end());
        return k + static_cast<char>(nextStock) + (mayConsolidate ? '+' : '-');
    }
};

class Solver {
public:
    // True when some line wins from p; line() is then one.
    bool solve(const Position& p)
    {
        m_line.clear();
        m_failed.clear();
        return search(p);
    }
    const std::vector<Move>& line() const { return m_line; }
    std::size_t searched() const { return m_failed.size(); }

private:
    bool search(const Position& p)
    {
        if (p.won()) return true;
        if (p.lost() || m_failed.count(p.key()) != 0) return false;
        std::vector<Move> moves = p.pairs();
        if (p.mayConsolidate) moves.push_back(Move{true, 0, 0});
        for (const Move& m : moves) {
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
};

}  // namespace mcsolver
