// Bad input where it enters: extreme values written to every integer property of every
// control, and extreme control and window sizes. Each write is followed by a paint cycle and
// input over the control, so that the arithmetic of painting and hit testing runs on the
// extreme values too (the sanitizer build turns any overflow into a failure).
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CpuClock.h"
#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/controls/NuvTrackBar.h>
#include <nuvcontrols/ui/ClassInfo.h>
#include <nuvcontrols/ui/Label.h>

using namespace Nuv;

namespace {

constexpr int64_t kExtremes[] = {INT32_MIN, INT32_MIN + 1, -40000, -1, 0, 1, 2, 40000,
                                 INT32_MAX - 1, INT32_MAX};
constexpr int32_t kSizes[] = {0, 1, 2, 40000, INT32_MAX};
constexpr TRect kHome{10, 10, 130, 40};  // where each control starts: 120 x 30

// The control classes under test, by their published tables.
const std::vector<const TClassInfo*>& Classes() {
  static const std::vector<const TClassInfo*> classes = {
      &NuvPanel::TNuvPanel::StaticClassInfo(), &NuvProgressBar::TNuvProgressBar::StaticClassInfo(),
      &NuvTrackBar::TNuvTrackBar::StaticClassInfo(), &NuvButton::TNuvButton::StaticClassInfo(),
      &TLabel::StaticClassInfo()};
  return classes;
}

struct TPropCase {
  const TClassInfo* Class;
  const TPropInfo* Prop;
};

std::vector<TPropCase> IntegerProps() {
  std::vector<TPropCase> out;
  for (const TClassInfo* cls : Classes())
    for (const TPropInfo* p : cls->AllProps())
      if (p->Kind == TPropKind::Integer && p->SetOrd) out.push_back({cls, p});
  return out;
}

class HardeningFixture : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    Driver();
    background = Driver().Pixel(0, 0);
  }

  TControl* MakeControl(const TClassInfo& cls) {
    auto* c = static_cast<TControl*>(form->InsertComponent(cls.Create(form.get())));
    c->SetParent(form.get());
    c->SetBounds(kHome.Left, kHome.Top, kHome.Width(), kHome.Height());
    if (auto* b = dynamic_cast<NuvButton::TNuvButton*>(c)) {
      // A glyph and a caption, so the layout arithmetic has both to place.
      TBitmap glyph;
      glyph.SetSize(16, 16);
      glyph.Canvas().Brush().SetColor(0x000000FF);
      glyph.Canvas().FillRect(TRect{0, 0, 16, 16});
      b->SetGlyph(glyph);
      b->SetCaption("&Go");
    }
    if (auto* t = dynamic_cast<NuvTrackBar::TNuvTrackBar*>(c)) {
      t->SetColorScheme(NuvTrackBar::csSky);
      t->SetTickStyle(tsAuto);
      t->SetTickMarks(tmBoth);
    }
    if (auto* p = dynamic_cast<NuvPanel::TNuvPanel*>(c)) {
      p->SetCaption("Panel");
      p->SetBevelInner(bvLowered);
    }
    if (auto* l = dynamic_cast<TLabel*>(c)) l->SetCaption("Label");
    Driver().ProcessPaints();
    return c;
  }

  // Input over the control, wherever it now is: enter, press, drag, release, double click,
  // keys and Tab, and pointers far outside the window.
  void Exercise(TControl& c) {
    auto& d = Driver();
    const TRect r = c.FormRect();
    const int32_t x = static_cast<int32_t>(std::clamp<int64_t>(int64_t{r.Left} + 2, 0, form->ClientWidth() - 1));
    const int32_t y = static_cast<int32_t>(std::clamp<int64_t>(int64_t{r.Top} + 2, 0, form->ClientHeight() - 1));
    d.MoveTo(x, y);
    d.Press();
    d.MoveTo(x + 40, y + 3);
    d.MoveTo(INT32_MAX, INT32_MIN);
    d.MoveTo(INT32_MIN, INT32_MAX);
    d.Release();
    d.MoveTo(x, y);
    d.Click();
    d.DoubleClick();
    d.Click(mbRight);
    if (auto* wc = dynamic_cast<TWinControl*>(&c)) wc->SetFocus();
    d.Key(VK_SPACE);
    d.Key(VK_RETURN);
    d.Key(VK_TAB);
    d.Char('g', ssAlt);
    d.MoveTo(-5, -5);
    d.ProcessPaints();
  }

  // Nothing shows outside the control's own rectangle but the form's background.
  void ExpectNothingOutside(const TControl& c) {
    const TRect r = c.FormRect();
    int32_t wrong = 0, firstX = -1, firstY = -1;
    for (int32_t y = 0; y < form->BackBuffer().Height(); ++y)
      for (int32_t x = 0; x < form->BackBuffer().Width(); ++x)
        if (!r.Contains(x, y) && Driver().Pixel(x, y) != background && wrong++ == 0) {
          firstX = x;
          firstY = y;
        }
    EXPECT_EQ(wrong, 0) << "first at (" << firstX << ", " << firstY << ")";
  }

  // What must hold whatever was written.
  static void ExpectInvariants(const TControl& c) {
    EXPECT_GE(c.Width(), 0);
    EXPECT_GE(c.Height(), 0);
    if (auto* p = dynamic_cast<const NuvProgressBar::TNuvProgressBar*>(&c)) {
      EXPECT_LE(p->Min(), p->Max());
    }
    if (auto* t = dynamic_cast<const NuvTrackBar::TNuvTrackBar*>(&c)) {
      // Min above Max is accepted; Position then lies between the two.
      EXPECT_GE(t->Position(), std::min(t->Min(), t->Max()));
      EXPECT_LE(t->Position(), std::max(t->Min(), t->Max()));
    }
    if (auto* p = dynamic_cast<const NuvPanel::TNuvPanel*>(&c)) {
      EXPECT_GE(p->BevelWidth(), 1);
    }
  }

  TGraphicsColor background = 0;
};

