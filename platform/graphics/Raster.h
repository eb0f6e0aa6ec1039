#pragma once
// Integer rasterisation on raw xRGB32 memory, shared by the canvas. Internal to the layer.
#include <cstdint>

namespace Nuv::Raster {

// Half-open box [L, R) x [T, B) in surface coordinates; 64-bit so that canvas coordinates
// plus a surface origin never overflow.
struct TBox {
  int64_t L = 0, T = 0, R = 0, B = 0;
  bool Empty() const { return R <= L || B <= T; }
};

TBox Intersect(const TBox& a, const TBox& b);
TBox Union(const TBox& a, const TBox& b);

struct TPixelMap {
  uint32_t* Data = nullptr;
  int64_t Stride = 0;  // in pixels
  uint32_t* At(int64_t x, int64_t y) const { return Data + y * Stride + x; }
};

// Fills n pixels with one word at memset speed.
void FillSpan(uint32_t* p, int64_t n, uint32_t pixel);
// Fills a box that already lies inside the surface.
void FillBox(const TPixelMap& map, const TBox& box, uint32_t pixel);

// The pixels a one-pixel line from (x0, y0) to (x1, y1) covers, end point excluded, are the
// steps t = 0 .. n-1 with n = max(|dx|, |dy|): the major coordinate moves by one per step,
// the minor one is start + sign * floor((2 t dmin + dmaj) / (2 dmaj)), i.e. Bresenham with
// an exact half rounded away from the start. Paints those inside clip (which must lie
// inside the surface) without visiting the rest; with width > 1 each point becomes a
// width x width square. Returns the box of painted pixels (empty when none).
TBox Line(const TPixelMap& map, const TBox& clip, int64_t x0, int64_t y0, int64_t x1,
          int64_t y1, uint32_t pixel, int width = 1);

}  // namespace Nuv::Raster
