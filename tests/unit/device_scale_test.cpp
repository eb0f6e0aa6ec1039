// Pictures at device scales 2 and 3 against scale 1: outside the boxes where text was drawn
// every logical pixel is a uniform block of its scale-1 colour; inside them the glyphs have
// device pixels of their own. Input stays in logical pixels whatever the scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvGraphics.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/controls/NuvTrackBar.h>
#include "demo/main.h"
#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/backend/headless/HeadlessDriver.h>
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/graphics/internal/TestHooks.h>
#include <nuvcontrols/streaming/FormResources.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/CustomPanel.h>
#include <nuvcontrols/ui/Label.h>

using namespace Nuv;

namespace {

// What a window showed after a full repaint, and where text was drawn in it.
struct TShown {
  // Width and Height are logical, while Pixels holds Width * Scale device pixels in each of Height
  // * Scale rows.
  int32_t Width = 0, Height = 0, Scale = 1;
  std::vector<uint32_t> Pixels;  // device pixels, rows without padding
  std::vector<TRect> Text;       // logical pixels
  // Takes device coordinates and does not check them. With Width 240 and Scale 2 a row has 480
  // entries, so At(3, 1) reads index 483. The cast comes first so that the whole product is
  // computed as size_t.
  uint32_t At(int32_t dx, int32_t dy) const {
    return Pixels[static_cast<size_t>(dy) * Width * Scale + dx];
  }
};

// Copies row by row through ScanLine, taking DeviceWidth pixels from each, so that any padding
// between rows stays out and two results can be compared as plain vectors.
std::vector<uint32_t> DevicePixels(const TBitmap& b) {
  std::vector<uint32_t> out;
  for (int32_t y = 0; y < b.DeviceHeight(); ++y)
    out.insert(out.end(), b.ScanLine(y), b.ScanLine(y) + b.DeviceWidth());
  return out;
}

// Repaints the whole window and takes what it shows. What was presented before must be the
// same picture: the incremental paints at a scale agree with a full one.
TShown Take(THeadlessDriver& driver) {
  TCustomForm& form = driver.Form();
  // Copied before the repaint below replaces the presented picture; this copy is what the
  // incremental paints had produced.
  const std::vector<uint32_t> before = DevicePixels(driver.Presented());
  TShown shown;
  {
    // The log has to be alive while the paints run. Invalidating the whole form makes all its text
    // be drawn again, so no box is left out because its control was already up to date.
    TestHooks::TTextAreaLog log;
    form.Invalidate();
    driver.ProcessPaints();
    shown.Text = log.On(form.BackBuffer().Surface());
  }
  const TBitmap& p = driver.Presented();
  shown.Width = p.Width();
  shown.Height = p.Height();
  shown.Scale = p.DeviceScale();
  shown.Pixels = DevicePixels(p);
  // A failed expectation does not stop the function, so the caller still gets the repainted
  // picture for its own comparison.
  EXPECT_EQ(before, shown.Pixels) << "the presented picture differs from a full repaint";
  return shown;
}

// An empty list gives false, so for a control without text Compare checks the entire picture.
bool InAny(const std::vector<TRect>& boxes, int32_t x, int32_t y) {
  for (const TRect& r : boxes)
    if (r.Contains(x, y)) return true;
  return false;
}

// The comparison of a scaled picture with the scale-1 one; an empty string when it holds.
std::string Compare(const TShown& one, const TShown& scaled) {
  std::ostringstream fault;
  // The loops below index both pictures with the same logical coordinates, so unequal sizes must
  // end the comparison before At is called.
  if (one.Width != scaled.Width || one.Height != scaled.Height)
    return "logical sizes differ";
  const int32_t s = scaled.Scale;
  // Text boxes are logical: the same at both scales.
  std::vector<TRect> text = one.Text;
  // A pixel is excused if either picture drew text there, since the test is about what lies
  // outside both sets of boxes.
  text.insert(text.end(), scaled.Text.begin(), scaled.Text.end());
  int64_t wrong = 0;
  for (int32_t y = 0; y < one.Height; ++y)
    for (int32_t x = 0; x < one.Width; ++x) {
      if (InAny(text, x, y)) continue;
      const uint32_t want = one.At(x, y);
      // One counter walks the s by s block: k % s is the column and k / s the row. For s = 3 and k
      // = 5 that is column 2, row 1, so logical pixel (10, 4) is read at device pixel (32, 13).
      for (int32_t k = 0; k < s * s; ++k) {
        const uint32_t got = scaled.At(x * s + k % s, y * s + k / s);
        if (got == want) continue;
        // The first mismatch is described in full and the others are just counted, which keeps the
        // message short when a whole area is wrong.
        if (wrong++ == 0)
          fault << "logical pixel (" << x << ", " << y << ") device (" << x * s + k % s << ", "
                << y * s + k / s << "): " << std::hex << got << " instead of " << want
                << std::dec << "; ";
      }
    }
  if (wrong) fault << wrong << " device pixels outside text differ from the enlarged picture; ";
  // Inside the text boxes the demand is reversed: at least one device pixel must differ from the
  // enlarged scale-1 picture. Glyphs that were merely blown up would give own == 0 and are
  // reported. The boxes must lie within the picture, because At checks no bounds.
  for (const TRect& r : scaled.Text) {
    int64_t own = 0;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x)
        for (int32_t k = 0; k < s * s; ++k)
          own += scaled.At(x * s + k % s, y * s + k / s) != one.At(x, y);
    if (own == 0)
      fault << "text box (" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom
            << ") is the enlarged scale-1 text; ";
  }
  return fault.str();
}

