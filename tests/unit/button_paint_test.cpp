// What the button paints, read back from the presented pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvButton.h>

using namespace Nuv;
using NuvButton::TButtonLayout;
using NuvButton::TNuvButton;

namespace {

// The edges start inverted, so the first Add sets all four and Empty holds until then. Testing one
// axis is enough because Add moves both together. As the edges are inclusive, a width is Right -
// Left + 1: columns 4 to 11 are 8 wide.
struct TBox {
  int32_t Left = INT_MAX, Top = INT_MAX, Right = INT_MIN, Bottom = INT_MIN;  // inclusive
  bool Empty() const { return Right < Left; }
  void Add(int32_t x, int32_t y) {
    Left = std::min(Left, x);
    Top = std::min(Top, y);
    Right = std::max(Right, x);
    Bottom = std::max(Bottom, y);
  }
};

// The three colours must stay distinct, because the searches below tell face, glyph and caption
// apart by exact comparison.
constexpr TGraphicsColor kFace = 0x00E0F0D0, kGlyph = 0x00FF0000, kGlyphBack = 0x0000FF00;

// Where a caption's ink lies relative to its text origin, and its measured size, in a font.
struct TTextMetrics {
  int32_t Width = 0, Height = 0, InkLeft = 0, InkTop = 0;
};
// Draws the text at (20, 20) on a scratch bitmap and scans for pixels that are no longer kFace.
// The text needs visible ink: for a blank one the box stays at INT_MAX and the ink offsets mean
// nothing.
TTextMetrics Measure(const TFont& font, const std::string& text) {
  TBitmap ref;
  ref.SetSize(300, 80);
  TCanvas& c = ref.Canvas();
  c.Brush().SetColor(kFace);
  c.FillRect(TRect{0, 0, 300, 80});
  c.Font().Assign(font);
  c.Font().SetColor(clBlack);
  // The fill above needs a solid brush; clearing the style only now keeps the text from painting
  // its own background box.
  c.Brush().SetStyle(bsClear);
  c.TextOut(20, 20, text);
  TBox ink;
  for (int32_t y = 0; y < 80; ++y)
    for (int32_t x = 0; x < 300; ++x)
      if (ref.PixelColor(x, y) != kFace) ink.Add(x, y);
  // Subtracting the drawing position makes the ink offsets relative to the text origin, so they
  // hold wherever a button puts the same caption.
  return TTextMetrics{c.TextWidth(text), c.TextHeight(text), ink.Left - 20, ink.Top - 20};
}

// Returns the bitmap it was given, so a call can sit directly inside SetGlyph; the caller keeps
// ownership.
TBitmap& SolidGlyph(TBitmap& g, int32_t size, TGraphicsColor color) {
  g.SetSize(size, size);
  g.Canvas().Brush().SetColor(color);
  g.Canvas().FillRect(TRect{0, 0, size, size});
  return g;
}

class ButtonPaint : public HeadlessFixture {
 protected:
  // An unfocused button with a flat face.
  TNuvButton* MakeFlat(int32_t w, int32_t h, const std::string& caption) {
    // The normal, over and down faces are all kFace, so hovering or pressing does not change the
    // background that InkBox filters out. The disabled face is left alone: a test that disables
    // the button and looks for ink must set it too.
    TNuvButton* b = Make<TNuvButton>();
    // A focus rectangle would be counted as caption ink by InkBox.
    b->SetTabStop(false);
    b->SetBounds(10, 10, w, h);
    b->SetColorFace(kFace);
    b->SetOverColorFace(kFace);
    b->SetDownColorFace(kFace);
    b->SetGradient(false);
    b->SetCaption(caption);
    return b;
  }
  // Pixels inside the bevel that match.
  TBox Find(const TNuvButton& b, const std::function<bool(TGraphicsColor)>& match) {
    TBox box;
    // The border takes the outermost pixel and the bevel the next one, so two are skipped on each
    // side: a width of 75 is scanned from column 2 to 72.
    for (int32_t y = 2; y < b.Height() - 2; ++y)
      for (int32_t x = 2; x < b.Width() - 2; ++x)
        if (match(Driver().Pixel(b, x, y))) box.Add(x, y);
    return box;
  }
  TBox GlyphBox(const TNuvButton& b) {
    return Find(b, [](TGraphicsColor c) { return c == kGlyph; });
  }
  // Ink is whatever is neither face nor one of the two glyph colours, so the blended shades at the
  // edges of letters count as well as the pure text colour.
  TBox InkBox(const TNuvButton& b, TGraphicsColor face = kFace) {
    return Find(b, [face](TGraphicsColor c) { return c != face && c != kGlyph && c != kGlyphBack; });
  }
};

// Face colour of row y of the vertical gradient of N rows from start towards end.
TGraphicsColor GradientRow(TGraphicsColor start, TGraphicsColor end, int n, int y) {
  // Works on the three channels separately and adds the step y times to the start colour. Row 0 is
  // the start colour itself, and the last row, N - 1, stops one step short of the end colour.
  double ch[3], step[3];
  for (int c = 0; c < 3; ++c) {
    const int a = (ColorBits(start) >> (8 * c)) & 0xFF, b = (ColorBits(end) >> (8 * c)) & 0xFF;
    ch[c] = a;
    step[c] = static_cast<double>(b - a) / n;
  }
  for (int i = 0; i < y; ++i)
    for (int c = 0; c < 3; ++c) ch[c] += step[c];
  // With the default rounding mode nearbyint takes the nearest integer, and an exact half goes to
  // the even one.
  auto r = [](double v) { return static_cast<uint8_t>(static_cast<int>(std::nearbyint(v)) & 0xFF); };
  return RGBToColor(r(ch[0]), r(ch[1]), r(ch[2]));
}

TEST_F(ButtonPaint, NewButtonFaceBorderBevelAndCaption) {
  Driver();
  TNuvButton* b = Make<TNuvButton>();  // after the window got the focus: stays unfocused
  b->SetBounds(10, 10, 75, 25);
  b->SetCaption("OK");
  Driver().ProcessPaints();
  auto px = [&](int x, int y) { return Driver().Pixel(*b, x, y); };

  // Columns 2 and 72 are the first and last inside the bevel, clear of the centred caption. The
  // gradient is computed over all 25 rows although only 2 to 22 are visible, since the border and
  // bevel cover its ends.
  for (int y = 2; y <= 22; ++y) {
    const TGraphicsColor row = GradientRow(0x00C6ECFF, 0x0037BEFF, 25, y);
    EXPECT_EQ(px(2, y), row) << "row " << y;
    EXPECT_EQ(px(72, y), row) << "row " << y;
  }
  // Literal values check GradientRow as well as the button. For row 2 the channels go from C6
  // (198) by -5.72 a row to 186.56, rounded to 187 or BB, and from EC (236) by -1.84 to 232.32, or
  // E8; FF does not change.
  EXPECT_EQ(px(10, 2), 0x00BBE8FF);
  EXPECT_EQ(px(10, 22), 0x0048C4FF);

  for (int i = 0; i < 75; ++i) {
    EXPECT_EQ(px(i, 0), 0x00005680);
    EXPECT_EQ(px(i, 24), 0x00005680);
  }
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(px(0, i), 0x00005680);
    EXPECT_EQ(px(74, i), 0x00005680);
  }
  // Light top and left, dark bottom and right; the dark line wins at the top-right corner,
  // the light one keeps the bottom-left corner.
  for (int y = 1; y <= 23; ++y) EXPECT_EQ(px(1, y), 0x00B9E7FF) << y;
  for (int x = 1; x <= 72; ++x) EXPECT_EQ(px(x, 1), 0x00B9E7FF) << x;
  for (int y = 1; y <= 23; ++y) EXPECT_EQ(px(73, y), 0x00009CE8) << y;
  for (int x = 2; x <= 73; ++x) EXPECT_EQ(px(x, 23), 0x00009CE8) << x;

