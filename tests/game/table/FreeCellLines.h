#pragma once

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

inline const char* const kSeedZeroBoard =
    "6C 4C 6D KS 8S AS 2S\n6H 4S 2D QH KC 2C AD\n9D 7H 6S 8D 4H 9C AH\n9S 3D QD JC 5S 5C TC\nTS 5H "
    "8C TH 2H AC\n7S 3S JS JH KD 3H\nQS 3C 7D 4D TD 5D\nQC JD 8H 7C 9H KH\n";
inline const char* const kSeedZeroMoves =
    "2h 3h 5h 2h 5h 6h 35 3h 35 73 2a 2b 2h 23 2c 12 1h 2h 12 6d "
    "46 b1 2b 52 57 27 82 86 87 c7 47 1c b6 3b c1 4c 41 51 b3 1b "
    "14 b4 7b c7 4c 41 c1 4c 4h 41 64 56 5h 81 58 65 68 58 75 b7 "
    "5b 85 48 74 b7 2b a2 4a 14 c2 41 64 1c 46 14 c4 1c 12 c2 5c "
    "45 42 14 52 15 45 74 a1 47 64 6a 65 6h 3h 7h 7h 62 16 17 67 "
    "16 63 86 84 64 36 31 3h 3h 2h 4h 2h 4h 2h 8h 2h 5h ah 5h bh "
    "34 73 6a 16 37 83 1b 21 25 15 41 43 74 13 71 41 34 a6 43 64 "
    "6a 16 17 31 67 36 16 51 52 12 61 63 76 13 71 61 36 c6 4c 14 "
    "17 61 47 24 63 76 13 71 42 74 14 71 64 76 16 41 72 7h ah 4h "
    "7h 6h 7h 7h 5h ch 1h bh 4h 3h 6h 3h 3h 2h 3h 2h 8h 2h 2h dh ";
inline const char* const kDealOneBoard =
    "JD KD 2S 4C 3S 6D 6S\n2D KC KS 5C TD 8S 9C\n9H 9S 9D TS 4S 8D 2H\nJC 5S QD QH TH QS 6H\n5D AD "
    "JS 4H 8H 6C\n7H QC AS AC 2C 3D\n7C KH AH 4D JH 8C\n5H 3H 3C 7S 7D TC\n";
inline const char* const kDealOneMoves =
    "2a 2b 8c 87 57 85 38 53 43 8d a2 52 85 2a d5 8d 87 58 a2 71 "
    "8a 58 a8 17 3a 32 a2 71 8a 85 28 17 82 68 68 6h 8h 6h 71 a5 "
    "17 2a 23 71 a3 17 8a 28 71 82 38 32 82 38 31 d1 2d 28 d8 3d "
    "b3 7b 73 b3 7b 74 c4 5c 57 c7 8c 82 c2 7c 75 c5 7c 7h 5h 5h "
    "1h 5h 67 36 a1 63 2a 28 36 a8 63 5a 5h 53 45 d4 6d 46 47 67 "
    "16 13 1h 8h dh 2h 63 26 2d c2 7c 74 54 85 86 28 56 25 85 48 "
    "47 87 b8 7b 74 c4 8c 48 47 87 a8 2a d8 2d 2h 3h 5h 72 74 24 "
    "32 31 21 42 47 27 c2 5c 75 74 54 35 32 52 35 34 54 75 38 3h "
    "73 53 65 68 78 27 24 74 17 14 74 17 18 c8 7c 17 1h 1h 7h 4h "
    "4h 8h 4h 8h 4h 8h 2h 6h 8h bh 47 4h 42 46 26 42 4h 21 62 6h "
    "4h 46 4h 4h 3h 3h ch 5h 7h 8h 2h 8h 8h 1h dh ah 14 1h 6h 4h ";
