// Shared by the track bar tests: a bar on the headless form with colours that make every part
// of its picture recognisable, and readers for what was presented.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvTrackBar.h>

namespace trackbar_test {

using namespace Nuv;
using namespace NuvTrackBar;

constexpr TGraphicsColor kFace = 0x00F0F0F0;  // clBtnFace as the headless desktop draws it

// Flat colours (face = gradient end) per element and state, all different.
constexpr TGraphicsColor kTick = 0x000000FF, kDisabledTick = 0x00808080;
constexpr TGraphicsColor kSlideBorder = 0x00400000, kSlide = 0x00800000;
constexpr TGraphicsColor kDisabledSlideBorder = 0x00404040, kDisabledSlide = 0x00A0A0A0;
constexpr TGraphicsColor kThumbBorder = 0x00004000, kThumb = 0x00008000;
constexpr TGraphicsColor kOverBorder = 0x00004040, kOver = 0x00008080;
constexpr TGraphicsColor kDownBorder = 0x00000040, kDown = 0x00000080;
constexpr TGraphicsColor kDisabledThumbBorder = 0x00202020, kDisabledThumb = 0x00C0C0C0;

// Counts the paint handler's runs: "repaint at once" is a run inside the call.
class TCountingTrackBar : public TNuvTrackBar {
 public:
  using TNuvTrackBar::TNuvTrackBar;
  int paints = 0;
  void Paint() override {
    ++paints;
    TNuvTrackBar::Paint();
  }
};

class TrackBarFixture : public HeadlessFixture {
 protected:
  static constexpr int32_t kLeft = 20, kTop = 20;

  static void UseProbeColors(TNuvTrackBar& bar) {
    bar.SetTickColor(kTick);
    bar.SetDisabledTickColor(kDisabledTick);
    bar.SetSlideBorderColor(kSlideBorder);
    bar.SetSlideFaceColor(kSlide);
    bar.SetSlideGradColor(kSlide);
    bar.SetDisabledSlideBorderColor(kDisabledSlideBorder);
    bar.SetDisabledSlideFaceColor(kDisabledSlide);
    bar.SetDisabledSlideGradColor(kDisabledSlide);
    bar.SetThumbBorderColor(kThumbBorder);
    bar.SetThumbFaceColor(kThumb);
    bar.SetThumbGradColor(kThumb);
    bar.SetOverThumbBorderColor(kOverBorder);
    bar.SetOverThumbFaceColor(kOver);
    bar.SetOverThumbGradColor(kOver);
    bar.SetDownThumbBorderColor(kDownBorder);
    bar.SetDownThumbFaceColor(kDown);
    bar.SetDownThumbGradColor(kDown);
    bar.SetDisabledThumbBorderColor(kDisabledThumbBorder);
    bar.SetDisabledThumbFaceColor(kDisabledThumb);
    bar.SetDisabledThumbGradColor(kDisabledThumb);
  }

  // A shown bar at (kLeft, kTop) with the probe colours and the given range.
  TCountingTrackBar* MakeBar(int32_t w, int32_t h, TTrackBarOrientation o = trHorizontal,
                             int32_t min = 0, int32_t max = 100) {
    auto* bar = Make<TCountingTrackBar>();
    bar->SetBounds(kLeft, kTop, w, h);
    bar->SetOrientation(o);
    UseProbeColors(*bar);
    bar->SetMax(max);
    bar->SetMin(min);
    Driver().ProcessPaints();
    bar->paints = 0;
    return bar;
  }

  TGraphicsColor Px(const TControl& c, int32_t x, int32_t y) { return Driver().Pixel(c, x, y); }

  // Columns of row y (or rows of column x) showing colour.
  std::vector<int32_t> ColumnsOf(const TControl& c, int32_t y, TGraphicsColor color) {
    std::vector<int32_t> out;
    for (int32_t x = 0; x < c.Width(); ++x)
      if (Px(c, x, y) == color) out.push_back(x);
    return out;
  }
  std::vector<int32_t> RowsOf(const TControl& c, int32_t x, TGraphicsColor color) {
    std::vector<int32_t> out;
    for (int32_t y = 0; y < c.Height(); ++y)
      if (Px(c, x, y) == color) out.push_back(y);
    return out;
  }

  // Leading edge of the thumb as presented: the first non-background pixel along row 6
  // (column 6 of a vertical bar), which crosses the thumb but not the slide; -1 when none.
  int32_t PaintedThumbStart(const TNuvTrackBar& bar) {
    const bool vertical = bar.Orientation() == trVertical;
    const int32_t n = vertical ? bar.Height() : bar.Width();
    for (int32_t i = 0; i < n; ++i)
      if ((vertical ? Px(bar, 6, i) : Px(bar, i, 6)) != kFace) return i;
    return -1;
  }

  // The thumb's fill colour as presented (which of the flat state colours), read one pixel
  // inside its outline.
  TGraphicsColor PaintedThumbFill(const TNuvTrackBar& bar) {
    const TRect& r = bar.ThumbRect();
    return Px(bar, r.Left + 2, r.Top + 2);
  }
};

}  // namespace trackbar_test
