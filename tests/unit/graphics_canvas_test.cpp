/*
 * Tests drawing on a canvas and the bitmap that backs it, mostly by painting on a white 20 x 16
 * bitmap and comparing the set of pixels that changed. Lines are compared with a separate
 * per-pixel evaluation of the same formula, which is itself checked against hand-written pixel
 * lists. Custom targets show how a canvas turns its own coordinates into surface coordinates,
 * clips to several rectangles, and behaves when it gets no surface. The bitmap tests cover
 * resizing, the size limit, transparency, copying and PNG files, including that a refused or
 * failed operation leaves the old content in place.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include <nuvcontrols/graphics/Bitmap.h>

using namespace Nuv;

namespace {

constexpr TGraphicsColor kWhite = clWhite;

// Pixels that are not white, as (x, y) pairs.
std::set<std::pair<int, int>> Painted(const TBitmap& b) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.PixelColor(x, y) != kWhite) out.insert({x, y});
  return out;
}

// The line the canvas promises: n = max(|dx|, |dy|) steps t, the major coordinate moving by
// one per step, the minor one start + sign * floor((2 t dmin + dmaj) / (2 dmaj)) (an exact
// half rounds away from the start). Evaluated per pixel for every major coordinate on the
// bitmap, with no clipping arithmetic of its own.
std::set<std::pair<int, int>> NaiveLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int w,
                                        int h) {
  // The difference of two 32-bit values can need 32 bits plus a sign, so 2 * t * dmin can pass
  // 2^64 and needs 128-bit arithmetic. The __extension__ keyword keeps pedantic builds quiet about
  // the non-standard type.
  __extension__ typedef __int128 int128;
  std::set<std::pair<int, int>> out;
  const int64_t dx = x1 - x0, dy = y1 - y0;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  // An exact diagonal counts as x-major; there both choices give the same pixels.
  const bool xMajor = adx >= ady;
  const int64_t n = std::max(adx, ady);
  const int64_t dmaj = xMajor ? adx : ady, dmin = xMajor ? ady : adx;
  const int64_t maj0 = xMajor ? x0 : y0, min0 = xMajor ? y0 : x0;
  const int64_t smaj = (xMajor ? dx : dy) < 0 ? -1 : 1, smin = (xMajor ? dy : dx) < 0 ? -1 : 1;
  // Walks the bitmap's columns or rows, not the line, so a line of four billion steps costs at
  // most 20 rounds here.
  for (int64_t m = 0; m < (xMajor ? w : h); ++m) {
    const int64_t t = (m - maj0) * smaj;
    // Leaving out t = n drops the end point. It also covers a line of length zero, where no t
    // passes and the division by dmaj = 0 below is never reached.
    if (t < 0 || t >= n) continue;
    // From (10, 8) to (14, 10), dmaj is 4 and dmin is 2. Step 1 gives (4 + 4) / 8 = 1, step 2
    // gives 12 / 8 = 1 and step 3 gives 16 / 8 = 2, so the rows are 8, 9, 9, 10.
    const int128 q = (2 * int128{t} * dmin + dmaj) / (2 * int128{dmaj});
    const int128 minor = min0 + smin * q;
    const int64_t x = xMajor ? m : int64_t(minor), y = xMajor ? int64_t(minor) : m;
    if (minor >= 0 && minor < (xMajor ? h : w)) out.insert({int(x), int(y)});
  }
  return out;
}

class CanvasFixture : public ::testing::Test {
 protected:
  void SetUp() override { B.SetSize(20, 16); }
  TCanvas& C() { return B.Canvas(); }
  void Line(int x0, int y0, int x1, int y1) {
    C().MoveTo(x0, y0);
    C().LineTo(x1, y1);
  }
  TBitmap B;
};

}  // namespace

TEST_F(CanvasFixture, LineLeavesOutItsEndPointInEveryOctant) {
  struct Case {
    int X1, Y1;
    std::vector<std::pair<int, int>> Pixels;
  };
  // From (10, 8) to points around it; each covers its start but not its end.
  const Case cases[] = {
      {14, 8, {{10, 8}, {11, 8}, {12, 8}, {13, 8}}},
      {6, 8, {{10, 8}, {9, 8}, {8, 8}, {7, 8}}},
      {10, 11, {{10, 8}, {10, 9}, {10, 10}}},
      {10, 5, {{10, 8}, {10, 7}, {10, 6}}},
      {13, 11, {{10, 8}, {11, 9}, {12, 10}}},
      {7, 5, {{10, 8}, {9, 7}, {8, 6}}},
      {14, 10, {{10, 8}, {11, 9}, {12, 9}, {13, 10}}},   // x-major, halves go away from start
      {6, 6, {{10, 8}, {9, 7}, {8, 7}, {7, 6}}},
      {12, 12, {{10, 8}, {11, 9}, {11, 10}, {12, 11}}},  // y-major
      {8, 4, {{10, 8}, {9, 7}, {9, 6}, {8, 5}}},
      {14, 6, {{10, 8}, {11, 7}, {12, 7}, {13, 6}}},
      {6, 10, {{10, 8}, {9, 9}, {8, 9}, {7, 10}}},
  };
  for (const auto& c : cases) {
    // SetSize keeps the overlapping content, so setting 20 x 16 again would leave the previous
    // line in place. Going through an empty bitmap brings back a white one.
    B.SetSize(0, 0);
    B.SetSize(20, 16);
    C().Pen().SetColor(clBlack);
    Line(10, 8, c.X1, c.Y1);
    std::set<std::pair<int, int>> want(c.Pixels.begin(), c.Pixels.end());
    EXPECT_EQ(Painted(B), want) << "to " << c.X1 << "," << c.Y1;
    // The hand-written list also vouches for NaiveLine, on which the clipping test below relies
    // alone.
    EXPECT_EQ(Painted(B), NaiveLine(10, 8, c.X1, c.Y1, 20, 16));
    // The pen moves to the end point although that pixel is not painted, so a following LineTo
    // starts with it and joined lines have no gap.
    EXPECT_EQ(C().PenPos(), (TPoint{c.X1, c.Y1}));
  }
}

TEST_F(CanvasFixture, EmptyAndClearLinesPaintNothingButMoveThePen) {
  Line(5, 5, 5, 5);
  EXPECT_TRUE(Painted(B).empty());
  // A clear pen paints nothing, but the pen position must still follow the line.
  C().Pen().SetStyle(psClear);
  Line(0, 0, 19, 15);
  EXPECT_TRUE(Painted(B).empty());
  EXPECT_EQ(C().PenPos(), (TPoint{19, 15}));
  // Neither line counts as a draw, as neither touched a pixel.
  EXPECT_EQ(C().DrawCount(), 0u);
}

// Lines crossing the edges, or far outside, paint exactly the in-bounds part of the
// unclipped line, and do so without walking the invisible part.
TEST_F(CanvasFixture, ClippedLinesMatchTheUnclippedLine) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Many of these run from one 32-bit limit to the other, so their extent does not fit in 32 bits.
  // Some cross the bitmap with a slight slope, where an error in skipping the invisible part would
  // shift a row.
  const int32_t fixed[][4] = {
      {-5, 3, 25, 9},         {25, 9, -5, 3},          {3, -40, 9, 60},
      {kMin, 8, kMax, 8},     {10, kMin, 10, kMax},    {kMax, kMax, kMin, kMin},
      {kMin, 0, kMax, 1},     {kMin, kMin + 5, 30, 5}, {-1000000000, -999999990, 19, 15},
      {kMax, 3, 0, 3},        {0, 15, 19, kMin},       {-7, 20, 25, -12},
  };
  for (const auto& l : fixed) {
    B.SetSize(0, 0);
    B.SetSize(20, 16);
    Line(l[0], l[1], l[2], l[3]);
    EXPECT_EQ(Painted(B), NaiveLine(l[0], l[1], l[2], l[3], 20, 16))
        << l[0] << "," << l[1] << " -> " << l[2] << "," << l[3];
  }
  std::mt19937 rng(20240601);
  // The range reaches about 30 pixels past each side, giving a mix of lines that lie inside, cross
  // an edge or miss the bitmap.
  std::uniform_int_distribution<int> near(-30, 50);
  for (int i = 0; i < 3000; ++i) {
    const int x0 = near(rng), y0 = near(rng), x1 = near(rng), y1 = near(rng);
    B.SetSize(0, 0);
    B.SetSize(20, 16);
    Line(x0, y0, x1, y1);
    ASSERT_EQ(Painted(B), NaiveLine(x0, y0, x1, y1, 20, 16))
        << x0 << "," << y0 << " -> " << x1 << "," << y1;
  }
}

TEST_F(CanvasFixture, RectangleConventions) {
  struct Case {
    TBrushStyle Brush;
    TPenStyle Pen;
    int X1, Y1, X2, Y2;
  };
  const Case cases[] = {
      {bsSolid, psSolid, 2, 3, 8, 7}, {bsClear, psSolid, 2, 3, 8, 7},
      {bsSolid, psClear, 2, 3, 8, 7}, {bsSolid, psSolid, 8, 7, 2, 3},  // swapped corners
      {bsSolid, psSolid, 4, 4, 5, 5}, {bsSolid, psSolid, 4, 4, 4, 9},  // 1 x 1 and empty
  };
  for (const auto& c : cases) {
    B.SetSize(0, 0);
    B.SetSize(20, 16);
    C().Brush().SetColor(clRed);
    C().Brush().SetStyle(c.Brush);
    C().Pen().SetColor(clBlue);
    C().Pen().SetStyle(c.Pen);
    C().Rectangle(c.X1, c.Y1, c.X2, c.Y2);
    // Corners may come in either order, and the right and bottom bounds are excluded. Both (2, 3,
    // 8, 7) and (8, 7, 2, 3) cover columns 2 to 7 and rows 3 to 6.
    const int l = std::min(c.X1, c.X2), r = std::max(c.X1, c.X2);
    const int t = std::min(c.Y1, c.Y2), b = std::max(c.Y1, c.Y2);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 20; ++x) {
        TGraphicsColor want = kWhite;
        const bool inside = x >= l && x < r && y >= t && y < b;
        const bool edge = inside && (x == l || x == r - 1 || y == t || y == b - 1);
        if (inside && c.Brush == bsSolid) want = clRed;
        // The outline lies inside the rectangle and wins over the fill, so it is tested last. In
        // the 1 x 1 case the single pixel is an edge and takes the pen colour.
        if (edge && c.Pen == psSolid) want = clBlue;
        ASSERT_EQ(B.PixelColor(x, y), want) << x << "," << y << " case " << (&c - cases);
      }
  }
}

TEST_F(CanvasFixture, FillsAndPixelsClipAtEveryEdge) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  C().Brush().SetColor(clLime);
  C().Rectangle(kMin, kMin, kMax, kMax);  // pen outline falls entirely outside
  EXPECT_EQ(B.PixelColor(0, 0), clLime);
  EXPECT_EQ(B.PixelColor(19, 15), clLime);
  C().FillRect(Rect(-5, -5, 3, 2));
  C().Brush().SetColor(clYellow);
  // The bounds are far outside, but only columns 18 and 19 of rows 14 and 15 may change; (17, 14)
  // keeps the lime fill.
  C().FillRect(Rect(18, 14, kMax, kMax));
  EXPECT_EQ(B.PixelColor(18, 14), clYellow);
  EXPECT_EQ(B.PixelColor(17, 14), clLime);
  C().Pen().SetColor(clRed);
  C().Rectangle(-10, -10, 30, 30);  // outline outside: only the brush shows
  EXPECT_EQ(B.PixelColor(0, 0), clYellow);
  C().SetPixel(-1, 0, clBlack);
  C().SetPixel(20, 0, clBlack);
  C().SetPixel(kMin, kMax, clBlack);
  EXPECT_EQ(Painted(B).count({0, 0}), 1u);
  // Reading outside the bitmap gives clNone, which differs from the white of an unpainted pixel.
  EXPECT_EQ(C().Pixel(-1, 0), clNone);
  EXPECT_EQ(C().Pixel(20, 15), clNone);
  EXPECT_EQ(C().Pixel(0, 16), clNone);
  C().SetPixel(19, 15, clBtnFace);  // resolved when drawn, stored colours untouched
  EXPECT_EQ(C().Pixel(19, 15), ColorToRGB(clBtnFace));
  C().Pen().SetColor(clBtnShadow);
  C().MoveTo(0, 15);
  C().LineTo(3, 15);
  // The pen keeps the system colour as it was set; only the pixels get the resolved one.
  EXPECT_EQ(C().Pen().Color(), clBtnShadow);
  EXPECT_EQ(B.PixelColor(1, 15), ColorToRGB(clBtnShadow));
}

namespace {
// A target with an origin and two clip rectangles, as a control on a form's back buffer.
class TOffsetTarget : public TCanvasTarget {
 public:
  explicit TOffsetTarget(TBitmap& b) : FBitmap(b) {}
  bool Acquire(TSurfaceView& v) override {
    v.Surface = FBitmap.Surface();
    v.OriginX = 5;
    v.OriginY = 4;
    // Clip rectangles are in surface coordinates, not shifted by the origin. Columns 10 and 11 lie
    // between them.
    v.Clip = {Rect(5, 4, 10, 8), Rect(12, 4, 15, 8)};
    return true;
  }
  // Collects the reported areas into one bounding rectangle, so that a test can check what the
  // canvas announced.
  void Changed(const TRect& r) override { Reported = UnionRect(Reported, r); }
  TRect Reported;

 private:
  TBitmap& FBitmap;
};
class TNoSurface : public TCanvasTarget {
 public:
  bool Acquire(TSurfaceView&) override { return false; }
};
}  // namespace

TEST_F(CanvasFixture, TargetOriginAndClipRectangles) {
  TOffsetTarget target(B);
  TCanvas canvas(&target);
  canvas.Brush().SetColor(clRed);
  canvas.FillRect(Rect(-100, -100, 100, 100));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool in = y >= 4 && y < 8 && ((x >= 5 && x < 10) || (x >= 12 && x < 15));
      ASSERT_EQ(B.PixelColor(x, y), in ? clRed : kWhite) << x << "," << y;
    }
  // The report is in surface coordinates too, and the union spans the gap between the clips.
  // Filling through two clips still counts as one draw.
  EXPECT_EQ(target.Reported, Rect(5, 4, 15, 8));
  EXPECT_EQ(canvas.DrawCount(), 1u);
  canvas.Pen().SetColor(clBlue);
  // Canvas (-5, 1) is surface (0, 5), so the line begins left of the first clip and must be cut at
  // both of them.
  canvas.MoveTo(-5, 1);
  canvas.LineTo(20, 1);  // surface row 5
  EXPECT_EQ(B.PixelColor(4, 5), kWhite);
  EXPECT_EQ(B.PixelColor(5, 5), clBlue);
  EXPECT_EQ(B.PixelColor(10, 5), kWhite);
  EXPECT_EQ(B.PixelColor(14, 5), clBlue);
  EXPECT_EQ(canvas.Pixel(0, 0), clRed);  // canvas (0, 0) is surface (5, 4)
}

TEST(CanvasWithoutSurface, EveryOperationIsANoOp) {
  TNoSurface none;
  TBitmap glyph;
  glyph.SetSize(3, 3);
  // A target that refuses a surface and a missing target must behave the same.
  for (TCanvasTarget* target : {static_cast<TCanvasTarget*>(&none), static_cast<TCanvasTarget*>(nullptr)}) {
    TCanvas c(target);
    c.MoveTo(1, 1);
    c.LineTo(5, 5);
    c.Rectangle(0, 0, 4, 4);
    c.FillRect(Rect(0, 0, 4, 4));
    c.SetPixel(1, 1, clRed);
    c.TextOut(0, 0, "text");
    c.TextRect(Rect(0, 0, 50, 20), 0, 0, "&text", TTextStyle{});
    c.Draw(0, 0, glyph);
    EXPECT_EQ(c.Pixel(1, 1), clNone);
    EXPECT_EQ(c.DrawCount(), 0u);
    // LineTo moves the pen even though nothing can be painted.
    EXPECT_EQ(c.PenPos(), (TPoint{5, 5}));
    EXPECT_GT(c.TextWidth("text"), 0);  // measuring needs no surface
  }
}

TEST(GraphicsBitmap, SizeKeepsContentAndHonoursTheLimit) {
  TBitmap b;
  EXPECT_TRUE(b.Empty());
  b.SetSize(4, 3);
  b.Canvas().SetPixel(1, 1, clRed);
  b.Canvas().SetPixel(3, 2, clBlue);
  // Narrower and taller at once: columns 2 and 3 are dropped with the blue pixel, the red one
  // stays, and rows 3 and 4 are new.
  b.SetSize(2, 5);
  EXPECT_EQ(b.PixelColor(1, 1), clRed);
  EXPECT_EQ(b.PixelColor(1, 4), clWhite);  // new pixels are white
  EXPECT_EQ(b.PixelColor(3, 2), clNone);
  // A negative side is treated as zero, not as an error.
  b.SetSize(-3, 5);
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.Width(), 0);

  // Both the side length and the total size count: MaxSide x 2048 is accepted, but one column more
  // is refused even for a single row.
  EXPECT_TRUE(TBitmap::CanAllocate(TBitmap::MaxSide, 2048));
  EXPECT_FALSE(TBitmap::CanAllocate(TBitmap::MaxSide + 1, 1));
  EXPECT_FALSE(TBitmap::CanAllocate(20000, 20000));
  b.SetSize(4, 4);
  // The exception is caught by hand because the message is checked as well; it must name the
  // requested size and the limit.
  try {
    b.SetSize(40000, 10);
    FAIL() << "no error for 40000 x 10";
  } catch (const EBitmapTooLarge& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("40000 x 10"), std::string::npos) << what;
    EXPECT_NE(what.find("32767"), std::string::npos) << what;
  }
  EXPECT_EQ(b.Width(), 4);  // a refused size leaves the bitmap as it was
}

TEST(GraphicsBitmap, AssignDrawAndTransparency) {
  TBitmap glyph;
  glyph.SetSize(3, 2);
  glyph.Canvas().Brush().SetColor(clFuchsia);
  glyph.Canvas().FillRect(Rect(0, 0, 3, 2));
  glyph.Canvas().SetPixel(1, 0, clNavy);
  TBitmap copy;
  copy.Assign(glyph);
  glyph.Canvas().SetPixel(0, 0, clGreen);  // the copy keeps its own pixels
  EXPECT_EQ(copy.PixelColor(0, 0), clFuchsia);
  EXPECT_EQ(copy.PixelColor(1, 0), clNavy);

  TBitmap dest;
  dest.SetSize(6, 4);
  // The transparent colour is read from the bitmap's own corner pixel, fuchsia, so only the navy
  // pixel is left to draw.
  copy.SetTransparentColor(copy.PixelColor(0, 0));
  copy.SetTransparent(true);
  // Only glyph pixels (0, 0) and (1, 0) fall on the 6 x 4 bitmap. The first is transparent and
  // leaves white; the second puts navy at (5, 3).
  dest.Canvas().Draw(4, 3, copy);  // partly outside
  EXPECT_EQ(dest.PixelColor(4, 3), clWhite);
  EXPECT_EQ(dest.PixelColor(5, 3), clNavy);
  copy.SetTransparent(false);
  // Shifted left by one, the glyph loses its first column: its navy (1, 0) lands on (0, 0), its
  // last column on x = 1, and x = 2 stays white.
  dest.Canvas().Draw(-1, 0, copy);
  EXPECT_EQ(dest.PixelColor(0, 0), clNavy);
  EXPECT_EQ(dest.PixelColor(1, 1), clFuchsia);
  EXPECT_EQ(dest.PixelColor(2, 0), clWhite);
  // Source and destination overlap here; (1, 1) must receive the navy that (0, 0) held before.
  dest.Canvas().Draw(1, 1, dest);  // onto itself
  EXPECT_EQ(dest.PixelColor(1, 1), clNavy);
}

TEST(GraphicsBitmap, PngRoundTrip) {
  TBitmap b;
  b.SetSize(5, 4);
  b.Canvas().SetPixel(2, 3, 0x00123456);
  std::filesystem::create_directories(NUV_TEST_OUTPUT_DIR);
  const std::string path = std::string(NUV_TEST_OUTPUT_DIR) + "/graphics_roundtrip.png";
  ASSERT_TRUE(b.SaveToPNG(path));
  TBitmap c;
  ASSERT_TRUE(c.LoadFromPNG(path));
  EXPECT_EQ(c.Width(), 5);
  EXPECT_EQ(c.PixelColor(2, 3), 0x00123456);
  EXPECT_EQ(c.PixelColor(0, 0), clWhite);
  // ScanLine gives raw pixels in the bitmap's storage format, so the colour has to be converted
  // before comparing.
  EXPECT_EQ(c.ScanLine(3)[2], ColorToPixel(0x00123456));
  // A failed load returns false and keeps the picture loaded before.
  EXPECT_FALSE(c.LoadFromPNG("/nonexistent/none.png"));
  EXPECT_EQ(c.Width(), 5);
}
