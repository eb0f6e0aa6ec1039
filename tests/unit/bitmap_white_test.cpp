// A new bitmap is white however it is read, although its white is written only where the
// first picture leaves it showing, and although its memory may come from a freed bitmap.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nuvcontrols/controls/NuvGraphics.h>
#include <nuvcontrols/graphics/Bitmap.h>

using namespace Nuv;

namespace {

constexpr int kW = 37, kH = 29;

// Frees a bitmap of the test size whose every pixel is some other colour, so that the
// next bitmap of that size may be handed its memory.
void LeaveGarbage(int scale = 1) {
  TBitmap old;
  old.SetDeviceScale(scale);
  old.SetSize(kW, kH);
  old.Canvas().Brush().SetColor(0x00123456);
  old.Canvas().FillRect(Rect(0, 0, kW, kH));
}

// Every pixel outside r is white (r may be empty).
::testing::AssertionResult WhiteOutside(const TBitmap& b, const TRect& r) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const bool inside = x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
      if (!inside && b.PixelColor(x, y) != clWhite)
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is "
                                             << b.PixelColor(x, y);
    }
  return ::testing::AssertionSuccess();
}

// Leaves every other pixel of the rows it is given alone.
class TStripes : public TPixelRowEditor {
 public:
  void Block(int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t* first,
             int64_t stride) override {
    for (int64_t y = y0; y < y1; ++y, first += stride)
      for (int64_t x = x0; x < x1; ++x)
        if ((x + y) % 2 == 0) first[x - x0] = 0x00FF0000;
  }
};

}  // namespace

// The first operation on a fresh bitmap gives the same picture as on a bitmap whose white
// was written out before it.
TEST(BitmapWhite, FirstPictureIsAsOverWrittenWhite) {
  struct Case {
    std::string Name;
    std::function<void(TBitmap&)> First;
  };
  const std::vector<Case> cases = {
      {"nothing", [](TBitmap&) {}},
      {"fill of a part", [](TBitmap& b) {
         b.Canvas().Brush().SetColor(clRed);
         b.Canvas().FillRect(Rect(3, 4, 20, 11));
       }},
      {"fill beyond every edge", [](TBitmap& b) {
         b.Canvas().Brush().SetColor(clRed);
         b.Canvas().FillRect(Rect(-5, -5, kW + 5, kH + 5));
       }},
      {"rectangle over all", [](TBitmap& b) { b.Canvas().Rectangle(0, 0, kW, kH); }},
      {"rectangle of full rows", [](TBitmap& b) { b.Canvas().Rectangle(-1, 5, kW + 1, 9); }},
      {"outline only", [](TBitmap& b) {
         b.Canvas().Brush().SetStyle(bsClear);
         b.Canvas().Rectangle(0, 0, kW, kH);
       }},
      {"rows of a gradient", [](TBitmap& b) {
         NuvGraphics::DrawGradient(b.Canvas(), Rect(0, 9, kW, 17), clBlack, clBlue,
                                   NuvGraphics::gdVertical, NuvGraphics::gpRectangle);
       }},
      {"rows of a gradient beyond the edges", [](TBitmap& b) {
         NuvGraphics::DrawGradient(b.Canvas(), Rect(-4, 20, kW + 4, kH + 3), clBlack, clBlue,
                                   NuvGraphics::gdVertical, NuvGraphics::gpRectangle);
       }},
      {"rows of a gradient short of the right edge", [](TBitmap& b) {
         NuvGraphics::DrawGradient(b.Canvas(), Rect(0, 9, kW - 1, 17), clBlack, clBlue,
                                   NuvGraphics::gdVertical, NuvGraphics::gpRectangle);
       }},
      {"columns of a gradient over all", [](TBitmap& b) {
         NuvGraphics::DrawGradient(b.Canvas(), Rect(0, 0, kW, kH), clBlack, clBlue,
                                   NuvGraphics::gdHorizontal, NuvGraphics::gpOrigin);
       }},
      {"columns of a gradient from the second column", [](TBitmap& b) {
         NuvGraphics::DrawGradient(b.Canvas(), Rect(1, 3, kW, kH), clBlack, clBlue,
                                   NuvGraphics::gdHorizontal, NuvGraphics::gpRectangle);
       }},
      {"diagonal gradient of a part", [](TBitmap& b) {
         NuvGraphics::DrawGradient(b.Canvas(), Rect(5, 6, 30, 20), clBlack, clBlue,
                                   NuvGraphics::gdDiagonal, NuvGraphics::gpRectangle);
       }},
      {"one pixel", [](TBitmap& b) { b.Canvas().SetPixel(36, 28, clRed); }},
  };
  // Above scale 1 pixel editors work on logical rows of their own, and device pixels are
  // compared.
  for (int scale : {1, 2})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Name + " at scale " + std::to_string(scale));
      LeaveGarbage(scale);
      TBitmap want;
      want.SetDeviceScale(scale);
      want.SetSize(kW, kH);
      want.ScanLine(0);  // every pixel written white now
      c.First(want);
      LeaveGarbage(scale);
      TBitmap b;
      b.SetDeviceScale(scale);
      b.SetSize(kW, kH);
      c.First(b);
      for (int y = 0; y < kH * scale; ++y)
        for (int x = 0; x < kW * scale; ++x)
          ASSERT_EQ(b.ScanLine(y)[x], want.ScanLine(y)[x]) << x << "," << y;
    }
  LeaveGarbage();
  TBitmap fresh;
  fresh.SetSize(kW, kH);
  EXPECT_TRUE(WhiteOutside(fresh, TRect{}));
}

