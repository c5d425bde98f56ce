#include "tests/game/table/FreeCellModel.h"
#include "tests/game/table/TableDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace {

// The recorder of FreeCellLines.h, run by hand on a machine with the outside solver
// (fc-solve and make-microsoft-freecell-board on the path):
//   game_tests --gtest_also_run_disabled_tests --gtest_filter='FreeCellRecorder.*'
// It writes the header: the solver's single-card moves for the game's seed-0 deal and for
// board 1, board 1's multi-card moves of the solver's default scan with the position each
// starts from, and a short line of board 11982 (which the solver cannot win) that ends with
// the deal lost, found by the model's own search with the automatic pass after every move.
class FreeCellRecorder : public TableDriverTest {};

std::ostringstream out;

constexpr const char* kPreamble = R"(#pragma once

#include <cstdint>

// Written by FreeCellRecorder.cpp (run by hand; do not edit): the outside solver's single-card
// moves (compact notation: columns 1-8, cells a-d, h home) for the game's seed-0 deal and for
// board 1, the run moves of its default scan of board 1 with the position each starts from
// (columns first card first, cells, the move's 0-based columns and its card count), and a
// line of board 11982, which the solver cannot win, after which the deal is lost.
namespace fclines {

struct RunRow {
    const char* columns[8];
    const char* cells;
    std::int32_t from;
    std::int32_t to;
    std::int32_t count;
};

)";

std::string run(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
    return out;
}

std::string boardFile(const std::string& board)
{
    const std::string path = (std::filesystem::temp_directory_path() / "freecell-board.txt");
    std::ofstream(path) << board;
    return path;
}

// The compact moves of the single-card scan, one word each.
std::string solverMoves(const std::string& board)
{
    const std::string out = run("fc-solve -to 01ABCDE -m -snx -p -t " + boardFile(board));
    std::istringstream words(out);
    std::string moves;
    for (std::string w; words >> w;) {
        if (w.size() == 2 && w.find_first_of("12345678abcd") == 0) moves += w + " ";
    }
    return moves;
}