// The parameter is the device scale that is compared with scale 1.
class DeviceScale : public ::testing::TestWithParam<int> {
 protected:
  // ShowDemo and ShowControl reset the application themselves; this one also covers a test that an
  // exception ends halfway through.
  void TearDown() override {
    Application().Reset();
    RequireDerivedFormResource = true;  // the default again
  }
};

// ---------------------------------------------------------------- the demo window

using TDemoInput = std::function<void(Main::TfrmMain&, THeadlessDriver&)>;

// Runs a complete application life at one scale: start, create the form, play the input, take the
// picture, reset. The result owns its pixels and boxes, so it outlives the form and two runs can
// be compared afterwards.
TShown ShowDemo(int scale, const TDemoInput& input) {
  RequireDerivedFormResource = true;
  Application().Initialize(std::make_unique<THeadlessBackend>(scale));
  Application().CreateForm(Main::frmMain);
  TShown shown;
  {
    // The driver's scope ends before Reset, because the driver refers to the form that the
    // application created.
    THeadlessDriver driver(*Main::frmMain);
    input(*Main::frmMain, driver);
    shown = Take(driver);
  }
  Application().Reset();
  return shown;
}

struct TDemoState {
  const char* Name;
  TDemoInput Input;
};

// The coordinates are logical and relative to the named control, so the same input serves each
// scale unchanged.
const TDemoState kDemoStates[] = {
    {"start", [](Main::TfrmMain&, THeadlessDriver&) {}},
    {"dragged",
     [](Main::TfrmMain& f, THeadlessDriver& d) {
       d.MoveTo(*f.NuvTrackBar1, 5, 14);
       d.Press();
       d.MoveTo(*f.NuvTrackBar1, 50, 14);
       d.Release();
     }},
    {"scheme2",
     [](Main::TfrmMain& f, THeadlessDriver& d) {
       d.MoveTo(*f.NuvButton1, 90, 12);
       d.Click();
     }},
};

TEST_P(DeviceScale, DemoStatesAreTheScaleOnePictureEnlargedButForSharperText) {
  const int s = GetParam();
  for (const TDemoState& state : kDemoStates) {
    SCOPED_TRACE(state.Name);
    const TShown one = ShowDemo(1, state.Input);
    const TShown scaled = ShowDemo(s, state.Input);
    ASSERT_EQ(scaled.Scale, s);
    // Both directions grow by s, so scale 3 needs nine times the pixels. This is asserted because
    // Compare indexes the scaled picture on that assumption.
    ASSERT_EQ(scaled.Pixels.size(), one.Pixels.size() * s * s);
    // The caption and the link, at the least.
    EXPECT_GE(scaled.Text.size(), 2u);
    EXPECT_EQ(Compare(one, scaled), "");
  }
}

