/*
 * Holds two recorded Spider games as text and converts between that text and the solver's moves. A
 * test parses a line with lineOf and replays it on the seed it was found for; the recorder prints
 * new lines with textOf. A line fits its own seed alone, so seed and line must be changed
 * together.
 */
#pragma once

#include "tests/game/table/SpiderSolver.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace spider_solver {

// The lines the recorder (RecordLines in SpiderPlayTest.cpp, run by hand) found, written
// "FROM:INDEX>TO" for a run and "d" for a row deal: a win of seed 13 in 186 moves, and a loss
// of seed 8 (no win in 120,000 positions) in 17.
inline constexpr std::int64_t kWinningSeed = 13;
// "3:5>5" moves the cards of column 3 from index 5 on to column 5. Every piece but the last must
// end in a space, or "5:9>9" and "8:4>6" would join and be read as a move to column 98.
inline constexpr const char* kWinningLine =
    "3:5>5 1:5>6 6:4>1 2:5>6 2:4>4 6:3>2 6:2>8 6:1>5 2:3>5 9:4>2 6:0>9 2:2>5 0:5>7 5:9>9 "
    "8:4>6 8:3>7 6:0>8 1:4>7 7:4>1 7:3>8 7:2>3 5:4>8 4:4>7 7:1>8 8:12>3 5:3>6 d 8:12>6 d "
    "2:3>3 0:6>9 3:9>0 d 4:6>8 4:5>3 2:3>4 d d 3:12>8 2:4>9 2:3>8 9:13>4 4:7>1 4:6>2 4:4>3 "
    "4:3>8 4:2>6 4:1>8 4:0>7 5:7>6 5:6>7 5:5>2 7:5>5 7:4>8 1:15>3 9:12>1 3:13>8 1:14>3 2:3>5 "
    "7:3>4 7:2>3 9:11>7 6:6>3 1:13>9 8:20>6 9:9>8 9:8>5 3:13>5 0:10>9 6:5>0 9:4>8 9:3>3 "
    "8:19>2 8:16>4 8:15>7 1:12>7 7:1>1 1:11>3 1:10>7 3:13>1 1:2>3 1:1>6 1:0>6 6:5>0 0:10>4 "
    "9:2>1 9:1>4 9:0>8 2:2>8 2:1>1 5:3>1 6:4>9 6:3>0 1:0>0 6:1>7 5:2>1 5:1>6 5:0>9 2:0>9 "
    "7:2>8 8:12>5 9:0>8 5:1>7 8:11>9 7:0>8 9:1>7 5:0>9 9:1>2 7:0>9 9:1>5 2:0>9 9:1>7 5:0>9 "
    "9:3>5 4:0>9 9:3>2 5:0>9 9:1>5 7:0>9 9:1>4 5:0>9 9:1>7 4:0>9 9:1>5 7:0>9 9:3>4 2:0>9 "
    "9:3>7 4:0>9 9:1>4 5:0>9 9:1>2 4:0>9 9:1>5 2:0>9 9:1>4 5:0>9 9:3>2 7:0>9 9:3>5 2:0>9 "
    "9:1>7 4:0>9 9:1>2 7:0>9 9:1>4 2:0>9 9:1>7 4:0>9 0:11>2 0:10>6 2:0>6 8:1>2 0:9>8 0:6>1 "
    "0:5>4 5:0>0 0:4>7 1:1>4 0:3>5 0:2>8 9:0>0 0:1>3 0:0>2 8:0>2 3:11>2 2:4>4 3:9>9 3:8>6 "
    "5:0>3 3:4>8 3:3>1 7:0>3 3:2>6 8:0>3 3:1>9 3:0>2 6:3>2 9:0>6 6:2>9 6:0>1 2:4>1 9:0>2 "
    "2:2>9 1:2>2 9:0>1";
inline constexpr std::int64_t kLosingSeed = 8;
// All five rows are dealt here: a table with stock left and no empty column can still deal, so it
// does not count as lost.
inline constexpr const char* kLosingLine =
    "d 3:6>4 d 4:7>8 1:7>5 d 3:7>4 1:7>0 2:8>5 8:8>3 d d 6:9>5 8:9>2 8:8>5 0:11>1 7:9>9";

// The line as the constants above write it, and back.
inline std::string textOf(const std::vector<Move>& line)
{
    std::string text;
    for (const Move& m : line) {
        if (!text.empty()) text += ' ';
        text += m.deal ? std::string("d")
                       : std::to_string(m.from) + ":" + std::to_string(m.index) + ">" +
                             std::to_string(m.to);
    }
    return text;
}

inline std::vector<Move> lineOf(const std::string& text)
{
    std::vector<Move> line;
    std::istringstream words(text);
    for (std::string w; words >> w;) {
        if (w == "d") {
            // A deal leaves from, index and to at their default of -1.
            line.push_back({true});
            continue;
        }
        // In "8:12>6" the colon is at 1 and the arrow at 4, so the index is the two characters
        // from 2 on, "12".
        const std::size_t colon = w.find(':');
        const std::size_t arrow = w.find('>');
        line.push_back({false, std::stoi(w.substr(0, colon)),
                        std::stoi(w.substr(colon + 1, arrow - colon - 1)),
                        std::stoi(w.substr(arrow + 1))});
    }
    return line;
}

}  // namespace spider_solver
