// The progress bar: its model, and its picture read back from the presented window.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/ui/Palette.h>

using namespace Nuv;
using namespace NuvProgressBar;

namespace {

// Counts the paint handler's runs, so that a refused write can be seen not to repaint.
class TCountingBar : public TNuvProgressBar {
 public:
  using TNuvProgressBar::TNuvProgressBar;
  int paints = 0;
  void Paint() override {
    ++paints;
    TNuvProgressBar::Paint();
  }
};

constexpr TGraphicsColor kFormFace = 0x00F0F0F0;  // clBtnFace as the headless desktop draws it
constexpr TGraphicsColor kBlue = 0x00FF0000;
constexpr TGraphicsColor kGreen = 0x00008000;
constexpr TGraphicsColor RedOf(int r) { return r; }

class ProgressBar : public HeadlessFixture {
 protected:
  // Colours that make every region of the picture recognisable: a flat blue background, a
  // green border, and a fill running from red 0 in steps of exactly red 10 per line.
  static void UseProbeColors(TNuvProgressBar& bar) {
    bar.SetColorBorder(kGreen);
    bar.SetBackColorFace(kBlue);
    bar.SetBackColorGrad(kBlue);
    bar.SetForeColorFace(RedOf(0));
    bar.SetForeColorGrad(RedOf(160));
  }
  std::vector<TGraphicsColor> Snapshot(const TControl& c) {
    std::vector<TGraphicsColor> px;
    for (int32_t y = 0; y < c.Height(); ++y)
      for (int32_t x = 0; x < c.Width(); ++x) px.push_back(Driver().Pixel(c, x, y));
    return px;
  }
};

}  // namespace

TEST_F(ProgressBar, NewBarHasTheDocumentedStateAndDesertColours) {
  auto* bar = Make<TNuvProgressBar>();
  EXPECT_EQ(bar->Width(), 200);
  EXPECT_EQ(bar->Height(), 16);
  EXPECT_EQ(bar->Min(), 0);
  EXPECT_EQ(bar->Max(), 100);
  EXPECT_EQ(bar->Position(), 0);
  EXPECT_EQ(bar->Step(), 10);
  EXPECT_EQ(bar->Orientation(), pbHorizontal);
  EXPECT_EQ(bar->ColorScheme(), csDesert);
  EXPECT_EQ(bar->ColorBorder(), 0x00005680);
  EXPECT_EQ(bar->BackColorFace(), 0x00C6ECFF);
  EXPECT_EQ(bar->BackColorGrad(), 0x00FFFFFF);
  EXPECT_EQ(bar->ForeColorFace(), 0x009BDEFF);
  EXPECT_EQ(bar->ForeColorGrad(), 0x00007BB7);
}

TEST_F(ProgressBar, PublishesItsPropertiesInDeclarationOrderWithoutStoredDefaults) {
  std::vector<std::string> names;
  for (const TPropInfo* p : TNuvProgressBar::StaticClassInfo().AllProps()) {
    names.push_back(p->Name);
    if (names.size() > 4 && names.size() <= 15) {
      EXPECT_FALSE(p->DefaultOrd) << p->Name;
    }
  }
  // Docking, drag and drop, popup menus and Constraints are not provided by the layer.
  const std::vector<std::string> expected = {
      "Left", "Height", "Top", "Width", "ColorBorder", "BackColorFace", "BackColorGrad",
      "ForeColorFace", "ForeColorGrad", "ColorScheme", "Max", "Min", "Position", "Step",
      "Orientation", "Align", "Anchors", "Cursor", "Enabled", "Hint", "ShowHint", "Visible",
      "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnClick"};
  // The busy style and the text follow the bar's own list (progressbar_busy_text_test.cpp).
  ASSERT_GE(names.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + expected.size()), expected);
  Register();
  const auto page = PaletteClasses("NuvControls");
  EXPECT_NE(std::find(page.begin(), page.end(), &TNuvProgressBar::StaticClassInfo()), page.end());
}