  // Black caption inside its centred rectangle; nothing of a focus rectangle.
  const TTextMetrics m = Measure(b->Font(), "OK");
  const int32_t left = (75 - m.Width) / 2, top = (25 - m.Height) / 2;
  TBox ink;
  // The background varies by row here, so InkBox cannot be used; ink is each pixel that differs
  // from its computed gradient row. A focus rectangle would show up too, pulling ink.Left out to
  // column 3 and failing the comparison below.
  for (int y = 2; y <= 22; ++y)
    for (int x = 2; x <= 72; ++x)
      if (px(x, y) != GradientRow(0x00C6ECFF, 0x0037BEFF, 25, y)) ink.Add(x, y);
  ASSERT_FALSE(ink.Empty());
  EXPECT_EQ(ink.Left, left + m.InkLeft);
  EXPECT_EQ(ink.Top, top + m.InkTop);
  // Edges of letters may be blended with the face, so one pixel of pure black is enough to prove
  // the text colour.
  bool black = false;
  for (int y = ink.Top; y <= ink.Bottom; ++y)
    for (int x = ink.Left; x <= ink.Right; ++x) black |= px(x, y) == clBlack;
  EXPECT_TRUE(black);
}

TEST_F(ButtonPaint, FlatFaceAndNoBevel) {
  TNuvButton* b = MakeFlat(75, 25, "");
  b->SetColorFace(0x00123456);
  b->SetGradient(false);
  b->SetCtl3D(false);
  Driver();
  // The scan starts at 1, not 2, because without the bevel the face must reach right up to the
  // border. ASSERT stops at the first wrong pixel instead of reporting up to 1679 of them.
  for (int y = 1; y <= 23; ++y)
    for (int x = 1; x <= 73; ++x) ASSERT_EQ(Driver().Pixel(*b, x, y), 0x00123456) << x << "," << y;
  EXPECT_EQ(Driver().Pixel(*b, 0, 0), b->ColorBorder());
}

