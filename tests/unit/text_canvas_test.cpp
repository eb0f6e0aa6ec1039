/*
 * Paints text into a small off-screen bitmap and checks the result by reading pixels back or by
 * comparing it with the measured text size. The fixture gives each test a fresh 200 by 40 bitmap,
 * and its helpers look for dark pixels or for the box around everything not white. Exact sizes
 * assume the pinned default font, while checks on ink allow a few pixels of slack for glyph edges.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "PixelCheck.h"
#include <nuvcontrols/graphics/Bitmap.h>

using namespace Nuv;

namespace {

// A white bitmap with black default text; helpers read back what was painted.
class TextCanvas : public ::testing::Test {
 protected:
  void SetUp() override { B.SetSize(200, 40); }
  TCanvas& C() { return B.Canvas(); }
  // Rows in [x0, x1) that hold a pixel darker than mid grey.
  int DarkPixelsInRow(int y, int x0, int x1) const {
    // Counts the pixels of the single row y whose red value is below 128. Red alone is enough for
    // black ink on white.
    int n = 0;
    for (int x = x0; x < x1; ++x)
      if (Red(B.PixelColor(x, y)) < 128) ++n;
    return n;
  }
  // Finds the longest unbroken horizontal stretch of dark pixels, which is how an underline is
  // told from letter strokes. The strict comparison keeps the topmost row on a tie, and atRow
  // stays untouched when nothing is dark, so callers preset it to -1.
  int LongestDarkRun(int x0, int x1, int y0, int y1, int* atRow = nullptr) const {
    int best = 0;
    for (int y = y0; y < y1; ++y) {
      int run = 0;
      for (int x = x0; x < x1; ++x) {
        run = Red(B.PixelColor(x, y)) < 128 ? run + 1 : 0;
        if (run > best) {
          best = run;
          if (atRow) *atRow = y;
        }
      }
    }
    return best;
  }
  TBitmap B;
};

}  // namespace

TEST_F(TextCanvas, MeasuresWithThePinnedDefaultFont) {
  // Empty text has no height either, not the height of one line.
  EXPECT_EQ(C().TextWidth(""), 0);
  EXPECT_EQ(C().TextHeight(""), 0);
  EXPECT_EQ(C().TextHeight("AaBbCcDd"), 17);  // Sans 10 at 96 dpi
  EXPECT_EQ(C().TextExtent("Change colour scheme"), (TPoint{148, 17}));
  C().Font().SetSize(9);
  EXPECT_EQ(C().TextExtent("Change colour scheme"), (TPoint{138, 15}));
  C().Font().SetSize(0);
  // Each string extends the one before, so its width must grow strictly.
  int last = 0;
  for (std::string s : {"i", "ii", "iiW", "iiWW", "iiWW m"}) {
    const int w = C().TextWidth(s);
    EXPECT_GT(w, last) << s;
    last = w;
  }
  // The raw text is measured: '&' counts as a character.
  EXPECT_GT(C().TextWidth("&Open"), C().TextWidth("Open"));
}

namespace {

// Box of the pixels that are not white, in [x0, x1) x [y0, y1); empty when none.
TRect InkBox(const TBitmap& b, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  // A negative limit stands for the full width or height of the bitmap.
  if (x1 < 0) x1 = b.Width();
  if (y1 < 0) y1 = b.Height();
  // The box starts inside out, so the first ink pixel sets all four sides. Right and Bottom are
  // exclusive: a lone pixel at (3, 4) gives {3, 4, 4, 5}. Without ink the box stays inverted and
  // an empty TRect is returned.
  TRect box{x1, y1, x0, y0};
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (b.PixelColor(x, y) != clWhite) {
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x + 1);
        box.Bottom = std::max(box.Bottom, y + 1);
      }
  return box.IsEmpty() ? TRect{} : box;
}

}  // namespace

TEST_F(TextCanvas, UnderlineStyleDrawsALineUnderTheWholeText) {
  C().Brush().SetStyle(bsClear);
  C().TextOut(4, 4, "mmmm");
  const int plainRun = LongestDarkRun(0, 200, 0, 40);
  const int width = C().TextWidth("mmmm");
  // Shrinking to nothing and back clears the plain text, so only the underlined text is measured
  // next.
  B.SetSize(0, 0);
  B.SetSize(200, 40);
  C().Font().SetStyle({fsUnderline});
  C().TextOut(4, 4, "mmmm");
  int row = -1;
  const int underlinedRun = LongestDarkRun(0, 200, 0, 40, &row);
  EXPECT_GE(underlinedRun, width - 4);
  EXPECT_GT(underlinedRun, plainRun + 10);
  EXPECT_GE(row, 4 + 13);  // at or below the baseline of Sans 10
}

TEST_F(TextCanvas, AcceleratorUnderlinesExactlyOneCharacter) {
  TTextStyle style;
  style.ShowPrefix = true;
  C().Brush().SetStyle(bsClear);
  C().TextRect(Rect(0, 0, 200, 40), 2, 2, "m&mmm", style);
  const int mWidth = C().TextWidth("m");
  int row = -1;
  // The text starts at y = 2 and the baseline lies about 13 rows lower, so searching from row 15
  // skips the letters above it.
  const int run = LongestDarkRun(0, 200, 15, 40, &row);
  EXPECT_GE(run, mWidth - 2);
  EXPECT_LE(run, mWidth + 2);
  // The underline sits under the second character only.
  EXPECT_EQ(DarkPixelsInRow(row, 0, 2 + mWidth - 1), 0);
  // The second character spans one mWidth from x = 2 + mWidth; the rows of checks around this one
  // leave a little slack at its edges.
  EXPECT_GT(DarkPixelsInRow(row, 2 + mWidth, 2 + 2 * mWidth), mWidth - 3);
  EXPECT_EQ(DarkPixelsInRow(row, 2 + 2 * mWidth + 2, 200), 0);

  // The text itself is drawn without the '&': same ink as the plain word above the underline.
  TBitmap plain;
  plain.SetSize(200, 40);
  plain.Canvas().Brush().SetStyle(bsClear);
  plain.Canvas().TextOut(2, 2, "mmmm");
  // Only rows above the underline are compared, and only the right edge: a drawn '&' would push it
  // further right.
  EXPECT_EQ(InkBox(plain, 0, 0, 200, row).Right, InkBox(B, 0, 0, 200, row).Right);
}

TEST_F(TextCanvas, DoubleAmpersandDrawsOneAmpersand) {
  TTextStyle style;
  style.ShowPrefix = true;
  C().Brush().SetStyle(bsClear);
  C().TextRect(Rect(0, 0, 200, 40), 3, 3, "A&&B", style);
  TBitmap raw;
  raw.SetSize(200, 40);
  raw.Canvas().Brush().SetStyle(bsClear);
  raw.Canvas().TextOut(3, 3, "A&B");
  EXPECT_TRUE(NuvTest::SamePicture(B, raw, "single-ampersand"));
  // Two blank bitmaps would also match, so ink is required as well.
  EXPECT_FALSE(InkBox(B).IsEmpty());
}

TEST_F(TextCanvas, TextOutFillsItsExtentWithASolidBrush) {
  C().Brush().SetColor(clYellow);
  C().TextOut(10, 5, "Hi");
  const TPoint size = C().TextExtent("Hi");
  EXPECT_EQ(B.PixelColor(10, 5), clYellow);
  // The fill covers exactly the measured extent: the last filled column is 10 + size.X - 1, and
  // the next one is still white.
  EXPECT_EQ(B.PixelColor(10 + size.X - 1, 5 + size.Y - 1), clYellow);
  EXPECT_EQ(B.PixelColor(10 + size.X, 5), clWhite);
  EXPECT_EQ(B.PixelColor(9, 5), clWhite);
  // Default font colour is clWindowText: black ink somewhere inside.
  EXPECT_EQ(LongestDarkRun(10, 10 + size.X, 5, 5 + size.Y) > 0, true);
}

TEST_F(TextCanvas, TextRectPlacesAndClips) {
  C().Brush().SetStyle(bsClear);
  C().Font().SetColor(clRed);
  const TRect r = Rect(20, 5, 180, 35);
  struct Case {
    TAlignment Align;
    TTextLayout Layout;
  } cases[] = {{taLeftJustify, tlTop}, {taRightJustify, tlBottom}, {taCenter, tlCenter}};
  const TPoint size = C().TextExtent("Wide");
  for (const auto& c : cases) {
    B.SetSize(0, 0);
    B.SetSize(200, 40);
    TTextStyle style;
    style.Alignment = c.Align;
    style.Layout = c.Layout;
    // The point (30, 6) counts only for left and top placement; the other cases take their
    // position from r.
    C().TextRect(r, 30, 6, "Wide", style);
    const TRect ink = InkBox(B);
    ASSERT_FALSE(ink.IsEmpty());
    const int left = c.Align == taLeftJustify ? 30
                     : c.Align == taRightJustify ? r.Right - size.X
                                                 : r.Left + (r.Width() - size.X) / 2;
    // For text 17 pixels high, bottom layout starts at 35 - 17 = 18 and centred layout at 5 + (30
    // - 17) / 2 = 11.
    const int top = c.Layout == tlTop ? 6
                    : c.Layout == tlBottom ? r.Bottom - size.Y
                                           : r.Top + (r.Height() - size.Y) / 2;
    EXPECT_GE(ink.Left, left);
    EXPECT_LE(ink.Right, left + size.X + 1);
    EXPECT_GE(ink.Top, top);
    EXPECT_LE(ink.Bottom, top + size.Y);
    // The font colour is used: strong ink pixels are red, not black.
    int strong = 0;
    // Low green marks nearly full ink, since the white background has high green. Red ink keeps
    // its red value high there, while black ink would fail.
    for (int y = ink.Top; y < ink.Bottom; ++y)
      for (int x = ink.Left; x < ink.Right; ++x)
        if (Green(B.PixelColor(x, y)) < 60) {
          ++strong;
          EXPECT_GT(Red(B.PixelColor(x, y)), 200);
        }
    EXPECT_GT(strong, 5);
  }
  // Clipping on: nothing outside the rectangle; off: the text runs past it.
  for (bool clipping : {true, false}) {
    B.SetSize(0, 0);
    B.SetSize(200, 40);
    TTextStyle style;
    style.Clipping = clipping;
    // The rectangle is 15 pixels wide, much narrower than the text, so the right edge of the ink
    // shows whether clipping took place.
    C().TextRect(Rect(10, 10, 25, 20), 10, 10, "Clipped text", style);
    const TRect ink = InkBox(B);
    if (clipping) {
      EXPECT_GE(ink.Left, 10);
      EXPECT_LE(ink.Right, 25);
      EXPECT_LE(ink.Bottom, 20);
    } else {
      EXPECT_GT(ink.Right, 60);
    }
  }
}

TEST_F(TextCanvas, FarAwayTextDrawsNothing) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // Adding the text width to this x would overflow int32_t, so the position has to be rejected
  // without a wrapped sum.
  C().TextOut(kMax - 3, 0, "far");
  C().TextOut(-kMax, -kMax, "far");
  TTextStyle style;
  style.Clipping = false;
  // With clipping off the rectangle cannot hide the text, and kMax - 100 leaves room for its
  // width. This covers text that is merely far outside the bitmap.
  C().TextRect(Rect(0, 0, 10, 10), kMax - 100, 5, "far", style);
  EXPECT_TRUE(InkBox(B).IsEmpty());
  // The count shows that these calls were dropped before drawing, not just painted out of sight.
  EXPECT_EQ(C().DrawCount(), 0u);
}