// ---------------------------------------------------------------- every control's schemes

struct TControlCase {
  std::string Name;
  // Gets the driver as well as the form, so that a case can hover or press what it has just built.
  std::function<void(TForm&, THeadlessDriver&)> Build;
  bool Text;  // the control draws text
};

// The counterpart of ShowDemo for a bare form. The form has no owner here, so the unique_ptr must
// release it after the driver has gone and before the application is reset.
TShown ShowControl(int scale, const TControlCase& c) {
  Application().Initialize(std::make_unique<THeadlessBackend>(scale));
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(0, 0, 240, 120);
  TShown shown;
  {
    THeadlessDriver driver(*form);
    c.Build(*form, driver);
    // Take compares what is already presented with a full repaint, so the changes made by Build
    // have to be painted first.
    driver.ProcessPaints();
    shown = Take(driver);
  }
  form.reset();
  Application().Reset();
  return shown;
}

// Makes the form both owner and parent, so the returned pointer is borrowed and callers never
// delete it. The last two numbers are width and height, not the right and bottom edges of a TRect.
template <class T>
T* Place(TForm& form, int32_t l, int32_t t, int32_t w, int32_t h) {
  T* c = CreateComponent<T>(&form);
  c->SetParent(&form);
  c->SetBounds(l, t, w, h);
  return c;
}

