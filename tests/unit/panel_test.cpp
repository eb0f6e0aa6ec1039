// TNuvPanel: scheme and colour semantics, and its painted pixels.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/graphics/Bitmap.h>

using namespace Nuv;
using NuvPanel::TNuvPanel;

namespace {

// Checks the panel from two sides: property values read back after a write, and pixels read from
// the headless driver. The drawing tests take a panel from MakePanel, set colours, bevels or
// caption, and compare Driver().Pixel in the panel's own coordinates; after later changes they run
// ProcessPaints first, because a write need not show before the next paint. Where bevels or text
// are examined, face and gradient are both white, so that whatever else appears stands out from a
// flat ground.
class Panel : public HeadlessFixture {
 protected:
  TNuvPanel* MakePanel(int32_t w, int32_t h) {
    auto* p = Make<TNuvPanel>();
    p->SetBounds(0, 0, w, h);
    return p;
  }
  // Text width as the panel measures it, in its own font.
  int32_t TextWidth(TNuvPanel& p, const std::string& s) {
    // Nothing is drawn here, so a 1 x 1 bitmap is enough to get a canvas that can measure text.
    TBitmap b;
    b.SetSize(1, 1);
    b.Canvas().Font().Assign(p.Font());
    return b.Canvas().TextWidth(s);
  }
  // Leftmost column in [0, w) of rows [y0, y1) whose pixel is dark (caption ink).
  int32_t FirstInkColumn(TControl& c, int32_t y0, int32_t y1) {
    // Columns form the outer loop, so the first hit is the leftmost one whatever its row. The scan
    // starts on the bevel itself, which does not count as ink: the default scheme's light and dark
    // have red 213 and 155, both above 100.
    for (int32_t x = 0; x < c.Width(); ++x)
      for (int32_t y = y0; y < y1; ++y)
        if (Red(Driver().Pixel(c, x, y)) < 100) return x;
    // No ink at all; -1 cannot be mistaken for a column.
    return -1;
  }
};

// Colours are written 0x00BBGGRR: 0x00008FD5 is red 213, green 143, blue 0.
struct SchemeRow {
  NuvPanel::TColorScheme scheme;
  TGraphicsColor face, grad, light, dark;
};
// csCustom has no row because it brings no colours of its own.
const SchemeRow kRows[] = {
    {NuvPanel::csDesert, 0x00FFFFFF, 0x00A4E1FF, 0x00008FD5, 0x0000699B},
    {NuvPanel::csGrass, 0x00FFFFFF, 0x00B0F2CB, 0x003EB56A, 0x00156F37},
    {NuvPanel::csSilver, 0x00FFFFFF, 0x00DAE0DE, 0x007D7D7D, 0x00626262},
    {NuvPanel::csSky, 0x00FFFFFF, 0x00FFE0C1, 0x00F0964D, 0x00B35900},
    {NuvPanel::csRose, 0x00FFFFFF, 0x00CCCCFF, 0x000651CC, 0x0000009D},
    {NuvPanel::csSun, 0x00FFFFFF, 0x00BFFFFF, 0x00009595, 0x00006464},
};

}  // namespace

TEST_F(Panel, NewPanelAndSchemes) {
  // Only properties are read, so this panel needs neither parent nor form.
  TNuvPanel p(nullptr);
  EXPECT_EQ(p.ColorScheme(), NuvPanel::csDesert);
  EXPECT_EQ(p.FillDirection(), NuvPanel::fdVertical);
  EXPECT_EQ(p.BevelOuter(), bvRaised);
  EXPECT_EQ(p.BevelInner(), bvNone);
  EXPECT_EQ(p.BevelWidth(), 1);
  EXPECT_EQ(p.Alignment(), taCenter);
  // One panel runs through all rows. Gradient, light and dark differ from row to row, so a value
  // left over from the scheme before would fail.
  for (const SchemeRow& r : kRows) {
    p.SetColorScheme(r.scheme);
    EXPECT_EQ(p.ColorScheme(), r.scheme);
    EXPECT_EQ(p.ColorFace(), r.face);
    EXPECT_EQ(p.ColorGrad(), r.grad);
    EXPECT_EQ(p.ColorLight(), r.light);
    EXPECT_EQ(p.ColorDark(), r.dark);
  }
}