TEST_F(ButtonPaint, FocusRectangleOnColumnsThreeAndWidthMinusFourAlsoWhenDisabled) {
  TNuvButton* b = MakeFlat(80, 30, "");
  // Reverses what MakeFlat set, before the driver is first asked for, so that the button is the
  // form's active control.
  b->SetTabStop(true);
  b->SetColorFocusRect(0x000000F0);
  Driver();
  ASSERT_EQ(form->ActiveControl(), b);
  // The rectangle is inset by 3 pixels: on an 80 x 30 button that gives columns 3 and 76 and rows
  // 3 and 26. The two checks beside column 3 show that the line is one pixel wide.
  auto check = [&](const char* what) {
    for (int y = 3; y <= 26; ++y) {
      EXPECT_EQ(Driver().Pixel(*b, 3, y), 0x000000F0) << what << " row " << y;
      EXPECT_EQ(Driver().Pixel(*b, 76, y), 0x000000F0) << what << " row " << y;
    }
    for (int x = 3; x <= 76; ++x) {
      EXPECT_EQ(Driver().Pixel(*b, x, 3), 0x000000F0) << what << " column " << x;
      EXPECT_EQ(Driver().Pixel(*b, x, 26), 0x000000F0) << what << " column " << x;
    }
    EXPECT_NE(Driver().Pixel(*b, 4, 10), 0x000000F0) << what;
    EXPECT_NE(Driver().Pixel(*b, 2, 10), 0x000000F0) << what;
  };
  check("enabled");
  // Disabling moves the layer's focus away; a focus message reaching a disabled button
  // (as on a platform that keeps the focus there) still shows the rectangle.
  b->SetEnabled(false);
  Driver().ProcessPaints();
  // Without this check the second call of the lambda could pass on a rectangle left over from the
  // enabled state.
  EXPECT_NE(Driver().Pixel(*b, 3, 10), 0x000000F0);
  TLMSetFocus m;
  b->LMSetFocus(m);
  check("disabled");
  EXPECT_EQ(Driver().Pixel(*b, 10, 10), b->DisabledColorFace());
}

