// Regions of disjoint rectangles, and what of a control shows on its form.
#include <nuvcontrols/ui/internal/Region.h>

#include <algorithm>

#include <nuvcontrols/graphics/Arithmetic.h>
#include <nuvcontrols/ui/Control.h>
#include <nuvcontrols/ui/WinControl.h>

namespace Nuv {

// Both work in place where they can: they run for every canvas operation of every control,
// and most cuts miss the region altogether.
void TRegion::Intersect(const TRect& r) {
  size_t kept = 0;
  for (const TRect& a : FRects) {
    TRect i = IntersectRect(a, r);
    if (!i.IsEmpty()) FRects[kept++] = i;
  }
  FRects.resize(kept);
}

void TRegion::Subtract(const TRect& r) {
  if (r.IsEmpty()) return;
  // Every rectangle of a region is non-empty, so overlapping is four comparisons.
  auto meets = [&](const TRect& a) {
    return a.Left < r.Right && r.Left < a.Right && a.Top < r.Bottom && r.Top < a.Bottom;
  };
  const auto first = std::find_if(FRects.begin(), FRects.end(), meets);
  if (first == FRects.end()) return;
  // Built in the spare list, which keeps its memory between cuts: a form's region takes a
  // cut for every windowed child and grows to hundreds of pieces on the way.
  FSpare.assign(FRects.begin(), first);
  for (auto it = first; it != FRects.end(); ++it) {
    const TRect& a = *it;
    if (!meets(a)) {
      FSpare.push_back(a);
      continue;
    }
    const TRect i = IntersectRect(a, r);
    // Up to four pieces: above, below, left and right of the cut.
    if (a.Top < i.Top) FSpare.push_back(TRect{a.Left, a.Top, a.Right, i.Top});
    if (i.Bottom < a.Bottom) FSpare.push_back(TRect{a.Left, i.Bottom, a.Right, a.Bottom});
    if (a.Left < i.Left) FSpare.push_back(TRect{a.Left, i.Top, i.Left, i.Bottom});
    if (i.Right < a.Right) FSpare.push_back(TRect{i.Right, i.Top, a.Right, i.Bottom});
  }
  FRects.swap(FSpare);
}

TRect TRegion::Bounds() const {
  TRect b;
  for (const TRect& r : FRects) b = UnionRect(b, r);
  return b;
}

std::vector<TRect> WindowedFormRects(const TWinControl& parent) {
  int64_t ox = 0, oy = 0;
  for (const TControl* c = &parent; c->Parent(); c = c->Parent()) {
    ox += c->Left();
    oy += c->Top();
  }
  std::vector<TRect> out;
  out.reserve(parent.WindowedControls().size());
  // As FormRect works them out, from the parent's origin found once.
  for (const TControl* c : parent.WindowedControls()) {
    if (!c->Visible()) {
      out.push_back(TRect{});
      continue;
    }
    const int32_t l = SaturateToInt32(ox + c->Left()), t = SaturateToInt32(oy + c->Top());
    out.push_back(TRect{l, t, SaturateToInt32(int64_t{l} + c->Width()),
                        SaturateToInt32(int64_t{t} + c->Height())});
  }
  return out;
}

namespace {
// below is null or a windowed child of parent. Every control of a form is cut against its
// windowed siblings, so each sibling's rectangle is first tested against the region's
// bounds, which only shrink.
void SubtractWindowedAbove(TRegion& region, const TWinControl& parent, const TControl* below,
                           const TWindowedRects& windowedRects) {
  const std::vector<TControl*>& windowed = parent.WindowedControls();
  const std::vector<TRect>& rects = windowedRects(parent);
  size_t i = 0;
  if (below) {
    while (i < windowed.size() && windowed[i] != below) ++i;
    ++i;
  }
  const TRect bounds = region.Bounds();
  for (; i < rects.size(); ++i) {
    const TRect& r = rects[i];
    if (r.Left < bounds.Right && bounds.Left < r.Right && r.Top < bounds.Bottom &&
        bounds.Top < r.Bottom)
      region.Subtract(r);
  }
}
}  // namespace

TRegion VisibleRegion(const TControl& control, const TWindowedRects& windowedRects) {
  TRegion region(control.FormRect());
  for (const TWinControl* p = control.Parent(); p; p = p->Parent()) {
    TPoint o = p->ClientOrigin();
    region.Intersect(TRect{o.X, o.Y, SaturateToInt32(int64_t{o.X} + p->ClientWidth()),
                           SaturateToInt32(int64_t{o.Y} + p->ClientHeight())});
  }
  if (region.Empty()) return region;

  const TControl* level = &control;
  if (control.IsWindowed()) {
    SubtractWindowedAbove(region, static_cast<const TWinControl&>(control), nullptr, windowedRects);
  } else if (control.Parent()) {
    // Drawn on the parent's surface: every windowed sibling lies above it.
    SubtractWindowedAbove(region, *control.Parent(), nullptr, windowedRects);
    level = control.Parent();
  }
  for (; level->Parent(); level = level->Parent())
    SubtractWindowedAbove(region, *level->Parent(), level, windowedRects);
  return region;
}

TRegion VisibleRegion(const TControl& control) {
  std::vector<TRect> rects;
  return VisibleRegion(control, [&](const TWinControl& parent) -> const std::vector<TRect>& {
    rects = WindowedFormRects(parent);
    return rects;
  });
}

}  // namespace Nuv
