// The progress bar's busy style and its text: the block's pixels step by step on the virtual
// clock, the timer's life, the text's placeholders and colours, and how they are stored and
// told to assistive technology.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Accessible.h>
#include <nuvcontrols/ui/ClassInfo.h>

using namespace Nuv;
using namespace NuvProgressBar;

namespace {

constexpr TGraphicsColor kBlue = 0x00FF0000;
constexpr TGraphicsColor kGreen = 0x00008000;
constexpr TGraphicsColor RedOf(int r) { return r; }

class ProgressBarBusy : public HeadlessFixture {
 protected:
  // A flat blue background, a green border, and a fill running from red 0 in steps of red
  // 10 per line (16 lines).
  static void UseProbeColors(TNuvProgressBar& bar) {
    bar.SetColorBorder(kGreen);
    bar.SetBackColorFace(kBlue);
    bar.SetBackColorGrad(kBlue);
    bar.SetForeColorFace(RedOf(0));
    bar.SetForeColorGrad(RedOf(160));
  }
  TNuvProgressBar* BusyBar(TProgressBarOrientation o = pbHorizontal, int32_t w = 200,
                           int32_t h = 16) {
    auto* bar = Make<TNuvProgressBar>();
    bar->SetBounds(10, 10, w, h);
    bar->SetOrientation(o);
    UseProbeColors(*bar);
    bar->SetStyle(pbstMarquee);
    Driver().ProcessPaints();
    return bar;
  }
};

}  // namespace

// Row 8 of a busy bar 200 wide after n steps of 3 pixels: the block (49 columns, a quarter of
// the inside) with the fill's start line (row 1: red 10) on its first column and its end line
// (row 14: red 140) just after it, entering at the left and leaving at the right; the cycle is
// 198 + 49 pixels long. The fill itself (Position) is not drawn.
TEST_F(ProgressBarBusy, TheBlockSlidesAlongWithTheFillsLook) {
  struct Case {
    uint32_t steps;
    int32_t first, end;  // the block's columns first .. end - 1; first = end: none
  };
  const Case cases[] = {{0, 1, 1},      {1, 1, 4},       {16, 1, 49},   {20, 12, 61},
                        {70, 162, 199}, {82, 198, 199}, {83, 1, 3},    {103, 14, 63}};
  auto* bar = BusyBar();
  bar->SetPosition(75);
  auto& d = Driver();
  uint32_t done = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    d.AdvanceTime(uint64_t{30} * (c.steps - done));
    done = c.steps;
    for (int32_t x = 1; x <= 198; ++x) {
      TGraphicsColor want = kBlue;
      if (c.end > c.first) {
        if (x == c.first) want = RedOf(10);
        else if (x > c.first && x < c.end) want = RedOf(80);
        else if (x == c.end) want = RedOf(140);
      }
      ASSERT_EQ(d.Pixel(*bar, x, 8), want) << "x " << x;
    }
    EXPECT_EQ(d.Pixel(*bar, 0, 8), kGreen);
    EXPECT_EQ(d.Pixel(*bar, 199, 8), kGreen);
  }
}

// Vertical, the block climbs from the bottom: column 8 of a bar 16 x 169 after 20 steps
// (lead 60 of an inside of 167, block 41): rows 108 .. 148, the start line on the bottom row
// in the fill's column 2 (red 20), the end line on the top row in column 13 (red 130).
// The reversed layouts show the same pictures turned over.
TEST_F(ProgressBarBusy, VerticalAndReversedBlocks) {
  auto* v = BusyBar(pbVertical, 16, 169);
  auto* r = BusyBar(pbTopDown, 16, 169);
  r->SetLeft(40);
  auto& d = Driver();
  d.AdvanceTime(20 * 30);
  for (int32_t y = 1; y <= 167; ++y) {
    TGraphicsColor want = kBlue;
    if (y == 148) want = RedOf(20);
    else if (y == 108) want = RedOf(130);
    else if (y > 108 && y < 148) want = RedOf(80);
    ASSERT_EQ(d.Pixel(*v, 8, y), want) << "y " << y;
    ASSERT_EQ(d.Pixel(*r, 8, 168 - y), want) << "y " << y;
  }
  auto* h = BusyBar(pbHorizontal);
  h->SetTop(185);
  auto* rtl = BusyBar(pbRightToLeft);
  rtl->SetTop(205);
  form->SetBounds(0, 0, 300, 240);
  d.Resize(300, 240);
  d.AdvanceTime(7 * 30);
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 200; ++x) ASSERT_EQ(d.Pixel(*rtl, x, y), d.Pixel(*h, 199 - x, y));
}

