/*
 * Checks the gradient painter against three yardsticks: hand-worked pixels, a colour formula that
 * adds step by step, and the slower reference painter. The tables run both painters through one
 * function type, while the random test draws the same rectangle twice and compares picture, pen
 * colour and pen position. Pen state matters because a gradient is defined as a series of lines,
 * and whatever the last line leaves behind is visible to the caller. Further tests cover spans of
 * billions of lines, where only visible lines may cost time, and the closed computation of a
 * repeated floating-point sum that makes this possible.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "CpuClock.h"
#include "PixelCheck.h"
#include <nuvcontrols/controls/NuvGraphics.h>
#include <nuvcontrols/controls/internal/GradientReference.h>
#include <nuvcontrols/graphics/Bitmap.h>

using namespace Nuv;
using NuvGraphics::gpOrigin;
using NuvGraphics::gpRectangle;
using NuvGraphics::TGradientPlacement;

namespace {

constexpr uint8_t kHorizontal = NuvGraphics::gdHorizontal, kVertical = NuvGraphics::gdVertical,
                  kDiagonal = NuvGraphics::gdDiagonal;
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Colour of step k of n, computed independently: running sums, ties to even, low 8 bits.
TGraphicsColor StepColor(TGraphicsColor from, TGraphicsColor to, int64_t n, int64_t k) {
  int out = 0;
  for (int c = 0; c < 3; ++c) {
    const int a = (ColorBits(from) >> (8 * c)) & 0xFF, b = (ColorBits(to) >> (8 * c)) & 0xFF;
    // With no steps there is nothing to divide by, so the colour stays at its start value.
    const double d = n == 0 ? 0.0 : double(b - a) / double(n);
    double v = a;
    // The sum is built by k additions because k * d rounds once and may differ in the last bit.
    // Red 0 to 5 with n = 4 has d = 1.25 and runs 0, 1.25, 2.5, 3.75, 5, which rounds to 0, 1, 2,
    // 4, 5; the tie 2.5 goes to the even 2.
    for (int64_t i = 0; i < k; ++i) v += d;
    out |= (int(std::nearbyint(v)) & 0xFF) << (8 * c);
  }
  return out;
}

using TDraw = void (*)(TCanvas&, TRect, TGraphicsColor, TGraphicsColor, uint8_t,
                       TGradientPlacement);
// Both painters share one signature, so a table of cases can be run through either.
const TDraw kBoth[] = {NuvGraphics::DrawGradient, NuvGraphics::DrawGradientReference};

struct TProbe {
  int X, Y;
  TGraphicsColor Color;  // clNone: left white by the gradient
};

struct TEdgeCase {
  const char* Name;
  int W, H;
  TRect R;
  TGraphicsColor From, To;
  uint8_t Direction;
  TGradientPlacement Placement;
  std::vector<TProbe> Probes;
};

// Builds probes for one column, going down from fromY. Red is the low byte of a colour, so a small
// number is a pure red, and a negative entry stands for a pixel the gradient must not touch.
std::vector<TProbe> Column(int x, std::vector<int> reds, int fromY = 0) {
  std::vector<TProbe> out;
  for (size_t i = 0; i < reds.size(); ++i)
    out.push_back({x, fromY + int(i), reds[i] < 0 ? clNone : TGraphicsColor(reds[i])});
  return out;
}

}  // namespace

TEST(Gradient, EdgeCases) {
  // Colours hold blue in the high byte and red in the low one, so desertGrad is RGB(255, 225,
  // 164). At step 6 of 10 green is 255 - 6 * 3 = 237 and blue is 255 - 6 * 9.1 = 200.4, hence 200.
  const TGraphicsColor desertFace = clWhite, desertGrad = 0x00A4E1FF;
  // Origin placement paints steps 0 to N, one line more than the N lines of rectangle placement.
  // It also takes Right and Bottom as lengths: Rect(1, 1, 5, 4) drawn vertically has N = 3, starts
  // at row 0 and covers columns 1 to 5. A span of zero therefore still paints one line by origin
  // but none by rectangle, and a negative span paints nothing.
  const TEdgeCase cases[] = {
      {"red 0..5, N = 4, origin", 3, 6, Rect(0, 0, 3, 4), 0, 5, kVertical, gpOrigin,
       Column(1, {0, 1, 2, 4, 5, -1})},
      {"red 0..5, N = 4, rectangle", 3, 6, Rect(0, 0, 3, 4), 0, 5, kVertical, gpRectangle,
       Column(2, {0, 1, 2, 4, -1, -1})},
      {"red 0..5, N = 2, tie to even", 2, 4, Rect(0, 0, 2, 2), 0, 5, kVertical, gpOrigin,
       Column(0, {0, 2, 5, -1})},
      {"horizontal, N = 2", 4, 2, Rect(0, 0, 2, 2), 0, 5, kHorizontal, gpOrigin,
       {{0, 1, 0}, {1, 1, 2}, {2, 1, 5}, {3, 0, clNone}}},
      {"equal colours", 4, 4, Rect(0, 0, 4, 4), 0x00336699, 0x00336699, kHorizontal,
       gpRectangle, {{0, 0, 0x00336699}, {3, 3, 0x00336699}, {2, 1, 0x00336699}}},
      {"system colour as red 15", 2, 3, Rect(0, 0, 2, 3), clBtnFace, clBtnFace, kVertical,
       gpOrigin, {{0, 0, 0x0F}, {1, 2, 0x0F}}},
      {"csDesert panel", 4, 12, Rect(0, 0, 4, 10), desertFace, desertGrad, kVertical, gpOrigin,
       {{0, 0, clWhite},
        {3, 6, RGBToColor(255, 237, 200)},
        {1, 9, RGBToColor(255, 228, 173)},
        {2, 10, desertGrad},
        {2, 11, clNone}}},
      {"zero height, rectangle", 3, 3, Rect(0, 0, 3, 0), clRed, clBlue, kVertical, gpRectangle,
       {{0, 0, clNone}, {2, 0, clNone}}},
      {"zero height, origin", 3, 3, Rect(0, 0, 3, 0), clRed, clBlue, kVertical, gpOrigin,
       {{0, 0, clRed}, {2, 0, clRed}, {1, 1, clNone}}},
      {"negative width", 3, 3, Rect(2, 0, 1, 3), clRed, clBlue, kHorizontal, gpOrigin,
       {{0, 0, clNone}, {1, 1, clNone}, {2, 2, clNone}}},
      {"progress bar background", 6, 5, Rect(1, 1, 5, 4), clBlack, 0x000000FF, kVertical,
       gpOrigin,  // rows 0 .. 3, columns 1 .. 5 (L + R = 6 excluded)
       {{0, 0, clNone}, {1, 0, 0}, {5, 0, 0}, {5, 3, 255}, {3, 4, clNone}}},
      {"progress bar fill", 3, 5, Rect(0, 2, 3, 5), clBlack, 0x000000FF, kHorizontal, gpOrigin,
       {{0, 1, clNone}, {0, 2, 0}, {2, 4, 170}, {1, 4, 85}}},
  };
  for (const auto& c : cases)
    for (TDraw draw : kBoth) {
      // A new bitmap is white, so a clNone probe can be checked by expecting white.
      TBitmap b;
      b.SetSize(c.W, c.H);
      draw(b.Canvas(), c.R, c.From, c.To, c.Direction, c.Placement);
      for (const auto& p : c.Probes)
        EXPECT_EQ(b.PixelColor(p.X, p.Y), p.Color == clNone ? clWhite : p.Color)
            << c.Name << " at " << p.X << "," << p.Y
            << (draw == NuvGraphics::DrawGradient ? " (fast)" : " (reference)");
    }
}

TEST(Gradient, DiagonalLeavesColumnZeroAndPaintsStepXPlusY) {
  const int w = 23, h = 17;
  for (TDraw draw : kBoth) {
    TBitmap b;
    b.SetSize(w, h);
    draw(b.Canvas(), Rect(0, 0, w, h), 0x00102030, 0x00F0E0D0, kDiagonal, gpOrigin);
    // N is w + h = 40, and a pixel takes the colour of step x + y. Column 0 stays white because
    // the slanted lines end there and a line leaves out its end point.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(b.PixelColor(x, y), x == 0 ? clWhite : StepColor(0x00102030, 0x00F0E0D0, w + h, x + y))
            << x << "," << y;
  }
}

TEST(Gradient, PenIsLeftAsTheLastLineLeavesIt) {
  TBitmap b;
  b.SetSize(8, 8);
  TCanvas& c = b.Canvas();
  c.Brush().SetColor(clAqua);  // brush and font stay as they are
  // Seven lines are drawn, steps 0 to 6. The last starts at row 6 and runs to x = 8, so the pen
  // ends at (8, 6) with the full end colour.
  NuvGraphics::DrawGradient(c, Rect(0, 0, 8, 6), 0, 0x000000FF, kVertical, gpOrigin);
  EXPECT_EQ(c.Pen().Color(), 0x000000FF);
  EXPECT_EQ(c.PenPos(), (TPoint{8, 6}));
  EXPECT_EQ(c.Brush().Color(), clAqua);
  // Rectangle placement stops at step N - 1: N is 4, the last line stands at x = 2 + 3 = 5 and
  // runs down to y = 7. Its red is 3 * 63.75 = 191.25, rounded to 191, so the end colour is never
  // reached.
  NuvGraphics::DrawGradient(c, Rect(2, 1, 6, 7), 0, 0x000000FF, kHorizontal, gpRectangle);
  EXPECT_EQ(c.Pen().Color(), StepColor(0, 0x000000FF, 4, 3));
  EXPECT_EQ(c.PenPos(), (TPoint{5, 7}));
  c.Pen().SetColor(clGreen);
  c.MoveTo(3, 3);
  NuvGraphics::DrawGradient(c, Rect(0, 0, 0, 8), clRed, clBlue, kHorizontal, gpRectangle);
  EXPECT_EQ(c.Pen().Color(), clGreen);  // no line, no change
  EXPECT_EQ(c.PenPos(), (TPoint{3, 3}));
}

namespace {

// A control-like target: an origin inside the bitmap and two clip rectangles.
class TTwoClipTarget : public TCanvasTarget {
 public:
  // The target keeps a reference, so the bitmap must outlive it.
  TTwoClipTarget(TBitmap& b, int ox, int oy) : FBitmap(b), FX(ox), FY(oy) {}
  bool Acquire(TSurfaceView& v) override {
    v.Surface = FBitmap.Surface();
    v.OriginX = FX;
    v.OriginY = FY;
    const int w = FBitmap.Width(), h = FBitmap.Height();
    // The two rectangles leave a gap, so runs of pixels must be split. For a 10 x 9 bitmap they
    // are columns 0 to 4 at full height and columns 6 to 9 from row 3 down; column 5 is never
    // painted.
    v.Clip = {Rect(0, 0, w / 2, h), Rect(w / 2 + 1, h / 3, w, h)};
    return true;
  }

 private:
  TBitmap& FBitmap;
  int FX, FY;
};

// Mixes four ranges so that edge cases come up often: near the bitmap (-40 to 79), a few thousand
// away, within 50 of either 32-bit limit, and any value at all.
int32_t RandomCoordinate(std::mt19937& rng) {
  switch (rng() % 4) {
    case 0: return int32_t(rng() % 120) - 40;
    case 1: return int32_t(rng() % 4000) - 2000;
    case 2: return int32_t(rng() % 2 ? kMax - rng() % 50 : kMin + rng() % 50);
    default: return int32_t(rng());
  }
}

// Keeps the line-by-line reference affordable: spans of a few thousand lines at most.
TRect RandomRect(std::mt19937& rng, uint8_t direction) {
  TRect r;
  r.Left = RandomCoordinate(rng);
  r.Top = rng() % 2 ? r.Left : RandomCoordinate(rng);
  // The length is -60 to 239. The end is computed in 64 bits and clamped, since a start near a
  // limit would overflow in 32.
  auto span = [&](int32_t from) {
    const int64_t len = int64_t(rng() % 300) - 60;
    return int32_t(std::clamp<int64_t>(from + len, kMin, kMax));
  };
  r.Right = span(r.Left);
  r.Bottom = span(r.Top);
  // This moves Top after Bottom was derived from the old one, so the height may become huge;
  // SameSpanBudget filters such rectangles out.
  if (direction == kDiagonal && rng() % 2) r.Top = r.Left;
  if (rng() % 10 == 0) {  // spans that wrap around the 32-bit range
    // Unsigned addition wraps by definition. Left = kMax - 10 plus 100 gives Right = kMin + 89,
    // and the difference taken in 32 bits is still 100.
    r.Right = int32_t(uint32_t(r.Left) + uint32_t(rng() % 300));
    r.Bottom = int32_t(uint32_t(r.Top) + uint32_t(rng() % 300));
  }
  if (rng() % 8 == 0) r.Right = r.Left;
  if (rng() % 8 == 0) r.Bottom = r.Top;
  // Origin placement reads Right and Bottom as lengths: sometimes small ones.
  if (rng() % 3 == 0) {
    r.Right = int32_t(rng() % 90) - 10;
    r.Bottom = int32_t(rng() % 90) - 10;
  }
  return r;
}

// Takes the span in 64 bits and then cuts it to 32, so a rectangle that wraps counts by its
// wrapped length. Negative results pass, which keeps those rectangles in the comparison.
bool SameSpanBudget(const TRect& r, uint8_t direction) {
  const int64_t w = int64_t(r.Right) - r.Left, h = int64_t(r.Bottom) - r.Top;
  const int32_t n = static_cast<int32_t>(static_cast<uint32_t>(
      direction == kHorizontal ? w : direction == kVertical ? h : w + h));
  return n < 5000;
}

}  // namespace

TEST(Gradient, FastPathMatchesTheLineByLineDefinition) {
  // The fixed seed gives the same rectangles on every run, so a failure can be repeated.
  std::mt19937 rng(7031);
  int compared = 0;
  for (int iter = 0; iter < 4000; ++iter) {
    const uint8_t direction = uint8_t(rng() % 3);
    const TRect r = RandomRect(rng, direction);
    if (!SameSpanBudget(r, direction)) continue;
    const TGraphicsColor from = TGraphicsColor(rng()), to = TGraphicsColor(rng());
    const TGradientPlacement placement = rng() % 2 ? gpOrigin : gpRectangle;
    const int w = 1 + int(rng() % 70), h = 1 + int(rng() % 70);
    const bool clipped = rng() % 4 == 0;
    const int ox = int(rng() % 9) - 4, oy = int(rng() % 9) - 4;

    TBitmap fast, ref;
    fast.SetSize(w, h);
    ref.SetSize(w, h);
    // Each picture has its own target, with the same origin and clips, so the painter is the only
    // difference between the two.
    TTwoClipTarget fastTarget(fast, ox, oy), refTarget(ref, ox, oy);
    TCanvas fastClipped(&fastTarget), refClipped(&refTarget);
    TCanvas& fc = clipped ? fastClipped : fast.Canvas();
    TCanvas& rc = clipped ? refClipped : ref.Canvas();
    // Both pens start from the same unusual state. When no line is drawn, the comparison below
    // then also checks that neither painter moved or recoloured the pen.
    fc.Pen().SetColor(clGray);
    rc.Pen().SetColor(clGray);
    fc.MoveTo(-9, 9);
    rc.MoveTo(-9, 9);

    NuvGraphics::DrawGradient(fc, r, from, to, direction, placement);
    NuvGraphics::DrawGradientReference(rc, r, from, to, direction, placement);
    ++compared;
    const auto where = ::testing::Message()
                       << "rect " << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom
                       << " dir " << int(direction) << " placement " << int(placement)
                       << " bitmap " << w << "x" << h << (clipped ? " clipped" : "");
    ASSERT_EQ(fc.Pen().Color(), rc.Pen().Color()) << where;
    ASSERT_EQ(fc.PenPos(), rc.PenPos()) << where;
    ASSERT_TRUE(NuvTest::SamePicture(fast, ref, "reference")) << where;
  }
  // Guards the test itself: if changes to the generator made the budget reject too many
  // rectangles, the loop would pass while comparing little.
  EXPECT_GT(compared, 2500);
}

// Spans of billions of lines draw only what is visible, and still end with the colour the
// running sums reach.
TEST(Gradient, HugeSpansCostOnlyTheirVisibleLines) {
  const auto started = NuvTest::TThreadCpuClock::now();
  TBitmap b;
  b.SetSize(5, 10);
  TCanvas& c = b.Canvas();
  // Top is -2999997 and N is 3000007, so the visible rows 0 to 9 are steps 2999997 to 3000006.
  // StepColor really adds that often for each check, and this time counts towards the limit at the
  // end.
  const int32_t top = -3000000 + 3;
  NuvGraphics::DrawGradient(c, Rect(0, top, 5, 10), 0x00000000, 0x00FFFFFF, kVertical,
                            gpRectangle);
  const int64_t n = 10 - int64_t(top);
  for (int y = 0; y < 10; ++y)
    EXPECT_EQ(b.PixelColor(2, y), StepColor(0, 0x00FFFFFF, n, y - int64_t(top))) << y;
  EXPECT_EQ(c.Pen().Color(), StepColor(0, 0x00FFFFFF, n, n - 1));

  // Nothing visible, about two billion lines, and a span that wraps to a negative N.
  NuvGraphics::DrawGradient(c, Rect(-2100000000, 0, -100, 10), 0, 0x00FFFFFF, kHorizontal,
                            gpRectangle);
  // The whole span lies left of the bitmap, yet the pen must end where the last line would: x =
  // -100 - 1, y = 10.
  EXPECT_EQ(c.PenPos(), (TPoint{-101, 10}));
  NuvGraphics::DrawGradient(c, Rect(0, 0, 2000000000, 100000000), 0x00FFFFFF, 0, kDiagonal,
                            gpOrigin);
  // N is 2000000000 + 100000000, and the line of step N ends at (0, N), still inside the 32-bit
  // range.
  EXPECT_EQ(c.PenPos(), (TPoint{0, 2100000000}));
  EXPECT_EQ(b.PixelColor(0, 0), b.PixelColor(0, 9));  // column 0 untouched
  EXPECT_EQ(b.PixelColor(4, 9), 0x00FFFFFF);
  c.MoveTo(1, 2);
  // The width is 2^32 - 1, which is -1 in 32 bits, so no line is drawn and the pen stays at (1,
  // 2).
  NuvGraphics::DrawGradient(c, Rect(kMin, 0, kMax, 10), 0, 0x00FFFFFF, kHorizontal, gpOrigin);
  EXPECT_EQ(c.PenPos(), (TPoint{1, 2}));
  EXPECT_LT(NuvTest::TThreadCpuClock::now() - started, std::chrono::seconds(2));
}

TEST(Gradient, RunningSumEqualsRepeatedAddition) {
  std::mt19937_64 rng(99);
  auto naive = [](double v, double d, uint64_t k) {
    for (uint64_t i = 0; i < k; ++i) v += d;
    return v;
  };
  for (int iter = 0; iter < 600; ++iter) {
    double v, d;
    switch (iter % 4) {
      case 0:  // what the gradient feeds it
        // Start values are channel values 0 to 255, and steps are a channel difference of -255 to
        // 255 spread over up to five million lines.
        v = double(rng() % 256);
        d = double(int(rng() % 511) - 255) / double(1 + rng() % 5000000);
        break;
      case 1:  // arbitrary mantissas and magnitudes
        // Shifting right by 11 leaves 53 bits, which a double holds exactly, so ldexp only moves
        // the exponent.
        v = std::ldexp(double(rng() >> 11), -int(rng() % 60)) * (rng() % 2 ? 1 : -1);
        d = std::ldexp(double(rng() >> 11), -40 - int(rng() % 40)) * (rng() % 2 ? 1 : -1);
        break;
      case 2:  // exact half-ulp steps: ties to even in every addition
        // Between 1 and 2 neighbouring doubles are 2^-52 apart. An odd multiple of 2^-53 therefore
        // lands midway between two of them, and the result depends on whether the last bit of the
        // sum is even.
        v = 1.0 + std::ldexp(double(rng() % 1000), -52);
        d = std::ldexp(double(2 * (rng() % 5) + 1), -53) * (rng() % 2 ? 1 : -1);
        break;
      default:  // steps lost in rounding, and values crossing zero
        // From 1, a step of 2^-60 is lost and the sum never moves; from -1, a step of 0.5 passes
        // through zero, where doubles lie far closer together.
        v = double(rng() % 3) - 1.0;
        d = std::ldexp(1.0, -int(rng() % 80)) * (rng() % 2 ? 1 : -1);
        break;
    }
    const uint64_t k = rng() % 200000;
    // Equality is exact on purpose: a last-bit difference can push a sum across a .5 tie and
    // change a pixel.
    ASSERT_EQ(NuvGraphics::RunningSum(v, d, k), naive(v, d, k))
        << std::hexfloat << "v " << v << " d " << d << " k " << k;
  }
}