// ---------------------------------------------------------------- integer properties

class ExtremeIntegerWrite : public HardeningFixture,
                            public ::testing::WithParamInterface<TPropCase> {};

TEST_P(ExtremeIntegerWrite, IsClampedOrRefusedAndPaintsInsideItsRectangle) {
  const TPropCase& pc = GetParam();
  for (const int64_t value : kExtremes) {
    SCOPED_TRACE(pc.Class->Name + "." + pc.Prop->Name + " = " + std::to_string(value));
    TControl* c = MakeControl(*pc.Class);
    if (value >= pc.Prop->MinValue && value <= pc.Prop->MaxValue) {
      ASSERT_NO_THROW(pc.Prop->SetOrd(*c, value));
    }
    ExpectInvariants(*c);
    Driver().ProcessPaints();
    ExpectNothingOutside(*c);
    // A repaint at once, whatever the size, draws or skips but never throws.
    EXPECT_NO_THROW(c->Paint());
    Exercise(*c);
    ExpectInvariants(*c);
    ExpectNothingOutside(*c);
    form->DestroyComponent(c);
  }
}

std::string PropCaseName(const ::testing::TestParamInfo<TPropCase>& info) {
  return info.param.Class->Name + "_" + info.param.Prop->Name;
}

INSTANTIATE_TEST_SUITE_P(EveryControl, ExtremeIntegerWrite, ::testing::ValuesIn(IntegerProps()),
                         PropCaseName);

// Pairs of range writes that reach the widest differences and products.
struct TRangeCase {
  const char* Name;
  int32_t Min, Max, Position, Width, Height;
};

// ThreadSanitizer runs this code about ten times slower; a loop over every value would
// still take minutes there.
#if defined(__SANITIZE_THREAD__)
constexpr auto kRangeWriteBound = std::chrono::seconds(30);
#else
constexpr auto kRangeWriteBound = std::chrono::seconds(5);
#endif

