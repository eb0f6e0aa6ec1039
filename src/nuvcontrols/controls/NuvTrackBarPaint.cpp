// The track bar's paint handler: background, slide, thumb and tick marks drawn into an
// off-screen bitmap of the client size, which is copied onto the control in one operation.
#include <cstdlib>

#include <nuvcontrols/controls/NuvGraphics.h>
#include <nuvcontrols/controls/NuvTrackBar.h>
#include <nuvcontrols/graphics/Arithmetic.h>
#include <nuvcontrols/graphics/Bitmap.h>

namespace NuvTrackBar {

using Nuv::TCanvas;
using Nuv::TRect;

// DrawGradient takes the fill direction as its ordinal.
static_assert(fdHorizontal == NuvGraphics::gdHorizontal && fdVertical == NuvGraphics::gdVertical &&
              fdDiagonal == NuvGraphics::gdDiagonal);

namespace {

void KnockOffCorners(TCanvas& c, const TRect& r, TGraphicsColor color) {
  // The last column and row in 64 bits: a thumb pinned at the low end of the 32-bit range
  // (an offset that saturated) has its right edge there too.
  const int32_t right = Nuv::SaturateToInt32(int64_t{r.Right} - 1);
  const int32_t bottom = Nuv::SaturateToInt32(int64_t{r.Bottom} - 1);
  c.SetPixel(r.Left, r.Top, color);
  c.SetPixel(r.Left, bottom, color);
  c.SetPixel(right, r.Top, color);
  c.SetPixel(right, bottom, color);
}

// Calls draw(pos(i)) for the tick values i = k * step, k = 0 .. lastK, and then for i = last,
// drawing each position once. pos never decreases, or never increases, with i, so each run
// of values that land on the same pixel is skipped with a binary search: a range of four
// thousand million values costs a few thousand evaluations, not a paint that never ends.
template <class Pos, class Draw>
void ForEachTickPosition(int64_t step, int64_t lastK, int64_t last, Pos pos, Draw draw) {
  int64_t k = 0;
  while (k <= lastK) {
    const int64_t v = pos(k * step);
    draw(v);
    int64_t lo = k + 1, hi = lastK + 1;  // first k after this run; lastK + 1 when none
    if (lo <= lastK && pos(lo * step) != v) {
      k = lo;
      continue;
    }
    while (lo < hi) {
      const int64_t mid = lo + (hi - lo) / 2;
      if (pos(mid * step) != v) hi = mid;
      else lo = mid + 1;
    }
    k = lo;
  }
  draw(pos(last));
}

}  // namespace

void TNuvTrackBar::DrawTicks(TCanvas& c, int32_t W, int32_t H) const {
  if (FTickStyle == Nuv::tsNone) return;
  const int64_t range = int64_t{FMax} - FMin;
  if (range < 0) return;
  // The drawn values: 0, step, 2 * step, ... up to lastK * step, and always the range itself.
  int64_t step = 1, lastK = range;
  if (FTickStyle == Nuv::tsManual) {
    lastK = 0;
  } else if (FFrequency != 0) {
    step = std::llabs(int64_t{FFrequency});
    lastK = range / step;
  }
  const int64_t track = FTrackRange;
  // Where the thumb's leading edge stands for value i; a range of one value puts it at 0.
  const bool reversed = FReversed;
  auto p = [range, track, reversed](int64_t i) -> double {
    if (range == 0) return reversed ? static_cast<double>(track) : 0.0;
    const double at = static_cast<double>(track * i) / static_cast<double>(range);
    return reversed ? static_cast<double>(track) - at : at;
  };
  const bool first = FTickMarks == Nuv::tmTopLeft || FTickMarks == Nuv::tmBoth;
  const bool second = FTickMarks == Nuv::tmBottomRight || FTickMarks == Nuv::tmBoth;
  if (!Vertical()) {
    const int32_t along = FThumbAlong;
    if (first)
      ForEachTickPosition(
          step, lastK, range, [&](int64_t i) -> int64_t { return Nuv::RoundToInt32(p(i) + along / 2.0); },
          [&](int64_t x) {
            c.MoveTo(Nuv::SaturateToInt32(x), 0);
            c.LineTo(Nuv::SaturateToInt32(x), 3);
          });
    if (second)
      ForEachTickPosition(
          step, lastK, range,
          [&](int64_t i) -> int64_t { return int64_t{Nuv::RoundToInt32(p(i))} + along / 2; },
          [&](int64_t x) {
            c.MoveTo(Nuv::SaturateToInt32(x), H - 3);
            c.LineTo(Nuv::SaturateToInt32(x), H);
          });
  } else {
    const int64_t half = (int64_t{FThumbRect.Bottom} - FThumbRect.Top) / 2;
    auto pos = [&](int64_t i) -> int64_t { return int64_t{Nuv::RoundToInt32(p(i))} + half; };
    if (first)
      ForEachTickPosition(step, lastK, range, pos, [&](int64_t y) {
        c.MoveTo(0, Nuv::SaturateToInt32(y));
        c.LineTo(3, Nuv::SaturateToInt32(y));
      });
    if (second)
      ForEachTickPosition(step, lastK, range, pos, [&](int64_t y) {
        c.MoveTo(W - 3, Nuv::SaturateToInt32(y));
        c.LineTo(W, Nuv::SaturateToInt32(y));
      });
  }
}

void TNuvTrackBar::DrawFocusMark(TCanvas& c, int32_t W, int32_t H, TGraphicsColor color) const {
  // The outermost ring, dotted: the pixels whose x + y is even.
  if (W <= 0 || H <= 0) return;
  for (int32_t x = 0; x < W; x += 2) c.SetPixel(x, 0, color);
  for (int32_t x = (H - 1) % 2; x < W; x += 2) c.SetPixel(x, H - 1, color);
  for (int32_t y = 2; y < H - 1; y += 2) c.SetPixel(0, y, color);
  for (int32_t y = 2 - (W - 1) % 2; y < H - 1; y += 2) c.SetPixel(W - 1, y, color);
}

void TNuvTrackBar::Paint() {
  // The slide's and the ticks' colours, enabled and disabled; the thumb's in each state, rows
  // in the order of TBtnState (a thumb the pointer is not over has the plain colours), then
  // the disabled row, which a disabled bar takes whatever its state. Each is border, face
  // and gradient end.
  using T = TNuvTrackBar;
  using TField = TGraphicsColor T::*;
  static constexpr TField kSlideColors[][4] = {
      {&T::FSlideBorderColor, &T::FSlideFaceColor, &T::FSlideGradColor, &T::FTickColor},
      {&T::FDisabledSlideBorderColor, &T::FDisabledSlideFaceColor, &T::FDisabledSlideGradColor,
       &T::FDisabledTickColor},
  };
  static constexpr TField kThumbColors[][3] = {
      {&T::FThumbBorderColor, &T::FThumbFaceColor, &T::FThumbGradColor},                // bsUp
      {&T::FOverThumbBorderColor, &T::FOverThumbFaceColor, &T::FOverThumbGradColor},    // bsOver
      {&T::FDownThumbBorderColor, &T::FDownThumbFaceColor, &T::FDownThumbGradColor},    // bsDown
      {&T::FThumbBorderColor, &T::FThumbFaceColor, &T::FThumbGradColor},                // bsOut
      {&T::FDisabledThumbBorderColor, &T::FDisabledThumbFaceColor, &T::FDisabledThumbGradColor},
  };
  constexpr size_t kDisabled = 4;
  const TField* slide = kSlideColors[Enabled() ? 0 : 1];
  const TField* thumb =
      kThumbColors[!Enabled() ? kDisabled : FState <= bsOut ? static_cast<size_t>(FState) : 0];
  const TGraphicsColor slideBorder = this->*slide[0], slideFace = this->*slide[1],
                       slideGrad = this->*slide[2], tick = this->*slide[3];
  const TGraphicsColor thumbBorder = this->*thumb[0], thumbFace = this->*thumb[1],
                       thumbGrad = this->*thumb[2];
  Nuv::TControl::SetColor(FBackColor);

  // The geometry is kept up to date even when the picture is too large to draw: the mouse
  // handlers test against it.
  const int32_t W = ClientWidth(), H = ClientHeight();
  TTrackBarGeometry g = TrackBarGeometry(W, H, FOrientation, FThumbPos);
  if (Vertical()) {
    // A vertical bar's Position follows its thumb's pixel offset on the track as this paint
    // finds it: after a resize it becomes the value the old offset means on the new track,
    // and on a track with fewer pixels than values the value the offset stands for. That is
    // a change of the model, not of the picture, so it is no part of the geometry; it stays
    // here because it belongs to every paint of a vertical bar (the setters that paint at
    // once rely on it before they fire OnChange), and it needs the new track's length before
    // the thumb can be placed.
    FTrackRange = g.TrackRange;
    // While loading, the offset follows the value read instead: the thumb of a bar that turns
    // vertical after its Position was read (Orientation is stored last) is not yet placed.
    if (FTrackRange > 0 && !LoadingState()) {
      // An offset beyond a track that got shorter means the track's end, not a value beyond
      // Max and a thumb outside the control.
      if (FThumbPos < 0) FThumbPos = 0;
      if (FThumbPos > FTrackRange) FThumbPos = FTrackRange;
      FPosition = ValueFromOffset();
    }
    FThumbPos = OffsetFromValue();
    g = TrackBarGeometry(W, H, FOrientation, FThumbPos);
  }
  if (FReversed) g = TrackBarGeometry(W, H, FOrientation, DrawnOffset(FThumbPos, g.TrackRange));
  FThumbAcross = g.ThumbAcross;
  FThumbAlong = g.ThumbAlong;
  FTrackRange = g.TrackRange;
  FThumbRect = g.ThumbRect;
  FSlideRect = g.SlideRect;
  Nuv::TBitmap bmp(Canvas());
  if (!bmp.Fits(W, H)) return;
  bmp.SetSize(W, H);
  TCanvas& c = bmp.Canvas();
  c.Brush().SetStyle(Nuv::bsSolid);
  c.Brush().SetColor(Color());
  c.Rectangle(-1, -1, W + 1, H + 1);
  c.Brush().SetStyle(Nuv::bsClear);
  // Beneath everything else: the mark shows on the background only.
  if (FKeyboard && Focused()) DrawFocusMark(c, W, H, tick);

  const bool vertical = Vertical();
  NuvGraphics::DrawGradient(c, FSlideRect, slideFace, slideGrad, vertical ? fdHorizontal : fdVertical,
                            NuvGraphics::gpRectangle);
  c.Pen().SetColor(slideBorder);
  c.Rectangle(FSlideRect);
  if (FSmoothCorners) KnockOffCorners(c, FSlideRect, FBackColor);

  NuvGraphics::DrawGradient(c, FThumbRect, thumbFace, thumbGrad, vertical ? fdVertical : fdHorizontal,
                            NuvGraphics::gpRectangle);
  c.Pen().SetColor(thumbBorder);
  c.Rectangle(FThumbRect);
  if (FSmoothCorners) KnockOffCorners(c, FThumbRect, FBackColor);

  c.Pen().SetColor(tick);
  DrawTicks(c, W, H);
  Canvas().Draw(0, 0, bmp);
}

}  // namespace NuvTrackBar
