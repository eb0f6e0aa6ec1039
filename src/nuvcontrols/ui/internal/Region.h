#pragma once
#include <vector>

#include <nuvcontrols/graphics/Types.h>

namespace Nuv {

class TControl;

/// A set of disjoint rectangles: what of a control may be drawn on.
class TRegion {
 public:
  TRegion() = default;
  explicit TRegion(const TRect& r) {
    if (!r.IsEmpty()) FRects.push_back(r);
  }
  bool Empty() const { return FRects.empty(); }
  const std::vector<TRect>& Rects() const { return FRects; }
  void Intersect(const TRect& r);
  void Subtract(const TRect& r);
  TRect Bounds() const;

 private:
  std::vector<TRect> FRects;
};

/// What of the control shows on its form, in form coordinates: its rectangle cut by every
/// parent's client area, less the windowed controls that lie above it (windowed children
/// of a windowed control, windowed siblings of a windowless one, and windowed siblings
/// stacked above it or above any of its parents).
TRegion VisibleRegion(const TControl& control);

}  // namespace Nuv