TEST_F(Panel, ASingleColourMakesTheSchemeCustomAndCustomKeepsColours) {
  auto* p = MakePanel(40, 20);
  auto& d = Driver();
  p->SetColorScheme(NuvPanel::csSky);
  p->SetColorLight(0x00123456);
  EXPECT_EQ(p->ColorScheme(), NuvPanel::csCustom);
  // The three colours not written must still be those of csSky.
  EXPECT_EQ(p->ColorFace(), 0x00FFFFFF);
  EXPECT_EQ(p->ColorGrad(), 0x00FFE0C1);
  EXPECT_EQ(p->ColorDark(), 0x00B35900);
  d.ProcessPaints();
  // csCustom changes no colour but still repaints: changed pixels come back.
  p->SetColorFace(0x00FFFFFF);
  p->SetColorScheme(NuvPanel::csCustom);
  EXPECT_EQ(p->ColorLight(), 0x00123456);
  d.ProcessPaints();
  // Column 0 is the left edge of the default raised bevel, which is drawn in ColorLight, so the
  // custom colour shows here.
  EXPECT_EQ(d.Pixel(*p, 0, 5), 0x00123456);
}

TEST_F(Panel, VerticalGradientRowsAndTheDefaultBevel) {
  auto* p = MakePanel(30, 10);
  auto& d = Driver();
  // Inside the bevel, row 6 has the colour of step 6 of 10 from white to 0x00A4E1FF.
  EXPECT_EQ(d.Pixel(*p, 5, 6), RGBToColor(255, 237, 200));
  // Step 1 of 10: green 255 - 30 / 10 = 252, blue 255 - 91 / 10 = 245.9, expected as 246. In row 6
  // blue is 200.4, expected as 200: channels are rounded to the nearest value.
  EXPECT_EQ(d.Pixel(*p, 5, 1), RGBToColor(255, 252, 246));
  // One raised frame at inset 0: light top/left, dark bottom/right, corners as drawn.
  EXPECT_EQ(d.Pixel(*p, 0, 0), 0x00008FD5);
  // The left edge owns the lower left corner and the right edge the upper right one, so light ends
  // at column 28 on top and dark starts at column 1 at the bottom.
  EXPECT_EQ(d.Pixel(*p, 0, 9), 0x00008FD5);
  EXPECT_EQ(d.Pixel(*p, 28, 0), 0x00008FD5);
  EXPECT_EQ(d.Pixel(*p, 29, 0), 0x0000699B);
  EXPECT_EQ(d.Pixel(*p, 29, 9), 0x0000699B);
  EXPECT_EQ(d.Pixel(*p, 1, 9), 0x0000699B);
}

TEST_F(Panel, BevelFramesAtTheirInsetsInTheColoursOfTheirKind) {
  // The outer frame takes the first insets and the inner one follows directly. Raised and lowered
  // at width 2 give light on insets 0 and 1, dark on 2 and 3. A bvNone frame takes no room, so an
  // inner frame alone starts at inset 0; bvSpace is expected to look like bvRaised.
  struct Case {
    TGraphicsBevelCut outer, inner;
    int32_t width;
    // Expected top-left colour at insets 0..3 (0 = gradient, 1 = light, 2 = dark).
    int expected[4];
  } cases[] = {
      {bvRaised, bvNone, 1, {1, 0, 0, 0}},
      {bvLowered, bvNone, 2, {2, 2, 0, 0}},
      {bvRaised, bvLowered, 2, {1, 1, 2, 2}},
      {bvNone, bvLowered, 1, {2, 0, 0, 0}},
      {bvSpace, bvSpace, 1, {1, 1, 0, 0}},
      {bvNone, bvNone, 1, {0, 0, 0, 0}},
  };
  auto* p = MakePanel(40, 40);
  p->SetFillDirection(NuvPanel::fdHorizontal);
  // Equal end colours make the fill flat white, so inset value 0 means one colour wherever it is
  // sampled.
  p->SetColorFace(0x00FFFFFF);
  p->SetColorGrad(0x00FFFFFF);
  auto& d = Driver();
  for (const Case& c : cases) {
    p->SetBevelOuter(c.outer);
    p->SetBevelInner(c.inner);
    p->SetBevelWidth(c.width);
    d.ProcessPaints();
    for (int i = 0; i < 4; ++i) {
      const TGraphicsColor want = c.expected[i] == 0 ? 0x00FFFFFF
                                  : c.expected[i] == 1 ? p->ColorLight()
                                                       : p->ColorDark();
      // A frame swaps its two colours on the right and bottom: where the left is light, the right
      // is dark.
      const TGraphicsColor otherSide = c.expected[i] == 0 ? 0x00FFFFFF
                                       : c.expected[i] == 1 ? p->ColorDark()
                                                            : p->ColorLight();
      // Position 20 is mid-side, clear of the corners where the edges of a frame meet.
      EXPECT_EQ(d.Pixel(*p, i, 20), want) << "left, inset " << i << " case " << &c - cases;
      EXPECT_EQ(d.Pixel(*p, 20, i), want) << "top, inset " << i;
      EXPECT_EQ(d.Pixel(*p, 39 - i, 20), otherSide) << "right, inset " << i;
      EXPECT_EQ(d.Pixel(*p, 20, 39 - i), otherSide) << "bottom, inset " << i;
    }
  }
}

