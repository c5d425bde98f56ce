#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

// A Black hole solver of its own, for the tests: its own cards and rules, no game code. Ranks
// run 1 Ace .. 13 King; a fan's end card goes into the hole when its rank neighbours the hole
// card's in the circle A, 2, ..., K, A. The search is exhaustive: it visits every position the
// deal can reach (each remembered once by the fan heights and the hole's rank), so "no line"
// means the deal cannot be won.
namespace blackholesolver {

inline constexpr std::size_t kFans = 17;

struct Position {
    std::array<std::vector<std::int32_t>, kFans> fans;  // ranks, back is the end card
    std::int32_t hole = 1;

    bool won() const
    {
        for (const std::vector<std::int32_t>& fan : fans) {
            if (!fan.empty()) return false;
        }
        return true;
    }

    static bool neighbours(std::int32_t a, std::int32_t b)
    {
        const std::int32_t d = (a - b + 13) % 13;
        return d == 1 || d == 12;
    }

    // The fans whose end card fits, in order.
    std::vector<std::size_t> legalMoves() const
    {
        std::vector<std::size_t> moves;
        for (std::size_t j = 0; j < kFans; ++j) {
            if (!fans[j].empty() && neighbours(fans[j].back(), hole)) moves.push_back(j);
        }
        return moves;
    }

    void apply(std::size_t fan)
    {
        hole = fans[fan].back();
        fans[fan].pop_back();
    }

    std::uint64_t key() const
    {
        std::uint64_t k = 0;
        for (const std::vector<std::int32_t>& fan : fans) k = k * 4 + fan.size();
        return k * 16 + static_cast<std::uint64_t>(hole);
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

    // The winning line, first move first: the fans played.
    const std::vector<std::size_t>& line() const { return m_line; }

private:
    bool search(const Position& p)
    {
        if (p.won()) return true;
        if (!m_seen.insert(p.key()).second) return false;
        for (std::size_t fan : p.legalMoves()) {
            Position next = p;
            next.apply(fan);
            m_line.push_back(fan);
            if (search(next)) return true;
            m_line.pop_back();
        }
        return false;
    }

    std::vector<std::size_t> m_line;
    std::unordered_set<std::uint64_t> m_seen;
};

}  // namespace blackholesolver
