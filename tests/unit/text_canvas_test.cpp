#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/Bitmap.h"

using namespace Nuv;

namespace {

// A white bitmap with black default text; helpers read back what was painted.
class TextCanvas : public ::testing::Test {
 protected:
  void SetUp() override { B.SetSize(200, 40); }
  TCanvas& C() { return B.Canvas(); }
  // Rows in [x0, x1) that hold a pixel darker than mid grey.
  int DarkPixelsInRow(int y, int x0, int x1) const {
    int n = 0;
    for (int x = x0; x < x1; ++x)
      if (Red(B.PixelColor(x, y)) < 128) ++n;
    return n;
  }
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
  EXPECT_EQ(C().TextWidth(""), 0);
  EXPECT_EQ(C().TextHeight(""), 0);
  EXPECT_EQ(C().TextHeight("AaBbCcDd"), 17);  // Sans 10 at 96 dpi
  EXPECT_EQ(C().TextExtent("Change colour scheme"), (TPoint{148, 17}));
  C().Font().SetSize(9);
  EXPECT_EQ(C().TextExtent("Change colour scheme"), (TPoint{138, 15}));
  C().Font().SetSize(0);
  int last = 0;
  for (std::string s : {"i", "ii", "iiW", "iiWW", "iiWW m"}) {
    const int w = C().TextWidth(s);
    EXPECT_GT(w, last) << s;
    last = w;
  }
  // The raw text is measured: '&' counts as a character.
  EXPECT_GT(C().TextWidth("&Open"), C().TextWidth("Open"));
}