// Every write of the range properties, from a bar at 0..100, Position 40: the resulting state
// and whether the bar repainted (accepted writes repaint at once, refused ones not at all).
TEST_F(ProgressBar, RangeWritesAreRefusedOrAcceptedAsOneTable) {
  struct Case {
    const char* what;
    std::function<void(TNuvProgressBar&)> write;
    int32_t min, max, position;
    bool repainted;
  };
  const std::vector<Case> cases = {
      {"Position below Min", [](auto& b) { b.SetPosition(-5); }, 0, 100, 40, false},
      {"Position = Min", [](auto& b) { b.SetPosition(0); }, 0, 100, 0, true},
      {"Position above Max is kept", [](auto& b) { b.SetPosition(150); }, 0, 100, 150, true},
      {"Min above Max", [](auto& b) { b.SetMin(150); }, 0, 100, 40, false},
      {"Min = Max", [](auto& b) { b.SetMin(100); }, 100, 100, 40, true},
      {"Min above Position leaves it", [](auto& b) { b.SetMin(50); }, 50, 100, 40, true},
      {"Min lowered", [](auto& b) { b.SetMin(INT32_MIN); }, INT32_MIN, 100, 40, true},
      {"Max below Min", [](auto& b) { b.SetMax(-1); }, 0, 100, 40, false},
      {"Max = Min", [](auto& b) { b.SetMax(0); }, 0, 0, 40, true},
      {"Max below Position", [](auto& b) { b.SetMax(10); }, 0, 10, 40, true},
      {"Step, unchecked", [](auto& b) { b.SetStep(-7); }, 0, 100, 40, true},
  };
  Driver();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* bar = Make<TCountingBar>();
    bar->SetPosition(40);
    bar->paints = 0;
    c.write(*bar);
    EXPECT_EQ(bar->Min(), c.min);
    EXPECT_EQ(bar->Max(), c.max);
    EXPECT_EQ(bar->Position(), c.position);
    EXPECT_EQ(bar->paints, c.repainted ? 1 : 0);
    form->DestroyComponent(bar);
  }
}

TEST_F(ProgressBar, StepForwardGoesPastMaxAndIsDrawnToTheBorder) {
  auto* bar = Make<TNuvProgressBar>();
  UseProbeColors(*bar);
  auto& d = Driver();
  bar->SetPosition(95);
  bar->StepForward();
  EXPECT_EQ(bar->Position(), 105);
  // L = round(198 * 1.05) = 208: the fill is cut at the bitmap edge, under the border.
  EXPECT_EQ(d.Pixel(*bar, 198, 8), RedOf(80));
  EXPECT_EQ(d.Pixel(*bar, 199, 8), kGreen);
  // Wraps instead of overflowing.
  bar->SetPosition(INT32_MAX);
  bar->StepForward();
  EXPECT_EQ(bar->Position(), INT32_MIN + 9);
}

