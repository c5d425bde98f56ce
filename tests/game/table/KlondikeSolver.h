#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

// A small Klondike solver of its own, for the tests: its own cards and rules (draw one,
// unlimited redeals; as in this game, an Ace never goes onto a column), no game code. A
// bounded depth-first search with a transposition table finds a winning line or, when it
// runs out of positions before its bounds, shows that its moves win nothing.
namespace solver {

struct Card {
    std::int32_t rank = 0;  // 1 Ace .. 13 King
    std::int32_t suit = 0;  // 0..3; 0 and 1 one colour, 2 and 3 the other
    bool up = false;
};

inline bool red(const Card& c) { return c.suit < 2; }

// A move: kind, source column (or -1), the card's index in it, target column or foundation.
enum class Kind {
    Draw,
    Recycle,
    WasteToColumn,
    WasteToFoundation,
    ColumnToFoundation,
    ColumnToColumn,
    FoundationToColumn
};

struct Move {
    Kind kind;
    std::int32_t from = -1;
    std::int32_t index = -1;
    std::int32_t to = -1;
};

struct Position {
    std::array<std::vector<Card>, 7> columns;
    std::array<std::int32_t, 4> foundations{};  // the top rank of each suit, 0 for none
    std::vector<Card> stock;                    // front is drawn next
    std::vector<Card> waste;                    // back is the top

    bool won() const
    {
        for (std::int32_t top : foundations) {
            if (top != 13) return false;
        }
        return true;
    }

    bool stacks(const Card& c, std::int32_t column) const
    {
        const std::vector<Card>& col = columns[static_cast<std::size_t>(column)];
        if (col.empty()) return c.rank == 13;
        const Card& under = col.back();
        return c.rank > 1 && under.up && under.rank == c.rank + 1 && red(under) != red(c);
    }

    bool fits(const Card& c) const
    {
        return foundations[static_cast<std::size_t>(c.suit)] + 1 == c.rank;
    }

    // A run from index: face-up cards each one below the one before in the other colour.
    bool isRun(std::int32_t column, std::int32_t index) const
    {
        const std::vector<Card>& col = columns[static_cast<std::size_t>(column)];
        if (!col[static_cast<std::size_t>(index)].up) return false;
        for (std::size_t i = static_cast<std::size_t>(index) + 1; i < col.size(); ++i) {
            if (col[i].rank + 1 != col[i - 1].rank || red(col[i]) == red(col[i - 1])) return false;
        }
        return true;
    }

    std::vector<Move> legalMoves() const
    {
        std::vector<Move> moves;
        for (std::int32_t i = 0; i < 7; ++i) {
            const std::vector<Card>& col = columns[static_cast<std::size_t>(i)];
            if (!col.empty() && col.back().up && fits(col.back())) {
                moves.push_back({Kind::ColumnToFoundation, i,
                                 static_cast<std::int32_t>(col.size()) - 1, col.back().suit});
            }
        }
        if (!waste.empty() && fits(waste.back())) {
            moves.push_back({Kind::WasteToFoundation, -1, -1, waste.back().suit});
        }
        for (std::int32_t i = 0; i < 7; ++i) {
            const std::vector<Card>& col = columns[static_cast<std::size_t>(i)];
            for (std::int32_t k = 0; k < static_cast<std::int32_t>(col.size()); ++k) {
                if (!isRun(i, k)) continue;
                for (std::int32_t j = 0; j < 7; ++j) {
                    if (j != i && stacks(col[static_cast<std::size_t>(k)], j)) {
                        moves.push_back({Kind::ColumnToColumn, i, k, j});
                    }
                }
            }
        }
        for (std::int32_t j = 0; j < 7 && !waste.empty(); ++j) {
            if (stacks(waste.back(), j)) moves.push_back({Kind::WasteToColumn, -1, -1, j});
        }
        for (std::int32_t s = 0; s < 4; ++s) {
            const Card top{foundations[static_cast<std::size_t>(s)], s, true};
            for (std::int32_t j = 0; j < 7 && top.rank > 0; ++j) {
                if (stacks(top, j)) moves.push_back({Kind::FoundationToColumn, -1, -1, j});
            }
        }
        if (!stock.empty()) moves.push_back({Kind::Draw});
        if (stock.empty() && !waste.empty()) moves.push_back({Kind::Recycle});
        return moves;
    }