inline const RunRow kRunRows[] = {
    {{"JD KD 2S 4C 3S 6D 6S", "2D KC KS 5C TD 8S 9C 8H", "9H 9S 9D TS 4S 8D 2H",
      "JC 5S QD QH TH QS 6H", "5D", "7H QC AS AC 2C 3D", "7C KH AH 4D JH TC", "5H 3H 3C 7S 7D 6C"},
     "8C - 4H JS",
     4,
     7,
     1},
    {{"JD KD 2S 4C 3S 6D 6S", "2D KC KS 5C TD 8S 9C 8H", "9H 9S 9D TS 4S 8D 2H",
      "JC 5S QD QH TH QS 6H", "", "7H QC AS AC 2C", "7C KH AH 4D JH TC", "5H 3H 3C 7S 7D 6C 5D"},
     "8C 3D 4H JS",
     5,
     4,
     1},
    {{"JD KD 2S 4C 3S 6D 6S", "2D KC KS 5C TD 8S 9C 8H", "9H 9S 9D TS 4S 8D 2H",
      "JC 5S QD QH TH QS 6H", "", "7H QC", "7C KH AH 4D JH TC", "5H 3H 3C 7S 7D 6C 5D"},
     "8C 3D 4H JS",
     6,
     5,
     2},
    {{"JD KD 2S 4C 3S 6D 6S", "2D KC KS 5C TD 8S 9C 8H", "9H 9S 9D TS 4S 8D 2H",
      "JC 5S QD QH TH QS 6H", "3D", "7H QC JH TC", "7C KH AH 4D", "5H 3H 3C 7S 7D 6C 5D"},
     "8C - 4H JS",
     7,
     0,
     1},
    {{"JD KD 2S 4C 3S 6D 6S 5D", "2D KC KS 5C TD 8S 9C 8H", "9H 9S 9D TS 4S 8D 2H",
      "JC 5S QD QH TH QS 6H", "8C", "7H QC JH TC", "7C KH AH 4D", "5H 3H 3C 7S 7D 6C"},
     "- 3D 4H JS",
     7,
     4,
     2},
    {{"JD KD 2S 4C 3S 6D 6S 5D", "2D KC KS 5C TD 8S 9C 8H 7S", "9H 9S 9D TS 4S 3D",
      "JC 5S QD QH TH", "8C 7D 6C", "7H QC JH TC", "7C KH", ""},
     "4D QS 8D JS",
     3,
     7,
     1},
    {{"JD KD 2S 4C 3S 6D 6S 5D", "2D KC KS 5C TD 8S 9C 8H 7S", "9H 9S 9D TS 4S 3D",
      "JC 5S QD QH JS", "8C 7D 6C", "7H QC JH TC", "7C KH QS", "TH"},
     "4D - 8D -",
     1,
     7,
     3},
    {{"JD KD 2S 4C 3S 6D 6S 5D", "2D KC KS 5C 4D", "9H 9S 9D TS 4S 3D", "JC 5S QD QH JS TD",
      "8C 7D 6C", "7H QC JH TC", "7C KH QS", "TH 9C 8H 7S"},
     "- - 8D 8S",
     2,
     0,
     2},
    {{"JD KD 2S 4C 3S 6D 6S 5D 4S 3D", "2D KC KS 5C 4D", "9H 9S 8D", "JC 5S QD QH JS TD",
      "8C 7D 6C", "7H QC JH TC 9D 8S", "7C", "TH 9C 8H 7S"},
     "TS KH QS -",
     6,
     2,
     1},
    {{"JD KD 2S 4C 3S 6D 6S 5D 4S 3D", "2D KC KS 5C 4D", "9H 9S 8D 7C", "JC 5S QD QH JS TD",
      "8C 7D 6C", "7H QC JH TC 9D 8S", "", "TH 9C 8H 7S"},
     "TS KH QS -",
     2,
     3,
     3},
    {{"JD KD 2S 4C 3S 6D 6S 5D 4S 3D", "2D KC KS 5C 4D", "9H", "JC 5S QD QH JS TD 9S 8D 7C",
      "8C 7D 6C", "7H QC JH TC 9D 8S", "", "TH 9C 8H 7S"},
     "TS KH QS -",
     4,
     2,
     3},
    {{"JD KD 2S 4C 3S 6D 6S 5D 4S 3D", "2D KC KS 5C", "9H 8C 7D 6C", "JC 5S QD QH JS TD 9S 8D 7C",
      "", "7H QC JH TC 9D 8S", "", "TH 9C 8H 7S"},
     "TS KH QS 4D",
     1,
     6,
     1},
    {{"JD KD 2S 4C 3S 6D 6S 5D 4S 3D", "2D KC KS", "9H 8C 7D 6C", "JC 5S QD QH JS TD 9S 8D 7C", "",
      "7H QC JH TC 9D 8S", "5C", "TH 9C 8H 7S"},
     "TS KH QS 4D",
     1,
     4,
     1},
    {{"JD KD 2S 4C 3S 6D 6S 5D 4S", "TS", "9H 8C 7D 6C", "JC 5S QD QH JS TD 9S 8D 7C", "KS",
      "7H QC JH TC 9D 8S", "5C", "TH 9C 8H 7S"},
     "- KH QS KC",
     5,
     1,
     2},
    {{"JD KD 2S 4C 3S 6D 6S 5D 4S", "TS 9D 8S", "9H 8C 7D 6C", "JC 5S QD QH JS TD 9S 8D 7C", "KS",
      "7H QC JH TC", "5C", "TH 9C 8H 7S"},
     "- KH QS KC",
     2,
     1,
     2},
    {{"JD KD 2S 4C 3S 6D 6S 5D 4S", "TS 9D 8S 7D 6C", "9H 8C", "JC 5S QD QH JS TD 9S 8D 7C", "KS",
      "7H QC JH TC", "5C", "TH 9C 8H 7S"},
     "- KH QS KC",
     2,
     5,
     2},
    {{"JD KD 2S 4C 3S 6D 6S", "TS 9D 8S 7D 6C", "", "JC 5S QD QH JS TD 9S 8D 7C", "KS",
      "7H QC JH TC 9H 8C", "5C", "TH 9C 8H 7S"},
     "4S KH QS KC",
     0,
     2,
     1},
    {{"JD KD 2S 4C 3S 6D", "TS 9D 8S 7D 6C", "6S", "JC 5S QD QH JS TD 9S 8D 7C", "KS",
      "7H QC JH TC 9H 8C", "5C", "TH 9C 8H 7S"},
     "4S KH QS KC",
     6,
     0,
     1},
    {{"JD KD 2S 4C 3S 6D 5C", "TS 9D 8S 7D 6C", "6S", "JC 5S QD QH JS TD 9S 8D 7C", "KS",
      "7H QC JH TC 9H 8C", "", "TH 9C 8H 7S"},
     "4S KH QS KC",
     0,
     7,
     2},
    {{"JD KD 2S 4C 3S", "TS 9D 8S 7D 6C", "6S", "JC 5S QD QH JS TD 9S 8D 7C", "KS",
      "7H QC JH TC 9H 8C", "", "TH 9C 8H 7S 6D 5C"},
     "4S KH QS KC",
     0,
     6,
     1},
    {{"JD KD QS", "TS 9D 8S", "6S", "JC 5S QD QH JS TD 9S 8H 7S", "KS", "7H QC", "", "TH"},
     "JH KH 9H KC",
     5,
     6,
     1},
    {{"JD KD QS", "TS", "6S", "JC 5S QD QH JS TD 9S", "KS", "", "QC", ""}, "8S KH 7S KC", 3, 5, 1},
    {{"JD KD QS", "TS", "6S", "JC 5S QD QH JS", "KS", "9S", "QC", ""}, "8S KH 7S KC", 3, 7, 1},
};
inline const char* const kLosingBoard =
    "AH 3D KD JC 6C JD KC\nAS 3H 6H 5D 2C 7D 8D\n4H QS 5S 5C TH 8H 2S\nAC QC 4D 8C QH 9C 3S\n2D 8S "
    "9H 9D 6D 2H\n6S 7H JH TD TC QD\nTS AD 9S KH 4S 4C\nJS KS 3C 7C 7S 5H\n";
inline const char* const kLosingLine = "1a 1b 4c 4d 78 ";

}  // namespace fclines
