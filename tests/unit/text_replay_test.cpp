// Text drawn a second time over the same pixels is replayed from what the first drawing left
// instead of being rendered again. A replay must give exactly what rendering gives, and
// anything that changes the rendering must keep a drawing from being replayed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/graphics/internal/TestHooks.h>

using namespace Nuv;

namespace {

constexpr int kW = 160, kH = 30;

void Noise(TBitmap& b, unsigned seed) {
  std::mt19937 rng(seed);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) b.ScanLine(y)[x] = rng() & 0x00FFFFFFu;
}

void Flat(TBitmap& b, TGraphicsColor c) {
  b.Canvas().Brush().SetStyle(bsSolid);
  b.Canvas().Brush().SetColor(c);
  b.Canvas().FillRect(Rect(0, 0, b.Width(), b.Height()));
}

struct TDrawing {
  std::string Text = "Cancel";
  int X = 10, Y = 5;
  TGraphicsColor Colour = clBlack;
  bool Prefix = false;  // TextRect with '&' prefixes, as a button draws its caption
};

void Draw(TBitmap& b, const TDrawing& d) {
  TCanvas& c = b.Canvas();
  c.Font().SetColor(d.Colour);
  c.Brush().SetStyle(bsClear);
  if (!d.Prefix) {
    c.TextOut(d.X, d.Y, d.Text);
    return;
  }
  TTextStyle style;
  style.ShowPrefix = true;
  style.SingleLine = true;
  c.TextRect(Rect(d.X, d.Y, kW, kH), d.X, d.Y, d.Text, style);
}

std::vector<uint32_t> Pixels(const TBitmap& b) {
  std::vector<uint32_t> out;
  for (int y = 0; y < b.Height(); ++y) out.insert(out.end(), b.ScanLine(y), b.ScanLine(y) + b.Width());
  return out;
}

// The drawing over a fresh copy of the background.
std::vector<uint32_t> Over(const std::vector<uint32_t>& background, const TDrawing& d) {
  TBitmap b;
  b.SetSize(kW, kH);
  for (int y = 0; y < kH; ++y)
    std::copy_n(background.data() + y * kW, kW, b.ScanLine(y));
  Draw(b, d);
  return Pixels(b);
}

std::vector<uint32_t> Background(unsigned seed) {
  TBitmap b;
  b.SetSize(kW, kH);
  Noise(b, seed);
  return Pixels(b);
}

// Replay on for a test, also in the run of the suite that has it off.
struct TReplayOn {
  bool Was = TestHooks::TextReplay();
  TReplayOn() { TestHooks::SetTextReplay(true); }
  ~TReplayOn() { TestHooks::SetTextReplay(Was); }
};

}  // namespace

TEST(TextReplay, ASecondDrawingOverTheSamePixelsEqualsTheFirst) {
  const std::vector<TDrawing> drawings = {
      {}, {"Change colour scheme", 3, 8, clNavy, false}, {"&Cancel", 40, 2, clRed, true},
      {"under && over", -4, 12, clWhite, true}, {"Cancel", 150, 20, clBlack, false}};
  unsigned seed = 1;
  for (const TDrawing& d : drawings) {
    SCOPED_TRACE(d.Text);
    const std::vector<uint32_t> bg = Background(seed++);
    const std::vector<uint32_t> first = Over(bg, d);
    ASSERT_NE(first, bg) << "the text left no mark";
    EXPECT_EQ(Over(bg, d), first);
    EXPECT_EQ(Over(bg, d), first);
  }
}

// What a replay shows is what cairo draws afresh: each drawing is rendered once with replay
// off, then twice with it on (the second time from what the first kept).
TEST(TextReplay, AReplayEqualsAFreshRendering) {
  const std::vector<TDrawing> drawings = {
      {}, {"Change colour scheme", 3, 8, clNavy, false}, {"&Cancel", 40, 2, clRed, true}};
  const bool was = TestHooks::TextReplay();
  unsigned seed = 40;
  for (const TDrawing& d : drawings) {
    SCOPED_TRACE(d.Text);
    const std::vector<uint32_t> bg = Background(seed++);
    TestHooks::SetTextReplay(false);
    const std::vector<uint32_t> fresh = Over(bg, d);
    TestHooks::SetTextReplay(true);
    EXPECT_EQ(Over(bg, d), fresh);
    EXPECT_EQ(Over(bg, d), fresh);
  }
  TestHooks::SetTextReplay(was);
}

// Over a flat background a drawing moved by whole pixels is the same picture moved, so a
// replay of the unmoved one would show. Each changed input must give its own rendering.
TEST(TextReplay, EveryInputOfTheDrawingCounts) {
  TBitmap flat;
  flat.SetSize(kW, kH);
  Flat(flat, clSilver);
  const std::vector<uint32_t> bg = Pixels(flat);
  const TDrawing base;
  const std::vector<uint32_t> ref = Over(bg, base);
  ASSERT_EQ(Over(bg, base), ref);  // kept

  TDrawing moved = base;
  moved.X += 3;
  moved.Y += 1;
  const std::vector<uint32_t> shifted = Over(bg, moved);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int sx = x - 3, sy = y - 1;
      const uint32_t want = sx >= 0 && sy >= 0 ? ref[sy * kW + sx] : bg[y * kW + x];
      ASSERT_EQ(shifted[y * kW + x], want) << x << "," << y;
    }

  TDrawing red = base;
  red.Colour = clRed;
  EXPECT_NE(Over(bg, red), ref);
  TDrawing other = base;
  other.Text = "Cancer";  // same length, last glyph differs
  EXPECT_NE(Over(bg, other), ref);
  TDrawing prefixed = base;
  prefixed.Text = "&Cancel";
  prefixed.Prefix = true;
  EXPECT_NE(Over(bg, prefixed), ref);  // the accelerator's underline
}

