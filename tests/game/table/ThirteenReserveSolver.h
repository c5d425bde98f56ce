#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// An independent model of the thirteen-card reserve and a depth-first search over it, with its
// own cards and rules (no game code). A card is suit * 13 + rank - 1, ranks 1 (Ace) to 13
// (King). Only single cards move: a run moved between piles lands reversed, exactly as its
// cards moved one by one would. After every move the automatic moves are played as the game
// plays them: a base-rank waste top goes up, else a base-rank reserve card, else the reserve's
// card fills the first empty pile, until none applies.
namespace thirteensolver {

inline std::int32_t rankOf(std::int32_t c) { return c % 13 + 1; }
inline std::int32_t suitOf(std::int32_t c) { return c / 13; }
inline std::int32_t cardOf(std::int32_t rank, std::int32_t suit) { return suit * 13 + rank - 1; }

inline bool neighbours(std::int32_t a, std::int32_t b)
{
    const std::int32_t d = ((rankOf(a) - rankOf(b)) % 13 + 13) % 13;
    return d == 1 || d == 12;
}

// Sources 0..3 piles, 4 waste, 5 reserve, 6 stock (a turn); targets 0..3 piles, 4 foundation.
inline constexpr std::int32_t kWaste = 4;
inline constexpr std::int32_t kReserve = 5;
inline constexpr std::int32_t kStock = 6;
inline constexpr std::int32_t kFoundation = 4;

struct Move {
    std::int32_t from = 0;
    std::int32_t to = 0;
};

struct Position {
    std::int32_t base = 1;
    std::vector<std::int32_t> reserve;  // the last card plays
    std::array<std::vector<std::int32_t>, 4> piles;
    std::array<std::int32_t, 4> founded{};  // cards on each suit's foundation
    std::vector<std::int32_t> waste;        // the last card plays
    std::vector<std::int32_t> stock;        // the first card is turned next

    bool won() const { return founded[0] + founded[1] + founded[2] + founded[3] == 52; }

    bool fits(std::int32_t c) const
    {
        const std::int32_t n = founded[static_cast<std::size_t>(suitOf(c))];
        return n < 13 && rankOf(c) == (base - 1 + n) % 13 + 1;
    }

    // The card a source offers; -1 for none.
    std::int32_t top(std::int32_t from) const
    {
        const std::vector<std::int32_t>& v = from == kWaste ? waste
                                             : from == kReserve
                                                 ? reserve
                                                 : piles[static_cast<std::size_t>(from)];
        return v.empty() ? -1 : v.back();
    }

    bool legal(const Move& m) const
    {
        if (m.from == kStock) return !stock.empty();
        const std::int32_t c = top(m.from);
        if (c < 0) return false;
        if (m.to == kFoundation) return fits(c);
        if (m.to == m.from) return false;
        const std::int32_t under = top(m.to);
        return under >= 0 && neighbours(c, under);
    }

    std::vector<Move> legalMoves() const
    {
        std::vector<Move> moves;
        for (std::int32_t from : {kReserve, kWaste, 0, 1, 2, 3}) {
            if (legal({from, kFoundation})) moves.push_back({from, kFoundation});
        }
        for (std::int32_t from : {kReserve, kWaste}) {
            for (std::int32_t to = 0; to < 4; ++to) {
                if (legal({from, to})) moves.push_back({from, to});
            }
        }
        if (!stock.empty()) moves.push_back({kStock, 0});
        for (std::int32_t from = 0; from < 4; ++from) {
            for (std::int32_t to = 0; to < 4; ++to) {
                if (legal({from, to})) moves.push_back({from, to});
            }
        }
        return moves;
    }

    bool dead() const { return stock.empty() && legalMoves().empty(); }

    void found(std::int32_t c) { founded[static_cast<std::size_t>(suitOf(c))] += 1; }

    void autoMoves()
    {
        for (;;) {
            if (!waste.empty() && rankOf(waste.back()) == base && fits(waste.back())) {
                found(waste.back());
                waste.pop_back();
            } else if (!reserve.empty() && rankOf(reserve.back()) == base && fits(reserve.back())) {
                found(reserve.back());
                reserve.pop_back();
            } else if (!reserve.empty() && firstEmptyPile() >= 0) {
                piles[static_cast<std::size_t>(firstEmptyPile())].push_back(reserve.back());
                reserve.pop_back();
            } else {
                return;
            }
        }
    }

    std::int32_t firstEmptyPile() const
    {
        for (std::int32_t j = 0; j < 4; ++j) {
            if (piles[static_cast<std::size_t>(j)].empty()) return j;
        }
        return -1;
    }

    void apply(const Move& m)
    {
        if (m.from == kStock) {
            waste.push_back(stock.front());
            stock.erase(stock.begin());
        } else {
            std::vector<std::int32_t>& v = m.from == kWaste ? waste
                                           : m.from == kReserve
                                               ? reserve
                                               : piles[static_cast<std::size_t>(m.from)];
            const std::int32_t c = v.back();
            v.pop_back();
            if (m.to == kFoundation) {
                found(c);
            } else {
                piles[static_cast<std::size_t>(m.to)].push_back(c);
            }
        }
        autoMoves();
    }

    std::string key() const
    {
        std::string k;
        auto add = [&k](const std::vector<std::int32_t>& v) {
            for (std::int32_t c : v) k += static_cast<char>('!' + c);
            k += '|';
        };
        add(reserve);
        for (const auto& p : piles) add(p);
        add(waste);
        k += static_cast<char>('!' + stock.size());
        for (std::int32_t n : founded) k += static_cast<char>('!' + n);
        return k;
    }
};

// The first line, depth first, that ends in a won position (or, with toDeadEnd, in one with
// an empty stock and no move); positions seen before are not searched again, lines end at
// kMostMoves. Moves are tried foundation moves first, then the reserve's and the waste's card
// onto a pile, the stock, and moves between piles last, which keeps the lines short. Gives up
// after nodeLimit positions.
class Solver {
public:
    static constexpr std::size_t kMostMoves = 300;

    explicit Solver(bool toDeadEnd = false, std::int32_t nodeLimit = 400000)
        : m_toDeadEnd(toDeadEnd), m_nodeLimit(nodeLimit)
    {
    }

    bool solve(const Position& p)
    {
        m_seen.clear();
        m_line.clear();
        m_exhausted = true;
        return search(p);
    }

    const std::vector<Move>& line() const { return m_line; }
    // The last solve visited every reachable position (its no is a proof).
    bool exhausted() const { return m_exhausted; }

private:
    bool goal(const Position& p) const { return m_toDeadEnd ? p.dead() : p.won(); }

    bool search(const Position& p)
    {
        if (goal(p)) return true;
        if (static_cast<std::int32_t>(m_seen.size()) >= m_nodeLimit) {
            m_exhausted = false;
            return false;
        }
        if (m_line.size() >= kMostMoves) {
            m_exhausted = false;
            return false;
        }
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

    bool m_toDeadEnd;
    std::int32_t m_nodeLimit;
    bool m_exhausted = true;
    std::unordered_set<std::string> m_seen;
    std::vector<Move> m_line;
};

}  // namespace thirteensolver
