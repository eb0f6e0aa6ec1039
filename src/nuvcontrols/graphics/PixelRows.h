#pragma once
// Row kernels on raw xRGB32 memory (native 0x00RRGGBB words), for fills that compute their
// pixels themselves: the blocks a TPixelRowEditor gets from TCanvas::EditPixelRows. Each
// uses aligned vector stores where the processor has them and gives the same pixels on
// every path.
#include <cstdint>
#include <cwchar>
#include <memory>

#include <nuvcontrols/Export.h>


namespace Nuv::Raster {

/// Fills n pixels with one word at memset speed.
inline void FillSpan(uint32_t* p, int64_t n, uint32_t pixel) {
  static_assert(sizeof(wchar_t) == sizeof(uint32_t), "wmemset fills 32-bit words here");
  if (n > 0)
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(pixel),
                 static_cast<size_t>(n));
}
/// Row k of rows rows, from first on with stride pixels between rows, gets width pixels of
/// colours[k]. Uses aligned 32-byte stores where the processor has them.
NUV_API void FillRows(uint32_t* first, int64_t stride, int64_t width, int64_t rows,
              const uint32_t* colours);

/// A table of pixels kept in eight copies, one per 4-byte offset within 32 bytes, so that a
/// slice of it can be copied to any destination with source and destination equally aligned
/// (both loads and stores then stay within cache lines). Copies are made when first needed.
class NUV_API TAlignedTable {
 public:
  /// The table is referenced, not copied: it must outlive its use here.
  void Assign(const uint32_t* pixels, int64_t count);
  /// Address of element offset in the copy whose alignment matches dst.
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

/// Each of rows rows, from first on with stride pixels between rows, gets the width table
/// elements from offset on.
NUV_API void CopyRowToRows(uint32_t* first, int64_t stride, int64_t width, int64_t rows,
                   TAlignedTable& table, int64_t offset);

/// A band of 45-degree lines: row k of rows rows (from first on, stride apart) holds, at the
/// columns lo..hi counted from first, the table elements from column + k + offset on, where
/// lo = max(loFixed, loSlope - k) and hi = min(hiFixed, hiSlope - k). Rows with hi < lo are
/// left alone.
struct NUV_API TDiagonalBand {
  int64_t Rows, LoFixed, LoSlope, HiFixed, HiSlope, Offset;
};
NUV_API void CopyDiagonalBand(uint32_t* first, int64_t stride, const TDiagonalBand& band,
                      TAlignedTable& table);

/// out[m - 1] = the pixel of channels start[c] + m * delta[c] (red, green, blue), each rounded
/// to nearest with ties to even and cut to its low 8 bits, for m = 1 .. n. The products and
/// sums must be exact (the gradient guarantees it), so every m is computed on its own.
NUV_API void LinearPixels(uint32_t* out, int64_t n, const double start[3], const double delta[3]);

}  // namespace Nuv::Raster