TEST_F(Panel, CaptionPositionForEachAlignmentAndBevelCombination) {
  auto* p = MakePanel(200, 40);
  p->SetFillDirection(NuvPanel::fdHorizontal);
  p->SetColorFace(0x00FFFFFF);
  p->SetColorGrad(0x00FFFFFF);
  p->SetCaption("I");  // one vertical stroke: its first ink column marks X
  auto& d = Driver();
  const int32_t tw = TextWidth(*p, "I");
  // Where the stroke sits inside the glyph's box, from the plain left-aligned case.
  p->SetAlignment(taLeftJustify);
  d.ProcessPaints();
  // With one bevel of width 1 the text starts at 3, so what is left is the glyph's own offset.
  // This 3 and the x of the first case below must change together. Rows 5 to 34 stay clear of the
  // top and bottom frames, at most 4 pixels deep.
  const int32_t bearing = FirstInkColumn(*p, 5, 35) - 3;
  // The side margin is the width of the drawn bevels plus 2: 1 + 2 = 3 with the outer one alone, 2
  // + 2 + 2 = 6 with both at width 2. Centred text ignores the bevels.
  struct Case {
    TAlignment align;
    TGraphicsBevelCut inner;
    int32_t bw;
    int32_t x;
  } cases[] = {
      {taLeftJustify, bvNone, 1, 3},
      {taLeftJustify, bvLowered, 2, 6},
      {taRightJustify, bvNone, 1, 200 - 3 - tw},
      {taRightJustify, bvLowered, 2, 200 - 6 - tw},
      {taCenter, bvNone, 1, (200 - tw) / 2},
      {taCenter, bvLowered, 2, (200 - tw) / 2},
  };
  for (const Case& c : cases) {
    p->SetAlignment(c.align);
    p->SetBevelInner(c.inner);
    p->SetBevelWidth(c.bw);
    d.ProcessPaints();
    EXPECT_EQ(FirstInkColumn(*p, 5, 35) - bearing, c.x) << "case " << &c - cases;
  }
}

TEST_F(Panel, CaptionHeightComesFromTheSampleStringNotTheCaption) {
  auto* p = MakePanel(120, 60);
  // Without a bevel the caption is the only thing on the white ground, so both scans can cover the
  // whole panel.
  p->SetBevelOuter(bvNone);
  p->SetFillDirection(NuvPanel::fdHorizontal);
  p->SetColorFace(0x00FFFFFF);
  p->SetColorGrad(0x00FFFFFF);
  auto& d = Driver();
  auto topInk = [&] {
    for (int32_t y = 0; y < 60; ++y)
      for (int32_t x = 0; x < 120; ++x)
        if (Red(d.Pixel(*p, x, y)) < 100) return y;
    return -1;
  };
  auto bottomInk = [&] {
    for (int32_t y = 59; y >= 0; --y)
      for (int32_t x = 0; x < 120; ++x)
        if (Red(d.Pixel(*p, x, y)) < 100) return y;
    return -1;
  };
  p->SetCaption("xxxx");
  d.ProcessPaints();
  // The letter x has no descender, so its lowest ink row marks the baseline.
  const int32_t xBottom = bottomInk();
  p->SetCaption("Xpq");
  d.ProcessPaints();
  EXPECT_EQ(bottomInk() > xBottom, true) << "descenders go below the same baseline";
  p->SetCaption("xx");
  d.ProcessPaints();
  EXPECT_EQ(bottomInk(), xBottom) << "same baseline whatever the caption";
  // The first ink must be on row 21 or lower; a scan that finds none returns -1 and fails too.
  EXPECT_GT(topInk(), 20);
}

TEST_F(Panel, DiagonalLeavesColumnZeroAndColoursEachPixelByXPlusY) {
  auto* p = MakePanel(20, 10);
  p->SetBevelOuter(bvNone);
  p->SetFillDirection(NuvPanel::fdDiagonal);
  p->SetColorFace(0x00000000);
  p->SetColorGrad(0x0000001E);  // red 0 → 30 over N = 30: step k has red k
  auto& d = Driver();
  // N is width plus height, 20 + 10 = 30. The largest sum here is 19 + 9 = 28, so the end colour
  // itself is not reached. x starts at 1 because column 0 is left unfilled.
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 1; x < 20; ++x) ASSERT_EQ(d.Pixel(*p, x, y), RGBToColor(x + y, 0, 0)) << x << "," << y;
  // Column 0 keeps what the new bitmap held: white.
  EXPECT_EQ(d.Pixel(*p, 0, 5), 0x00FFFFFF);
}