class ExtremeRange : public HardeningFixture, public ::testing::WithParamInterface<TRangeCase> {};

TEST_P(ExtremeRange, ProgressAndTrackBarsStayInRangeAndInsideTheirPlace) {
  const TRangeCase& rc = GetParam();
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    auto* bar = static_cast<NuvProgressBar::TNuvProgressBar*>(
        MakeControl(NuvProgressBar::TNuvProgressBar::StaticClassInfo()));
    bar->SetOrientation(vertical ? pbVertical : pbHorizontal);
    bar->SetBounds(kHome.Left, kHome.Top, rc.Width, rc.Height);
    bar->SetMax(rc.Max);
    bar->SetMin(rc.Min);
    bar->SetMax(rc.Max);
    bar->SetPosition(rc.Position);
    bar->SetStep(INT32_MAX);
    bar->StepForward();
    bar->StepForward();
    EXPECT_LE(bar->Min(), bar->Max());
    Driver().ProcessPaints();
    ExpectNothingOutside(*bar);
    form->DestroyComponent(bar);

    auto* track = static_cast<NuvTrackBar::TNuvTrackBar*>(
        MakeControl(NuvTrackBar::TNuvTrackBar::StaticClassInfo()));
    track->SetOrientation(vertical ? trVertical : trHorizontal);
    track->SetBounds(kHome.Left, kHome.Top, rc.Width, rc.Height);
    track->SetFrequency(1);
    const auto start = NuvTest::TThreadCpuClock::now();
    track->SetMin(rc.Min);
    track->SetMax(rc.Max);
    track->SetPosition(rc.Position);
    // Four thousand million tick values must not take four thousand million steps.
    EXPECT_LT(NuvTest::TThreadCpuClock::now() - start, kRangeWriteBound);
    ExpectInvariants(*track);
    Exercise(*track);
    ExpectInvariants(*track);
    const TRect& thumb = track->ThumbRect();
    const int64_t along = vertical ? track->Height() : track->Width();
    const int64_t thumbLength = vertical ? int64_t{thumb.Bottom} - thumb.Top
                                         : int64_t{thumb.Right} - thumb.Left;
    if (TBitmap::CanAllocate(track->Width(), track->Height()) && thumbLength <= along) {
      // A thumb that fits stays on the track.
      EXPECT_GE(vertical ? thumb.Top : thumb.Left, 0);
      EXPECT_LE(vertical ? thumb.Bottom : thumb.Right, along);
    }
    ExpectNothingOutside(*track);
    form->DestroyComponent(track);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtremeRange,
    ::testing::Values(TRangeCase{"FullRangeAtMax", INT32_MIN, INT32_MAX, INT32_MAX, 120, 30},
                      TRangeCase{"FullRangeAtMin", INT32_MIN, INT32_MAX, INT32_MIN, 120, 30},
                      TRangeCase{"FullRangeMiddle", INT32_MIN, INT32_MAX, 0, 120, 30},
                      TRangeCase{"FullRangeWidestBitmap", INT32_MIN, INT32_MAX, INT32_MAX - 7,
                                 TBitmap::MaxSide, 30},
                      TRangeCase{"FullRangeTallestBitmap", INT32_MIN, INT32_MAX, 1, 30,
                                 TBitmap::MaxSide},
                      TRangeCase{"EmptyRangeAtMax", INT32_MAX, INT32_MAX, INT32_MAX, 120, 30},
                      TRangeCase{"EmptyRangeAtMin", INT32_MIN, INT32_MIN, INT32_MAX, 120, 30},
                      TRangeCase{"ReversedRange", INT32_MAX, INT32_MIN, 5, 120, 30},
                      // Far above a small range the fill extent keeps its low 32 bits,
                      // here INT32_MIN + 50 for a vertical bar 101 high.
                      TRangeCase{"FarAboveASmallRange", 0, 1, 542293851, 17, 101}),
    [](const ::testing::TestParamInfo<TRangeCase>& info) { return std::string(info.param.Name); });