std::vector<TControlCase> ControlCases() {
  std::vector<TControlCase> cases;
  // The button's enumeration runs from csNeoDesert to csCustom, with the custom scheme last; the
  // panel, progress bar and track bar loops below start at csCustom instead.
  for (int k = NuvButton::csNeoDesert; k <= NuvButton::csCustom; ++k) {
    const auto scheme = static_cast<NuvButton::TColorScheme>(k);
    // Plain, hovered and pressed: the three state colour sets and the pressed offset.
    for (int state = 0; state < 3; ++state)
      cases.push_back({"button scheme " + std::to_string(k) + " state " + std::to_string(state),
                       [scheme, state](TForm& f, THeadlessDriver& d) {
                         // Scheme and state are captured by value because the function is called
                         // after these loops have ended.
                         auto* b = Place<NuvButton::TNuvButton>(f, 20, 30, 180, 25);
                         b->SetCaption("Change &colour scheme");
                         b->SetColorScheme(scheme);
                         // The two conditions build on each other: state 1 hovers, and state 2
                         // hovers and then presses without releasing, so the picture is taken
                         // while the button is down.
                         if (state > 0) d.MoveTo(*b, 90, 12);
                         if (state > 1) d.Press();
                       },
                       true});
  }
  // A glyph of logical pixels: drawn as blocks, its top-left pixel (read through the bitmap)
  // the transparent colour.
  for (bool transparent : {false, true})
    cases.push_back({std::string("button with glyph, transparent ") + (transparent ? "on" : "off"),
                     [transparent](TForm& f, THeadlessDriver&) {
                       auto* b = Place<NuvButton::TNuvButton>(f, 10, 20, 200, 60);
                       TBitmap glyph;
                       glyph.SetSize(12, 10);
                       glyph.Canvas().Brush().SetColor(0x0000FF00);
                       // The fill reaches pixel (0, 0), and the line and dot below leave that
                       // corner alone. With transparency on, the fill colour is therefore the one
                       // that drops out.
                       glyph.Canvas().FillRect(TRect{0, 0, 12, 10});
                       glyph.Canvas().Pen().SetColor(0x00FF0000);
                       glyph.Canvas().MoveTo(0, 9);
                       glyph.Canvas().LineTo(11, 0);
                       glyph.Canvas().SetPixel(5, 5, 0x000000FF);
                       b->SetGlyph(glyph);
                       b->SetTransparentGlyph(transparent);
                       b->SetCaption("Glyph");
                       b->SetLayout(NuvButton::blGlyphTop);
                     },
                     true});
  // The layer's own panel and label.
  for (auto bevel : {bvRaised, bvLowered})
    cases.push_back({std::string("layer panel and label, bevel ") + (bevel == bvRaised ? "raised" : "lowered"),
                     [bevel](TForm& f, THeadlessDriver&) {
                       auto* p = Place<TCustomPanel>(f, 10, 10, 200, 60);
                       p->SetCaption("Layer panel");
                       p->SetBevelOuter(bevel);
                       p->SetBevelWidth(2);
                       auto* l = Place<TLabel>(f, 10, 80, 200, 20);
                       l->SetCaption("A label");
                     },
                     true});
  for (int k = NuvPanel::csCustom; k <= NuvPanel::csSun; ++k)
    cases.push_back({"panel scheme " + std::to_string(k),
                     [k](TForm& f, THeadlessDriver&) {
                       auto* p = Place<NuvPanel::TNuvPanel>(f, 5, 5, 230, 110);
                       p->SetCaption("Panel caption");
                       p->SetColorScheme(static_cast<NuvPanel::TColorScheme>(k));
                     },
                     true});
  for (int k = NuvProgressBar::csCustom; k <= NuvProgressBar::csToxic; ++k)
    for (bool vertical : {false, true})
      cases.push_back({"progress bar scheme " + std::to_string(k) + (vertical ? " vertical" : ""),
                       [k, vertical](TForm& f, THeadlessDriver&) {
                         // The sides are chosen for the orientation, 17 by 100 upright and 200 by
                         // 16 lying, but the size does not turn the bar; SetOrientation does that.
                         auto* b = vertical ? Place<NuvProgressBar::TNuvProgressBar>(f, 20, 5, 17, 100)
                                            : Place<NuvProgressBar::TNuvProgressBar>(f, 10, 40, 200, 16);
                         if (vertical) b->SetOrientation(pbVertical);
                         b->SetColorScheme(static_cast<NuvProgressBar::TColorScheme>(k));
                         b->SetPosition(37);
                       },
                       false});
  for (int k = NuvTrackBar::csCustom; k <= NuvTrackBar::csSun; ++k)
    for (bool vertical : {false, true})
      cases.push_back({"track bar scheme " + std::to_string(k) + (vertical ? " vertical" : ""),
                       [k, vertical](TForm& f, THeadlessDriver&) {
                         auto* t = vertical ? Place<NuvTrackBar::TNuvTrackBar>(f, 20, 5, 28, 100)
                                            : Place<NuvTrackBar::TNuvTrackBar>(f, 10, 40, 150, 28);
                         if (vertical) t->SetOrientation(trVertical);
                         t->SetColorScheme(static_cast<NuvTrackBar::TColorScheme>(k));
                         t->SetPosition(3);
                       },
                       false});
  return cases;
}

TEST_P(DeviceScale, EveryControlSchemeIsTheScaleOnePictureEnlargedButForSharperText) {
  const int s = GetParam();
  for (const TControlCase& c : ControlCases()) {
    SCOPED_TRACE(c.Name);
    const TShown one = ShowControl(1, c);
    const TShown scaled = ShowControl(s, c);
    ASSERT_EQ(scaled.Scale, s);
    // Works both ways: it fails when a captioned control logged no text and when a bar logged
    // some. For the bars it also means that no pixel is excused in Compare.
    EXPECT_EQ(!scaled.Text.empty(), c.Text);
    EXPECT_EQ(Compare(one, scaled), "");
  }
}

// The suffix gives the names x2 and x3.
INSTANTIATE_TEST_SUITE_P(Scales, DeviceScale, ::testing::Values(2, 3),
                         [](const auto& info) { return "x" + std::to_string(info.param); });

// ---------------------------------------------------------------- drawing operations

