#pragma once
// Integer rasterisation on raw xRGB32 memory for the canvas and the bitmap: boxes, clipped
// fills and lines. Internal to the graphics layer (not installed); the row kernels that
// fills outside the layer use are public, in PixelRows.h.
#include <cstdint>

#include <nuvcontrols/graphics/PixelRows.h>
#include <nuvcontrols/graphics/Types.h>

namespace Nuv::Raster {

// Half-open box [L, R) x [T, B) in surface coordinates; 64-bit so that canvas coordinates
// plus a surface origin never overflow.
struct TBox {
  int64_t L = 0, T = 0, R = 0, B = 0;
  bool Empty() const { return R <= L || B <= T; }
};

// The box rules of Types.h, inline: every canvas operation does a few of these.
using TBoxRules64 = TBoxRules<TBox, &TBox::L, &TBox::T, &TBox::R, &TBox::B>;
inline TBox Intersect(const TBox& a, const TBox& b) { return TBoxRules64::Intersect(a, b); }
inline TBox Union(const TBox& a, const TBox& b) { return TBoxRules64::Union(a, b); }

struct TPixelMap {
  uint32_t* Data = nullptr;
  int64_t Stride = 0;  // in pixels
  uint32_t* At(int64_t x, int64_t y) const { return Data + y * Stride + x; }
};

// Fills a box that already lies inside the surface.
void FillBox(const TPixelMap& map, const TBox& box, uint32_t pixel);

// n logical pixels as scale x scale blocks: scale rows of n * scale pixels from first on,
// stride pixels apart.
void EnlargeRow(uint32_t* first, int64_t stride, const uint32_t* pixels, int64_t n, int scale);
// The first pixel of each of n blocks of scale pixels of a row.
void GatherRow(uint32_t* out, const uint32_t* row, int64_t n, int scale);

// The pixels a one-pixel line from (x0, y0) to (x1, y1) covers, end point excluded, are the
// steps t = 0 .. n-1 with n = max(|dx|, |dy|): the major coordinate moves by one per step,
// the minor one is start + sign * floor((2 t dmin + dmaj) / (2 dmaj)), i.e. Bresenham with
// an exact half rounded away from the start. Paints those inside clip (which must lie
// inside the surface) without visiting the rest; with width > 1 each point becomes a
// width x width square. Returns the box of painted pixels (empty when none).
// Above scale 1, points and clip are logical and every logical pixel is painted as a
// scale x scale block of the map; the box returned is then in the map's pixels.
TBox Line(const TPixelMap& map, const TBox& clip, int64_t x0, int64_t y0, int64_t x1,
          int64_t y1, uint32_t pixel, int width = 1, int scale = 1);

}  // namespace Nuv::Raster