// Position far below a small range (Min is not checked against Max, and Max only pulls
// Position down): the thumb offset saturates at the low end of the 32-bit range, and the
// thumb's far edge with it.
TEST_F(HardeningFixture, TrackBarThumbPinnedAtTheLowEnd) {
  const int32_t sizes[][2] = {{0, 0}, {100, 28}, {8, 100}};
  for (const bool vertical : {false, true})
    for (const auto& s : sizes) {
      SCOPED_TRACE(std::to_string(s[0]) + " x " + std::to_string(s[1]) +
                   (vertical ? " vertical" : " horizontal"));
      auto* bar = static_cast<NuvTrackBar::TNuvTrackBar*>(
          MakeControl(NuvTrackBar::TNuvTrackBar::StaticClassInfo()));
      bar->SetOrientation(vertical ? trVertical : trHorizontal);
      bar->SetBounds(kHome.Left, kHome.Top, s[0], s[1]);
      bar->SetMax(INT32_MIN);
      bar->SetMax(1);
      EXPECT_NO_THROW(bar->Paint());
      Exercise(*bar);
      Driver().ProcessPaints();
      ExpectNothingOutside(*bar);
      form->DestroyComponent(bar);
    }
}

// ---------------------------------------------------------------- sizes

class ExtremeSize : public HardeningFixture,
                    public ::testing::WithParamInterface<const TClassInfo*> {};

TEST_P(ExtremeSize, PaintsOrSkipsWithoutAllocatingBeyondTheLimit) {
  for (const int32_t w : kSizes)
    for (const int32_t h : kSizes) {
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
      TControl* c = MakeControl(*GetParam());
      c->SetBounds(kHome.Left, kHome.Top, w, h);
      EXPECT_EQ(c->Width(), w);
      EXPECT_EQ(c->Height(), h);
      Driver().ProcessPaints();
      EXPECT_NO_THROW(c->Paint());
      Exercise(*c);
      ExpectNothingOutside(*c);
      // Far along the 32-bit axis too, where the right edge no longer fits in 32 bits.
      c->SetBounds(INT32_MAX - 1, INT32_MIN, w, h);
      Driver().ProcessPaints();
      Exercise(*c);
      ExpectNothingOutside(*c);
      form->DestroyComponent(c);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryControl, ExtremeSize, ::testing::ValuesIn(Classes()),
                         [](const ::testing::TestParamInfo<const TClassInfo*>& info) {
                           return info.param->Name;
                         });

TEST_F(HardeningFixture, HugeWindowKeepsItsBackBufferAndRecovers) {
  auto* panel = static_cast<NuvPanel::TNuvPanel*>(MakeControl(NuvPanel::TNuvPanel::StaticClassInfo()));
  panel->SetAlign(alClient);
  form->SetLeft(480);
  form->SetTop(145);
  auto& d = Driver();
  d.ProcessPaints();
  const TGraphicsColor before = d.Pixel(150, 100);
  const int32_t sizes[][2] = {{40000, 40000}, {INT32_MAX, INT32_MAX}, {TBitmap::MaxSide + 1, 1},
                              {TBitmap::MaxSide, 2049}, {0, 0}, {1, 1}, {INT32_MAX, 0},
                              {2, INT32_MAX}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(std::to_string(s[0]) + " x " + std::to_string(s[1]));
    d.Resize(300, 200);
    ASSERT_NO_THROW(d.Resize(s[0], s[1]));
    EXPECT_EQ(form->ClientWidth(), s[0]);
    EXPECT_EQ(form->ClientHeight(), s[1]);
    const TBitmap& buffer = form->BackBuffer();
    EXPECT_TRUE(TBitmap::CanAllocate(buffer.Width(), buffer.Height()));
    if (TBitmap::CanAllocate(s[0], s[1])) {
      EXPECT_EQ(buffer.Width(), s[0]);
      EXPECT_EQ(buffer.Height(), s[1]);
    } else {
      // Too large a window keeps the buffer it had.
      EXPECT_EQ(buffer.Width(), 300);
      EXPECT_EQ(buffer.Height(), 200);
    }
    d.MoveTo(s[0] - 1, s[1] - 1);
    d.Click();
    d.MoveTo(INT32_MIN, INT32_MIN);
  }
  d.Resize(300, 200);
  EXPECT_EQ(d.Pixel(150, 100), before);
}

// A window too large for a bitmap keeps the buffer it had; what that buffer holds must
// still be painted for the new size, also the part that lay outside the window before.
TEST_F(HardeningFixture, HugeWindowRepaintsTheBufferItKeeps) {
  auto* panel = static_cast<NuvPanel::TNuvPanel*>(MakeControl(NuvPanel::TNuvPanel::StaticClassInfo()));
  panel->SetAlign(alClient);
  auto& d = Driver();
  d.Resize(300, 200);
  d.Resize(0, INT32_MAX);  // no width: nothing of the buffer shows, nothing is painted
  panel->SetVisible(false);
  d.Resize(INT32_MAX, INT32_MAX);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{150, 100}, std::pair{299, 199}})
    EXPECT_EQ(d.Pixel(x, y), background) << x << "," << y;
}