TEST_F(ButtonPaint, DisabledWhilePressedUsesDisabledColoursAndThePressedOffset) {
  TNuvButton* pressed = MakeFlat(75, 25, "OK");
  TNuvButton* idle = MakeFlat(75, 25, "OK");
  // The first button spans columns 10 to 84 of the form, so 100 keeps the two from overlapping.
  idle->SetLeft(100);
  // InkBox filters out kFace only, and MakeFlat does not set the disabled face.
  for (TNuvButton* b : {pressed, idle}) b->SetDisabledColorFace(kFace);
  idle->SetEnabled(false);
  auto& d = Driver();
  // The press has to come before the disabling: the test is about a button that is still bsDown
  // when it becomes disabled.
  d.MoveTo(*pressed, 37, 12);
  d.Press();
  pressed->SetEnabled(false);
  d.ProcessPaints();
  ASSERT_EQ(pressed->State(), NuvButton::bsDown);
  // Border and bevel come from the disabled set although the state is bsDown; the pressed state
  // contributes only the offset checked below.
  EXPECT_EQ(d.Pixel(*pressed, 0, 0), pressed->DisabledColorBorder());
  EXPECT_EQ(d.Pixel(*pressed, 1, 5), pressed->DisabledColorLight());
  EXPECT_EQ(d.Pixel(*pressed, 73, 5), pressed->DisabledColorDark());
  // Both buttons are disabled and carry the same caption, so any difference between the boxes is
  // due to the press.
  const TBox a = InkBox(*pressed), b = InkBox(*idle);
  ASSERT_FALSE(a.Empty());
  EXPECT_EQ(a.Left, b.Left + 1);
  EXPECT_EQ(a.Top, b.Top + 1);
  // The caption is drawn in the disabled text colour.
  bool gray = false;
  for (int y = a.Top; y <= a.Bottom; ++y)
    for (int x = a.Left; x <= a.Right; ++x) gray |= d.Pixel(*pressed, x, y) == clGray;
  EXPECT_TRUE(gray);
}

// ---------------------------------------------------------------- glyph

struct TGlyphCase {
  int32_t size;
  TButtonLayout layout;
  int32_t spacing;
};

// GoogleTest finds this overload through the parameter's type and uses it to describe the case in
// failure messages.
void PrintTo(const TGlyphCase& c, std::ostream* os) {
  *os << c.size << " px, layout " << static_cast<int>(c.layout) << ", spacing " << c.spacing;
}

class ButtonGlyphSpacing : public ButtonPaint, public ::testing::WithParamInterface<TGlyphCase> {};

// The gap between the glyph and the caption's rectangle is exactly Spacing, whether the
// glyph's size is even or odd.
TEST_P(ButtonGlyphSpacing, GapIsExactlySpacing) {
  const TGlyphCase& c = GetParam();
  TNuvButton* b = MakeFlat(160, 70, "OK");
  TBitmap g;
  b->SetGlyph(SolidGlyph(g, c.size, kGlyph));
  // The transparent colour is taken from the top-left pixel, so a glyph of one solid colour would
  // vanish entirely if it were drawn transparent.
  b->SetTransparentGlyph(false);
  b->SetLayout(c.layout);
  b->SetSpacing(c.spacing);
  Driver();
  const TTextMetrics m = Measure(b->Font(), "OK");
  const TBox glyph = GlyphBox(*b), ink = InkBox(*b);
  ASSERT_FALSE(glyph.Empty());
  ASSERT_FALSE(ink.Empty());
  EXPECT_EQ(glyph.Right - glyph.Left + 1, c.size);
  EXPECT_EQ(glyph.Bottom - glyph.Top + 1, c.size);
  // Recovers the caption's rectangle from its ink by taking off the offsets Measure found. The gap
  // is measured to this rectangle, not to the visible letters.
  const int32_t textLeft = ink.Left - m.InkLeft, textTop = ink.Top - m.InkTop;
  // Right and Bottom are inclusive, hence the + 1: a glyph ending at column 69 and text starting
  // at 74 leave 74 - 70 = 4. The centre checks after the switch compare doubled centres, so a half
  // pixel is kept without dividing.
  switch (c.layout) {
    case NuvButton::blGlyphLeft: EXPECT_EQ(textLeft - (glyph.Right + 1), c.spacing); break;
    case NuvButton::blGlyphRight: EXPECT_EQ(glyph.Left - (textLeft + m.Width), c.spacing); break;
    case NuvButton::blGlyphTop: EXPECT_EQ(textTop - (glyph.Bottom + 1), c.spacing); break;
    case NuvButton::blGlyphBottom: EXPECT_EQ(glyph.Top - (textTop + m.Height), c.spacing); break;
  }
  // Across the layout direction glyph and caption share a centre line (to within rounding).
  if (c.layout == NuvButton::blGlyphLeft || c.layout == NuvButton::blGlyphRight)
    EXPECT_LE(std::abs((glyph.Top + glyph.Bottom + 1) - (2 * textTop + m.Height)), 1);
  else
    EXPECT_LE(std::abs((glyph.Left + glyph.Right + 1) - (2 * textLeft + m.Width)), 1);
}

