#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

// A depth-first search of a Flower garden deal, written from the rules alone: its own cards
// (rank 1 Ace .. 13 King, suit 0..3), its own moves and its own foundations. Beds build down
// a rank in any suit (so nothing on an Ace), any card or run into an empty bed; a foundation
// takes its suit from the Ace up; every bouquet card plays. Positions searched once (a table
// of the positions seen, the beds in any order).
namespace fgsolver {

struct Card {
    int rank = 0;  // 1 Ace .. 13 King
    int suit = 0;
    bool operator==(const Card&) const = default;
};

struct Move {
    enum Kind { BouquetHome, BedHome, BouquetToBed, RunToBed } kind = BedHome;
    Card card{};    // the bouquet card (BouquetHome, BouquetToBed)
    int from = 0;   // the bed (BedHome, RunToBed)
    int count = 1;  // the run's cards (RunToBed)
    int to = 0;     // the bed (BouquetToBed, RunToBed)
};

struct Position {
    std::array<std::vector<Card>, 6> beds;
    std::vector<Card> bouquet;
    std::array<int, 4> home{};  // the top rank of each suit's foundation, 0 none

    bool onto(const Card& c, int bed) const
    {
        const std::vector<Card>& b = beds[static_cast<std::size_t>(bed)];
        return b.empty() || b.back().rank == c.rank + 1;
    }
    bool fitsHome(const Card& c) const
    {
        return home[static_cast<std::size_t>(c.suit)] + 1 == c.rank;
    }
    // The run at the end of a bed: its length.
    int runLength(int bed) const
    {
        const std::vector<Card>& b = beds[static_cast<std::size_t>(bed)];
        int n = b.empty() ? 0 : 1;
        while (n < static_cast<int>(b.size()) &&
               b[b.size() - 1 - n].rank == b[b.size() - n].rank + 1) {
            ++n;
        }
        return n;
    }

    int firstEmptyBed() const
    {
        for (int b = 0; b < 6; ++b) {
            if (beds[static_cast<std::size_t>(b)].empty()) return b;
        }
        return -1;
    }

    // Sends home first, then the bouquet onto beds, then runs. The empty beds are alike, so
    // only the first is tried; into it go single cards and whole runs that leave a card.
    std::vector<Move> moves() const
    {
        std::vector<Move> m;
        for (const Card& c : bouquet) {
            if (fitsHome(c)) m.push_back({Move::BouquetHome, c, 0, 1, 0});
        }
        for (int b = 0; b < 6; ++b) {
            const auto& bed = beds[static_cast<std::size_t>(b)];
            if (!bed.empty() && fitsHome(bed.back())) m.push_back({Move::BedHome, {}, b, 1, 0});
        }
        const int empty = firstEmptyBed();
        for (const Card& c : bouquet) {
            for (int b = 0; b < 6; ++b) {
                const bool fits =
                    beds[static_cast<std::size_t>(b)].empty() ? b == empty : onto(c, b);
                if (fits) m.push_back({Move::BouquetToBed, c, 0, 1, b});
            }
        }
        for (int from = 0; from < 6; ++from) runMoves(from, empty, m);
        return m;
    }

    void runMoves(int from, int empty, std::vector<Move>& m) const
    {
        const auto& bed = beds[static_cast<std::size_t>(from)];
        const int run = runLength(from);
        for (int n = 1; n <= run; ++n) {
            const Card& deep = bed[bed.size() - static_cast<std::size_t>(n)];
            for (int to = 0; to < 6; ++to) {
                if (to == from) continue;
                if (beds[static_cast<std::size_t>(to)].empty()) {
                    const bool whole = n == static_cast<int>(bed.size());
                    if (to != empty || whole || (n != 1 && n != run)) continue;
                } else if (!onto(deep, to)) {
                    continue;
                }
                m.push_back({Move::RunToBed, {}, from, n, to});
            }
        }
    }