TEST_F(ProgressBar, SchemesLoadTheirRowsAndSingleColoursMakeTheSchemeCustom) {
  struct Row {
    TColorScheme scheme;
    TGraphicsColor border, backFace, backGrad, foreFace, foreGrad;
  };
  const Row rows[] = {
      {csDesert, 0x00005680, 0x00C6ECFF, 0x00FFFFFF, 0x009BDEFF, 0x00007BB7},
      {csGrass, 0x00156F37, 0x00CBF5DC, 0x00FFFFFF, 0x00C9F5DB, 0x0028C162},
      {csSilver, 0x006B6B6B, 0x00E0E0E0, 0x00FFFFFF, 0x00F0F0F0, 0x00ADADAD},
      {csSky, 0x00B35900, 0x00FFEAD5, 0x00FFFFFF, 0x00FFEEDD, 0x00FFAE5E},
      {csRose, 0x0000009D, 0x00D7D7FF, 0x00FFFFFF, 0x00E8E8FF, 0x008080FF},
      {csSun, 0x00006464, 0x00CEFFFF, 0x00FFFFFF, 0x00DFFFFF, 0x0005BCDC},
      {csHackers, 0x00000000, 0x00005500, 0x00008000, 0x0091ECAE, 0x0000AA00},
      {csNight, 0x00000000, 0x00804000, 0x00A85400, 0x00FFCB97, 0x00EC7600},
      {csVelvet, 0x00000000, 0x00000059, 0x0046468C, 0x009F9FF2, 0x004848BB},
      {csMetal, 0x00000000, 0x00464646, 0x006F6F6F, 0x00CECECE, 0x00737373},
      {csViolet, 0x00000000, 0x00800040, 0x00CA0065, 0x00FFB7DB, 0x00FF3399},
      {csToxic, 0x00000000, 0x002C5656, 0x003E7B7B, 0x00BCDEDE, 0x00468E8E},
  };
  auto* bar = Make<TNuvProgressBar>();
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.scheme));
    UseProbeColors(*bar);
    bar->SetColorScheme(r.scheme);
    EXPECT_EQ(bar->ColorScheme(), r.scheme);
    EXPECT_EQ(bar->ColorBorder(), r.border);
    EXPECT_EQ(bar->BackColorFace(), r.backFace);
    EXPECT_EQ(bar->BackColorGrad(), r.backGrad);
    EXPECT_EQ(bar->ForeColorFace(), r.foreFace);
    EXPECT_EQ(bar->ForeColorGrad(), r.foreGrad);
  }

  bar->SetColorScheme(csNight);
  bar->SetForeColorGrad(0x00123456);
  EXPECT_EQ(bar->ColorScheme(), csCustom);
  EXPECT_EQ(bar->ForeColorGrad(), 0x00123456);
  EXPECT_EQ(bar->ColorBorder(), 0x00000000);
  EXPECT_EQ(bar->BackColorFace(), 0x00804000);
  EXPECT_EQ(bar->BackColorGrad(), 0x00A85400);
  EXPECT_EQ(bar->ForeColorFace(), 0x00FFCB97);
  // csCustom keeps the colours it finds.
  bar->SetColorScheme(csNight);
  bar->SetColorScheme(csCustom);
  EXPECT_EQ(bar->ColorScheme(), csCustom);
  EXPECT_EQ(bar->ForeColorGrad(), 0x00EC7600);
}

// Row 8 of a horizontal bar 200 wide, with the probe colours, for a fill length L: the start
// line in fill row 1 (red 10), the fill (red 80), the end line in fill row 14 (red 140), then
// the blue background. Where the fill does not reach a line's pixel read, the line is blue.
TEST_F(ProgressBar, HorizontalFillLengthRoundsHalfToEven) {
  struct Case {
    int32_t position, length;
  };
  const Case cases[] = {{0, 0}, {1, 2}, {25, 50}, {75, 148}, {100, 198}};
  auto* bar = Make<TNuvProgressBar>();
  bar->SetBounds(10, 10, 200, 16);
  UseProbeColors(*bar);
  auto& d = Driver();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    bar->SetPosition(c.position);
    const int32_t L = c.length;
    for (int32_t x = 1; x <= 198; ++x) {
      TGraphicsColor want = kBlue;
      if (x == L) want = L > 2 ? RedOf(140) : kBlue;
      else if (x == 1) want = L > 1 ? RedOf(10) : kBlue;
      else if (x < L) want = RedOf(80);
      ASSERT_EQ(d.Pixel(*bar, x, 8), want) << "x " << x;
    }
    EXPECT_EQ(d.Pixel(*bar, 0, 8), kGreen);
    EXPECT_EQ(d.Pixel(*bar, 199, 8), kGreen);
  }
}