// Two sizes, four layouts and three spacings make 24 cases. Spacing 0 covers a glyph that touches
// the caption's rectangle.
std::vector<TGlyphCase> GlyphCases() {
  std::vector<TGlyphCase> out;
  for (int32_t size : {16, 15})
    for (TButtonLayout l : {NuvButton::blGlyphLeft, NuvButton::blGlyphRight, NuvButton::blGlyphTop,
                            NuvButton::blGlyphBottom})
      for (int32_t s : {4, 5, 0}) out.push_back({size, l, s});
  return out;
}

std::string GlyphCaseName(const ::testing::TestParamInfo<TGlyphCase>& info) {
  // Indexed by the layout's enum value, so the order here must follow the enum. Test names may
  // hold only letters, digits and underscores and must be unique; a result is 16LeftSpacing4.
  static const char* names[] = {"Left", "Right", "Top", "Bottom"};
  return std::to_string(info.param.size) + names[info.param.layout] + "Spacing" +
         std::to_string(info.param.spacing);
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonGlyphSpacing, ::testing::ValuesIn(GlyphCases()),
                         GlyphCaseName);

TEST_F(ButtonPaint, GlyphWithoutCaptionIsCentredAndIgnoresSpacing) {
  for (int32_t size : {16, 15})
    for (TButtonLayout l : {NuvButton::blGlyphLeft, NuvButton::blGlyphRight, NuvButton::blGlyphTop,
                            NuvButton::blGlyphBottom}) {
      TNuvButton* b = MakeFlat(75, 25, "");
      TBitmap g;
      b->SetGlyph(SolidGlyph(g, size, kGlyph));
      b->SetTransparentGlyph(false);
      b->SetLayout(l);
      // Large enough to be noticed: if the spacing were counted, the glyph would move 6 pixels off
      // centre and the margins would differ by about 12, far over the 2 allowed.
      b->SetSpacing(12);
      Driver().ProcessPaints();
      const TBox box = GlyphBox(*b);
      ASSERT_FALSE(box.Empty());
      // Margins differing by up to 2: the centre within a pixel of the button's.
      EXPECT_LE(std::abs(box.Left - (75 - 1 - box.Right)), 2) << size << " layout " << l;
      EXPECT_LE(std::abs(box.Top - (25 - 1 - box.Bottom)), 2) << size << " layout " << l;
      // MakeFlat puts its buttons at the same position, so this one has to go before the next is
      // made.
      form->DestroyComponent(b);
    }
}

TEST_F(ButtonPaint, PressedShiftsGlyphAndCaptionButNotTheFrame) {
  TNuvButton* b = MakeFlat(160, 70, "OK");
  TBitmap g;
  b->SetGlyph(SolidGlyph(g, 16, kGlyph));
  b->SetTransparentGlyph(false);
  auto& d = Driver();
  const TBox glyph = GlyphBox(*b), ink = InkBox(*b);
  d.MoveTo(*b, 150, 60);
  d.Press();
  ASSERT_EQ(b->State(), NuvButton::bsDown);
  const TBox glyph2 = GlyphBox(*b), ink2 = InkBox(*b);
  EXPECT_EQ(glyph2.Left, glyph.Left + 1);
  EXPECT_EQ(glyph2.Top, glyph.Top + 1);
  EXPECT_EQ(ink2.Left, ink.Left + 1);
  EXPECT_EQ(ink2.Top, ink.Top + 1);
  // The right edge moving by the same pixel shows that the caption is shifted whole, neither
  // widened nor cut.
  EXPECT_EQ(ink2.Right, ink.Right + 1);
  // Opposite corners still show the border, so the frame keeps its place and only changes to the
  // down colours.
  EXPECT_EQ(d.Pixel(*b, 0, 0), b->DownColorBorder());
  EXPECT_EQ(d.Pixel(*b, 159, 69), b->DownColorBorder());
  EXPECT_EQ(d.Pixel(*b, 1, 30), b->DownColorLight());
  EXPECT_EQ(d.Pixel(*b, 158, 30), b->DownColorDark());
}

// Corners of a 16 x 16 glyph (top-left, top-right, bottom-left, bottom-right) around its
// kGlyph square: the top-left pixel alone names the transparent colour, so where the corners
// differ the other corners' colours still show.
struct TGlyphCornersCase {
  const char* name;
  TGraphicsColor corners[4];
};

