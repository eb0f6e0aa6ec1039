// The track bar's geometry: one function of the client size, the orientation and the thumb
// offset, which painting draws and the mouse is tested against.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "trackbar_fixture.h"

namespace trackbar_test {
namespace {

constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

struct TGeometryCase {
  const char* what;
  int32_t w, h;
  TTrackBarOrientation orientation;
  int32_t thumbPos;
  int32_t across, along, range;
  TRect thumb, slide;
};

const TGeometryCase kCases[] = {
    {"demo bar", 100, 28, trHorizontal, 45, 20, 10, 90, {45, 4, 55, 24}, {0, 10, 100, 18}},
    {"odd thumb", 100, 30, trHorizontal, 0, 22, 11, 89, {0, 4, 11, 26}, {0, 11, 100, 19}},
    {"vertical", 28, 100, trVertical, 7, 20, 10, 90, {4, 7, 24, 17}, {10, 0, 18, 100}},
    // Thinner than the margins: the thumb turns inside out, the track outgrows the client.
    {"two pixels high", 50, 2, trHorizontal, 0, -6, -3, 53, {0, 4, -3, -2}, {0, 1, 50, 1}},
    // Far edges beyond 32 bits are pinned, not wrapped.
    {"offset at the limit", 100, 28, trHorizontal, kMax32, 20, 10, 90,
     {kMax32, 4, kMax32, 24}, {0, 10, 100, 18}},
    {"widest vertical", kMax32, 40, trVertical, 0, kMax32 - 8, (kMax32 - 8) / 2,
     40 - (kMax32 - 8) / 2, {4, 0, kMax32 - 4, (kMax32 - 8) / 2},
     {kMax32 / 3 + 1, 0, kMax32 - (kMax32 / 3 + 1), 40}},
};

TEST(TrackBarGeometry, PartsForSizeOrientationAndOffset) {
  for (const TGeometryCase& c : kCases) {
    const TTrackBarGeometry g = TrackBarGeometry(c.w, c.h, c.orientation, c.thumbPos);
    EXPECT_EQ(g.ThumbAcross, c.across) << c.what;
    EXPECT_EQ(g.ThumbAlong, c.along) << c.what;
    EXPECT_EQ(g.TrackRange, c.range) << c.what;
    EXPECT_EQ(g.ThumbRect, c.thumb) << c.what;
    EXPECT_EQ(g.SlideRect, c.slide) << c.what;
  }
}

class TrackBarGeometryShown : public TrackBarFixture {};

// What is painted and what the pointer is tested against are the function's rectangles, for
// the offset the last paint left (a vertical bar's paint moves it to its value's own offset).
TEST_F(TrackBarGeometryShown, PaintAndHitTestUseTheGeometryOfTheLastPaint) {
  struct TShown {
    int32_t w, h;
    TTrackBarOrientation orientation;
    int32_t position;
  } shown[] = {{100, 28, trHorizontal, 50}, {100, 31, trHorizontal, 7}, {28, 100, trVertical, 5},
               {31, 120, trVertical, 93}};
  for (const TShown& s : shown) {
    auto* bar = MakeBar(s.w, s.h, s.orientation);
    bar->SetPosition(s.position);
    Driver().ProcessPaints();
    const bool vertical = s.orientation == trVertical;
    // The thumb's leading edge as presented gives the offset.
    const int32_t offset = PaintedThumbStart(*bar);
    const TTrackBarGeometry g = TrackBarGeometry(s.w, s.h, s.orientation, offset);
    EXPECT_EQ(bar->ThumbRect(), g.ThumbRect);
    EXPECT_EQ(bar->SlideRect(), g.SlideRect);
    EXPECT_EQ(PaintedThumbFill(*bar), kThumb);
    // Strictly inside the function's thumb lights it; its first column and row do not.
    const TRect& t = g.ThumbRect;
    Driver().MoveTo(*bar, t.Left + 1, t.Top + 1);
    EXPECT_EQ(PaintedThumbFill(*bar), kOver) << s.w << " x " << s.h;
    Driver().MoveTo(*bar, vertical ? t.Left + 1 : t.Left, vertical ? t.Top : t.Top + 1);
    EXPECT_EQ(PaintedThumbFill(*bar), kThumb) << s.w << " x " << s.h;
    Driver().MoveTo(*bar, t.Right - 1, t.Bottom - 1);
    EXPECT_EQ(PaintedThumbFill(*bar), kOver) << s.w << " x " << s.h;
    Driver().MoveTo(-5, -5);
    bar->SetVisible(false);
  }
}

}  // namespace
}  // namespace trackbar_test
