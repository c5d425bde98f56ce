#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

// A small two-suit Spider search of its own, for the tests: its own cards and rules, no game
// code. Runs of one suit move together onto a card one rank higher of any suit or into an
// empty column; a row deals one face-up card onto every column while none is empty; a
// complete King-to-Ace run of one suit leaves at once. A best-first search with a
// transposition table looks for a line to a goal: the win, or a table with no move left.
namespace spider_solver {

struct Card {
    std::int8_t rank = 0;  // 1 Ace .. 13 King
    std::int8_t suit = 0;
    bool up = false;
};

// A run from column from, its card index on, onto column to; or a row deal.
struct Move {
    bool deal = false;
    std::int32_t from = -1;
    std::int32_t index = -1;
    std::int32_t to = -1;
};

inline constexpr std::size_t kColumns = 10;

struct Position {
    std::array<std::vector<Card>, kColumns> columns;
    std::vector<Card> stock;  // front is dealt first, onto column 0
    std::int32_t removed = 0;

    bool won() const { return removed == 8; }

    bool anyEmpty() const
    {
        return std::any_of(columns.begin(), columns.end(),
                           [](const std::vector<Card>& c) { return c.empty(); });
    }

    // From index to the column's end: face-up cards of one suit, each one rank below the last.
    bool isRun(std::size_t column, std::size_t index) const
    {
        const std::vector<Card>& col = columns[column];
        if (!col[index].up) return false;
        for (std::size_t i = index + 1; i < col.size(); ++i) {
            if (col[i].suit != col[i - 1].suit || col[i].rank + 1 != col[i - 1].rank) return false;
        }
        return true;
    }

    bool takes(std::size_t column, const Card& c) const
    {
        const std::vector<Card>& col = columns[column];
        return col.empty() || (col.back().up && col.back().rank == c.rank + 1);
    }

    // Every move of a run; a whole column into an empty one changes nothing and is left out.
    std::vector<Move> legalMoves() const
    {
        std::vector<Move> moves;
        for (std::size_t i = 0; i < kColumns; ++i) {
            const std::vector<Card>& col = columns[i];
            for (std::size_t k = col.size(); k-- > 0 && isRun(i, k);) {
                for (std::size_t j = 0; j < kColumns; ++j) {
                    if (j == i || !takes(j, col[k]) || (k == 0 && columns[j].empty())) continue;
                    moves.push_back({false, static_cast<std::int32_t>(i),
                                     static_cast<std::int32_t>(k), static_cast<std::int32_t>(j)});
                }
            }
        }
        if (!stock.empty() && !anyEmpty()) moves.push_back({true});
        return moves;
    }

    // No row can be dealt and no run can go anywhere but from a column's first card into an
    // empty column: the deal is lost.
    bool lost() const
    {
        if (won() || (!stock.empty() && !anyEmpty())) return false;
        return legalMoves().empty();
    }

    void apply(const Move& m)
    {
        if (m.deal) {
            for (std::vector<Card>& col : columns) {
                col.push_back(stock.front());
                col.back().up = true;
                stock.erase(stock.begin());
            }
        } else {
            std::vector<Card>& from = columns[static_cast<std::size_t>(m.from)];
            std::vector<Card>& to = columns[static_cast<std::size_t>(m.to)];
            to.insert(to.end(), from.begin() + m.index, from.end());
            from.erase(from.begin() + m.index, from.end());
        }
        removeRuns();
        for (std::vector<Card>& col : columns) {
            if (!col.empty()) col.back().up = true;
        }
    }

    void removeRuns()
    {
        for (std::size_t i = 0; i < kColumns; ++i) {
            std::vector<Card>& col = columns[i];
            if (col.size() < 13 || col.back().rank != 1 || !isRun(i, col.size() - 13)) continue;
            col.erase(col.end() - 13, col.end());
            removed += 1;
        }
    }

    std::string key() const
    {
        std::string k;
        for (const std::vector<Card>& col : columns) {
            for (const Card& c : col)
                k += static_cast<char>(c.rank * 8 + c.suit * 2 + (c.up ? 1 : 0));
            k += '|';
        }
        k += static_cast<char>('0' + stock.size() / 10);
        return k;
    }
};

// How promising a position is for a win: runs out, cards in suit order, cards turned up and
// empty columns count for it.
inline std::int32_t winScore(const Position& p)
{
    std::int32_t score = p.removed * 1000;
    for (std::size_t i = 0; i < kColumns; ++i) {
        const std::vector<Card>& col = p.columns[i];
        if (col.empty()) score += 40;
        for (std::size_t k = 0; k < col.size(); ++k) {
            if (!col[k].up) {
                score -= 20;
            } else if (k > 0 && col[k - 1].up && col[k - 1].rank == col[k].rank + 1) {
                score += col[k - 1].suit == col[k].suit ? 12 : 3;
            }
        }
    }
    return score - static_cast<std::int32_t>(p.stock.size());
}

// How close a position is to having no move left: few moves, little stock.
inline std::int32_t lossScore(const Position& p)
{
    return -static_cast<std::int32_t>(p.legalMoves().size()) * 4 -
           static_cast<std::int32_t>(p.stock.size());
}

class Search {
public:
    Search(std::int32_t nodeLimit, std::function<bool(const Position&)> goal,
           std::function<std::int32_t(const Position&)> score)
        : m_nodeLimit(nodeLimit), m_goal(std::move(goal)), m_score(std::move(score))
    {
    }

    // True when a line to the goal was found within the node limit.
    bool run(const Position& start)
    {
        m_nodes.clear();
        m_line.clear();
        std::unordered_set<std::string> seen{start.key()};
        std::priority_queue<std::pair<std::int32_t, std::int32_t>> open;
        m_nodes.push_back({start, -1, {}});
        open.push({m_score(start), 0});
        while (!open.empty() && static_cast<std::int32_t>(m_nodes.size()) < m_nodeLimit) {
            const std::int32_t at = open.top().second;
            open.pop();
            if (m_goal(m_nodes[static_cast<std::size_t>(at)].position)) {
                traceBack(at);
                return true;
            }
            const Position here = m_nodes[static_cast<std::size_t>(at)].position;
            for (const Move& m : here.legalMoves()) {
                Position next = here;
                next.apply(m);
                if (!seen.insert(next.key()).second) continue;
                m_nodes.push_back({next, at, m});
                open.push({m_score(next), static_cast<std::int32_t>(m_nodes.size()) - 1});
            }
        }
        return false;
    }

    const std::vector<Move>& line() const { return m_line; }

private:
    struct Node {
        Position position;
        std::int32_t parent;
        Move move;
    };

    void traceBack(std::int32_t at)
    {
        for (; m_nodes[static_cast<std::size_t>(at)].parent >= 0;
             at = m_nodes[static_cast<std::size_t>(at)].parent) {
            m_line.push_back(m_nodes[static_cast<std::size_t>(at)].move);
        }
        std::reverse(m_line.begin(), m_line.end());
    }

    std::int32_t m_nodeLimit;
    std::function<bool(const Position&)> m_goal;
    std::function<std::int32_t(const Position&)> m_score;
    std::vector<Node> m_nodes;
    std::vector<Move> m_line;
};

}  // namespace spider_solver