// Aligned children of any size: the space left for the next one runs far past 32 bits.
TEST_F(HardeningFixture, AlignedChildrenOfExtremeSizes) {
  auto* panel = static_cast<NuvPanel::TNuvPanel*>(MakeControl(NuvPanel::TNuvPanel::StaticClassInfo()));
  panel->SetAlign(alClient);
  for (const TAlign align : {alTop, alBottom, alLeft, alRight, alClient}) {
    SCOPED_TRACE(static_cast<int>(align));
    std::vector<TControl*> children;
    for (int i = 0; i < 3; ++i) {
      auto* c = static_cast<TControl*>(form->InsertComponent(
          NuvProgressBar::TNuvProgressBar::StaticClassInfo().Create(form.get())));
      c->SetParent(panel);
      c->SetBounds(INT32_MAX - i, INT32_MIN + i, INT32_MAX, INT32_MAX);
      c->SetAlign(align);
      children.push_back(c);
    }
    Driver().Resize(INT32_MAX, INT32_MAX);
    Driver().Resize(300, 200);
    Exercise(*children.back());
    for (TControl* c : children) {
      EXPECT_GE(c->Width(), 0);
      EXPECT_GE(c->Height(), 0);
      form->DestroyComponent(c);
    }
  }
}

// Font names are text from descriptions and program code: many different ones must not
// make the text engine's memory grow without end (Pango keeps about 10 KB per family it
// was asked for while its font map lives).
TEST(FontNames, ManyDifferentFamiliesKeepMemoryBounded) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer holds freed memory back; resident size says nothing here";
#elif defined(__SANITIZE_THREAD__)
  // The text replay fills up to its bound of kept pixels here (7.5 MB without sanitizers):
  // with the shadow memory ThreadSanitizer keeps beside every page that is several times that.
  GTEST_SKIP() << "ThreadSanitizer's shadow memory multiplies the resident size";
#endif
  auto residentKB = [] {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
  };
  TBitmap bmp;
  bmp.SetSize(100, 20);
  auto draw = [&](int from, int to) {
    for (int i = from; i < to; ++i) {
      bmp.Canvas().Font().SetName("NoSuchFamily" + std::to_string(i));
      bmp.Canvas().TextOut(0, 0, "Ag");
    }
  };
  draw(0, 500);  // the engine and its caches at their working size
  const long before = residentKB();
  draw(500, 4500);
  EXPECT_LT(residentKB() - before, 16 * 1024) << "resident size grew with the family names";
}

}  // namespace
