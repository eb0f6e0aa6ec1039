// The bevels of the layer's panel and of TNuvPanel: drawn only as far as they can show, so
// that a huge BevelWidth paints at once, with the same pixels as drawing every frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "CpuClock.h"
#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/ui/CustomPanel.h>

using namespace Nuv;
using NuvPanel::TNuvPanel;

namespace {

constexpr int32_t kW = 9, kH = 6;

struct TBevels {
  TGraphicsBevelCut Outer, Inner;
};
const TBevels kBevels[] = {
    {bvRaised, bvNone}, {bvLowered, bvRaised}, {bvNone, bvLowered}, {bvSpace, bvLowered}};

// The bevels as written: for each present bevel, Width nested frames one after the other,
// with no bound, on a face of one colour.
std::unique_ptr<TBitmap> EveryFrame(TGraphicsColor face, const TBevels& b, int32_t width,
                                    TGraphicsColor light, TGraphicsColor dark) {
  auto out = std::make_unique<TBitmap>();
  TBitmap& bmp = *out;
  bmp.SetSize(kW, kH);
  TCanvas& c = bmp.Canvas();
  c.Brush().SetColor(face);
  c.FillRect(TRect{0, 0, kW, kH});
  int32_t inset = 0;
  for (TGraphicsBevelCut cut : {b.Outer, b.Inner}) {
    if (cut == bvNone) continue;
    const TGraphicsColor tl = cut == bvLowered ? dark : light, br = cut == bvLowered ? light : dark;
    for (int32_t k = 0; k < width; ++k, ++inset) {
      c.Pen().SetColor(tl);
      c.MoveTo(inset, kH - 1 - inset);
      c.LineTo(inset, inset);
      c.LineTo(kW - 1 - inset, inset);
      c.Pen().SetColor(br);
      c.LineTo(kW - 1 - inset, kH - 1 - inset);
      c.LineTo(inset, kH - 1 - inset);
    }
  }
  return out;
}

class PanelBevel : public HeadlessFixture {
 public:
  using HeadlessFixture::Driver;
  void ExpectPicture(const TControl& p, const std::unique_ptr<TBitmap>& want, const std::string& what) {
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x)
        ASSERT_EQ(Driver().Pixel(p, x, y), want->PixelColor(x, y))
            << what << " at (" << x << ", " << y << ")";
  }
  // Paints p and returns how long the paint cycle took.
  double PaintSeconds(TControl& p) {
    p.Invalidate();
    const auto t0 = NuvTest::TThreadCpuClock::now();
    Driver().ProcessPaints();
    return std::chrono::duration<double>(NuvTest::TThreadCpuClock::now() - t0).count();
  }
};

// Widths up to beyond the longer side, where frames stop showing, and then the largest one,
// for each mix of bevels; light and dark are the colours the panel draws its frames in.
void ExpectBoundedBevels(PanelBevel& t, TCustomPanel& p, TGraphicsColor light, TGraphicsColor dark) {
  for (const TBevels& b : kBevels) {
    p.SetBevelOuter(b.Outer);
    p.SetBevelInner(b.Inner);
    for (int32_t width = 1; width <= kW + 2; ++width) {
      p.SetBevelWidth(width);
      t.Driver().ProcessPaints();
      t.ExpectPicture(p, EveryFrame(clWhite, b, width, light, dark), "width " + std::to_string(width));
    }
    p.SetBevelWidth(std::numeric_limits<int32_t>::max());
    EXPECT_LT(t.PaintSeconds(p), 0.5);
    t.ExpectPicture(p, EveryFrame(clWhite, b, kW + 2, light, dark), "largest width");
  }
}

TEST_F(PanelBevel, LayerPanelEqualsEveryFrameAndAHugeWidthPaintsAtOnce) {
  auto* p = Make<TCustomPanel>();
  p->SetBounds(0, 0, kW, kH);
  p->SetColor(clWhite);
  ExpectBoundedBevels(*this, *p, ColorToRGB(clBtnHighlight), ColorToRGB(clBtnShadow));
}

TEST_F(PanelBevel, NuvPanelEqualsEveryFrameAndAHugeWidthPaintsAtOnce) {
  auto* p = Make<TNuvPanel>();
  p->SetBounds(0, 0, kW, kH);
  p->SetColorFace(clWhite);  // one colour: the face is a flat white
  p->SetColorGrad(clWhite);
  ExpectBoundedBevels(*this, *p, p->ColorLight(), p->ColorDark());
}

}  // namespace