// Operations the controls use rarely or not at all, on bitmaps of scale 1 and s.
TEST(DeviceScaleCanvas, OperationsPaintBlocksAndPixelsReadBackLogical) {
  // The same logical calls run on each bitmap, so any difference comes from the scale alone.
  auto paint = [](TCanvas& c) {
    c.Brush().SetColor(0x00203040);
    // Covers the full 40 by 30 bitmap, so the comparison does not depend on what a new bitmap
    // contains.
    c.FillRect(TRect{0, 0, 40, 30});
    c.Pen().SetColor(0x00FF8000);
    c.MoveTo(2, 3);
    c.LineTo(37, 21);  // a slope that is neither flat nor 45 degrees
    c.MoveTo(30, 2);
    // Goes 25 left and 26 down, a steep line towards the left, where the first went 35 right and
    // 18 down.
    c.LineTo(5, 28);
    c.Pen().SetWidth(3);
    c.MoveTo(4, 25);
    c.LineTo(33, 6);
    // Back to one pixel, or the rectangle's outline would be drawn with the wide pen.
    c.Pen().SetWidth(1);
    c.Brush().SetColor(0x000000C0);
    c.Rectangle(10, 10, 20, 16);
    // The last pixel inside the bitmap; its neighbour below lies just outside and must leave no
    // trace.
    c.SetPixel(39, 29, 0x00ABCDEF);
    c.SetPixel(40, 30, 0x00FFFFFF);  // off the bitmap
    // Each direction gets a strip five pixels wide: 22 to 27, 27 to 32 and 32 to 37.
    for (uint8_t direction = 0; direction < 3; ++direction)
      for (auto placement : {NuvGraphics::gpRectangle, NuvGraphics::gpOrigin})
        NuvGraphics::DrawGradient(c, TRect{22 + direction * 5, 22, 27 + direction * 5, 29},
                                  0x00102030, 0x00F0E0D0, direction, placement);
    NuvGraphics::DrawGradient(c, TRect{3, 3, 9, 9}, 0x00FF0000, 0x0000FF00, NuvGraphics::gdDiagonal,
                              NuvGraphics::gpRectangle);
  };
  TBitmap one;
  one.SetSize(40, 30);
  paint(one.Canvas());
  for (int s : {2, 3, 4}) {
    SCOPED_TRACE(s);
    TBitmap scaled;
    // The scale is set before the size, so the pixels are laid out for 40 * s by 30 * s from the
    // start.
    scaled.SetDeviceScale(s);
    scaled.SetSize(40, 30);
    ASSERT_EQ(scaled.DeviceWidth(), 40 * s);
    paint(scaled.Canvas());
    EXPECT_EQ(scaled.Canvas().DeviceScale(), s);
    int wrong = 0;
    for (int32_t y = 0; y < 30 * s; ++y)
      for (int32_t x = 0; x < 40 * s; ++x)
        wrong += scaled.ScanLine(y)[x] != one.ScanLine(y / s)[x / s];
    EXPECT_EQ(wrong, 0);
    for (int32_t y = 0; y < 30; y += 7)
      for (int32_t x = 0; x < 40; x += 3)
        EXPECT_EQ(scaled.Canvas().Pixel(x, y), one.Canvas().Pixel(x, y));
    EXPECT_EQ(scaled.Canvas().Pixel(39, 29), 0x00ABCDEF);
    // Column 40 is the first one outside; reading there gives clNone instead of a colour.
    EXPECT_EQ(scaled.Canvas().Pixel(40, 0), clNone);

    // A scale-1 bitmap becomes blocks; one of the same scale is copied pixel for pixel;
    // one of a larger scale gives the top-left pixel of its blocks.
    TBitmap target;
    target.SetDeviceScale(s);
    target.SetSize(50, 40);
    target.Canvas().Draw(5, 4, one);
    TBitmap same;
    same.SetDeviceScale(s);
    same.SetSize(50, 40);
    same.Canvas().Draw(5, 4, scaled);
    TBitmap down;
    down.SetSize(50, 40);
    down.Canvas().Draw(5, 4, scaled);
    // Drawing scale 1 onto scale 1 gives the expected picture for all three targets. The offset
    // (5, 4) leaves a margin round the 40 by 30 source, so pixels the draw must not touch are
    // compared too.
    TBitmap ref;
    ref.SetSize(50, 40);
    ref.Canvas().Draw(5, 4, one);
    wrong = 0;
    for (int32_t y = 0; y < 40 * s; ++y)
      for (int32_t x = 0; x < 50 * s; ++x) {
        wrong += target.ScanLine(y)[x] != ref.ScanLine(y / s)[x / s];
        wrong += same.ScanLine(y)[x] != ref.ScanLine(y / s)[x / s];
      }
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 50; ++x) wrong += down.ScanLine(y)[x] != ref.ScanLine(y)[x];
    EXPECT_EQ(wrong, 0);
  }
}

