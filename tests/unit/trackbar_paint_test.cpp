// The track bar's picture, read back from the presented window: geometry, gradients, corners,
// disabled colours, tick marks, the vertical re-derivation and degenerate sizes.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "trackbar_fixture.h"

using namespace trackbar_test;

namespace {

// Each test makes a bar on the fixture's form, sets its properties and compares its rectangles,
// position and pixels with expected values. Px reads one pixel, while ColumnsOf and RowsOf list
// where a colour occurs along one row or column in the bar's own coordinates, so ticks and
// outlines compare as plain lists of numbers. Tests that make a bar for each case of a table
// destroy it before the next case. The driver's pointer outlives those bars, so cases that press
// or hover also let the button go and move the pointer away.
class TrackBarPaint : public TrackBarFixture {};

using Cols = std::vector<int32_t>;

}  // namespace

// The demonstration's bar, 100 x 28 in csDesert: slide rows 10..17 with a vertical gradient,
// thumb columns 0..9 with a horizontal one, outlines over the first and last lines.
TEST_F(TrackBarPaint, DemoBarGeometryAndGradients) {
  auto* bar = MakeBar(100, 28);
  bar->SetColorScheme(csDesert);
  Driver().ProcessPaints();
  // Right and Bottom are exclusive: Left 0 and Right 10 mean columns 0..9, Top 10 and Bottom 18
  // mean rows 10..17.
  EXPECT_EQ(bar->ThumbRect(), (TRect{0, 4, 10, 24}));
  EXPECT_EQ(bar->SlideRect(), (TRect{0, 10, 100, 18}));
  struct Probe {
    int32_t x, y;
    TGraphicsColor color;
    const char* what;
  };
  // Colours are 0x00BBGGRR. Thumb column n is the start colour plus n tenths of the difference,
  // rounded per channel: column 1 has blue 140 - 14 = 126 (7E), green 218 - 7.1 = 211 (D3) and red
  // 255 - 3.8 = 251 (FB). The end colour itself lies one step past the last column.
  const Probe probes[] = {
      {50, 2, kFace, "background above"},
      {50, 9, kFace, "background just above the slide"},
      {50, 10, 0x000082BF, "slide outline, top row"},
      {50, 11, 0x003ABFFF, "slide row 1: blue 40 + 18.375, green 185 + 6"},
      {50, 13, 0x005FCBFF, "slide row 3"},
      {10, 12, 0x004DC5FF, "slide row 2 right beside the thumb"},
      {50, 17, 0x000082BF, "slide outline, bottom row"},
      {99, 13, 0x000082BF, "slide outline, right column"},
      {99, 10, kFace, "slide corner knocked off"},
      {99, 17, kFace, "slide corner knocked off"},
      {50, 18, kFace, "background just below the slide"},
      {0, 12, 0x00005B88, "thumb outline, left column"},
      {9, 12, 0x00005B88, "thumb outline, right column"},
      {5, 4, 0x00005B88, "thumb outline, top row"},
      {1, 12, 0x007ED3FB, "thumb column 1 of 10 from 0x008CDAFF towards 0x000093D9"},
      {8, 12, 0x001CA1E1, "thumb column 8"},
      {0, 4, kFace, "thumb corner"},
      {9, 23, kFace, "thumb corner"},
      {5, 24, kFace, "below the thumb"},
  };
  for (const Probe& p : probes) EXPECT_EQ(Px(*bar, p.x, p.y), p.color) << p.what;
  EXPECT_EQ(bar->Color(), bar->BackColor()) << "the background goes through Color";
}

TEST_F(TrackBarPaint, SmoothCornersPaintTheFourCornersOfSlideAndThumbInBackColor) {
  constexpr TGraphicsColor kBack = 0x00DDEEFF;
  struct Case {
    bool smooth;
    TGraphicsColor slideCorner, thumbCorner;
  };
  // With smoothing off the outline runs through its corners, so the expected corner is the border
  // colour of the part it belongs to.
  const Case cases[] = {{true, kBack, kBack}, {false, kSlideBorder, kThumbBorder}};
  auto* bar = MakeBar(100, 28);
  bar->SetBackColor(kBack);
  bar->SetPosition(50);  // thumb at 45..54, clear of the slide's corners
  for (const Case& c : cases) {
    SCOPED_TRACE(c.smooth);
    bar->SetSmoothCorners(c.smooth);
    for (auto [x, y] : {std::pair{0, 10}, {0, 17}, {99, 10}, {99, 17}})
      EXPECT_EQ(Px(*bar, x, y), c.slideCorner) << x << "," << y;
    for (auto [x, y] : {std::pair{45, 4}, {45, 23}, {54, 4}, {54, 23}})
      EXPECT_EQ(Px(*bar, x, y), c.thumbCorner) << x << "," << y;
    // The pixel next to a corner keeps its outline in both cases: smoothing changes one pixel per
    // corner and no more.
    EXPECT_EQ(Px(*bar, 1, 10), kSlideBorder);
    EXPECT_EQ(Px(*bar, 46, 4), kThumbBorder);
  }
  EXPECT_EQ(Px(*bar, 50, 2), kBack);
}

