// Repainting, z-order, clipping and alignment of the layer, read back from presented pixels.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/ui/CustomControl.h>
#include <nuvcontrols/ui/GraphicControl.h>

using namespace Nuv;

namespace {

// Paints itself in one flat colour through an off-screen bitmap, like the real controls.
template <class Base>
class TFlat : public Base {
 public:
  explicit TFlat(TComponent* owner) : Base(owner) {}
  TGraphicsColor fill = clRed;
  int paints = 0;
  void Paint() override {
    ++paints;
    TBitmap bmp;
    bmp.SetSize(this->Width(), this->Height());
    bmp.Canvas().Brush().SetColor(fill);
    bmp.Canvas().FillRect(TRect{0, 0, this->Width(), this->Height()});
    this->Canvas().Draw(0, 0, bmp);
  }
};
using TFlatWindowed = TFlat<TCustomControl>;
using TFlatWindowless = TFlat<TGraphicControl>;

class LayerPaint : public HeadlessFixture {};

}  // namespace

TEST_F(LayerPaint, WindowlessChildrenLieBeneathWindowedSiblingsWhateverTheOrder) {
  auto* windowed = Make<TFlatWindowed>();
  windowed->SetBounds(10, 10, 40, 40);
  windowed->fill = clBlue;
  auto* windowless = Make<TFlatWindowless>();  // created later, still beneath
  windowless->SetBounds(30, 30, 40, 40);
  windowless->fill = clLime;
  auto& d = Driver();
  EXPECT_EQ(d.Pixel(35, 35), clBlue);
  EXPECT_EQ(d.Pixel(60, 60), clLime);
  // Painting the windowless one at once does not reach into the windowed one.
  windowless->fill = clYellow;
  windowless->Paint();
  EXPECT_EQ(d.Pixel(35, 35), clBlue);
  EXPECT_EQ(d.Pixel(60, 60), clYellow);
}

TEST_F(LayerPaint, RepaintAtOnceShowsAtOnceWhileARequestWaitsForThePaintCycle) {
  auto* c = Make<TFlatWindowed>();
  c->SetBounds(0, 0, 20, 20);
  auto& d = Driver();
  ASSERT_EQ(d.Pixel(5, 5), clRed);
  c->fill = clBlue;
  c->Invalidate();
  EXPECT_EQ(d.Pixel(5, 5), clRed) << "a request is painted in the next cycle";
  d.ProcessPaints();
  EXPECT_EQ(d.Pixel(5, 5), clBlue);
  c->fill = clLime;
  c->Paint();
  EXPECT_EQ(d.Pixel(5, 5), clLime) << "painting at once presents at once";
}

TEST_F(LayerPaint, ChildrenAreClippedToTheirParentAndToTheWindow) {
  auto* parent = Make<TFlatWindowed>();
  parent->SetBounds(10, 10, 30, 30);
  parent->fill = clBlue;
  auto* child = Make<TFlatWindowed>(parent);
  child->SetBounds(20, 20, 100, 100);  // reaches past the parent
  child->fill = clLime;
  auto* edge = Make<TFlatWindowed>();
  edge->SetBounds(290, 190, 100, 100);  // reaches past the window
  auto& d = Driver();
  EXPECT_EQ(d.Pixel(35, 35), clLime);
  EXPECT_NE(d.Pixel(45, 45), clLime);
  EXPECT_EQ(d.Pixel(299, 199), clRed);
}

TEST_F(LayerPaint, AControlWithoutAFormPaintsIntoNothing) {
  TFlatWindowed loose(nullptr);
  loose.SetBounds(0, 0, 10, 10);
  loose.Paint();  // no surface: must simply draw nothing
  EXPECT_EQ(loose.paints, 1);
}

TEST_F(LayerPaint, AlignedChildrenFollowEveryResize) {
  auto* client = Make<TFlatWindowed>();
  client->SetAlign(alClient);
  auto* bottom = Make<TFlatWindowless>();
  bottom->SetHeight(22);
  bottom->SetAlign(alBottom);
  auto& d = Driver();
  EXPECT_EQ(client->BoundsRect(), (TRect{0, 0, 300, 178}));
  EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 178, 300, 200}));
  d.Resize(400, 260);
  EXPECT_EQ(client->BoundsRect(), (TRect{0, 0, 400, 238}));
  EXPECT_EQ(bottom->BoundsRect(), (TRect{0, 238, 400, 260}));
  d.Resize(0, 0);
  EXPECT_EQ(client->BoundsRect(), (TRect{0, 0, 0, 0}));
  d.Resize(50, 10);
  EXPECT_EQ(bottom->BoundsRect(), (TRect{0, -12, 50, 10}));
  EXPECT_EQ(client->Height(), 0);
}

TEST_F(LayerPaint, HiddenControlsArePaintedNeitherInTheCycleNorAtOnce) {
  auto* c = Make<TFlatWindowed>();
  c->SetBounds(0, 0, 20, 20);
  c->SetVisible(false);
  auto& d = Driver();
  const TGraphicsColor background = d.Pixel(5, 5);
  c->Paint();
  EXPECT_EQ(d.Pixel(5, 5), background);
  c->SetVisible(true);
  d.ProcessPaints();
  EXPECT_EQ(d.Pixel(5, 5), clRed);
}

// What covers a control is worked out once and kept; every change that decides it (a
// sibling above hidden, moved, restacked, removed or added, the control itself moved) is
// seen by the next drawing at once.
TEST_F(LayerPaint, WhatCoversAControlFollowsEveryChangeOfTheWindowsAboveIt) {
  auto* below = Make<TFlatWindowed>();
  below->SetBounds(10, 10, 40, 40);
  auto* above = Make<TFlatWindowed>();
  above->SetBounds(30, 30, 40, 40);
  above->fill = clBlue;
  auto& d = Driver();
  ASSERT_EQ(d.Pixel(35, 35), clBlue);
  // Drawn at once, the lower control shows at (x, 35) exactly when nothing covers it there.
  int x = 35;
  auto drawnBelow = [&](TGraphicsColor fill) {
    below->fill = fill;
    below->Paint();
    return d.Pixel(x, 35);
  };
  EXPECT_EQ(drawnBelow(clLime), clBlue);
  above->SetVisible(false);
  EXPECT_EQ(drawnBelow(clYellow), clYellow) << "hidden";
  above->SetVisible(true);
  d.ProcessPaints();
  EXPECT_EQ(drawnBelow(clLime), clBlue) << "shown again";
  above->SetLeft(100);
  EXPECT_EQ(drawnBelow(clYellow), clYellow) << "moved away";
  above->SetLeft(30);
  d.ProcessPaints();
  EXPECT_EQ(drawnBelow(clLime), clBlue) << "moved back";
  above->SetTabOrder(0);
  EXPECT_EQ(drawnBelow(clYellow), clYellow) << "stacked beneath";
  below->SetTabOrder(0);
  d.ProcessPaints();
  EXPECT_EQ(drawnBelow(clLime), clBlue) << "stacked above again";
  below->SetLeft(40);
  d.ProcessPaints();
  x = 45;
  EXPECT_EQ(drawnBelow(clYellow), clBlue) << "moved further under it";
  EXPECT_EQ(d.Pixel(75, 25), clYellow) << "moved: its new place beside the cover";
  above->SetParent(nullptr);
  EXPECT_EQ(drawnBelow(clLime), clLime) << "removed";
  auto* added = Make<TFlatWindowed>();
  added->SetBounds(20, 20, 30, 30);
  added->fill = clBlue;
  d.ProcessPaints();
  EXPECT_EQ(drawnBelow(clYellow), clBlue) << "a new one added above";
}
