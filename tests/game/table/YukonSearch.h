#pragma once

#include <array>
#include <cstdint>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

// A small Yukon search of its own, for the tests: its own cards and rules, no game code. A
// move lifts any face-up card with every card on it onto a card one rank higher of the other
// colour (a King alone into an empty column, and only from above another card), or sends a
// column's last card to its foundation; a column's end then turns up. A position with no such
// move is lost. A best-first search with a transposition table looks for a line to a goal:
// the win, or a lost position.
namespace yukonsearch {

struct Card {
    std::int32_t rank = 0;  // 1 Ace .. 13 King
    std::int32_t suit = 0;  // 0..3; 0 and 1 one colour, 2 and 3 the other
    bool up = false;
};

inline bool red(const Card& c) { return c.suit < 2; }

// index -1: the column's last card to its foundation; else the card's index, onto column to.
struct Move {
    std::int32_t from = 0;
    std::int32_t index = -1;
    std::int32_t to = -1;
};

inline std::string textOf(const Move& m)
{
    if (m.index < 0) return "c" + std::to_string(m.from) + ">f";
    return "c" + std::to_string(m.from) + ":" + std::to_string(m.index) + ">" +
           std::to_string(m.to);
}

inline Move moveOf(const std::string& text)
{
    Move m;
    const std::size_t colon = text.find(':');
    const std::size_t arrow = text.find('>');
    m.from = std::stoi(text.substr(1, std::min(colon, arrow) - 1));
    if (text.substr(arrow + 1) == "f") return m;
    m.index = std::stoi(text.substr(colon + 1, arrow - colon - 1));
    m.to = std::stoi(text.substr(arrow + 1));
    return m;
}

struct Position {
    std::array<std::vector<Card>, 7> columns;
    std::array<std::int32_t, 4> foundations{};  // the top rank of each suit, 0 for none

    std::vector<Card>& column(std::int32_t i) { return columns[static_cast<std::size_t>(i)]; }
    const std::vector<Card>& column(std::int32_t i) const
    {
        return columns[static_cast<std::size_t>(i)];
    }
    std::int32_t& foundation(std::int32_t suit)
    {
        return foundations[static_cast<std::size_t>(suit)];
    }
    std::int32_t foundationTop(std::int32_t suit) const
    {
        return foundations[static_cast<std::size_t>(suit)];
    }

    bool won() const
    {
        for (std::int32_t top : foundations) {
            if (top != 13) return false;
        }
        return true;
    }

    bool stacks(const Card& c, std::int32_t to) const
    {
        const std::vector<Card>& col = column(to);
        if (col.empty()) return c.rank == 13;
        return col.back().up && col.back().rank == c.rank + 1 && red(col.back()) != red(c);
    }

    std::vector<Move> legalMoves() const
    {
        std::vector<Move> moves;
        for (std::int32_t i = 0; i < 7; ++i) {
            const std::vector<Card>& col = column(i);
            if (!col.empty() && col.back().up &&
                foundationTop(col.back().suit) + 1 == col.back().rank)
                moves.push_back({i, -1, -1});
            for (std::int32_t k = static_cast<std::int32_t>(col.size()) - 1;
                 k >= 0 && col[static_cast<std::size_t>(k)].up; --k) {
                for (std::int32_t t = 0; t < 7; ++t) {
                    const bool emptyTarget = column(t).empty();
                    if (t != i && (!emptyTarget || k > 0) &&
                        stacks(col[static_cast<std::size_t>(k)], t))
                        moves.push_back({i, k, t});
                }
            }
        }
        return moves;
    }

    void apply(const Move& m)
    {
        std::vector<Card>& from = column(m.from);
        if (m.index < 0) {
            foundation(from.back().suit) = from.back().rank;
            from.pop_back();
        } else {
            std::vector<Card>& to = column(m.to);
            to.insert(to.end(), from.begin() + m.index, from.end());
            from.resize(static_cast<std::size_t>(m.index));
        }
        if (!from.empty()) from.back().up = true;
    }

    std::string key() const
    {
        std::string k;
        for (const std::vector<Card>& col : columns) {
            for (const Card& c : col)
                k += static_cast<char>(c.rank * 8 + c.suit * 2 + (c.up ? 1 : 0));
            k += '|';
        }
        for (std::int32_t top : foundations) k += static_cast<char>('a' + top);
        return k;
    }

    std::int32_t faceDown() const
    {
        std::int32_t n = 0;
        for (const std::vector<Card>& col : columns) {
            for (const Card& c : col) n += c.up ? 0 : 1;
        }
        return n;
    }

    std::int32_t cleared() const
    {
        return foundations[0] + foundations[1] + foundations[2] + foundations[3];
    }
};

enum class Goal { Win, Loss };

// Best first by a score of the goal; a line once the goal is reached, empty when the
// positions run out (or the bound is met) first.
class Search {
public:
    explicit Search(std::int32_t bound) : m_bound(bound) {}

    std::vector<Move> find(const Position& start, Goal goal)
    {
        m_nodes.clear();
        std::unordered_set<std::string> seen{start.key()};
        std::priority_queue<std::pair<std::int32_t, std::int32_t>> open;
        m_nodes.push_back({-1, {}});
        open.push({score(start, goal), 0});
        while (!open.empty() && static_cast<std::int32_t>(m_nodes.size()) < m_bound) {
            const std::int32_t n = open.top().second;
            open.pop();
            const Position p = replay(start, n);
            if (reached(p, goal)) return line(n);
            for (const Move& m : p.legalMoves()) {
                Position next = p;
                next.apply(m);
                if (!seen.insert(next.key()).second) continue;
                m_nodes.push_back({n, m});
                open.push({score(next, goal), static_cast<std::int32_t>(m_nodes.size()) - 1});
            }
        }
        return {};
    }

private:
    struct Node {
        std::int32_t parent;
        Move move;
    };

    static bool reached(const Position& p, Goal goal)
    {
        return goal == Goal::Win ? p.won() : p.legalMoves().empty();
    }

    static std::int32_t score(const Position& p, Goal goal)
    {
        if (goal == Goal::Loss) return -static_cast<std::int32_t>(p.legalMoves().size());
        return 4 * p.cleared() - 3 * p.faceDown();
    }

    std::vector<Move> line(std::int32_t n) const
    {
        std::vector<Move> moves;
        for (; n > 0; n = m_nodes[static_cast<std::size_t>(n)].parent) {
            moves.insert(moves.begin(), m_nodes[static_cast<std::size_t>(n)].move);
        }
        return moves;
    }

    Position replay(const Position& start, std::int32_t n) const
    {
        Position p = start;
        for (const Move& m : line(n)) p.apply(m);
        return p;
    }

    std::int32_t m_bound;
    std::vector<Node> m_nodes;
};

}  // namespace yukonsearch
