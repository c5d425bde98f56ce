#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

// A Golf solver of its own, for the tests: its own cards and rules, no game code. Ranks run
// 1 Ace .. 13 King; a column's last card goes onto the waste card when the ranks are
// neighbours in the circle 2..K, A, 2; a stock card may be turned at any time. The search is
// exhaustive: it visits every position the deal can reach (each remembered once), so "no
// line" means the deal cannot be won.
namespace golfsolver {

struct Move {
    bool turn = false;         // a stock card onto the waste
    std::int32_t column = -1;  // else this column's last card
};

struct Position {
    std::array<std::vector<std::int32_t>, 7> columns;  // ranks, back is the last card
    std::vector<std::int32_t> stock;                   // front is turned next
    std::int32_t waste = 0;

    bool won() const
    {
        for (const std::vector<std::int32_t>& c : columns) {
            if (!c.empty()) return false;
        }
        return true;
    }

    // Places in the circle: Two 0 .. King 11, Ace 12, then the Two again.
    static bool neighbours(std::int32_t a, std::int32_t b)
    {
        auto place = [](std::int32_t r) { return r == 1 ? 12 : r - 2; };
        const std::int32_t d = (place(a) - place(b) + 13) % 13;
        return d == 1 || d == 12;
    }

    std::vector<Move> legalMoves() const
    {
        std::vector<Move> moves;
        for (std::int32_t j = 0; j < 7; ++j) {
            const std::vector<std::int32_t>& c = columns[static_cast<std::size_t>(j)];
            if (!c.empty() && neighbours(c.back(), waste)) moves.push_back(Move{false, j});
        }
        if (!stock.empty()) moves.push_back(Move{true, -1});
        return moves;
    }

    void apply(const Move& m)
    {
        if (m.turn) {
            waste = stock.front();
            stock.erase(stock.begin());
            return;
        }
        std::vector<std::int32_t>& c = columns[static_cast<std::size_t>(m.column)];
        waste = c.back();
        c.pop_back();
    }

    // The column heights, the stock's turned count and the waste rank decide the rest.
    std::uint64_t key() const
    {
        std::uint64_t k = 0;
        for (const std::vector<std::int32_t>& c : columns) k = k * 6 + c.size();
        return (k * 17 + stock.size()) * 14 + static_cast<std::uint64_t>(waste);
    }
};

class Solver {
public:
    bool solve(const Position& p)
    {
        m_line.clear();
        m_seen.clear();
        return search(p);
    }

    // The winning line, first move first.
    const std::vector<Move>& line() const { return m_line; }
    std::size_t positions() const { return m_seen.size(); }

private:
    bool search(const Position& p)
    {
        if (p.won()) return true;
        if (!m_seen.insert(p.key()).second) return false;
        for (const Move& m : p.legalMoves()) {
            Position next = p;
            next.apply(m);
            m_line.push_back(m);
            if (search(next)) return true;
            m_line.pop_back();
        }
        return false;
    }

    std::vector<Move> m_line;
    std::unordered_set<std::uint64_t> m_seen;
};

}  // namespace golfsolver