void PrintTo(const TGlyphCornersCase& c, std::ostream* os) { *os << c.name; }

class ButtonGlyphTransparency : public ButtonPaint,
                                public ::testing::WithParamInterface<TGlyphCornersCase> {};

TEST_P(ButtonGlyphTransparency, TopLeftPixelColourIsTransparent) {
  const TGlyphCornersCase& c = GetParam();
  // Same order as the corners array: top-left, top-right, bottom-left, bottom-right.
  const int32_t at[4][2] = {{0, 0}, {15, 0}, {0, 15}, {15, 15}};
  for (bool transparent : {true, false}) {
    SCOPED_TRACE(transparent ? "transparent" : "opaque");
    TNuvButton* b = MakeFlat(75, 25, "");
    TBitmap g;
    SolidGlyph(g, 16, kGlyphBack);
    g.Canvas().Brush().SetColor(kGlyph);
    // The right and bottom of a TRect are exclusive, so this covers pixels 4 to 11, the 8 columns
    // expected below. The corners are set after both fills, which would otherwise paint over them.
    g.Canvas().FillRect(TRect{4, 4, 12, 12});
    for (int i = 0; i < 4; ++i) g.Canvas().SetPixel(at[i][0], at[i][1], c.corners[i]);
    b->SetGlyph(g);
    b->SetTransparentGlyph(transparent);
    Driver().ProcessPaints();
    const TBox box = GlyphBox(*b);
    EXPECT_EQ(box.Right - box.Left + 1, 8);
    const TGraphicsColor key = c.corners[0];
    EXPECT_EQ(b->Glyph().TransparentColor(), key);
    EXPECT_EQ(b->Glyph().Transparent(), transparent);
    const TBox back = Find(*b, [key](TGraphicsColor px) { return px == key; });
    // The key colour must be found when the glyph is opaque and be gone when it is transparent, so
    // Empty has to equal the flag.
    EXPECT_EQ(back.Empty(), transparent);
    for (int i = 1; i < 4; ++i) {
      // A corner that shares the key colour disappears with it in transparent mode, so only the
      // others must stay visible in both modes.
      if (c.corners[i] == key) continue;
      const TGraphicsColor other = c.corners[i];
      const TBox shown = Find(*b, [other](TGraphicsColor px) { return px == other; });
      EXPECT_FALSE(shown.Empty()) << "corner " << i << " disappeared";
    }
    form->DestroyComponent(b);
  }
}

constexpr TGraphicsColor kCornerA = 0x00800080, kCornerB = 0x00404040, kCornerC = 0x000080FF;