// Column 8 of a vertical bar 16 x 169 with the probe colours (the fill runs red 10 per
// column), for a fill top row F: background above, the end line on F in fill column 13
// (red 130), the fill (red 80), the start line on row 167 in fill column 2 (red 20).
TEST_F(ProgressBar, VerticalFillHeightRoundsHalfToEven) {
  struct Case {
    int32_t position, top;
  };
  const Case cases[] = {{0, 168}, {50, 85}, {100, 1}};
  auto* bar = Make<TNuvProgressBar>();
  bar->SetBounds(10, 10, 16, 169);
  bar->SetOrientation(pbVertical);
  UseProbeColors(*bar);
  auto& d = Driver();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    bar->SetPosition(c.position);
    const int32_t F = c.top;
    for (int32_t y = 1; y <= 167; ++y) {
      TGraphicsColor want = kBlue;
      if (y == F) want = F <= 166 ? RedOf(130) : kBlue;
      else if (y == 167) want = F <= 167 ? RedOf(20) : kBlue;
      else if (y > F) want = RedOf(80);
      ASSERT_EQ(d.Pixel(*bar, 8, y), want) << "y " << y;
    }
    EXPECT_EQ(d.Pixel(*bar, 8, 0), kGreen);
    EXPECT_EQ(d.Pixel(*bar, 8, 168), kGreen);
  }
}

// With the desert colours: the accent lines are single colours taken from the fill's own
// gradient (horizontal rows 1 and 14 of 16; vertical columns 2 and 13 of 16).
TEST_F(ProgressBar, AccentLinesCarryColoursReadFromTheFill) {
  auto* h = Make<TNuvProgressBar>();
  h->SetBounds(10, 10, 200, 16);
  auto* v = Make<TNuvProgressBar>();
  v->SetBounds(250, 10, 16, 169);
  v->SetOrientation(pbVertical);
  auto& d = Driver();
  h->SetPosition(50);  // L = 99
  v->SetPosition(50);  // F = 85
  for (int32_t y = 1; y <= 14; ++y) {
    EXPECT_EQ(d.Pixel(*h, 1, y), 0x0091D8FA) << y;   // fill row 1: 250, 216, 145
    EXPECT_EQ(d.Pixel(*h, 99, y), 0x001387C0) << y;  // fill row 14: 192, 135, 19
  }
  EXPECT_NE(d.Pixel(*h, 98, 8), d.Pixel(*h, 99, 8));
  for (int32_t x = 1; x <= 14; ++x) {
    EXPECT_EQ(d.Pixel(*v, x, 167), 0x0088D2F6) << x;  // fill column 2: 246, 210, 136
    EXPECT_EQ(d.Pixel(*v, x, 85), 0x001D8EC4) << x;   // fill column 13: 196, 142, 29
  }
  EXPECT_NE(d.Pixel(*v, 8, 86), d.Pixel(*v, 8, 85));
}

TEST_F(ProgressBar, InvisibleBarPaintsNothingAlsoWhenItsPositionIsWritten) {
  auto* bar = Make<TNuvProgressBar>();
  bar->SetBounds(10, 10, 200, 16);
  bar->SetVisible(false);
  auto& d = Driver();
  bar->SetPosition(60);
  bar->StepForward();
  d.ProcessPaints();
  for (int32_t x : {0, 1, 50, 100, 199})
    for (int32_t y : {0, 8, 15}) EXPECT_EQ(d.Pixel(*bar, x, y), kFormFace);
}

