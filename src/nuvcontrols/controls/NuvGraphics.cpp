// The controls' two-colour gradient: the line-by-line definition and the fast fill that
// writes whole rows of pixels with the same colours.
#include <nuvcontrols/controls/NuvGraphics.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <nuvcontrols/graphics/Arithmetic.h>
#include <nuvcontrols/graphics/GraphicsObjects.h>
#include <nuvcontrols/graphics/PixelRows.h>
#include <nuvcontrols/controls/internal/GradientReference.h>

namespace NuvGraphics {

using Nuv::TGraphicsColor;
using Nuv::TRect;

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// Integer arithmetic of the rectangle's 32-bit fields wraps around.
int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

// What every line shares: the start values, the steps and the index of the last line.
struct TPlan {
  int64_t Last = -1;  // index of the last line; below 0 when nothing is drawn
  double Start[3] = {0, 0, 0};
  double Step[3] = {0, 0, 0};
};

bool MakePlan(const TRect& r, TGraphicsColor startColor, TGraphicsColor endColor,
              uint8_t direction, TGradientPlacement placement, TPlan& plan) {
  int32_t n = 0;
  switch (direction) {
    case gdHorizontal: n = Wrap32(int64_t{r.Right} - r.Left); break;
    case gdVertical: n = Wrap32(int64_t{r.Bottom} - r.Top); break;
    case gdDiagonal: n = Wrap32(int64_t{r.Bottom} - r.Top + r.Right - r.Left); break;
    default: return false;
  }
  const uint32_t s = Nuv::ColorBits(startColor), e = Nuv::ColorBits(endColor);
  for (int c = 0; c < 3; ++c) {
    const int first = (s >> (8 * c)) & 0xFF, last = (e >> (8 * c)) & 0xFF;
    plan.Start[c] = first;
    // An empty span never needs its steps; they are 0 rather than a division by zero.
    plan.Step[c] = n == 0 ? 0.0 : static_cast<double>(last - first) / n;
  }
  plan.Last = placement == gpOrigin ? int64_t{n} : int64_t{n} - 1;
  return true;
}

constexpr int64_t kForever = std::numeric_limits<int64_t>::max();

// Within one binade every double is a multiple of the same ulp u, so adding a fixed step s
// adds a fixed multiple of u for as long as the exact sums stay inside the binade (a tie to
// even has settled its parity after one addition). Given three consecutive running values
// (b = a + s and c = b + s, rounded), returns how many further additions are known to add
// exactly c - b each; kForever when the value no longer changes.
int64_t ExactStretch(double a, double b, double c, double s) {
  if (s == 0) return kForever;
  if (!std::isfinite(a) || !std::isfinite(c)) return 0;
  if (c < 0) {  // rounding to nearest is symmetric under negation
    a = -a;
    b = -b;
    c = -c;
  }
  if (a <= 0 || b <= 0 || c <= 0) return 0;
  int exp = 0;
  std::frexp(c, &exp);
  if (exp < -1000) return 0;
  const double lo = std::ldexp(1.0, exp - 1), hi = std::ldexp(1.0, exp);
  const double u = std::ldexp(1.0, exp - 53);
  // Strictly inside, so that every rounding so far happened on the grid of u.
  auto inside = [&](double x) { return x >= lo + u && x < hi - u; };
  if (!inside(a) || !inside(b) || !inside(c)) return 0;
  const double delta = c - b;  // exact: both lie in one binade
  if (delta == 0) return kForever;
  const double room = delta > 0 ? hi - c : c - lo;
  const double jumps = std::floor((room - std::fabs(delta) - 4 * u) / std::fabs(delta)) - 1;
  if (jumps < 1) return 0;
  return jumps >= 9.0e18 ? kForever : static_cast<int64_t>(jumps);
}

// The running colour of line i.
class TRunning {
 public:
  explicit TRunning(const TPlan& plan) : FPlan(plan) {
    for (int c = 0; c < 3; ++c) FValue[c] = plan.Start[c];
  }
  int64_t Index() const { return FIndex; }
  void Advance() {
    for (int c = 0; c < 3; ++c) FValue[c] += FPlan.Step[c];
    ++FIndex;
  }
  void SkipTo(int64_t i) {
    if (i <= FIndex) return;
    const uint64_t k = static_cast<uint64_t>(i - FIndex);
    if (k < 16) {
      while (FIndex < i) Advance();
      return;
    }
    for (int c = 0; c < 3; ++c) FValue[c] = RunningSum(FValue[c], FPlan.Step[c], k);
    FIndex = i;
  }
  // Pixels of lines Index() .. Index() + count - 1 into out; stays on the last of them.
  // Stretches where every channel moves by an exact multiple of its ulp are written from
  // the closed form, several pixels at a time; the rest is added up line by line.
  void Fill(uint32_t* out, int64_t count) {
    // Read only once two additions have written both rows; zeroed because GCC cannot see
    // that and warns in optimised builds.
    double prev[2][3] = {};
    int added = 0;  // additions since the last stretch: two give a, b, c for ExactStretch
    for (int64_t j = 0;; ) {
      out[j] = Pixel();
      if (j + 1 == count) return;
      if (added >= 2 && count - 1 - j >= 16) {
        int64_t stretch = count - 1 - j;
        for (int c = 0; c < 3; ++c)
          stretch = std::min(stretch, ExactStretch(prev[0][c], prev[1][c], FValue[c], FPlan.Step[c]));
        if (stretch >= 8) {
          double delta[3];
          for (int c = 0; c < 3; ++c) delta[c] = FValue[c] - prev[1][c];
          Nuv::Raster::LinearPixels(out + j + 1, stretch - 1, FValue, delta);
          for (int c = 0; c < 3; ++c) FValue[c] += static_cast<double>(stretch) * delta[c];
          FIndex += stretch;
          j += stretch;
          added = 0;
          continue;
        }
      }
      for (int c = 0; c < 3; ++c) {
        prev[0][c] = prev[1][c];
        prev[1][c] = FValue[c];
      }
      Advance();
      ++added;
      ++j;
    }
  }