TEST(DeviceScaleCanvas, TextKeepsItsLogicalLayoutAndGainsDetail) {
  TBitmap one, two;
  two.SetDeviceScale(2);
  for (TBitmap* b : {&one, &two}) {
    b->SetSize(160, 30);
    b->Canvas().Font().SetSize(11);
    b->Canvas().TextOut(4, 5, "Sharp &text");
  }
  // Layout is measured in logical pixels, so the extent must match exactly, although the glyph
  // pixels differ.
  EXPECT_EQ(one.Canvas().TextExtent("Sharp &text"), two.Canvas().TextExtent("Sharp &text"));
  // Ink in the same logical rows and columns, but not the enlarged scale-1 glyphs.
  auto inkBox = [](const TBitmap& b, int s) {
    // Starts inside out, so the first ink pixel sets all four sides. Right and Bottom are
    // exclusive, hence the + 1: device column 9 at scale 2 is logical column 4 and gives Right =
    // 5.
    TRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y = 0; y < b.DeviceHeight(); ++y)
      for (int32_t x = 0; x < b.DeviceWidth(); ++x)
        if (b.ScanLine(y)[x] != 0x00FFFFFFu)
          r = TRect{std::min(r.Left, x / s), std::min(r.Top, y / s), std::max(r.Right, x / s + 1),
                    std::max(r.Bottom, y / s + 1)};
    return r;
  };
  const TRect a = inkBox(one, 1), b = inkBox(two, 2);
  // One logical pixel of play is allowed, since the edge of a finer glyph may fall into the
  // neighbouring pixel.
  EXPECT_LE(std::abs(a.Left - b.Left), 1);
  EXPECT_LE(std::abs(a.Right - b.Right), 1);
  EXPECT_LE(std::abs(a.Top - b.Top), 1);
  EXPECT_LE(std::abs(a.Bottom - b.Bottom), 1);
  int uneven = 0;  // blocks whose four device pixels are not all alike
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 160; ++x) {
      // The block's top-left device pixel is the reference for the other three. An enlarged copy
      // of the scale-1 text would have no uneven block at all.
      const uint32_t p = two.ScanLine(2 * y)[2 * x];
      uneven += two.ScanLine(2 * y)[2 * x + 1] != p || two.ScanLine(2 * y + 1)[2 * x] != p ||
                two.ScanLine(2 * y + 1)[2 * x + 1] != p;
    }
  EXPECT_GT(uneven, 20);
}

TEST(DeviceScaleBitmap, LimitsCountDevicePixels) {
  // Width times scale decides: 16000 * 2 = 32000 is accepted and 17000 * 2 = 34000 is not. Scale 5
  // is refused even for a tiny bitmap.
  EXPECT_TRUE(TBitmap::CanAllocate(16000, 100, 2));
  EXPECT_FALSE(TBitmap::CanAllocate(17000, 100, 2));
  EXPECT_FALSE(TBitmap::CanAllocate(10, 10, 5));
  TBitmap b;
  b.SetDeviceScale(2);
  EXPECT_THROW(b.SetSize(17000, 10), EBitmapTooLarge);
  b.SetSize(17000 / 2, 10);
  // The bitmap is 8500 wide, so scale 4 would need 34000 device pixels. The refused change must
  // leave the old scale and size in force, as the next two checks show.
  EXPECT_THROW(b.SetDeviceScale(4), EBitmapTooLarge);
  EXPECT_EQ(b.DeviceScale(), 2);
  EXPECT_EQ(b.DeviceWidth(), 17000);
}

