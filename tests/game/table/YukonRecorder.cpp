#include "tests/game/table/TableDriver.h"
#include "tests/game/table/YukonPosition.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

// The recorder of the scripted Yukon deals, run by hand:
//   game_tests --gtest_also_run_disabled_tests --gtest_filter='YukonRecorder.*'
// It deals seeds from 0 on and prints, as the lines of YukonLines.h, the first seed whose
// search wins and the first whose search finds no win within its bound, with a line of the
// latter that ends in a lost position.
constexpr std::int32_t kBound = 200000;
constexpr std::int64_t kSeeds = 40;

class YukonRecorder : public TableDriverTest {};

void print(const char* name, std::int64_t seed, const std::vector<yukonsearch::Move>& line)
{
    std::cout << "constexpr std::int64_t k" << name << "Seed = " << seed << ";\n"
              << "inline const char* const k" << name << "Line =";
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i % 10 == 0) std::cout << "\n    \"";
        std::cout << yukonsearch::textOf(line[i]) << (i + 1 == line.size() ? "\"" : " ");
        if (i % 10 == 9 && i + 1 < line.size()) std::cout << "\"";
    }
    std::cout << ";\n";
}

TEST_F(YukonRecorder, DISABLED_WinningAndLosingLines)
{
    bootToTheQuestion();
    bool won = false;
    bool lost = false;
    for (std::int64_t seed = 0; seed < kSeeds && !(won && lost); ++seed) {
        startTable(seed, STATE_YUKON);
        const yukonsearch::Position p = yukonsearch::positionOfGame();
        yukonsearch::Search search(kBound);
        const std::vector<yukonsearch::Move> win = search.find(p, yukonsearch::Goal::Win);
        if (!win.empty() && !won) {
            print("Winning", seed, win);
            won = true;
        } else if (win.empty() && !lost) {
            print("Losing", seed, search.find(p, yukonsearch::Goal::Loss));
            lost = true;
        }
    }
}

}  // namespace