std::string quotedText(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

void printLine(const char* name, const std::string& words)
{
    out << "inline const char* const " << name << " =";
    std::istringstream in(words);
    std::size_t i = 0;
    for (std::string w; in >> w; ++i) {
        if (i % 20 == 0) out << (i ? "\"" : "") << "\n    \"";
        out << w << " ";
    }
    out << "\";\n";
}

std::string columnsOf(const fcmodel::Position& p)
{
    std::string text = "{";
    for (std::size_t j = 0; j < 8; ++j) {
        std::string col;
        for (std::int32_t c : p.columns[j]) col += (col.empty() ? "" : " ") + fcmodel::wordOf(c);
        text += (j ? ", " : "") + quotedText(col);
    }
    return text + "}";
}

std::string cellsOf(const fcmodel::Position& p)
{
    std::string text;
    for (std::int32_t c : p.cells)
        text += (text.empty() ? "" : " ") + (c ? fcmodel::wordOf(c) : "-");
    return quotedText(text);
}

// Every move of the default scan replayed on the model; each run move printed as a row with
// the position it starts from.
void printRunRows(const std::string& board)
{
    fcmodel::Position p = fcmodel::positionOfBoard(board);
    std::istringstream lines(run("fc-solve -m -p -t " + boardFile(board)));
    out << "inline const RunRow kRunRows[] = {\n";
    for (std::string line; std::getline(lines, line);) {
        int n = 0, a = 0, b = 0;
        if (std::sscanf(line.c_str(), "Move %d cards from stack %d to stack %d", &n, &a, &b) == 3) {
            out << "    {" << columnsOf(p) << ",\n     " << cellsOf(p) << ", " << a << ", " << b
                << ", " << n << "},\n";
            std::vector<std::int32_t>& from = p.columns[static_cast<std::size_t>(a)];
            auto& to = p.columns[static_cast<std::size_t>(b)];
            to.insert(to.end(), from.end() - n, from.end());
            from.erase(from.end() - n, from.end());
        } else if (std::sscanf(line.c_str(), "Move a card from stack %d to freecell %d", &a, &b) ==
                   2) {
            p.apply({a, fcmodel::kCell + b});
        } else if (std::sscanf(line.c_str(), "Move a card from freecell %d to stack %d", &a, &b) ==
                   2) {
            p.apply({fcmodel::kCell + a, b});
        } else if (std::sscanf(line.c_str(), "Move a card from stack %d to the foundations", &a) ==
                   1) {
            p.apply({a, fcmodel::kHome});
        } else if (std::sscanf(line.c_str(), "Move a card from freecell %d to the foundations",
                               &a) == 1) {
            p.apply({fcmodel::kCell + a, fcmodel::kHome});
        } else if (line.rfind("Move", 0) == 0) {
            ADD_FAILURE() << "a move the recorder does not read: " << line;
        }
    }
    out << "};\n";
}

std::string placeWord(std::int32_t place)
{
    if (place == fcmodel::kHome) return "h";
    if (place >= fcmodel::kCell)
        return std::string(1, static_cast<char>('a' + place - fcmodel::kCell));
    return std::to_string(place + 1);
}

// The shortest line (at most five moves, moves into the cells tried first) after which the
// model's deal is lost.
std::string losingLine(fcmodel::Position p)
{
    p.pass();
    std::vector<fcmodel::Move> line;
    std::set<std::string> seen;
    std::function<bool(const fcmodel::Position&, std::size_t)> search =
        [&](const fcmodel::Position& q, std::size_t depth) {
            if (q.lost()) return true;
            if (depth == 0 || !seen.insert(q.key() + std::to_string(depth)).second) return false;
            std::vector<fcmodel::Move> moves = q.singleMoves();
            std::stable_partition(moves.begin(), moves.end(), [](const fcmodel::Move& m) {
                return m.to >= fcmodel::kCell && m.to < fcmodel::kHome;
            });
            for (const fcmodel::Move& m : moves) {
                fcmodel::Position next = q;
                next.apply(m);
                next.pass();
                line.push_back(m);
                if (search(next, depth - 1)) return true;
                line.pop_back();
            }
            return false;
        };
    for (std::size_t depth = 1; depth <= 5; ++depth) {
        seen.clear();
        if (search(p, depth)) break;
    }
    std::string words;
    for (const fcmodel::Move& m : line) words += placeWord(m.from) + placeWord(m.to) + " ";
    return words;
}

TEST_F(FreeCellRecorder, DISABLED_SolverLines)
{
    bootToTheQuestion();
    startTable(0, STATE_FREECELL);
    fcmodel::Position seedZero;
    for (std::int32_t j = 0; j < 52; ++j) {
        seedZero.columns[static_cast<std::size_t>(j % 8)].push_back(
            fcmodel::fromGame(slotOf(::statics().cGame_s_deck, j)));
    }
    const std::string one = run("make-microsoft-freecell-board -t 1");
    const std::string lost = run("make-microsoft-freecell-board -t 11982");
    out << kPreamble;
    out << "inline const char* const kSeedZeroBoard = " << quotedText(seedZero.boardText())
        << ";\n";
    printLine("kSeedZeroMoves", solverMoves(seedZero.boardText()));
    out << "inline const char* const kDealOneBoard = " << quotedText(one) << ";\n";
    printLine("kDealOneMoves", solverMoves(one));
    printRunRows(one);
    out << "inline const char* const kLosingBoard = " << quotedText(lost) << ";\n";
    printLine("kLosingLine", losingLine(fcmodel::positionOfBoard(lost)));
    out << "\n}  // namespace fclines\n";
    std::ofstream(CARDORIA_GAME_GOLDEN_DIR "/../table/FreeCellLines.h") << out.str();
}

}  // namespace
