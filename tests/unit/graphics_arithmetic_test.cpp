// The shared number rules at the ends of their range: every double, NaN and the infinities
// included, gives a defined 32-bit result.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <nuvcontrols/graphics/Arithmetic.h>

using namespace Nuv;

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct DoubleCase {
  double in;
  int32_t floor, round;
};

}  // namespace

TEST(Arithmetic, DoublesToInt32FloorAndRoundInsideTheRangeAndSaturateOutsideIt) {
  // Rounding sends ties to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while floor takes
  // -0.5 down to -1. Near the limits, 2147483646.75 still floors to 2147483646 but rounds up to
  // kMax, and -2147483647.5 is a tie whose even neighbour is kMin. Beyond the range the nearest
  // limit is returned, and NaN gives 0 whatever its sign.
  const DoubleCase cases[] = {
      {0.0, 0, 0},
      {-0.0, 0, 0},
      {2.5, 2, 2},
      {3.5, 3, 4},
      {-0.5, -1, 0},
      {-1.5, -2, -2},
      {-2.25, -3, -2},
      {2147483646.75, 2147483646, 2147483647},
      {2147483647.0, kMax, kMax},
      {2147483647.5, kMax, kMax},
      {-2147483648.0, kMin, kMin},
      {-2147483648.5, kMin, kMin},
      {-2147483647.5, kMin, kMin},
      {1e300, kMax, kMax},
      {-1e300, kMin, kMin},
      {kInf, kMax, kMax},
      {-kInf, kMin, kMin},
      {kNaN, 0, 0},
      {-kNaN, 0, 0},
  };
  for (const DoubleCase& c : cases) {
    // Adds the input to failure messages, since the loop uses the same two checks for every case.
    SCOPED_TRACE(c.in);
    EXPECT_EQ(FloorToInt32(c.in), c.floor);
    EXPECT_EQ(RoundToInt32(c.in), c.round);
  }
}

TEST(Arithmetic, WideIntegersSaturateToInt32) {
  // The sum is formed in 64 bits because kMax + 1 would overflow a 32-bit int.
  EXPECT_EQ(SaturateToInt32(int64_t{kMax} + 1), kMax);
  EXPECT_EQ(SaturateToInt32(int64_t{kMin} - 1), kMin);
  EXPECT_EQ(SaturateToInt32(std::numeric_limits<int64_t>::max()), kMax);
  EXPECT_EQ(SaturateToInt32(int64_t{-7}), -7);
}
