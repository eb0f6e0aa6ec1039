// The track bar under the mouse, driven through the layer's dispatch: hover and press states,
// dragging with its snapping, OnChange, notifications, and what a disabled bar ignores.
#include <gtest/gtest.h>

#include <vector>

#include "trackbar_fixture.h"

using namespace trackbar_test;

namespace {

class TrackBarInput : public TrackBarFixture {
 protected:
  // Presses on the thumb's middle, moves to x (or y, vertical), and reports what OnChange saw.
  std::vector<int32_t> DragTo(TNuvTrackBar& bar, int32_t to) {
    std::vector<int32_t> seen;
    bar.OnChange = [&](TObject* sender) {
      EXPECT_EQ(sender, &bar);
      seen.push_back(bar.Position());
    };
    const TRect& t = bar.ThumbRect();
    auto& d = Driver();
    d.MoveTo(bar, (t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2);
    d.Press();
    if (bar.Orientation() == trVertical) d.MoveTo(bar, 14, to);
    else d.MoveTo(bar, to, 14);
    bar.OnChange = nullptr;
    return seen;
  }
};

}  // namespace

// The demonstration bar: 100 x 28, thumb 10 long, track 90. The thumb's middle jumps under the
// pointer, the value is rounded, and the thumb snaps to that value's own offset.
TEST_F(TrackBarInput, DraggingMapsThePointerToAValueAndSnapsTheThumb) {
  struct Case {
    int32_t max, x, position, offset;
  };
  const Case cases[] = {
      {100, 50, 50, 45}, {100, 10, 6, 5},   {100, 11, 7, 6},  {100, 12, 8, 7},
      {100, 3, 0, 0},    {100, 200, 100, 90}, {100, -40, 0, 0}, {10, 9, 0, 0},
      {10, 10, 1, 9},    {10, 95, 10, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Max " << c.max << ", x " << c.x);
    auto* bar = MakeBar(100, 28, trHorizontal, 0, c.max);
    EXPECT_EQ(DragTo(*bar, c.x), (std::vector<int32_t>{c.position}));
    EXPECT_EQ(bar->Position(), c.position);
    EXPECT_EQ(bar->ThumbRect().Left, c.offset);
    EXPECT_EQ(PaintedThumbStart(*bar), c.offset);
    EXPECT_EQ(PaintedThumbFill(*bar), kDown);
    Driver().Release();
    form->DestroyComponent(bar);
  }
}

// A vertical thumb puts its top 5 pixels above the pointer, whatever its length: on a 40-wide
// bar (thumb 16 long, track 84) a move to y = 50 gives offset 45, not 50 - 8.
TEST_F(TrackBarInput, VerticalDragUsesAFixedFivePixelGrab) {
  struct Case {
    int32_t w, y, position, offset;
  };
  const Case cases[] = {{28, 50, 50, 45}, {40, 50, 54, 45}, {40, 2, 0, 0}, {40, 300, 100, 84}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " wide, y " << c.y);
    auto* bar = MakeBar(c.w, 100, trVertical);
    EXPECT_EQ(DragTo(*bar, c.y), (std::vector<int32_t>{c.position}));
    EXPECT_EQ(bar->Position(), c.position);
    EXPECT_EQ(bar->ThumbRect().Top, c.offset);
    EXPECT_EQ(PaintedThumbStart(*bar), c.offset);
    Driver().Release();
    form->DestroyComponent(bar);
  }
}

// The thumb (0, 4, 10, 24) is hit strictly inside: its first column and row are outside, its
// last ones inside.
TEST_F(TrackBarInput, HitTestIsStrictOnAllFourSides) {
  struct Case {
    int32_t x, y;
    bool inside;
  };
  const Case cases[] = {{0, 12, false}, {5, 4, false}, {1, 5, true},  {9, 23, true},
                        {10, 12, false}, {5, 24, false}, {1, 23, true}, {9, 5, true}};
  auto* bar = MakeBar(100, 28);
  auto& d = Driver();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    d.MoveTo(*bar, c.x, c.y);
    EXPECT_EQ(PaintedThumbFill(*bar), c.inside ? kOver : kThumb);
    d.Press();
    EXPECT_EQ(PaintedThumbFill(*bar), c.inside ? kDown : kThumb);
    d.MoveTo(*bar, 60, 12);
    EXPECT_EQ(bar->Position(), c.inside ? 61 : 0) << "only a press inside drags";
    d.Release();
    bar->SetPosition(0);
    d.MoveTo(150, 150);
  }
}

TEST_F(TrackBarInput, AnyButtonStartsADragAndAPressBesideTheThumbOnlyRepaints) {
  auto* bar = MakeBar(100, 28);
  auto& d = Driver();
  d.MoveTo(*bar, 5, 12);
  d.Press(mbRight);
  d.MoveTo(*bar, 50, 12);
  EXPECT_EQ(bar->Position(), 50);
  d.Release(mbRight);
  EXPECT_EQ(PaintedThumbFill(*bar), kOver) << "released over the thumb";

  int changes = 0;
  bar->OnChange = [&](TObject*) { ++changes; };
  d.MoveTo(*bar, 80, 14);
  bar->paints = 0;
  d.Press();
  EXPECT_EQ(bar->paints, 1);
  d.MoveTo(*bar, 90, 14);
  d.Release();
  EXPECT_EQ(bar->Position(), 50) << "a press on the slide does not move the thumb";
  EXPECT_EQ(changes, 0);
}