// Whatever the thumb's state, a disabled bar shows the disabled colours at once, and gets its
// state back with them when enabled again.
TEST_F(TrackBarPaint, DisabledColoursWhateverTheState) {
  struct Case {
    const char* what;
    std::function<void(THeadlessDriver&, TNuvTrackBar&)> reach;
    TGraphicsColor enabledFill;
  };
  // Point 5,12 lies inside the thumb at position 0 (columns 0..9, rows 4..23), so the pointer
  // cases reach the thumb and not the slide.
  const Case cases[] = {
      {"normal", [](auto&, auto&) {}, kThumb},
      {"hovered", [](auto& d, auto& b) { d.MoveTo(b, 5, 12); }, kOver},
      {"pressed",
       [](auto& d, auto& b) {
         d.MoveTo(b, 5, 12);
         d.Press();
       },
       kDown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* bar = MakeBar(100, 28, trHorizontal, 0, 10);
    bar->SetTickStyle(tsAuto);
    c.reach(Driver(), *bar);
    // Proves the state was really reached; without it a bar that ignored the pointer would pass
    // the disabled checks for the wrong reason.
    ASSERT_EQ(PaintedThumbFill(*bar), c.enabledFill);
    // Cleared after the set-up, so the count below holds the repaint from SetEnabled alone.
    bar->paints = 0;
    bar->SetEnabled(false);
    EXPECT_EQ(bar->paints, 1) << "repainted at once";
    EXPECT_EQ(PaintedThumbFill(*bar), kDisabledThumb);
    EXPECT_EQ(Px(*bar, 0, 12), kDisabledThumbBorder);
    EXPECT_EQ(Px(*bar, 50, 10), kDisabledSlideBorder);
    EXPECT_EQ(Px(*bar, 50, 13), kDisabledSlide);
    // Row 26 is the middle row of the bottom ticks on a bar 28 high; the range 0..10 gives 11 of
    // them.
    EXPECT_EQ(ColumnsOf(*bar, 26, kDisabledTick).size(), 11u);
    EXPECT_TRUE(ColumnsOf(*bar, 26, kTick).empty());
    bar->SetEnabled(true);
    // In the pressed case the button is still held here, so the fill must return to kDown and not
    // to the normal colour.
    EXPECT_EQ(PaintedThumbFill(*bar), c.enabledFill);
    // The button and pointer are put back before the bar goes, so that the next case starts
    // neither pressed nor hovering.
    Driver().Release();
    Driver().MoveTo(0, 0);
    form->DestroyComponent(bar);
  }
}

// Tick columns (rows for a vertical bar) on both sides, for the tick settings as one table.
// Horizontal: top x = round(p + Along / 2.0), bottom x = round(p) + Along div 2, p = i * 90 / 10
// on the 100 x 28 bar (Along 10) and i * 89 / 10 on the 100 x 30 bar (Along 11).
TEST_F(TrackBarPaint, TickMarksAsOneTable) {
  struct Case {
    const char* what;
    int32_t w, h;
    TTrackBarOrientation o;
    int32_t min, max;
    TTickStyle style;
    int32_t frequency;
    TTickMark marks;
    Cols first, second;  // top/left, bottom/right
  };
  // Ten steps of 9 pixels from column 5, the middle of the thumb at Min: value i stands at 9 * i +
  // 5.
  const Cols every9 = {5, 14, 23, 32, 41, 50, 59, 68, 77, 86, 95};
  // Frequency picks offsets from Min, and Max is added when no step meets it: Frequency 3 over
  // 0..10 gives p = 0, 27, 54, 81 and 90, each plus 5. Halves round to the even number, which
  // tells the two sides apart on the 30 high bar: value 5 has p = 44.5, so the top tick is at
  // round(50.0) = 50 and the bottom one at 44 + 5 = 49. At value 0 the top is round(5.5) = 6 and
  // the bottom 5.
  const Case cases[] = {
      {"Frequency 3: 0, 3, 6, 9 and 10", 100, 28, trHorizontal, 0, 10, tsAuto, 3, tmBottomRight,
       {}, {5, 32, 59, 86, 95}},
      {"negative Frequency counts like its size", 100, 28, trHorizontal, 0, 10, tsAuto, -3,
       tmBottomRight, {}, {5, 32, 59, 86, 95}},
      {"Frequency 0: every value", 100, 28, trHorizontal, 0, 10, tsAuto, 0, tmBottomRight, {},
       every9},
      {"Frequency beyond the range: both ends", 100, 28, trHorizontal, 0, 10, tsAuto, 100,
       tmTopLeft, {5, 95}, {}},
      {"tsManual: Min and Max only", 100, 28, trHorizontal, 0, 10, tsManual, 3, tmBoth, {5, 95},
       {5, 95}},
      {"tsNone: none", 100, 28, trHorizontal, 0, 10, tsNone, 1, tmBoth, {}, {}},
      {"tmBoth: the two roundings", 100, 30, trHorizontal, 0, 10, tsAuto, 1, tmBoth,
       {6, 14, 23, 32, 41, 50, 59, 68, 77, 86, 94}, {5, 14, 23, 32, 41, 49, 58, 67, 76, 85, 94}},
      {"counted from Min", 100, 28, trHorizontal, -5, 5, tsAuto, 4, tmBottomRight, {},
       {5, 41, 77, 95}},
      {"Max below Min: none", 100, 28, trHorizontal, 10, 0, tsAuto, 1, tmBoth, {}, {}},
      {"Max = Min: one tick where the thumb stands", 100, 28, trHorizontal, 5, 5, tsAuto, 1,
       tmBoth, {5}, {5}},
      {"vertical, both sides", 28, 100, trVertical, 0, 10, tsAuto, 5, tmBoth, {5, 50, 95},
       {5, 50, 95}},
      {"vertical, right side", 28, 100, trVertical, 0, 10, tsAuto, 0, tmBottomRight, {}, every9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* bar = MakeBar(c.w, c.h, c.o, c.min, c.max);
    bar->SetTickStyle(c.style);
    bar->SetFrequency(c.frequency);
    bar->SetTickMarks(c.marks);
    if (c.o == trHorizontal) {
      // Row 1 and row h - 2 cut through the middle of the three-pixel ticks at each edge; the
      // vertical case does the same with columns.
      EXPECT_EQ(ColumnsOf(*bar, 1, kTick), c.first);
      EXPECT_EQ(ColumnsOf(*bar, c.h - 2, kTick), c.second);
    } else {
      EXPECT_EQ(RowsOf(*bar, 1, kTick), c.first);
      EXPECT_EQ(RowsOf(*bar, c.w - 2, kTick), c.second);
    }
    form->DestroyComponent(bar);
  }
}

TEST_F(TrackBarPaint, TicksAreThreePixelsAtTheVeryEdge) {
  auto* bar = MakeBar(100, 30, trHorizontal, 0, 10);
  bar->SetTickStyle(tsManual);
  bar->SetTickMarks(tmBoth);
  // The two roundings place the ticks of value 0 in neighbouring columns on this bar, so column 6
  // meets the top tick alone and column 5 the bottom one.
  EXPECT_EQ(RowsOf(*bar, 6, kTick), (Cols{0, 1, 2})) << "top tick at 0";
  EXPECT_EQ(RowsOf(*bar, 5, kTick), (Cols{27, 28, 29})) << "bottom tick at 0";
  auto* vbar = MakeBar(28, 100, trVertical, 0, 10);
  vbar->SetTickStyle(tsManual);
  vbar->SetTickMarks(tmBoth);
  // Row 95 is the tick at Max, offset 90 plus 5. Both sides round alike here, so one row shows
  // both ticks.
  EXPECT_EQ(ColumnsOf(*vbar, 95, kTick), (Cols{0, 1, 2, 25, 26, 27}));
}

// Ticks are the union of the positions of all drawn values; wide ranges are drawn by skipping
// values that land on a pixel already drawn. The reference below draws every value.
TEST_F(TrackBarPaint, TicksOfWideRangesMatchTheValueByValueDefinition) {
  struct Case {
    int32_t w, min, max, frequency;
  };
  // The cases cover many values per pixel (1001 values on a track of 89), steps that do not divide
  // the range, a negative step, a very short track, and a range sparser than the pixels (98 values
  // on 239), where skipping must lose nothing.
  const Case cases[] = {{100, 0, 1000, 1}, {100, 0, 1000, 7}, {100, -300, 700, -13},
                        {20, 0, 1000, 1},  {250, 0, 97, 1},   {250, 3, 2000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " wide, " << c.min << ".." << c.max << " every "
                                    << c.frequency);
    auto* bar = MakeBar(c.w, 30, trHorizontal, c.min, c.max);
    bar->SetTickStyle(tsAuto);
    bar->SetTickMarks(tmBoth);
    bar->SetFrequency(c.frequency);
    // The thumb is 11 pixels along on a bar 30 high, hence the 11 here and the 11 / 2 below. The
    // 64-bit type also carries into the product track * i.
    const int64_t s = int64_t{c.max} - c.min, track = c.w - 11;
    // Sets drop the values that share a pixel and keep the rest in ascending order, the form in
    // which ColumnsOf is compared.
    std::set<int32_t> top, bottom;
    for (int64_t i = 0; i <= s; ++i) {
      // The last value is drawn whatever the step, and step 0 draws every value. Division
      // truncates towards zero, so a negative step finds the same multiples as its size: 26 / -13
      // = -2, and -2 * -13 = 26.
      if (i != s && c.frequency != 0 && (i / c.frequency) * c.frequency != i) continue;
      const double p = static_cast<double>(track * i) / static_cast<double>(s);
      // nearbyint rounds halves to even in the default rounding mode. The top adds 5.5 before
      // rounding, the bottom adds 5 after it.
      top.insert(static_cast<int32_t>(std::nearbyint(p + 11 / 2.0)));
      bottom.insert(static_cast<int32_t>(std::nearbyint(p)) + 11 / 2);
    }
    EXPECT_EQ(ColumnsOf(*bar, 1, kTick), Cols(top.begin(), top.end()));
    EXPECT_EQ(ColumnsOf(*bar, 28, kTick), Cols(bottom.begin(), bottom.end()));
    form->DestroyComponent(bar);
  }
}

TEST_F(TrackBarPaint, TicksOverTheWholeIntegerRangeAreDrawnWithoutCountingEveryValue) {
  Cols all;
  for (int32_t x = 5; x <= 95; ++x) all.push_back(x);
  struct Case {
    int32_t frequency;
    Cols expected;
  };
  // The range spans 4294967295 steps. INT_MIN counts as 2147483648, a size that does not fit in
  // int32_t, and gives the start, the middle and the added end. INT_MAX meets offsets 0,
  // 2147483647 and 4294967294; the last shares column 95 with the end, so the list is the same.
  const Case cases[] = {{1, all}, {0, all}, {INT_MIN, {5, 50, 95}}, {INT_MAX, {5, 50, 95}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    auto* bar = MakeBar(100, 28, trHorizontal, INT_MIN, INT_MAX);
    bar->SetTickStyle(tsAuto);
    bar->SetFrequency(c.frequency);
    EXPECT_EQ(ColumnsOf(*bar, 26, kTick), c.expected);
    form->DestroyComponent(bar);
  }
}

TEST_F(TrackBarPaint, VerticalGeometryAndPositionRederivedBeforeOnChange) {
  auto* bar = MakeBar(28, 100, trVertical);
  EXPECT_EQ(bar->ThumbRect(), (TRect{4, 0, 24, 10}));
  EXPECT_EQ(bar->SlideRect(), (TRect{10, 0, 18, 100}));
  std::vector<int32_t> seen;
  // The handler reads Position during the event, so it would record 5 if the event came before the
  // value was derived again from the pixel offset.
  bar->OnChange = [&](TObject*) { seen.push_back(bar->Position()); };
  bar->SetPosition(5);  // offset round(4.5) = 4, which stands for round(400 / 90) = 4
  EXPECT_EQ(bar->Position(), 4);
  EXPECT_EQ(seen, (std::vector<int32_t>{4}));
  EXPECT_EQ(bar->ThumbRect(), (TRect{4, 4, 24, 14}));
  EXPECT_EQ(PaintedThumbStart(*bar), 4);
  // This value survives the round trip: 50 * 90 / 100 = 45, and 45 * 100 / 90 = 50.
  bar->SetPosition(50);
  EXPECT_EQ(bar->Position(), 50);
  EXPECT_EQ(PaintedThumbStart(*bar), 45);
  // Slide columns 10..17 with a horizontal gradient and its outline.
  EXPECT_EQ(ColumnsOf(*bar, 80, kSlideBorder), (Cols{10, 17}));
  EXPECT_EQ(ColumnsOf(*bar, 80, kSlide), (Cols{11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(Px(*bar, 10, 0), kFace) << "smooth corner";
  // Row 46 is one past the thumb's first row, 45, which holds the outline.
  EXPECT_EQ(Px(*bar, 14, 46), kThumb);
}

// A horizontal bar keeps Position and offset through a resize; a vertical one re-reads the
// offset on the new track, and an offset beyond a shortened track counts as its end.
TEST_F(TrackBarPaint, ResizeKeepsOrRederivesPosition) {
  struct Case {
    const char* what;
    TTrackBarOrientation o;
    int32_t length, position, offset;
  };
  // The offset is 90 before each resize. On a vertical bar 190 long the track is 180, so 90 now
  // reads as 50; at length 50 the track is 40, so the offset is cut to 40 and still reads as 100.
  // The horizontal bar keeps 90 although its track shrinks to 50.
  const Case cases[] = {
      {"horizontal, shorter", trHorizontal, 60, 100, 90},
      {"vertical, longer: the old offset on the new track", trVertical, 190, 50, 90},
      {"vertical, shorter: the end of the new track", trVertical, 50, 100, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* bar = c.o == trHorizontal ? MakeBar(100, 28) : MakeBar(28, 100, trVertical);
    bar->SetPosition(100);
    int changes = 0;
    // Attached after SetPosition, so that call's own event is not counted.
    bar->OnChange = [&](TObject*) { ++changes; };
    bar->paints = 0;
    if (c.o == trHorizontal) bar->SetWidth(c.length);
    else bar->SetHeight(c.length);
    EXPECT_GE(bar->paints, 1);
    EXPECT_EQ(bar->Position(), c.position);
    EXPECT_EQ(c.o == trHorizontal ? bar->ThumbRect().Left : bar->ThumbRect().Top, c.offset);
    // A resize raises no OnChange, even in the case where Position falls from 100 to 50.
    EXPECT_EQ(changes, 0);
    form->DestroyComponent(bar);
  }
}

// Every size from nothing up past the thumb's margins, both orientations, ranges that are
// ordinary, a single value and reversed, with ticks on both sides: painting and a drag across
// the bar never fail, and nothing appears outside the control.
TEST_F(TrackBarPaint, TinySizesAndDegenerateRangesPaintInsideTheControl) {
  struct Range {
    int32_t min, max;
  };
  const Range ranges[] = {{0, 10}, {5, 5}, {10, 0}};
  auto& d = Driver();
  // 2 orientations, 13 widths, 7 lengths and 3 ranges make 546 bars, so the trace below is needed
  // to tell which one failed.
  for (TTrackBarOrientation o : {trHorizontal, trVertical})
    for (int32_t across : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 28})
      for (int32_t along : {0, 1, 3, 10, 11, 14, 40})
        for (const Range& r : ranges) {
          SCOPED_TRACE(testing::Message() << (o == trVertical ? "vertical " : "horizontal ")
                                          << along << " along, " << across << " across, "
                                          << r.min << ".." << r.max);
          const int32_t w = o == trVertical ? across : along, h = o == trVertical ? along : across;
          auto* bar = MakeBar(w, h, o, r.min, r.max);
          bar->SetTickStyle(tsAuto);
          bar->SetTickMarks(tmBoth);
          bar->SetFrequency(1);
          bar->SetPosition(7);
          // The press aims at the middle of wherever the thumb lies, even if its rectangle is
          // empty or reaches past a tiny bar.
          const TRect t = bar->ThumbRect();
          d.MoveTo(*bar, (t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2);
          d.Press();
          // The drag runs from 5 pixels before the bar to about 5 beyond it, so positions past
          // both ends of the track are asked for too.
          for (int32_t p = -5; p <= along + 5; p += 3)
            d.MoveTo(*bar, o == trVertical ? w / 2 : p, o == trVertical ? p : h / 2);
          d.Release();
          // For the reversed range 10..0 the bounds are swapped, so Position must still lie within
          // 0..10.
          const int32_t lo = std::min(r.min, r.max), hi = std::max(r.min, r.max);
          EXPECT_GE(bar->Position(), lo);
          EXPECT_LE(bar->Position(), hi);
          // Reads the one-pixel frame around the bar, corners included. ASSERT ends the whole test
          // at the first stray pixel instead of reporting a long run of them.
          for (int32_t x = -1; x <= w; ++x) {
            ASSERT_EQ(Px(*bar, x, -1), kFace) << x;
            ASSERT_EQ(Px(*bar, x, h), kFace) << x;
          }
          for (int32_t y = -1; y <= h; ++y) {
            ASSERT_EQ(Px(*bar, -1, y), kFace) << y;
            ASSERT_EQ(Px(*bar, w, y), kFace) << y;
          }
          d.MoveTo(0, 0);
          form->DestroyComponent(bar);
        }
}