// The timer runs only while the bar is shown on a shown form, at MarqueeInterval, and no
// timer is left behind in the normal style, hidden, or freed.
TEST_F(ProgressBarBusy, TheTimerRunsOnlyWhileTheBarIsShown) {
  auto* panel = Make<NuvPanel::TNuvPanel>();
  panel->SetBounds(0, 0, 250, 100);
  auto* bar = Make<TNuvProgressBar>(panel);
  bar->SetBounds(10, 10, 200, 16);
  UseProbeColors(*bar);
  bar->SetStyle(pbstMarquee);
  EXPECT_FALSE(bar->MarqueeRunning()) << "no shown form yet";
  auto& d = Driver();
  d.ProcessPaints();
  EXPECT_TRUE(bar->MarqueeRunning());

  bar->SetMarqueeInterval(50);
  d.AdvanceTime(49);
  EXPECT_EQ(d.Pixel(*bar, 2, 8), kBlue);
  d.AdvanceTime(1);
  EXPECT_EQ(d.Pixel(*bar, 2, 8), RedOf(80));

  bar->SetVisible(false);
  EXPECT_FALSE(bar->MarqueeRunning());
  bar->SetVisible(true);
  d.ProcessPaints();
  EXPECT_TRUE(bar->MarqueeRunning());

  panel->SetVisible(false);
  d.AdvanceTime(50);
  EXPECT_FALSE(bar->MarqueeRunning()) << "a hidden parent stops it at the next step";
  panel->SetVisible(true);
  d.ProcessPaints();
  EXPECT_TRUE(bar->MarqueeRunning());

  bar->SetStyle(pbstNormal);
  EXPECT_FALSE(bar->MarqueeRunning());
  bar->SetStyle(pbstMarquee);
  EXPECT_TRUE(bar->MarqueeRunning());
  // Freed while running: nothing ticks on it any more.
  form->DestroyComponent(bar);
  d.AdvanceTime(500);

  EXPECT_THROW(Make<TNuvProgressBar>()->SetMarqueeInterval(0), std::out_of_range);
}

TEST_F(ProgressBarBusy, TextFillsInItsPlaceholders) {
  struct Case {
    const char* format;
    int32_t min, max, position;
    const char* text;
  };
  const Case cases[] = {
      {"%p%", 0, 100, 45, "45%"},
      {"%p%", 0, 200, 1, "0%"},          // 0.5 to even
      {"%p%", 0, 200, 3, "2%"},          // 1.5 to even
      {"%p%", 0, 100, 150, "150%"},      // past Max, as the fill
      {"%p%", 5, 5, 5, "0%"},            // an empty range: empty up to Min
      {"%p%", 5, 5, 6, "100%"},          // and full above it
      {"%v of %m (from %n)", -10, 10, 3, "3 of 10 (from -10)"},
      {"100%% %x %", 0, 100, 0, "100% %x %"},
      {"", 0, 100, 50, ""},
      {"%p", INT32_MIN, INT32_MAX, 0, "50"},
  };
  auto* bar = Make<TNuvProgressBar>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    bar->SetMax(INT32_MAX);
    bar->SetMin(c.min);
    bar->SetMax(c.max);
    bar->SetPosition(c.position);
    bar->SetTextFormat(c.format);
    EXPECT_EQ(bar->Text(), c.text);
  }
}