TEST_F(TrackBarInput, DragGoesOnOutsideTheControlAndAReleaseOutsideEndsNormal) {
  auto* bar = MakeBar(100, 28);
  auto& d = Driver();
  d.MoveTo(*bar, 5, 12);
  d.Press();
  d.MoveTo(250, 150);  // far outside, on the form
  EXPECT_EQ(bar->Position(), 100);
  EXPECT_EQ(PaintedThumbFill(*bar), kDown) << "leaving keeps the thumb pressed";
  d.MoveTo(*bar, 50, -30);  // above the control, still dragging
  EXPECT_EQ(bar->Position(), 50);
  d.Release();
  EXPECT_EQ(PaintedThumbFill(*bar), kThumb);
  d.MoveTo(*bar, 50, 12);
  EXPECT_EQ(PaintedThumbFill(*bar), kOver);
  d.MoveTo(250, 150);
  EXPECT_EQ(PaintedThumbFill(*bar), kThumb) << "leaving unpressed is bsOut";
}

TEST_F(TrackBarInput, EveryMoveWhilePressedFiresOnChangeEvenAtTheSamePoint) {
  auto* bar = MakeBar(100, 28);
  auto& d = Driver();
  std::vector<int32_t> seen;
  bar->OnChange = [&](TObject*) { seen.push_back(bar->Position()); };
  d.MoveTo(*bar, 5, 12);
  d.Press();
  d.MoveTo(*bar, 30, 12);
  d.MoveTo(*bar, 30, 12);
  d.MoveTo(*bar, 30, 20);  // across the track: same value
  d.Release();
  d.MoveTo(*bar, 60, 12);
  EXPECT_EQ(seen, (std::vector<int32_t>{28, 28, 28})) << "round(100 * 25 / 90); none on release";
}

// The bar replaces the platform's mouse, enter, leave and resize processing, so their events
// never fire.
TEST_F(TrackBarInput, PlatformMouseAndResizeEventsDoNotFire) {
  auto* bar = MakeBar(100, 28);
  int events = 0;
  bar->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++events; };
  bar->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int32_t, int32_t) { ++events; };
  bar->OnMouseMove = [&](TObject*, TShiftState, int32_t, int32_t) { ++events; };
  bar->OnMouseEnter = [&](TObject*) { ++events; };
  bar->OnMouseLeave = [&](TObject*) { ++events; };
  bar->OnResize = [&](TObject*) { ++events; };
  auto& d = Driver();
  d.MoveTo(*bar, 5, 12);
  d.Click();
  d.MoveTo(250, 150);
  bar->SetWidth(120);
  EXPECT_EQ(events, 0);
}

// A disabled bar ignores presses, moves, releases and leaving without repainting, but repaints
// when the pointer enters. A thumb pressed when the bar was disabled is still pressed once it
// is enabled again.
TEST_F(TrackBarInput, DisabledBarIgnoresTheMouseButRepaintsOnEnter) {
  auto* bar = MakeBar(100, 28);
  auto& d = Driver();
  d.MoveTo(*bar, 5, 12);
  d.Press();
  bar->SetEnabled(false);
  d.Release();
  d.MoveTo(250, 150);  // leaves
  bar->paints = 0;
  d.MoveTo(*bar, 60, 12);  // enters
  EXPECT_EQ(bar->paints, 1);
  d.MoveTo(*bar, 70, 12);
  d.Press();
  d.Release();
  d.MoveTo(250, 150);
  EXPECT_EQ(bar->paints, 1);
  EXPECT_EQ(bar->Position(), 0);

  bar->SetEnabled(true);
  EXPECT_EQ(PaintedThumbFill(*bar), kDown);
  d.MoveTo(*bar, 50, 12);
  EXPECT_EQ(bar->Position(), 50) << "the next move drags";
  d.Click();  // the release while disabled went nowhere: the next one ends the drag
  EXPECT_EQ(PaintedThumbFill(*bar), kOver);
}

// No track (the thumb fills the bar) and a range of one value: dragging never divides by
// zero. No track leaves Position alone; a single value is that value.
TEST_F(TrackBarInput, DraggingOnADegenerateTrackOrRange) {
  struct Case {
    const char* what;
    int32_t w, min, max, x, position;
  };
  const Case cases[] = {
      {"no track", 10, 0, 100, 80, 37},
      {"one value", 100, 5, 5, 80, 5},
      {"reversed range", 100, 10, 0, 50, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* bar = MakeBar(c.w, 28, trHorizontal, c.min, c.max);
    if (c.min <= c.max) bar->SetPosition(37);
    EXPECT_EQ(DragTo(*bar, c.x), (std::vector<int32_t>{c.position}));
    EXPECT_EQ(PaintedThumbFill(*bar), kDown);
    Driver().Release();
    form->DestroyComponent(bar);
  }
}