// One pixel the text leaves as it was, changed beforehand: the drawing must show the new
// value there and the first drawing's pixels everywhere else.
TEST(TextReplay, OneChangedPixelUnderTheTextIsNotReplayedOver) {
  TBitmap flat;
  flat.SetSize(kW, kH);
  Flat(flat, clSilver);
  const std::vector<uint32_t> bg = Pixels(flat);
  const TDrawing d;
  const std::vector<uint32_t> ref = Over(bg, d);
  // A pixel between the letters, inside the box the text covers.
  int left = kW, right = -1, top = kH, bottom = -1;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (ref[y * kW + x] != bg[y * kW + x]) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_LT(left, right);
  int q = -1;
  for (int y = top; y <= bottom && q < 0; ++y)
    for (int x = left; x <= right && q < 0; ++x)
      if (ref[y * kW + x] == bg[y * kW + x]) q = y * kW + x;
  ASSERT_GE(q, 0);
  std::vector<uint32_t> changed = bg;
  changed[q] = 0x00102030;
  const std::vector<uint32_t> out = Over(changed, d);
  EXPECT_EQ(out[q], 0x00102030u);
  for (int i = 0; i < kW * kH; ++i)
    if (i != q) {
      ASSERT_EQ(out[i], ref[i]) << i % kW << "," << i / kW;
    }
}

namespace {
// Two clip rectangles across the text, as a control partly covered by another.
class TClipped : public TCanvasTarget {
 public:
  explicit TClipped(TBitmap& b) : FBitmap(b) {}
  bool Acquire(TSurfaceView& v) override {
    v.Surface = FBitmap.Surface();
    v.Clip = {Rect(0, 0, 22, kH), Rect(30, 0, 38, 14)};
    return true;
  }

 private:
  TBitmap& FBitmap;
};
}  // namespace

TEST(TextReplay, AClippedDrawingShowsTheUnclippedPixelsInsideItsClip) {
  TBitmap flat;
  flat.SetSize(kW, kH);
  Flat(flat, clSilver);
  const std::vector<uint32_t> bg = Pixels(flat);
  const TDrawing d;
  const std::vector<uint32_t> ref = Over(bg, d);
  for (int round = 0; round < 2; ++round) {  // rendered, then replayed
    TBitmap b;
    b.SetSize(kW, kH);
    Flat(b, clSilver);
    TClipped target(b);
    TCanvas c(&target);
    c.Brush().SetStyle(bsClear);
    c.TextOut(d.X, d.Y, d.Text);
    const std::vector<uint32_t> out = Pixels(b);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const bool in = x < 22 || (x >= 30 && x < 38 && y < 14);
        ASSERT_EQ(out[y * kW + x], in ? ref[y * kW + x] : bg[y * kW + x])
            << "round " << round << " at " << x << "," << y;
      }
  }
}

// A window's captions are replayed at every repaint however many there are (a window of
// hundreds of controls), and what stops being drawn goes once the pixels kept reach their
// bound.
TEST(TextReplay, EveryCaptionOfAWindowIsReplayedWhateverTheirNumber) {
  const TReplayOn on;
  constexpr int kCellW = 80, kCellH = 20, kColumns = 20;
  for (int count : {100, 400}) {
    TBitmap b;
    b.SetSize(kColumns * kCellW, (count / kColumns) * kCellH);
    auto repaint = [&] {
      Flat(b, clBtnFace);
      for (int i = 0; i < count; ++i) {
        TDrawing d;
        d.Text = "Caption " + std::to_string(count * 1000 + i);
        d.X = (i % kColumns) * kCellW + 4;
        d.Y = (i / kColumns) * kCellH + 2;
        Draw(b, d);
      }
      return Pixels(b);
    };
    const std::vector<uint32_t> first = repaint();
    for (int round = 1; round <= 3; ++round) {
      const uint64_t rendered = TestHooks::TextRenderings();
      ASSERT_EQ(repaint(), first) << count << " captions, round " << round;
      if (round > 1) {  // a round may still settle what the first one kept
        EXPECT_EQ(TestHooks::TextRenderings(), rendered)
            << "of " << count << " captions some were rendered again in round " << round;
      }
    }
  }
}

// Drawings used over and over are kept by need, but never beyond the bound: 300 wide
// texts, each kept with about 80 KB of pixels, drawn in rounds.
TEST(TextReplay, ThePixelsKeptStayWithinTheirBound) {
  const TReplayOn on;
  TBitmap b;
  b.SetSize(700, 30);
  Flat(b, clWhite);
  const std::string wide(60, 'W');
  for (int round = 0; round < 3; ++round)
    for (int i = 0; i < 300; ++i) {
      TDrawing d;
      d.Text = wide + std::to_string(i);
      d.X = 2;
      Draw(b, d);
      ASSERT_LE(TestHooks::TextReplayBytes(), TestHooks::kTextReplayMaxBytes)
          << "round " << round << ", drawing " << i;
    }
  EXPECT_GT(TestHooks::TextReplayBytes(), TestHooks::kTextReplayMaxBytes / 2);
}