  // A channel stays within a step of its end values, far inside the 32-bit range.
  uint8_t Channel(int c) const { return static_cast<uint8_t>(Nuv::RoundToInt32InRange(FValue[c]) & 0xFF); }
  TGraphicsColor Color() const { return Nuv::RGBToColor(Channel(0), Channel(1), Channel(2)); }
  uint32_t Pixel() const { return Nuv::RGBToPixel(Channel(0), Channel(1), Channel(2)); }

 private:
  const TPlan& FPlan;
  double FValue[3];
  int64_t FIndex = 0;
};

struct TLine {
  int32_t X0, Y0, X1, Y1;
};

// The line ends of line i (0 <= i <= plan.Last, which never exceeds INT32_MAX).
TLine LineEnds(const TRect& r, uint8_t direction, TGradientPlacement placement, int64_t i) {
  const auto ii = static_cast<int32_t>(i);
  switch (direction) {
    case gdHorizontal:
      if (placement == gpRectangle) return {Wrap32(r.Left + i), r.Top, Wrap32(r.Left + i), r.Bottom};
      return {ii, r.Top, ii, Wrap32(int64_t{r.Top} + r.Bottom)};
    case gdVertical:
      if (placement == gpRectangle) return {r.Left, Wrap32(r.Top + i), r.Right, Wrap32(r.Top + i)};
      return {r.Left, ii, Wrap32(int64_t{r.Left} + r.Right), ii};
    default:
      return {ii, r.Top, r.Left, ii};
  }
}

// The cells a straight line covers along its axis, from a towards b with b excluded;
// empty (lo > hi) when a == b.
void Run(int64_t a, int64_t b, int64_t& lo, int64_t& hi) {
  if (b > a) {
    lo = a;
    hi = b - 1;
  } else if (b < a) {
    lo = b + 1;
    hi = a;
  } else {
    lo = 0;
    hi = -1;
  }
}

// Lines i = First .. First + Count - 1 sit at coordinates Pos .. Pos + Count - 1 across the
// fill direction. Rectangle placement starts at Left or Top and may wrap past INT32_MAX,
// which splits the lines in two such pieces.
struct TPiece {
  int64_t First, Pos, Count;
};

int Pieces(int64_t start, int64_t last, TPiece out[2]) {
  if (start + last <= kInt32Max) {
    out[0] = {0, start, last + 1};
    return 1;
  }
  const int64_t firstCount = kInt32Max - start + 1;
  out[0] = {0, start, firstCount};
  out[1] = {firstCount, start + firstCount - (int64_t{1} << 32), last + 1 - firstCount};
  return 2;
}

// Colours of lines [first, first + count) into a table, one native pixel each. The running
// colour is left on the last of them, so that later lines continue from there.
void BuildTable(TRunning& run, int64_t first, int64_t count, std::vector<uint32_t>& table) {
  table.resize(static_cast<size_t>(count));
  run.SkipTo(first);
  run.Fill(table.data(), count);
}

// Horizontal lines: row y carries the colour of line First + (y - Pos).
class TRowLines : public Nuv::TPixelRowEditor {
 public:
  TRowLines(TRunning& run, const TPiece& piece) : FRun(run), FPiece(piece) {}
  bool Begin(int64_t, int64_t y0, int64_t, int64_t y1) override {
    FTop = y0;
    BuildTable(FRun, FPiece.First + (y0 - FPiece.Pos), y1 - y0, FTable);
    return true;
  }
  void Block(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t* first,
             int64_t stride) override {
    Nuv::Raster::FillRows(first, stride, x1 - x0, y1 - y0, FTable.data() + (y0 - FTop));
  }
  bool WritesEveryPixel() const override { return true; }

