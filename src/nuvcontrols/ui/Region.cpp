// Regions of disjoint rectangles, and what of a control shows on its form.
#include <nuvcontrols/ui/internal/Region.h>

#include <algorithm>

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
  if (std::none_of(FRects.begin(), FRects.end(),
                   [&](const TRect& a) { return !IntersectRect(a, r).IsEmpty(); }))
    return;
  std::vector<TRect> out;
  for (const TRect& a : FRects) {
    TRect i = IntersectRect(a, r);
    if (i.IsEmpty()) {
      out.push_back(a);
      continue;
    }
    // Up to four pieces: above, below, left and right of the cut.
    if (a.Top < i.Top) out.push_back(TRect{a.Left, a.Top, a.Right, i.Top});
    if (i.Bottom < a.Bottom) out.push_back(TRect{a.Left, i.Bottom, a.Right, a.Bottom});
    if (a.Left < i.Left) out.push_back(TRect{a.Left, i.Top, i.Left, i.Bottom});
    if (i.Right < a.Right) out.push_back(TRect{i.Right, i.Top, a.Right, i.Bottom});
  }
  FRects = std::move(out);
}

TRect TRegion::Bounds() const {
  TRect b;
  for (const TRect& r : FRects) b = UnionRect(b, r);
  return b;
}

namespace {
// below is null or a windowed child of parent.
void SubtractWindowedAbove(TRegion& region, const TWinControl& parent, const TControl* below) {
  bool above = below == nullptr;
  for (const TControl* c : parent.WindowedControls()) {
    if (c == below) {
      above = true;
      continue;
    }
    if (above && c->Visible()) region.Subtract(c->FormRect());
  }
}
}  // namespace

TRegion VisibleRegion(const TControl& control) {
  TRegion region(control.FormRect());
  for (const TWinControl* p = control.Parent(); p; p = p->Parent()) {
    TPoint o = p->ClientOrigin();
    region.Intersect(TRect{o.X, o.Y, SaturateToInt32(int64_t{o.X} + p->ClientWidth()),
                           SaturateToInt32(int64_t{o.Y} + p->ClientHeight())});
  }
  if (region.Empty()) return region;

  const TControl* level = &control;
  if (control.IsWindowed()) {
    SubtractWindowedAbove(region, static_cast<const TWinControl&>(control), nullptr);
  } else if (control.Parent()) {
    // Drawn on the parent's surface: every windowed sibling lies above it.
    SubtractWindowedAbove(region, *control.Parent(), nullptr);
    level = control.Parent();
  }
  for (; level->Parent(); level = level->Parent())
    SubtractWindowedAbove(region, *level->Parent(), level);
  return region;
}

}  // namespace Nuv
