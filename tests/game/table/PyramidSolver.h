#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// An exhaustive search of a Pyramid deal, written from the rules alone: its own cards (values
// 1..13, 0 a removed card), its own exposure, pairs, deal and single recycle. The stock and
// the waste are the 24 stock cards in their dealt order: those before the turn point that are
// left form the waste (its top the last), those from it on the stock (its next card the
// first); a recycle moves the turn point back to the start. Positions searched without a win
// are remembered, so every position is searched once.
namespace pyrsolver {

inline constexpr int kRows = 7;
inline constexpr int kTriangle = 28;
inline constexpr int kStock = 24;

enum class Zone { Triangle, Stock, Waste };

struct Place {
    Zone zone = Zone::Triangle;
    int p = 0;
    int r = 0;
};

// A King alone (b unused), a pair a then b, a stock card dealt, the waste recycled.
struct Move {
    enum Kind { King, Pair, Deal, Recycle } kind = Deal;
    Place a{};
    Place b{};
};

inline int index(int p, int r) { return r * (r + 1) / 2 + p; }

struct Position {
    std::array<int, kTriangle> triangle{};
    std::array<int, kStock> stock{};
    std::uint32_t stockGone = 0;
    int turn = 0;  // the stock cards before it have been dealt
    int passes = 0;
    int cleared = 0;

    int at(int p, int r) const { return p < 0 || p > r || r >= kRows ? 0 : triangle[index(p, r)]; }
    bool exposed(int p, int r) const
    {
        return at(p, r) != 0 && (r == kRows - 1 || (at(p, r + 1) == 0 && at(p + 1, r + 1) == 0));
    }
    bool gone(int i) const { return (stockGone >> i & 1u) != 0; }
    int stockTop() const
    {
        for (int i = turn; i < kStock; ++i) {
            if (!gone(i)) return i;
        }
        return -1;
    }
    int wasteTop() const
    {
        for (int i = turn - 1; i >= 0; --i) {
            if (!gone(i)) return i;
        }
        return -1;
    }
    int valueOf(const Place& q) const
    {
        if (q.zone == Zone::Triangle) return at(q.p, q.r);
        const int i = q.zone == Zone::Stock ? stockTop() : wasteTop();
        return i < 0 ? 0 : stock[i];
    }

    // The cards that may leave: the exposed ones, the stock's next, the waste's top.
    std::vector<Place> open() const
    {
        std::vector<Place> places;
        for (int r = 0; r < kRows; ++r) {
            for (int p = 0; p <= r; ++p) {
                if (exposed(p, r)) places.push_back({Zone::Triangle, p, r});
            }
        }
        if (stockTop() >= 0) places.push_back({Zone::Stock, 0, 0});
        if (wasteTop() >= 0) places.push_back({Zone::Waste, 0, 0});
        return places;
    }

    std::vector<Move> moves() const
    {
        std::vector<Move> list;
        const std::vector<Place> places = open();
        for (std::size_t i = 0; i < places.size(); ++i) {
            if (valueOf(places[i]) == 13) list.push_back({Move::King, places[i], {}});
            for (std::size_t j = i + 1; j < places.size(); ++j) {
                if (valueOf(places[i]) + valueOf(places[j]) == 13) {
                    list.push_back({Move::Pair, places[i], places[j]});
                }
            }
        }
        // A King on the stock never goes to the waste: it leaves.
        if (stockTop() >= 0 && stock[stockTop()] != 13) list.push_back({Move::Deal, {}, {}});
        if (stockTop() < 0 && wasteTop() >= 0 && passes == 0)
            list.push_back({Move::Recycle, {}, {}});
        return list;
    }

    void remove(const Place& q)
    {
        if (q.zone == Zone::Triangle) {
            triangle[index(q.p, q.r)] = 0;
        } else {
            stockGone |= 1u << (q.zone == Zone::Stock ? stockTop() : wasteTop());
        }
        cleared += 1;
    }

    void apply(const Move& m)
    {
        switch (m.kind) {
        case Move::King: remove(m.a); break;
        case Move::Pair:
            remove(m.a);
            remove(m.b);
            break;
        case Move::Deal: turn = stockTop() + 1; break;
        case Move::Recycle:
            turn = 0;
            passes = 1;
            break;
        }
    }

    bool won() const { return cleared == 52; }

    std::uint64_t key() const
    {
        std::uint64_t k = 0;
        for (int i = 0; i < kTriangle; ++i) k |= static_cast<std::uint64_t>(triangle[i] != 0) << i;
        k |= static_cast<std::uint64_t>(stockGone) << 28;
        k |= static_cast<std::uint64_t>(turn) << 52;
        return k | static_cast<std::uint64_t>(passes) << 57;
    }

    // The table as both sides show it: the rows' values, the stock's (next first), the
    // waste's (top last), the passes and the cleared cards.
    std::string view() const
    {
        std::string text;
        for (int i = 0; i < kTriangle; ++i) text += std::to_string(triangle[i]) + " ";
        text += "| s";
        for (int i = turn; i < kStock; ++i) {
            if (!gone(i)) text += " " + std::to_string(stock[i]);
        }
        text += " | w";
        for (int i = 0; i < turn; ++i) {
            if (!gone(i)) text += " " + std::to_string(stock[i]);
        }
        return text + " | " + std::to_string(passes) + " " + std::to_string(cleared);
    }
};

// Depth first: removals before deals, deals before the recycle. The positions seen are
// counted to bound a search the caller cannot wait for (false then, as for no win).
class Solver {
public:
    explicit Solver(std::size_t limit = 20'000'000) : m_limit(limit) {}

    bool solve(const Position& start)
    {
        m_line.clear();
        m_exhausted = false;
        return search(start);
    }
    const std::vector<Move>& line() const { return m_line; }
    // The search ran to its end: a false answer means the deal has no win.
    bool complete() const { return !m_exhausted; }

private:
    bool search(const Position& p)
    {
        if (p.won()) return true;
        if (m_seen.size() >= m_limit) {
            m_exhausted = true;
            return false;
        }
        if (!m_seen.insert(p.key()).second) return false;
        for (const Move& m : p.moves()) {
            Position next = p;
            next.apply(m);
            m_line.push_back(m);
            if (search(next)) return true;
            m_line.pop_back();
        }
        return false;
    }

    std::size_t m_limit;
    bool m_exhausted = false;
    std::unordered_set<std::uint64_t> m_seen;
    std::vector<Move> m_line;
};

}  // namespace pyrsolver