 private:
  TRunning& FRun;
  TPiece FPiece;
  int64_t FTop = 0;
  std::vector<uint32_t> FTable;
};

// Vertical lines: every row is the same run of column colours.
class TColumnLines : public Nuv::TPixelRowEditor {
 public:
  TColumnLines(TRunning& run, const TPiece& piece) : FRun(run), FPiece(piece) {}
  bool Begin(int64_t x0, int64_t, int64_t x1, int64_t) override {
    FLeft = x0;
    BuildTable(FRun, FPiece.First + (x0 - FPiece.Pos), x1 - x0, FTable);
    FAligned.Assign(FTable.data(), x1 - x0);
    return true;
  }
  void Block(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t* first,
             int64_t stride) override {
    Nuv::Raster::CopyRowToRows(first, stride, x1 - x0, y1 - y0, FAligned, x0 - FLeft);
  }
  bool WritesEveryPixel() const override { return true; }

 private:
  TRunning& FRun;
  TPiece FPiece;
  int64_t FLeft = 0;
  std::vector<uint32_t> FTable;
  Nuv::Raster::TAlignedTable FAligned;
};

// Lines from (i, c) to (c, i): 45 degrees, so pixel (x, y) belongs to line i = x + y - c.
// Lines i > c cover x > c, y >= c; lines i < c cover x < c, y <= c; line c is empty.
class TDiagonalLines : public Nuv::TPixelRowEditor {
 public:
  TDiagonalLines(TRunning& run, int64_t last, int64_t c) : FRun(run), FLast(last), FC(c) {}
  bool Begin(int64_t x0, int64_t y0, int64_t x1, int64_t y1) override {
    FFirst = std::max<int64_t>(0, x0 + y0 - FC);
    const int64_t last = std::min(FLast, x1 - 1 + y1 - 1 - FC);
    if (last < FFirst) return false;
    BuildTable(FRun, FFirst, last - FFirst + 1, FTable);
    FAligned.Assign(FTable.data(), last - FFirst + 1);
    return true;
  }
  void Block(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t* first,
             int64_t stride) override {
    // Lines above line c (rows y >= c) and below it (rows y <= c), each a band whose
    // column range moves by one per row. Columns and offsets count from x0.
    if (y1 - 1 >= FC) {
      const int64_t ya = std::max(y0, FC);
      const Nuv::Raster::TDiagonalBand band{y1 - ya,
                                            std::max(FC + 1, x0) - x0,
                                            FC - ya - x0,
                                            x1 - 1 - x0,
                                            FLast + FC - ya - x0,
                                            x0 + ya - FC - FFirst};
      Nuv::Raster::CopyDiagonalBand(first + (ya - y0) * stride, stride, band, FAligned);
    }
    if (y0 <= FC) {
      const int64_t yb = std::min(y1 - 1, FC);
      const Nuv::Raster::TDiagonalBand band{yb - y0 + 1,
                                            0,
                                            FC - y0 - x0,
                                            std::min(FC - 1, x1 - 1) - x0,
                                            FLast + FC - y0 - x0,
                                            x0 + y0 - FC - FFirst};
      Nuv::Raster::CopyDiagonalBand(first, stride, band, FAligned);
    }
  }