// Writes that repaint at once show on the window before any paint cycle: a pending colour
// change (requested only) appears together with them.
TEST_F(ProgressBar, RangeWritesRepaintAtOnce) {
  struct Case {
    const char* what;
    std::function<void(TNuvProgressBar&)> write;
    int32_t length;  // fill length afterwards, from Position 50 of 0..100
  };
  const std::vector<Case> cases = {
      {"Position", [](auto& b) { b.SetPosition(100); }, 198},
      {"Max", [](auto& b) { b.SetMax(200); }, 50},
      {"Min", [](auto& b) { b.SetMin(50); }, 0},
      {"Step", [](auto& b) { b.SetStep(20); }, 99},
      {"StepForward", [](auto& b) { b.StepForward(); }, 119},
  };
  auto& d = Driver();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* bar = Make<TNuvProgressBar>();
    bar->SetBounds(10, 10, 200, 16);
    UseProbeColors(*bar);
    bar->SetPosition(50);
    d.ProcessPaints();
    ASSERT_EQ(d.Pixel(*bar, 0, 0), kGreen);
    bar->SetColorBorder(clBlack);
    EXPECT_EQ(d.Pixel(*bar, 0, 0), kGreen);
    c.write(*bar);
    EXPECT_EQ(d.Pixel(*bar, 0, 0), clBlack);
    const int32_t L = c.length;
    if (L > 2) {
      EXPECT_EQ(d.Pixel(*bar, L - 1, 8), RedOf(80));
      EXPECT_EQ(d.Pixel(*bar, L, 8), RedOf(140));
    }
    if (L < 198) {
      EXPECT_EQ(d.Pixel(*bar, std::max(L + 1, 1), 8), kBlue);
    }
    form->DestroyComponent(bar);
    d.ProcessPaints();
  }
}

TEST_F(ProgressBar, ColourSchemeAndOrientationWritesShowAfterTheNextPaintCycle) {
  const std::vector<std::pair<const char*, std::function<void(TNuvProgressBar&)>>> writes = {
      {"ColorBorder", [](auto& b) { b.SetColorBorder(clBlack); }},
      {"BackColorFace", [](auto& b) { b.SetBackColorFace(clBlack); }},
      {"BackColorGrad", [](auto& b) { b.SetBackColorGrad(clBlack); }},
      {"ForeColorFace", [](auto& b) { b.SetForeColorFace(clBlack); }},
      {"ForeColorGrad", [](auto& b) { b.SetForeColorGrad(clBlack); }},
      {"ColorScheme", [](auto& b) { b.SetColorScheme(csToxic); }},
      {"Orientation", [](auto& b) { b.SetOrientation(pbVertical); }},
  };
  auto* bar = Make<TNuvProgressBar>();
  bar->SetBounds(10, 10, 200, 16);
  auto& d = Driver();
  for (const auto& [what, write] : writes) {
    SCOPED_TRACE(what);
    bar->SetColorScheme(csDesert);
    bar->SetOrientation(pbHorizontal);
    bar->SetPosition(50);
    d.ProcessPaints();
    const auto before = Snapshot(*bar);
    write(*bar);
    EXPECT_EQ(Snapshot(*bar), before);
    d.ProcessPaints();
    EXPECT_NE(Snapshot(*bar), before);
  }
}

// An empty range (Min = Max) has no share to divide: the bar is empty up to Min and full
// above it. A range wider than 32 bits is divided without overflow.
TEST_F(ProgressBar, DegenerateAndWidestRangesDrawSoundFills) {
  auto* h = Make<TNuvProgressBar>();
  h->SetBounds(10, 10, 200, 16);
  UseProbeColors(*h);
  auto* v = Make<TNuvProgressBar>();
  v->SetBounds(250, 10, 16, 169);
  v->SetOrientation(pbVertical);
  UseProbeColors(*v);
  auto& d = Driver();
  for (TNuvProgressBar* b : {h, v}) {
    b->SetMax(0);
    ASSERT_EQ(b->Min(), b->Max());
  }
  // Empty.
  EXPECT_EQ(d.Pixel(*h, 1, 8), kBlue);
  EXPECT_EQ(d.Pixel(*h, 198, 8), kBlue);
  EXPECT_EQ(d.Pixel(*v, 8, 1), kBlue);
  EXPECT_EQ(d.Pixel(*v, 8, 166), kBlue);
  // Full.
  h->SetPosition(5);
  v->SetPosition(5);
  EXPECT_EQ(d.Pixel(*h, 197, 8), RedOf(80));
  EXPECT_EQ(d.Pixel(*h, 198, 8), RedOf(140));
  EXPECT_EQ(d.Pixel(*v, 8, 1), RedOf(130));
  EXPECT_EQ(d.Pixel(*v, 8, 2), RedOf(80));

  // -2^31..2^31-1 at 0: half way, L = round(198 * 2^31 / (2^32 - 1)) = 99.
  h->SetMax(INT32_MAX);
  h->SetMin(INT32_MIN);
  h->SetPosition(0);
  EXPECT_EQ(d.Pixel(*h, 98, 8), RedOf(80));
  EXPECT_EQ(d.Pixel(*h, 99, 8), RedOf(140));
  EXPECT_EQ(d.Pixel(*h, 100, 8), kBlue);
}

