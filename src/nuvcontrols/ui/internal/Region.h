#pragma once
#include <functional>
#include <vector>

#include <nuvcontrols/graphics/Types.h>

namespace Nuv {

class TControl;
class TWinControl;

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
  std::vector<TRect> FSpare;  // where Subtract builds the next list
};

/// The form rectangles of parent's windowed children, in their order (an empty one for a
/// hidden child).
std::vector<TRect> WindowedFormRects(const TWinControl& parent);

/// WindowedFormRects of a parent, as the caller keeps them.
using TWindowedRects = std::function<const std::vector<TRect>&(const TWinControl& parent)>;

/// What of the control shows on its form, in form coordinates: its rectangle cut by every
/// parent's client area, less the windowed controls that lie above it (windowed children
/// of a windowed control, windowed siblings of a windowless one, and windowed siblings
/// stacked above it or above any of its parents).
TRegion VisibleRegion(const TControl& control);
/// The same with the parents' windowed rectangles from windowedRects.
TRegion VisibleRegion(const TControl& control, const TWindowedRects& windowedRects);

}  // namespace Nuv