 private:
  TRunning& FRun;
  int64_t FLast, FC, FFirst = 0;
  std::vector<uint32_t> FTable;
  Nuv::Raster::TAlignedTable FAligned;
};

// The pen as the line-by-line version leaves it: last line's colour and end point. The
// running colour continues from the last line that was drawn.
void FinishPen(Nuv::TCanvas& canvas, TRunning& run, const TPlan& plan, const TRect& r,
               uint8_t direction, TGradientPlacement placement) {
  run.SkipTo(plan.Last);
  canvas.Pen().SetColor(run.Color());
  const TLine end = LineEnds(r, direction, placement, plan.Last);
  canvas.MoveTo(end.X1, end.Y1);
}

}  // namespace

// Long stretches of exact steps (see ExactStretch) are jumped in one multiplication; the
// additions near binade edges are done one by one.
double RunningSum(double v, double d, uint64_t k) {
  if (k == 0) return v;
  if (d == 0 || !std::isfinite(v) || !std::isfinite(d)) return v + d;  // a fixed point
  while (k > 0) {
    if (k < 8 || v == 0) {
      v += d;
      --k;
      continue;
    }
    const double a = v + d, b = a + d, c = b + d;
    k -= 3;
    const int64_t stretch = ExactStretch(a, b, c, d);
    if (stretch == kForever) return c;
    const uint64_t jumps = std::min<uint64_t>(k, static_cast<uint64_t>(stretch));
    v = c + static_cast<double>(jumps) * (c - b);  // exact: a multiple of u inside the binade
    k -= jumps;
  }
  return v;
}

void DrawGradientReference(Nuv::TCanvas& canvas, TRect r, TGraphicsColor startColor,
                           TGraphicsColor endColor, uint8_t direction, TGradientPlacement placement) {
  TPlan plan;
  if (!MakePlan(r, startColor, endColor, direction, placement, plan)) return;
  TRunning run(plan);
  for (int64_t i = 0; i <= plan.Last; ++i) {
    canvas.Pen().SetColor(run.Color());
    const TLine line = LineEnds(r, direction, placement, i);
    canvas.MoveTo(line.X0, line.Y0);
    canvas.LineTo(line.X1, line.Y1);
    run.Advance();
  }
}

void DrawGradient(Nuv::TCanvas& canvas, TRect r, TGraphicsColor startColor,
                  TGraphicsColor endColor, uint8_t direction, TGradientPlacement placement) {
  const Nuv::TPen& pen = canvas.Pen();
  // The diagonal lines are 45-degree lines only when Left equals Top; others take the
  // line-by-line path, as does every pen but the solid one-pixel pen.
  if (pen.Style() != Nuv::psSolid || pen.Width() != 1 || (direction == gdDiagonal && r.Left != r.Top)) {
    DrawGradientReference(canvas, r, startColor, endColor, direction, placement);
    return;
  }
  TPlan plan;
  if (!MakePlan(r, startColor, endColor, direction, placement, plan) || plan.Last < 0) return;

  const bool origin = placement == gpOrigin;
  TRunning run(plan);
  int64_t lo = 0, hi = -1;  // cells every line covers along its own length
  TPiece pieces[2];
  int count = 0;
  switch (direction) {
    case gdHorizontal:
      Run(r.Top, origin ? Wrap32(int64_t{r.Top} + r.Bottom) : r.Bottom, lo, hi);
      count = Pieces(origin ? 0 : r.Left, plan.Last, pieces);
      for (int p = 0; p < count && lo <= hi; ++p) {
        TColumnLines lines(run, pieces[p]);
        canvas.EditPixelRows(pieces[p].Pos, lo, pieces[p].Pos + pieces[p].Count, hi + 1, lines);
      }
      break;
    case gdVertical:
      Run(r.Left, origin ? Wrap32(int64_t{r.Left} + r.Right) : r.Right, lo, hi);
      count = Pieces(origin ? 0 : r.Top, plan.Last, pieces);
      for (int p = 0; p < count && lo <= hi; ++p) {
        TRowLines lines(run, pieces[p]);
        canvas.EditPixelRows(lo, pieces[p].Pos, hi + 1, pieces[p].Pos + pieces[p].Count, lines);
      }
      break;
    default: {
      const int64_t c = r.Left;
      const int64_t from = std::min<int64_t>(0, c), to = std::max<int64_t>(plan.Last, c) + 1;
      TDiagonalLines lines(run, plan.Last, c);
      canvas.EditPixelRows(from, from, to, to, lines);
      break;
    }
  }
  FinishPen(canvas, run, plan, r, direction, placement);
}

}  // namespace NuvGraphics