TEST_F(ProgressBar, WritesBeforeTheBarHasAParentAreHarmless) {
  auto* bar = CreateComponent<TNuvProgressBar>(form.get());
  bar->SetMax(50);
  bar->SetMin(10);
  bar->SetPosition(30);
  bar->SetStep(5);
  bar->StepForward();
  EXPECT_EQ(bar->Position(), 35);
  UseProbeColors(*bar);
  bar->SetParent(form.get());
  bar->SetLeft(10);
  auto& d = Driver();
  // L = round(198 * 25 / 40) = 124 (123.75).
  EXPECT_EQ(d.Pixel(*bar, 123, 8), RedOf(80));
  EXPECT_EQ(d.Pixel(*bar, 124, 8), RedOf(140));
  EXPECT_EQ(d.Pixel(*bar, 125, 8), kBlue);
}

// Below 3 pixels every pixel lies on the border; far too large a bar is left unpainted.
TEST_F(ProgressBar, TinyAndHugeSizesPaintSafely) {
  auto* bar = Make<TNuvProgressBar>();
  bar->SetPosition(50);
  UseProbeColors(*bar);
  auto& d = Driver();
  for (TProgressBarOrientation o : {pbHorizontal, pbVertical}) {
    bar->SetOrientation(o);
    for (int32_t w = 0; w <= 3; ++w)
      for (int32_t h = 0; h <= 3; ++h) {
        SCOPED_TRACE(std::to_string(o) + ": " + std::to_string(w) + " x " + std::to_string(h));
        bar->SetBounds(10, 10, w, h);
        d.ProcessPaints();
        bar->SetPosition(100);
        if (w < 3 || h < 3) {
          for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) EXPECT_EQ(d.Pixel(*bar, x, y), kGreen);
        }
      }
  }
  bar->SetBounds(0, 0, 40000, 16);
  bar->SetPosition(10);
  d.ProcessPaints();
  EXPECT_EQ(bar->Position(), 10);
}

// Row 8 of a right-to-left bar is row 8 of the horizontal table read from the right: the
// start line on column 198, the fill growing leftwards, the end line on column 199 - L.
TEST_F(ProgressBar, RightToLeftFillIsTheHorizontalTableMirrored) {
  struct Case {
    int32_t position, length;
  };
  const Case cases[] = {{0, 0}, {1, 2}, {25, 50}, {75, 148}, {100, 198}};
  auto* bar = Make<TNuvProgressBar>();
  bar->SetBounds(10, 10, 200, 16);
  bar->SetOrientation(pbRightToLeft);
  UseProbeColors(*bar);
  auto& d = Driver();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    bar->SetPosition(c.position);
    const int32_t L = c.length;
    for (int32_t x = 1; x <= 198; ++x) {
      const int32_t m = 199 - x;  // the column of the horizontal bar this one mirrors
      TGraphicsColor want = kBlue;
      if (m == L) want = L > 2 ? RedOf(140) : kBlue;
      else if (m == 1) want = L > 1 ? RedOf(10) : kBlue;
      else if (m < L) want = RedOf(80);
      ASSERT_EQ(d.Pixel(*bar, x, 8), want) << "x " << x;
    }
    EXPECT_EQ(d.Pixel(*bar, 0, 8), kGreen);
    EXPECT_EQ(d.Pixel(*bar, 199, 8), kGreen);
  }
}