    static void turnUp(std::vector<Card>& col)
    {
        if (!col.empty()) col.back().up = true;
    }

    void apply(const Move& m)
    {
        switch (m.kind) {
        case Kind::Draw:
            waste.push_back(stock.front());
            waste.back().up = true;
            stock.erase(stock.begin());
            break;
        case Kind::Recycle:
            stock = waste;
            waste.clear();
            break;
        case Kind::WasteToColumn:
            columns[static_cast<std::size_t>(m.to)].push_back(waste.back());
            waste.pop_back();
            break;
        case Kind::WasteToFoundation:
            foundations[static_cast<std::size_t>(m.to)] += 1;
            waste.pop_back();
            break;
        case Kind::ColumnToFoundation: {
            std::vector<Card>& col = columns[static_cast<std::size_t>(m.from)];
            foundations[static_cast<std::size_t>(m.to)] += 1;
            col.pop_back();
            turnUp(col);
            break;
        }
        case Kind::ColumnToColumn: {
            std::vector<Card>& col = columns[static_cast<std::size_t>(m.from)];
            std::vector<Card>& to = columns[static_cast<std::size_t>(m.to)];
            to.insert(to.end(), col.begin() + m.index, col.end());
            col.erase(col.begin() + m.index, col.end());
            turnUp(col);
            break;
        }
        case Kind::FoundationToColumn: break;
        }
    }

    std::string key() const
    {
        std::string k;
        for (const std::vector<Card>& col : columns) {
            for (const Card& c : col) k += static_cast<char>(c.rank * 4 + c.suit + (c.up ? 64 : 0));
            k += '|';
        }
        for (std::int32_t f : foundations) k += static_cast<char>('a' + f);
        for (const Card& c : stock) k += static_cast<char>(c.rank * 4 + c.suit);
        k += '/';
        for (const Card& c : waste) k += static_cast<char>(c.rank * 4 + c.suit);
        return k;
    }
};

// The search: foundation moves first, then the moves that turn or free a card, the rest
// after; moves that only shuffle a whole column's King to another empty column are left
// out, and a foundation card is never taken back. Stuck: every reachable position seen.
class Solver {
public:
    explicit Solver(std::int32_t nodeLimit) : m_nodeLimit(nodeLimit) {}

    bool solve(const Position& start)
    {
        m_seen.clear();
        m_line.clear();
        m_nodes = 0;
        m_exhausted = true;
        return search(start, 0);
    }

    const std::vector<Move>& line() const { return m_line; }
    // The search saw every position it could reach: no line exists in its moves.
    bool exhausted() const { return m_exhausted; }

private:
    bool useful(const Position& p, const Move& m) const
    {
        if (m.kind == Kind::FoundationToColumn) return false;
        if (m.kind == Kind::ColumnToColumn && m.index == 0 &&
            p.columns[static_cast<std::size_t>(m.to)].empty()) {
            return false;
        }
        return true;
    }

    bool search(const Position& p, std::int32_t depth)
    {
        if (p.won()) return true;
        if (++m_nodes > m_nodeLimit || depth > 1500) {
            m_exhausted = false;
            return false;
        }
        if (!m_seen.insert(p.key()).second) return false;
        for (const Move& m : p.legalMoves()) {
            if (!useful(p, m)) continue;
            Position next = p;
            next.apply(m);
            m_line.push_back(m);
            if (search(next, depth + 1)) return true;
            m_line.pop_back();
        }
        return false;
    }

    std::int32_t m_nodeLimit;
    std::int32_t m_nodes = 0;
    bool m_exhausted = true;
    std::unordered_set<std::string> m_seen;
    std::vector<Move> m_line;
};

}  // namespace solver