INSTANTIATE_TEST_SUITE_P(
    Table, ButtonGlyphTransparency,
    ::testing::Values(
        TGlyphCornersCase{"AllCornersAlike", {kGlyphBack, kGlyphBack, kGlyphBack, kGlyphBack}},
        TGlyphCornersCase{"TopRightDiffers", {kGlyphBack, kCornerA, kGlyphBack, kGlyphBack}},
        TGlyphCornersCase{"BottomLeftDiffers", {kGlyphBack, kGlyphBack, kCornerA, kGlyphBack}},
        TGlyphCornersCase{"BottomRightDiffers", {kGlyphBack, kGlyphBack, kGlyphBack, kCornerA}},
        TGlyphCornersCase{"EveryCornerDiffers", {kCornerC, kCornerA, kCornerB, kGlyphBack}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonPaint, GlyphIsACopy) {
  TNuvButton* b = MakeFlat(75, 25, "");
  TBitmap g;
  b->SetGlyph(SolidGlyph(g, 16, kGlyph));
  b->SetTransparentGlyph(false);
  // Recolouring and then shrinking the source after SetGlyph would show in the button if it still
  // shared the bitmap.
  g.Canvas().Brush().SetColor(kGlyphBack);
  g.Canvas().FillRect(TRect{0, 0, 16, 16});
  g.SetSize(4, 4);
  Driver();
  EXPECT_EQ(b->Glyph().Width(), 16);
  EXPECT_EQ(b->Glyph().PixelColor(5, 5), kGlyph);
  const TBox box = GlyphBox(*b);
  EXPECT_EQ(box.Right - box.Left + 1, 16);
}

TEST_F(ButtonPaint, CaptionWiderThanTheButtonIsClippedOnlyByTheButton) {
  TNuvButton* b = MakeFlat(40, 25, "A much longer caption");
  Driver();
  const TBox ink = InkBox(*b);
  // For a width of 40, columns 2 and 37 are the first and last that Find scans. Ink at both ends
  // means the centred text spills over on both sides with no inner margin.
  EXPECT_EQ(ink.Left, 2);
  EXPECT_EQ(ink.Right, 37);
}

// The '&' is measured but not drawn: it underlines the next character.
TEST_F(ButtonPaint, AcceleratorIsUnderlined) {
  TNuvButton* plain = MakeFlat(90, 25, "Save");
  TNuvButton* accel = MakeFlat(90, 25, "&Save");
  accel->SetLeft(120);
  Driver();
  const TBox a = InkBox(*plain), b = InkBox(*accel);
  ASSERT_FALSE(a.Empty());
  EXPECT_GT(b.Bottom, a.Bottom);  // the underline lies below the letters
  // Centred with the '&' counted, the visible text still sits in the middle, within rounding.
  EXPECT_LE(std::abs(a.Left - b.Left), 1);
  // The underline is one row under the first letter alone.
  int underline = 0;
  // Each non-face pixel in the lowest ink row adds one. The upper limit, the width of the S alone,
  // fails if the line runs on under the other letters.
  for (int x = b.Left; x <= b.Right; ++x) underline += Driver().Pixel(*accel, x, b.Bottom) != kFace;
  EXPECT_GE(underline, 4);
  EXPECT_LE(underline, Measure(accel->Font(), "S").Width);
}

// ---------------------------------------------------------------- repaint requests

std::vector<TGraphicsColor> Snapshot(THeadlessDriver& d, const TControl& c) {
  // Goes row by row over the whole control, border included, so two snapshots of a control of
  // unchanged size compare pixel by pixel.
  std::vector<TGraphicsColor> out;
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) out.push_back(d.Pixel(c, x, y));
  return out;
}

struct TRequestCase {
  const char* name;
  std::function<void(TNuvButton&)> write;
};

void PrintTo(const TRequestCase& c, std::ostream* os) { *os << c.name; }

class ButtonRepaintRequest : public ButtonPaint, public ::testing::WithParamInterface<TRequestCase> {};

// Property writes and the enabled, font and caption notifications show after the next paint
// cycle, not at once.
TEST_P(ButtonRepaintRequest, ShowsAfterThePaintCycle) {
  TNuvButton* b = MakeFlat(75, 25, "OK");
  auto& d = Driver();
  // Must be off before the write, or the change could already be painted when the second snapshot
  // is taken.
  d.AutoPaint = false;
  const auto before = Snapshot(d, *b);
  GetParam().write(*b);
  EXPECT_EQ(Snapshot(d, *b), before);
  d.ProcessPaints();
  EXPECT_NE(Snapshot(d, *b), before);
}

// Each write has to alter something visible from MakeFlat's state, or the last check fails.
// Gradient is therefore switched on, since MakeFlat turns it off.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonRepaintRequest,
    ::testing::Values(
        TRequestCase{"ColorFace", [](TNuvButton& b) { b.SetColorFace(0x00112233); }},
        TRequestCase{"ColorScheme", [](TNuvButton& b) { b.SetColorScheme(NuvButton::csSky); }},
        TRequestCase{"Ctl3D", [](TNuvButton& b) { b.SetCtl3D(false); }},
        TRequestCase{"Gradient", [](TNuvButton& b) { b.SetGradient(true); }},
        TRequestCase{"Layout", [](TNuvButton& b) {
                       // This bitmap is gone when the lambda returns, before the paint cycle runs;
                       // that works because the button keeps its own copy of the glyph.
                       TBitmap g;
                       b.SetGlyph(SolidGlyph(g, 8, kGlyph));
                       b.SetLayout(NuvButton::blGlyphTop);
                     }},
        TRequestCase{"Enabled", [](TNuvButton& b) { b.SetEnabled(false); }},
        TRequestCase{"Caption", [](TNuvButton& b) { b.SetCaption("Cancel"); }},
        TRequestCase{"Font", [](TNuvButton& b) { b.Font().SetSize(14); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