// ---------------------------------------------------------------- scale changes and input

TEST(DeviceScaleWindow, AScaleChangeWhileRunningRepaintsAtTheNewScale) {
  auto fresh = [](int scale) {
    return ShowDemo(scale, [](Main::TfrmMain&, THeadlessDriver&) {});
  };
  // Both references are made before the application starts below, because ShowDemo initializes and
  // resets that same application.
  const TShown one = fresh(1), two = fresh(2);
  RequireDerivedFormResource = true;
  Application().Initialize(std::make_unique<THeadlessBackend>(1));
  Application().CreateForm(Main::frmMain);
  {
    THeadlessDriver driver(*Main::frmMain);
    driver.SetDeviceScale(2);
    EXPECT_EQ(driver.Presented().DeviceScale(), 2);
    // Nothing is invalidated or painted by hand here: changing the scale must itself bring the
    // window to the picture of a form created at that scale.
    EXPECT_EQ(DevicePixels(driver.Presented()), two.Pixels);
    driver.SetDeviceScale(1);
    EXPECT_EQ(DevicePixels(driver.Presented()), one.Pixels);
  }
  Application().Reset();
  RequireDerivedFormResource = true;  // the default again
}

TEST(DeviceScaleWindow, PointerInputHitsTheSameControlsAtEveryScale) {
  struct TSeen {
    std::vector<std::string> Under;
    int32_t Track = 0, Progress = 0, Scheme = 0;
    // Compares all four members, so a single control hit differently makes the two runs unequal.
    bool operator==(const TSeen&) const = default;
  };
  auto play = [](int scale) {
    RequireDerivedFormResource = true;
    Application().Initialize(std::make_unique<THeadlessBackend>(scale));
    Application().CreateForm(Main::frmMain);
    TSeen seen;
    {
      Main::TfrmMain& f = *Main::frmMain;
      THeadlessDriver d(f);
      // Every control's edges and the pixels just outside them.
      for (TControl* c : std::vector<TControl*>{f.NuvButton1, f.NuvTrackBar1, f.NuvTrackBar2,
                                                f.NuvProgressBar1, f.Label1}) {
        const TPoint o = c->ClientOrigin();
        // Four probes for each control: the first pixel, the one left of it, the last pixel, and
        // the one right of the top edge. For the 180 by 25 button these are (0, 0), (-1, 0), (179,
        // 24) and (180, 0).
        for (auto [x, y] : std::vector<std::pair<int32_t, int32_t>>{
                 {0, 0}, {-1, 0}, {c->Width() - 1, c->Height() - 1}, {c->Width(), 0}}) {
          d.MoveTo(o.X + x, o.Y + y);
          TControl* under = f.ControlUnderPointer();
          // Names are stored instead of pointers, because each run creates and destroys its own
          // form.
          seen.Under.push_back(under ? under->Name() : "-");
        }
      }
      d.MoveTo(*f.NuvTrackBar1, 5, 14);
      d.Press();
      d.MoveTo(*f.NuvTrackBar1, 70, 14);
      d.Release();
      // The button's last pixel, where a rounding error in converting the coordinates would make
      // the click miss.
      d.MoveTo(*f.NuvButton1, 179, 24);
      d.Click();
      seen.Track = f.NuvTrackBar1->Position();
      seen.Progress = f.NuvProgressBar1->Position();
      seen.Scheme = f.NuvPanel1->ColorScheme();
    }
    Application().Reset();
    RequireDerivedFormResource = true;  // the default again
    return seen;
  };
  const TSeen one = play(1), two = play(2);
  EXPECT_TRUE(one == two);
  // Two runs in which the input did nothing would also be equal, so the track bar and the scheme
  // must have left their starting values.
  EXPECT_NE(one.Track, 0);
  EXPECT_NE(one.Scheme, NuvPanel::csDesert);
}

}  // namespace