// Column 8 of a top-down bar 16 x 169 is the vertical table upside down: the start line on
// row 1, the fill growing downwards to its end line on row 168 - F.
TEST_F(ProgressBar, TopDownFillIsTheVerticalTableMirrored) {
  struct Case {
    int32_t position, top;
  };
  const Case cases[] = {{0, 168}, {50, 85}, {100, 1}};
  auto* bar = Make<TNuvProgressBar>();
  bar->SetBounds(10, 10, 16, 169);
  bar->SetOrientation(pbTopDown);
  UseProbeColors(*bar);
  auto& d = Driver();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    bar->SetPosition(c.position);
    const int32_t F = c.top;
    for (int32_t y = 1; y <= 167; ++y) {
      const int32_t m = 168 - y;  // the row of the vertical bar this one mirrors
      TGraphicsColor want = kBlue;
      if (m == F) want = F <= 166 ? RedOf(130) : kBlue;
      else if (m == 167) want = F <= 167 ? RedOf(20) : kBlue;
      else if (m > F) want = RedOf(80);
      ASSERT_EQ(d.Pixel(*bar, 8, y), want) << "y " << y;
    }
    EXPECT_EQ(d.Pixel(*bar, 8, 0), kGreen);
    EXPECT_EQ(d.Pixel(*bar, 8, 168), kGreen);
  }
}

// Whole pictures with a scheme's own gradients, at scale 1 and 2, odd and even sizes and a
// fill past Max: every device pixel of a reversed bar is the forward bar's mirror pixel.
TEST_F(ProgressBar, ReversedBarsAreExactMirrorsOfTheForwardOnes) {
  struct Case {
    TProgressBarOrientation forward, reversed;
    int32_t w, h;
  };
  const Case cases[] = {{pbHorizontal, pbRightToLeft, 200, 16},
                        {pbHorizontal, pbRightToLeft, 37, 9},
                        {pbVertical, pbTopDown, 16, 169},
                        {pbVertical, pbTopDown, 11, 40}};
  form->SetBounds(0, 0, 420, 200);
  auto& d = Driver();
  for (int scale : {1, 2}) {
    d.SetDeviceScale(scale);
    for (const Case& c : cases) {
      for (int32_t position : {0, 1, 33, 50, 100, 130}) {
        SCOPED_TRACE(std::to_string(scale) + ": " + std::to_string(c.w) + " x " +
                     std::to_string(c.h) + " at " + std::to_string(position));
        auto* a = Make<TNuvProgressBar>();
        a->SetBounds(2, 2, c.w, c.h);
        a->SetColorScheme(csNight);
        a->SetOrientation(c.forward);
        a->SetPosition(position);
        auto* b = Make<TNuvProgressBar>();
        b->SetBounds(2 + c.w + 3, 2, c.w, c.h);
        b->SetColorScheme(csNight);
        b->SetOrientation(c.reversed);
        b->SetPosition(position);
        d.ProcessPaints();
        const bool columns = c.reversed == pbRightToLeft;
        const int32_t dw = c.w * scale, dh = c.h * scale;
        const TBitmap& shown = d.Presented();
        auto device = [&](const TControl& bar, int32_t x, int32_t y) {
          return shown.ScanLine(bar.Top() * scale + y)[bar.Left() * scale + x];
        };
        for (int32_t y = 0; y < dh; ++y)
          for (int32_t x = 0; x < dw; ++x) {
            const int32_t mx = columns ? dw - 1 - x : x, my = columns ? y : dh - 1 - y;
            ASSERT_EQ(device(*b, x, y), device(*a, mx, my))
                << "device " << x << ", " << y;
          }
        form->DestroyComponent(a);
        form->DestroyComponent(b);
      }
    }
  }
}
