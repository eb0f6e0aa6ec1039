// Nested inset frames: how far a bevel can show, and one frame of it.
#include <nuvcontrols/graphics/InsetFrames.h>

#include <algorithm>

namespace Nuv {

int64_t VisibleInsetEnd(int64_t first, int64_t count, int32_t w, int32_t h) {
  const int64_t reach = std::max(w, h);
  return std::max(first, std::min(first + std::max<int64_t>(count, 0), reach));
}

void DrawInsetFrame(TCanvas& c, int32_t w, int32_t h, int32_t i, TGraphicsColor topLeft,
                    TGraphicsColor bottomRight) {
  // In 64 bits: an inset near the 32-bit limit still gives the corners outside the surface.
  const int32_t right = SaturateToInt32(int64_t{w} - 1 - i);
  const int32_t bottom = SaturateToInt32(int64_t{h} - 1 - i);
  c.Pen().SetWidth(1);
  c.Pen().SetColor(topLeft);
  c.MoveTo(i, bottom);
  c.LineTo(i, i);
  c.LineTo(right, i);
  c.Pen().SetColor(bottomRight);
  c.LineTo(right, bottom);
  c.LineTo(i, bottom);
}

}  // namespace Nuv