TEST(BitmapWhite, PixelsAnEditorLeavesAloneAreWhite) {
  LeaveGarbage();
  TBitmap b;
  b.SetSize(kW, kH);
  TStripes stripes;
  b.Canvas().EditPixelRows(0, 0, kW, kH, stripes);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      ASSERT_EQ(b.PixelColor(x, y), (x + y) % 2 == 0 ? clRed : clWhite) << x << "," << y;
}

// The ways pixels leave a bitmap other than its canvas: each must see white.
TEST(BitmapWhite, EveryReaderSeesTheDeferredWhite) {
  const std::vector<std::pair<std::string, std::function<TGraphicsColor(TBitmap&)>>> readers = {
      {"PixelColor", [](TBitmap& b) { return b.PixelColor(kW - 1, kH - 1); }},
      {"ScanLine", [](TBitmap& b) { return PixelToColor(b.ScanLine(kH - 1)[kW - 1]); }},
      {"canvas Pixel", [](TBitmap& b) { return b.Canvas().Pixel(kW - 1, kH - 1); }},
      {"cairo through Surface", [](TBitmap& b) {
         cairo_surface_t* s = b.Surface();
         cairo_surface_flush(s);
         const auto* p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
         return PixelToColor(p[(kH - 1) * (cairo_image_surface_get_stride(s) / 4) + kW - 1]);
       }},
      {"Assign", [](TBitmap& b) {
         TBitmap copy;
         copy.Assign(b);
         return copy.PixelColor(kW - 1, kH - 1);
       }},
      {"drawn onto another bitmap", [](TBitmap& b) {
         TBitmap other;
         other.SetSize(kW, kH);
         other.Canvas().Brush().SetColor(clRed);
         other.Canvas().FillRect(Rect(0, 0, kW, kH));
         other.Canvas().Draw(0, 0, b);
         return other.PixelColor(kW - 1, kH - 1);
       }},
      {"grown", [](TBitmap& b) {
         b.SetSize(kW + 3, kH + 2);
         return b.PixelColor(kW - 1, kH - 1);
       }},
  };
  for (const auto& [name, read] : readers) {
    SCOPED_TRACE(name);
    LeaveGarbage();
    TBitmap b;
    b.SetSize(kW, kH);
    b.Canvas().Brush().SetColor(clRed);
    b.Canvas().FillRect(Rect(0, 0, kW, 2));  // the top rows real, the rest still deferred
    EXPECT_EQ(read(b), clWhite);
  }
}

TEST(BitmapWhite, PngOfAFreshBitmapIsWhite) {
  LeaveGarbage();
  TBitmap b;
  b.SetSize(kW, kH);
  const std::string path = std::string(NUV_TEST_OUTPUT_DIR) + "/bitmap_white.png";
  std::filesystem::create_directories(NUV_TEST_OUTPUT_DIR);
  ASSERT_TRUE(b.SaveToPNG(path));
  TBitmap back;
  ASSERT_TRUE(back.LoadFromPNG(path));
  EXPECT_TRUE(WhiteOutside(back, TRect{}));
}

// A surface somebody else still holds is not handed to the next bitmap.
TEST(BitmapWhite, ASurfaceStillReferencedIsNotReused) {
  cairo_surface_t* kept = nullptr;
  {
    TBitmap b;
    b.SetSize(kW, kH);
    kept = cairo_surface_reference(b.Surface());
  }
  TBitmap next;
  next.SetSize(kW, kH);
  EXPECT_NE(next.Surface(), kept);
  next.Canvas().Brush().SetColor(clRed);
  next.Canvas().FillRect(Rect(0, 0, kW, kH));
  const auto* p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(kept));
  EXPECT_EQ(PixelToColor(p[0]), clWhite);  // the holder's pixels are its own
  cairo_surface_destroy(kept);
}

// A freed bitmap's memory serves the next bitmap of a similar size too (a resize), and a
// bitmap resized without its picture is white all over: neither shows what was there.
TEST(BitmapWhite, MemoryOfAnotherSizeAndABlankResizeShowNothingOld) {
  for (auto [w, h] : {std::pair{kW - 1, kH}, std::pair{kW, kH - 3}, std::pair{kW / 2 + 1, kH}}) {
    LeaveGarbage();
    TBitmap b;
    b.SetSize(w, h);
    EXPECT_TRUE(WhiteOutside(b, TRect{})) << w << " x " << h;
  }
  TBitmap b;
  b.SetSize(kW, kH);
  b.Canvas().Brush().SetColor(clRed);
  b.Canvas().FillRect(Rect(0, 0, kW, kH));
  b.SetSizeBlank(kW + 5, kH - 2);
  EXPECT_EQ(b.Width(), kW + 5);
  EXPECT_TRUE(WhiteOutside(b, TRect{}));
  b.Canvas().Brush().SetColor(clRed);
  b.Canvas().FillRect(Rect(0, 0, 4, 4));
  b.SetSize(kW, kH);  // the picture kept, the rest white
  EXPECT_EQ(b.PixelColor(3, 3), clRed);
  EXPECT_TRUE(WhiteOutside(b, TRect{0, 0, 4, 4}));
}
