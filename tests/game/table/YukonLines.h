#pragma once

#include <cstdint>

// Yukon deals and lines found by the recorder (YukonRecorder.cpp) with the tests' own search:
// the winning line of the first seed it wins, and for the first seed whose search finds no
// win within 200,000 positions a line that ends with no move left.
namespace yukonlines {

constexpr std::int64_t kLosingSeed = 0;
inline const char* const kLosingLine =
    "c3:3>2 c2:6>4 c1:1>6 c5:7>4 c4>f c4:7>6 c6:12>4 c4:17>6 c2:5>0 c6:7>2 "
    "c2:2>0 c0:4>2 c4:15>0 c2:9>0 c0:3>2 c2:2>0 c4:10>6 c3:2>4 c0:7>3 c0>f "
    "c0>f c0>f c6:7>5 c0:3>2 c5>f c2>f c5>f c5>f c4:8>5 c0>f "
    "c2:1>0 c3:1>2 c2:0>6 c6:6>2 c6>f c5>f c1:0>5 c5:6>1 c5:5>3 c5>f "
    "c3>f c6>f c5>f c6>f c6:2>1 c2:8>5 c2>f c0:0>2 c5:2>0 c5:1>0 "
    "c2:6>0 c1:5>5 c1>f c2:4>1 c0:4>2 c6:1>0 c6>f c3>f c2:6>1 c2>f "
    "c4>f c0:4>4 c1:5>2 c2>f c5>f c2:5>1 c1>f c5>f c1:5>2 c2>f "
    "c5>f c2:5>1 c1>f c1>f c4>f";
constexpr std::int64_t kWinningSeed = 1;
inline const char* const kWinningLine =
    "c5>f c6:6>2 c5:6>4 c4:5>6 c6:8>0 c6>f c3:4>5 c4:4>3 c5:6>4 c2:3>4 "
    "c4:11>3 c1:1>4 c4:4>5 c5:12>1 c6:6>5 c5:6>4 c3:5>0 c4:10>6 c1:3>4 c4:4>5 "
    "c5:9>1 c6:5>5 c6:4>5 c5:6>4 c1:0>4 c5:5>1 c5>f c5:3>3 c3:3>5 c2:2>5 "
    "c2:1>4 c2>f c5:2>2 c5:1>0 c4:4>1 c2:2>5 c1:2>3 c3:2>1 c3:1>5 c6:3>3 "
    "c5:1>2 c1:1>4 c4:11>6 c6:6>3 c4:4>1 c3:8>0 c6:3>1 c2:2>5 c1:1>4 c4:6>3 "
    "c5:1>2 c3:9>4 c4:4>1 c3:2>1 c2:2>5 c1:1>4 c4:10>6 c6:6>3 c4:4>1 c1:4>3 "
    "c6:3>3 c3:4>1 c3>f c5:1>2 c3:2>1 c1:1>4 c4:15>6 c6:6>3 c2:2>5 c0:4>5 "
    "c6:3>4 c5:1>2 c2:7>5 c5:5>4 c4:4>1 c2:6>5 c1:12>6 c6:7>4 c6>f c6:3>1 "
    "c5:5>2 c4:5>2 c3:2>1 c2:6>5 c5:8>0 c1:2>4 c5:5>2 c4:10>1 c5:0>4 c4:3>5 "
    "c4>f c4:1>5 c4>f c0>f c0>f c5:6>4 c6:2>5 c6:1>5 c6:0>2 c3:0>5 "
    "c2:7>4 c4:9>0 c1:10>5 c1>f c4>f c5:9>1 c5>f c4:7>2 c1:8>5 c1>f "
    "c5:7>1 c2:7>4 c2>f c4:6>2 c1:7>5 c0:3>2 c0>f c0>f c5>f c2>f "
    "c0>f c5>f c5>f c2>f c5>f c5>f c5>f c4>f c5>f c2>f "
    "c2>f c1>f c2>f c2>f c5>f c2>f c2>f c1>f c4>f c1>f "
    "c4>f c5>f c1>f c4>f c5>f c4>f c4>f c1>f c2>f c5>f "
    "c1>f c2>f c1>f";

}  // namespace yukonlines