    void apply(const Move& m)
    {
        auto takeBouquet = [this](const Card& c) {
            bouquet.erase(std::find(bouquet.begin(), bouquet.end(), c));
        };
        switch (m.kind) {
        case Move::BouquetHome:
            takeBouquet(m.card);
            home[static_cast<std::size_t>(m.card.suit)] = m.card.rank;
            break;
        case Move::BedHome: {
            auto& bed = beds[static_cast<std::size_t>(m.from)];
            home[static_cast<std::size_t>(bed.back().suit)] = bed.back().rank;
            bed.pop_back();
            break;
        }
        case Move::BouquetToBed:
            takeBouquet(m.card);
            beds[static_cast<std::size_t>(m.to)].push_back(m.card);
            break;
        case Move::RunToBed: {
            auto& from = beds[static_cast<std::size_t>(m.from)];
            auto& to = beds[static_cast<std::size_t>(m.to)];
            to.insert(to.end(), from.end() - m.count, from.end());
            from.erase(from.end() - m.count, from.end());
            break;
        }
        }
    }

    bool won() const
    {
        return std::all_of(home.begin(), home.end(), [](int r) { return r == 13; });
    }

    // How deep the four next foundation cards lie: the cards above each in its bed (0 in the
    // bouquet); lower is closer to a win.
    int buried() const
    {
        int cost = 0;
        for (int suit = 0; suit < 4; ++suit) {
            const Card next{home[static_cast<std::size_t>(suit)] + 1, suit};
            for (const auto& bed : beds) {
                const auto at = std::find(bed.begin(), bed.end(), next);
                if (at != bed.end()) cost += static_cast<int>(bed.end() - at) - 1;
            }
        }
        int home = 0;
        for (int h : this->home) home += h;
        return cost * 4 + static_cast<int>(bouquet.size()) - 8 * home;
    }

    std::string key() const
    {
        std::vector<std::string> parts;
        for (const auto& bed : beds) {
            std::string s;
            for (const Card& c : bed) s += static_cast<char>('A' + c.rank * 4 + c.suit);
            parts.push_back(s);
        }
        std::sort(parts.begin(), parts.end());
        std::string k;
        for (const std::string& p : parts) k += p + "|";
        std::vector<char> b;
        for (const Card& c : bouquet) b.push_back(static_cast<char>('A' + c.rank * 4 + c.suit));
        std::sort(b.begin(), b.end());
        k.append(b.begin(), b.end());
        for (int h : home) k += static_cast<char>('a' + h);
        return k;
    }
};

// Searches for a line to a goal: a win, or a position with no move at all.
class Solver {
public:
    explicit Solver(bool toDeadEnd, std::size_t limit = 60000)
        : m_toDeadEnd(toDeadEnd), m_limit(limit)
    {
    }

    bool solve(const Position& p)
    {
        m_line.clear();
        m_seen.clear();
        return search(p);
    }
    const std::vector<Move>& line() const { return m_line; }
    std::size_t searched() const { return m_seen.size(); }

private:
    bool goal(const Position& p, const std::vector<Move>& moves) const
    {
        return m_toDeadEnd ? moves.empty() && !p.won() : p.won();
    }

    bool search(const Position& p)
    {
        std::vector<Move> moves = p.moves();
        if (goal(p, moves)) return true;
        // A card that can go home goes home: the search is narrower, and still finds lines.
        if (!moves.empty() && moves[0].kind != Move::BouquetToBed &&
            moves[0].kind != Move::RunToBed) {
            moves.resize(1);
        }
        if (m_line.size() >= (m_toDeadEnd ? 4 * kDepth : kDepth) || m_seen.size() >= m_limit) return false;
        if (!m_seen.insert(p.key()).second) return false;
        // The moves that bury the next foundation cards least first (towards a dead end:
        // most first).
        std::vector<std::pair<int, Position>> next;
        for (const Move& m : moves) {
            Position q = p;
            q.apply(m);
            next.emplace_back(m_toDeadEnd ? static_cast<int>(q.moves().size()) : q.buried(), q);
        }
        std::vector<std::size_t> order(moves.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&next](std::size_t a, std::size_t b) {
            return next[a].first < next[b].first;
        });
        for (std::size_t i : order) {
            m_line.push_back(moves[i]);
            if (search(next[i].second)) return true;
            m_line.pop_back();
        }
        return false;
    }

    // Lines longer than this are not searched (a win takes 52 sends and far fewer moves
    // between them).
    static constexpr std::size_t kDepth = 160;
    bool m_toDeadEnd;
    std::size_t m_limit;
    std::vector<Move> m_line;
    std::unordered_set<std::string> m_seen;
};

}  // namespace fgsolver
