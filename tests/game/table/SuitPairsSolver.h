#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

// A Suit pairs solver of its own, for the tests: its own cards and rules, no game code. Only
// suits matter: two pile ends of one suit may leave together, and a deal puts the next stock
// cards onto piles 0, 1, 2, 3 (as many as the stock still holds). Won with one card of each
// suit left and the stock empty. The search is exhaustive: it visits every position the deal
// can reach (each remembered once), so "no line" means the deal cannot be won.
namespace suitpairssolver {

inline constexpr std::size_t kPiles = 4;

struct Move {
    bool deal = false;
    std::size_t a = 0, b = 0;  // else the piles of the pair, a < b
};

struct Position {
    std::array<std::vector<std::int32_t>, kPiles> piles;  // suits, back is the end card
    std::vector<std::int32_t> stock;                      // suits, front is dealt first
    std::size_t next = 0;                                 // the stock's next card
    std::int32_t removed = 0;

    bool won() const { return removed == 48; }

    std::vector<Move> legalMoves() const
    {
        std::vector<Move> moves;
        for (std::size_t a = 0; a + 1 < kPiles; ++a) {
            for (std::size_t b = a + 1; b < kPiles; ++b) {
                if (!piles[a].empty() && !piles[b].empty() && piles[a].back() == piles[b].back())
                    moves.push_back(Move{false, a, b});
            }
        }
        if (next < stock.size()) moves.push_back(Move{true});
        return moves;
    }

    void apply(const Move& m)
    {
        if (m.deal) {
            for (std::size_t k = 0; k < kPiles && next < stock.size(); ++k)
                piles[k].push_back(stock[next++]);
            return;
        }
        piles[m.a].pop_back();
        piles[m.b].pop_back();
        removed += 2;
    }

    // Each pile's length and suits in 30 bits, two piles a word; the stock's place in the
    // words' top bits.
    struct Key {
        std::uint64_t a = 0, b = 0;
        bool operator==(const Key& o) const { return a == o.a && b == o.b; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const { return k.a * 0x9E3779B97F4A7C15u ^ k.b; }
    };

    Key key() const
    {
        std::array<std::uint64_t, kPiles> bits{};
        for (std::size_t k = 0; k < kPiles; ++k) {
            for (std::int32_t s : piles[k]) bits[k] = bits[k] * 4 + static_cast<std::uint64_t>(s);
            bits[k] = bits[k] << 4 | piles[k].size();
        }
        const std::uint64_t n = next;
        return Key{bits[0] << 30 | bits[1] | (n & 15) << 60,
                   bits[2] << 30 | bits[3] | (n >> 4) << 60};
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

    const std::vector<Move>& line() const { return m_line; }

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
    std::unordered_set<Position::Key, Position::KeyHash> m_seen;
};

}  // namespace suitpairssolver
