#pragma once
// Integer rasterisation on raw xRGB32 memory, shared by the canvas. Internal to the layer.
#include <cstdint>
#include <cwchar>
#include <memory>
#include <vector>

#include "platform/graphics/Types.h"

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

// Fills n pixels with one word at memset speed.
inline void FillSpan(uint32_t* p, int64_t n, uint32_t pixel) {
  static_assert(sizeof(wchar_t) == sizeof(uint32_t), "wmemset fills 32-bit words here");
  if (n > 0)
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(pixel),
                 static_cast<size_t>(n));
}
// Row k of rows rows, from first on with stride pixels between rows, gets width pixels of
// colours[k]. Uses aligned 32-byte stores where the processor has them.
void FillRows(uint32_t* first, int64_t stride, int64_t width, int64_t rows,
              const uint32_t* colours);

// A table of pixels kept in eight copies, one per 4-byte offset within 32 bytes, so that a
// slice of it can be copied to any destination with source and destination equally aligned
// (both loads and stores then stay within cache lines). Copies are made when first needed.
class TAlignedTable {
 public:
  // The table is referenced, not copied: it must outlive its use here.
  void Assign(const uint32_t* pixels, int64_t count);
  // Address of element offset in the copy whose alignment matches dst.
  const uint32_t* Matching(const uint32_t* dst, int64_t offset) {
    const unsigned k = static_cast<unsigned>((reinterpret_cast<uintptr_t>(dst) >> 2) -
                                             static_cast<uintptr_t>(offset)) & 7u;
    const uint32_t* copy = FCopies[k] ? FCopies[k] : MakeCopy(k);
    return copy + offset;
  }

 private:
  uint32_t* MakeCopy(unsigned k);
  const uint32_t* FPixels = nullptr;
  int64_t FCount = 0;
  std::unique_ptr<uint32_t[]> FStore;  // room for eight aligned copies, padded
  uint32_t* FCopies[8] = {};  // made on first use
  int64_t FPitch = 0;
};

// Each of rows rows, from first on with stride pixels between rows, gets the width table
// elements from offset on.
void CopyRowToRows(uint32_t* first, int64_t stride, int64_t width, int64_t rows,
                   TAlignedTable& table, int64_t offset);

// A band of 45-degree lines: row k of rows rows (from first on, stride apart) holds, at the
// columns lo..hi counted from first, the table elements from column + k + offset on, where
// lo = max(loFixed, loSlope - k) and hi = min(hiFixed, hiSlope - k). Rows with hi < lo are
// left alone.
struct TDiagonalBand {
  int64_t Rows, LoFixed, LoSlope, HiFixed, HiSlope, Offset;
};
void CopyDiagonalBand(uint32_t* first, int64_t stride, const TDiagonalBand& band,
                      TAlignedTable& table);

// out[m - 1] = the pixel of channels start[c] + m * delta[c] (red, green, blue), each rounded
// to nearest with ties to even and cut to its low 8 bits, for m = 1 .. n. The products and
// sums must be exact (the gradient guarantees it), so every m is computed on its own.
void LinearPixels(uint32_t* out, int64_t n, const double start[3], const double delta[3]);

// Fills a box that already lies inside the surface.
void FillBox(const TPixelMap& map, const TBox& box, uint32_t pixel);

// n logical pixels as scale x scale blocks: scale rows of n * scale pixels from first on,
// stride pixels apart.
void EnlargeRow(uint32_t* first, int64_t stride, const uint32_t* pixels, int64_t n, int scale);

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