// Over a green fill the text is white, over a yellow background black, the colour changing
// at the fill's edge: every pixel on the fill is a mix of green and white (red = blue), every
// pixel on the background one of yellow and black (red = green, no blue), and both show text.
TEST_F(ProgressBarBusy, TheTextSplitsItsColourAtTheFillsEdge) {
  auto& d = Driver();
  for (TProgressBarOrientation o : {pbHorizontal, pbRightToLeft}) {
    SCOPED_TRACE(o);
    auto* bar = Make<TNuvProgressBar>();
    bar->SetBounds(10, 10, 200, 24);
    bar->SetOrientation(o);
    bar->SetBackColorFace(0x0000FFFF);
    bar->SetBackColorGrad(0x0000FFFF);
    bar->SetForeColorFace(kGreen);
    bar->SetForeColorGrad(kGreen);
    bar->SetPosition(50);  // L = 99: the text "50%" straddles the edge
    d.ProcessPaints();
    const auto plain = [&] {
      std::vector<TGraphicsColor> px;
      for (int32_t y = 0; y < 24; ++y)
        for (int32_t x = 0; x < 200; ++x) px.push_back(d.Pixel(*bar, x, y));
      return px;
    }();
    bar->SetShowText(true);
    d.ProcessPaints();
    int onFill = 0, onBack = 0;
    for (int32_t y = 2; y < 22; ++y)
      for (int32_t x = 2; x < 198; ++x) {
        const TGraphicsColor p = d.Pixel(*bar, x, y);
        const bool fill = o == pbHorizontal ? x < 99 : x > 100;
        if (x == 99 || x == 100) continue;  // the end line
        if (fill) {
          ASSERT_EQ(Red(p), Blue(p)) << x << ", " << y;
          onFill += p != kGreen;
        } else {
          ASSERT_EQ(Red(p), Green(p)) << x << ", " << y;
          ASSERT_EQ(Blue(p), 0) << x << ", " << y;
          onBack += p != 0x0000FFFF;
        }
      }
    EXPECT_GT(onFill, 10);
    EXPECT_GT(onBack, 10);
    bar->SetShowText(false);
    d.ProcessPaints();
    for (int32_t y = 0; y < 24; ++y)
      for (int32_t x = 0; x < 200; ++x)
        ASSERT_EQ(d.Pixel(*bar, x, y), plain[static_cast<size_t>(y * 200 + x)]);
    form->DestroyComponent(bar);
  }
}

TEST_F(ProgressBarBusy, AssistiveTechnologyHearsBusyAndTheText) {
  auto* bar = Make<TNuvProgressBar>();
  bar->SetHint("tip");
  bar->SetPosition(30);
  TAccessibleInfo info;
  bar->DescribeAccessible(info);
  EXPECT_FALSE(info.States & asBusy);
  EXPECT_EQ(info.Description, "tip");
  bar->SetStyle(pbstMarquee);
  bar->SetShowText(true);
  bar->SetTextFormat("%v files");
  info = {};
  bar->DescribeAccessible(info);
  EXPECT_TRUE(info.States & asBusy);
  EXPECT_EQ(info.Description, "30 files");
}

// Published after every property of the bar's own, stored only when they differ from their
// defaults, and read back.
TEST_F(ProgressBarBusy, AdditionsAreStoredOnlyWhenSet) {
  const auto& props = TNuvProgressBar::StaticClassInfo().AllProps();
  std::vector<std::string> tail;
  // Then the accessible name and description every control has (accessible_names_test.cpp).
  for (size_t i = props.size() - 6; i < props.size() - 2; ++i) tail.push_back(props[i]->Name);
  EXPECT_EQ(tail, (std::vector<std::string>{"Style", "MarqueeInterval", "ShowText", "TextFormat"}));
  EXPECT_EQ(props[props.size() - 7]->Name, "OnClick");
  auto* bar = Make<TNuvProgressBar>();
  bar->SetName("Bar");
  const std::string plain = WriteComponentToText(*bar);
  for (const char* name : {"Style", "MarqueeInterval", "ShowText", "TextFormat"})
    EXPECT_EQ(plain.find(name), std::string::npos) << name;
  bar->SetStyle(pbstMarquee);
  bar->SetMarqueeInterval(45);
  bar->SetShowText(true);
  bar->SetTextFormat("%v/%m");
  const std::string text = WriteComponentToText(*bar);
  const auto back = CreateComponentFromText(text, nullptr);
  const auto& b = dynamic_cast<const TNuvProgressBar&>(*back);
  EXPECT_EQ(b.Style(), pbstMarquee);
  EXPECT_EQ(b.MarqueeInterval(), 45);
  EXPECT_TRUE(b.ShowText());
  EXPECT_EQ(b.TextFormat(), "%v/%m");
  EXPECT_FALSE(b.MarqueeRunning()) << "not on a shown form";
}
