// The raster kernels (row fills, aligned copies, linear pixel runs), boxes and lines, with
// their AVX2 paths and the test hook that forces the portable ones.
#include <nuvcontrols/graphics/internal/Raster.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
// Both paths are built into an x86 program and chosen at run time by HaveAvx2; elsewhere only the
// portable loops exist.
#define NUV_RASTER_AVX2 1
#include <immintrin.h>
#endif

#include <nuvcontrols/graphics/Arithmetic.h>
#include <nuvcontrols/graphics/Color.h>
#include <nuvcontrols/graphics/internal/TestHooks.h>

namespace Nuv::Raster {
namespace {

// Set by TestHooks::SetPortableKernelsOnly, so that the portable kernels can be tested on
// machines that have AVX2.
bool gPortableOnly = false;

// The pixel of channels start[c] + m * delta[c], each rounded and cut to its low 8 bits.
inline uint32_t LinearPixel(const double start[3], const double delta[3], double m) {
  // The mask comes before packing so that a channel outside 0..255 cannot spill into its
  // neighbour: -1 becomes 255. Ties go to the even value, so 10.5 gives 10 and 11.5 gives 12.
  return RGBToPixel(static_cast<uint32_t>(RoundToInt32InRange(start[0] + m * delta[0])) & 0xFF,
                    static_cast<uint32_t>(RoundToInt32InRange(start[1] + m * delta[1])) & 0xFF,
                    static_cast<uint32_t>(RoundToInt32InRange(start[2] + m * delta[2])) & 0xFF);
}

// Line multiplies coordinate differences by each other and by 2, which can pass 64 bits. The type
// is a compiler extension, hence __extension__.
__extension__ typedef __int128 int128;

// C++ division cuts towards zero, so a negative quotient with a remainder is one too high: -7 / 2
// gives -3 and is lowered to -4. Only the sign of a is tested, which is why b must be positive.
int128 FloorDiv(int128 a, int128 b) {  // b > 0
  int128 q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}
int128 CeilDiv(int128 a, int128 b) { return -FloorDiv(-a, b); }  // b > 0

// Axis-aligned run of a line: the cells from a towards b, b excluded, along one axis.
void RunRange(int64_t a, int64_t b, int64_t& lo, int64_t& hi) {
  // The inclusive range has the same length in both directions but leaves out the other end: 2 to
  // 5 gives 2..4, and 5 to 2 gives 3..5. Equal ends give an empty range, hi below lo.
  if (b > a) {
    lo = a;
    hi = b - 1;
  } else {
    lo = b + 1;
    hi = a;
  }
}

#ifdef NUV_RASTER_AVX2
// The processor is asked once, but gPortableOnly is read at every call, so the test hook still
// works after the first kernel has run.
bool HaveAvx2() {
  static const bool have = __builtin_cpu_supports("avx2");
  return have && !gPortableOnly;
}

// The target attribute lets this function use AVX2 without a compiler flag for the whole file, so
// it may be called only after HaveAvx2 said yes.
__attribute__((target("avx2"))) void FillRowsAvx2(uint32_t* p, int64_t stride, int64_t n,
                                                  int64_t rows, const uint32_t* colours) {
  for (int64_t k = 0; k < rows; ++k, p += stride) {
    if (n < 16) {
      FillSpan(p, n, colours[k]);
      continue;
    }
    const __m256i v = _mm256_set1_epi32(static_cast<int>(colours[k]));
    uint32_t* const end = p + n;
    // This store covers the first 8 pixels at any alignment. The next line then finds the first
    // 32-byte boundary after p, at most 8 pixels on, so no gap is left before the aligned loops.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
    auto* a = reinterpret_cast<uint32_t*>((reinterpret_cast<uintptr_t>(p) + 32) & ~uintptr_t{31});
    for (; a + 32 <= end; a += 32) {
      _mm256_store_si256(reinterpret_cast<__m256i*>(a), v);
      _mm256_store_si256(reinterpret_cast<__m256i*>(a + 8), v);
      _mm256_store_si256(reinterpret_cast<__m256i*>(a + 16), v);
      _mm256_store_si256(reinterpret_cast<__m256i*>(a + 24), v);
    }
    for (; a + 8 <= end; a += 8) _mm256_store_si256(reinterpret_cast<__m256i*>(a), v);
    // Fewer than 8 pixels are left, and one unaligned store ending exactly at end covers them,
    // overlapping pixels that already hold the colour. With n = 20 and p aligned, the stores cover
    // 0..7, 8..15 and 12..19.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(end - 8), v);
  }
}

// src and dst share their address modulo 32.
__attribute__((target("avx2"))) void CopyMatchedAvx2(uint32_t* p, const uint32_t* src,
                                                     int64_t n) {
  // n must be positive, since a negative one would turn into a huge size in the cast;
  // CopyRowToRows and CopyDiagonalBand filter such widths out.
  if (n < 16) {
    std::memcpy(p, src, static_cast<size_t>(n) * 4);
    return;
  }
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p),
                      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src)));
  // The pixels from p to the next 32-byte boundary, 0 when p is on one: an address of 4 modulo 32
  // gives 28 / 4 = 7. The aligned loads below need src + i on a boundary too, which holds only
  // because both addresses agree modulo 32.
  int64_t i = static_cast<int64_t>((32 - (reinterpret_cast<uintptr_t>(p) & 31)) & 31) / 4;
  for (; i + 32 <= n; i += 32) {
    const __m256i a = _mm256_load_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i b = _mm256_load_si256(reinterpret_cast<const __m256i*>(src + i + 8));
    const __m256i c = _mm256_load_si256(reinterpret_cast<const __m256i*>(src + i + 16));
    const __m256i d = _mm256_load_si256(reinterpret_cast<const __m256i*>(src + i + 24));
    _mm256_store_si256(reinterpret_cast<__m256i*>(p + i), a);
    _mm256_store_si256(reinterpret_cast<__m256i*>(p + i + 8), b);
    _mm256_store_si256(reinterpret_cast<__m256i*>(p + i + 16), c);
    _mm256_store_si256(reinterpret_cast<__m256i*>(p + i + 24), d);
  }
  for (; i + 8 <= n; i += 8)
    _mm256_store_si256(reinterpret_cast<__m256i*>(p + i),
                       _mm256_load_si256(reinterpret_cast<const __m256i*>(src + i)));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + n - 8),
                      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + n - 8)));
}

__attribute__((target("avx2"))) void CopyRowToRowsAvx2(uint32_t* row, int64_t stride,
                                                       int64_t n, int64_t rows,
                                                       TAlignedTable& table, int64_t offset) {
  // The copy is looked up again for each row, because a stride that is not a multiple of 8 pixels
  // changes the alignment from row to row.
  for (int64_t k = 0; k < rows; ++k, row += stride)
    CopyMatchedAvx2(row, table.Matching(row, offset), n);
}

__attribute__((target("avx2"))) void CopyDiagonalBandAvx2(uint32_t* row, int64_t stride,
                                                          const TDiagonalBand& b,
                                                          TAlignedTable& table) {
  for (int64_t k = 0; k < b.Rows; ++k, row += stride) {
    // With LoFixed 0 and LoSlope 3 the rows start at columns 3, 2, 1, 0, 0. While the slope
    // decides, lo + k stays the same, so each row starts at the same table element one column
    // further left.
    const int64_t lo = std::max(b.LoFixed, b.LoSlope - k), hi = std::min(b.HiFixed, b.HiSlope - k);
    if (hi >= lo) CopyMatchedAvx2(row + lo, table.Matching(row + lo, lo + k + b.Offset), hi - lo + 1);
  }
}

__attribute__((target("avx2"))) void LinearPixelsAvx2(uint32_t* out, int64_t n,
                                                      const double start[3],
                                                      const double delta[3]) {
  const __m256d r0 = _mm256_set1_pd(start[0]), g0 = _mm256_set1_pd(start[1]),
                b0 = _mm256_set1_pd(start[2]);
  const __m256d dr = _mm256_set1_pd(delta[0]), dg = _mm256_set1_pd(delta[1]),
                db = _mm256_set1_pd(delta[2]);
  const __m128i low = _mm_set1_epi32(0xFF);
  const __m256d four = _mm256_set1_pd(4.0);
  // The arguments run from the highest lane down, so the lowest lane holds m = 1 and the pixels
  // are stored in ascending order.
  __m256d mm = _mm256_set_pd(4.0, 3.0, 2.0, 1.0);
  int64_t m = 1;
  for (; m + 3 <= n; m += 4, mm = _mm256_add_pd(mm, four)) {
    // cvtpd2dq rounds in the current mode: to nearest, ties to even.
    const __m128i r = _mm_and_si128(_mm256_cvtpd_epi32(_mm256_add_pd(r0, _mm256_mul_pd(mm, dr))), low);
    const __m128i g = _mm_and_si128(_mm256_cvtpd_epi32(_mm256_add_pd(g0, _mm256_mul_pd(mm, dg))), low);
    const __m128i b = _mm_and_si128(_mm256_cvtpd_epi32(_mm256_add_pd(b0, _mm256_mul_pd(mm, db))), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + m - 1),
                     _mm_or_si128(_mm_or_si128(_mm_slli_epi32(r, 16), _mm_slli_epi32(g, 8)), b));
  }
  // The last one to three pixels: for n = 10 the vector loop does 1..8 and this one 9 and 10. Both
  // evaluate the same formula from m itself, so no seam shows.
  for (; m <= n; ++m) {
    out[m - 1] = LinearPixel(start, delta, static_cast<double>(m));
  }
}
#endif

}  // namespace

void LinearPixels(uint32_t* out, int64_t n, const double start[3], const double delta[3]) {
#ifdef NUV_RASTER_AVX2
  if (HaveAvx2()) {
    LinearPixelsAvx2(out, n, start, delta);
    return;
  }
#endif
  for (int64_t m = 1; m <= n; ++m) {
    out[m - 1] = LinearPixel(start, delta, static_cast<double>(m));
  }
}

void FillRows(uint32_t* first, int64_t stride, int64_t width, int64_t rows,
              const uint32_t* colours) {
#ifdef NUV_RASTER_AVX2
  if (HaveAvx2()) {
    FillRowsAvx2(first, stride, width, rows, colours);
    return;
  }
#endif
  for (int64_t k = 0; k < rows; ++k, first += stride) FillSpan(first, width, colours[k]);
}

void TAlignedTable::Assign(const uint32_t* pixels, int64_t count) {
  FPixels = pixels;
  FCount = count;
  // The pitch is a multiple of 8 pixels, which keeps the start of every slot on a 32-byte
  // boundary, and at least count + 8, which leaves room for the shift of up to 7 pixels. For count
  // = 10 it is 24.
  FPitch = (count + 15) / 8 * 8;
  // Earlier copies hold the pixels of the previous table, so they go together with the pointers
  // into them. Pixels changed in place after a copy was made need a new Assign for the same
  // reason.
  FStore.reset();
  for (auto& c : FCopies) c = nullptr;
}

uint32_t* TAlignedTable::MakeCopy(unsigned k) {
  // The table itself serves the alignment it has.
  if (((reinterpret_cast<uintptr_t>(FPixels) >> 2) & 7u) == k)
    return FCopies[k] = const_cast<uint32_t*>(FPixels);
  // Allocated only when an alignment other than the table's own is asked for. The 16 extra pixels
  // make up for rounding the start up to a 32-byte boundary.
  if (!FStore) FStore = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(8 * FPitch + 16));
  // Copy k starts at an address that is 4k modulo 32.
  auto* base = reinterpret_cast<uint32_t*>(
      (reinterpret_cast<uintptr_t>(FStore.get()) + 31) & ~uintptr_t{31});
  // With a pitch of 24, copy 3 starts at pixel 75 of base, and 75 modulo 8 is 3 as wanted.
  FCopies[k] = base + k * FPitch + k;
  std::memcpy(FCopies[k], FPixels, static_cast<size_t>(FCount) * 4);
  return FCopies[k];
}

void CopyRowToRows(uint32_t* first, int64_t stride, int64_t width, int64_t rows,
                   TAlignedTable& table, int64_t offset) {
  // A negative width would become a huge size in the memcpy calls of either path.
  if (width <= 0) return;
#ifdef NUV_RASTER_AVX2
  if (HaveAvx2()) {
    CopyRowToRowsAvx2(first, stride, width, rows, table, offset);
    return;
  }
#endif
  for (int64_t k = 0; k < rows; ++k, first += stride)
    std::memcpy(first, table.Matching(first, offset), static_cast<size_t>(width) * 4);
}

void CopyDiagonalBand(uint32_t* first, int64_t stride, const TDiagonalBand& band,
                      TAlignedTable& table) {
#ifdef NUV_RASTER_AVX2
  if (HaveAvx2()) {
    CopyDiagonalBandAvx2(first, stride, band, table);
    return;
  }
#endif
  for (int64_t k = 0; k < band.Rows; ++k, first += stride) {
    const int64_t lo = std::max(band.LoFixed, band.LoSlope - k);
    const int64_t hi = std::min(band.HiFixed, band.HiSlope - k);
    if (hi >= lo)
      std::memcpy(first + lo, table.Matching(first + lo, lo + k + band.Offset),
                  static_cast<size_t>(hi - lo + 1) * 4);
  }
}

void FillBox(const TPixelMap& map, const TBox& box, uint32_t pixel) {
  // The box is not cut to the map here; the caller has to pass one that lies inside it.
  if (box.Empty()) return;
  for (int64_t y = box.T; y < box.B; ++y) FillSpan(map.At(box.L, y), box.R - box.L, pixel);
}

// Builds the first enlarged row and copies it to the scale - 1 rows below. Each of these rows
// needs room for n * scale pixels, and the stride must be at least that, as memcpy must not
// overlap.
void EnlargeRow(uint32_t* first, int64_t stride, const uint32_t* pixels, int64_t n, int scale) {
  uint32_t* p = first;
  int64_t i = 0;
#if defined(__SSE2__)
  // Four pixels at a time, each repeated across its block's columns.
  auto get = [pixels](int64_t at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + at));
  };
  auto put = [](uint32_t* to, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(to), v); };
  if (scale == 2) {
    for (; i + 4 <= n; i += 4, p += 8) {
      const __m128i v = get(i);
      put(p, _mm_unpacklo_epi32(v, v));
      put(p + 4, _mm_unpackhi_epi32(v, v));
    }
  } else if (scale == 3) {
    for (; i + 4 <= n; i += 4, p += 12) {
      const __m128i v = get(i);
      // _MM_SHUFFLE names the highest lane first, so the three stores hold source pixels 0 0 0 1,
      // then 1 1 2 2, then 2 3 3 3.
      put(p, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0)));
      put(p + 4, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1)));
      put(p + 8, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2)));
    }
  } else if (scale == 4) {
    for (; i + 4 <= n; i += 4, p += 16) {
      const __m128i v = get(i);
      put(p, _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 0, 0, 0)));
      put(p + 4, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 1, 1, 1)));
      put(p + 8, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 2, 2)));
      put(p + 12, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3)));
    }
  }
#endif
  // Takes the pixels left over from the blocks of four, or the whole row for other scales and
  // without SSE2.
  for (; i < n; ++i)
    for (int k = 0; k < scale; ++k) *p++ = pixels[i];
  for (int k = 1; k < scale; ++k)
    std::memcpy(first + k * stride, first, static_cast<size_t>(n * scale) * 4);
}

void GatherRow(uint32_t* out, const uint32_t* row, int64_t n, int scale) {
  int64_t i = 0;
#if defined(__SSE2__)
  if (scale == 2)
    for (; i + 4 <= n; i += 4) {
      // The two loads read row up to element 2 * n - 1, one past the last pixel that is kept, so
      // the row must hold the full width of its last block.
      const __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 2 * i)));
      const __m128 b = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 2 * i + 4)));
      // Picks elements 0 and 2 of each half, that is every second pixel. The float shuffle only
      // moves bits, so the casts leave the pixels unchanged.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                       _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))));
    }
#endif
  for (; i < n; ++i) out[i] = row[i * scale];
}

namespace {
// The map's pixels of a box of logical pixels.
struct TScaledMap {
  const TPixelMap& Map;
  int64_t S;
  TBox Fill(const TBox& logical, uint32_t pixel) const {
    // Boxes exclude their right and bottom edges, so all four edges simply scale: columns 1 up to
    // 3 at S = 2 become 2 up to 6, two blocks of two.
    const TBox box{logical.L * S, logical.T * S, logical.R * S, logical.B * S};
    FillBox(Map, box, pixel);
    return box;
  }
};
}  // namespace

// Paints the points from (x0, y0) up to but not including (x1, y1), so joined lines do not paint a
// shared corner twice with a thin pen. Coordinates, clip and width are in logical pixels, while
// the returned box is in pixels of the map. Clipping is turned into a range of steps first, so a
// very long line costs only the steps near the clip box.
TBox Line(const TPixelMap& map, const TBox& clip, int64_t x0, int64_t y0, int64_t x1,
          int64_t y1, uint32_t pixel, int width, int scale) {
  if (clip.Empty() || (x0 == x1 && y0 == y1)) return {};
  const TScaledMap scaled{map, scale};
  // A wide pen paints a square around each point: find the points whose square can reach
  // the clip box, then cut each square to it.
  const int64_t before = width > 1 ? (width - 1) / 2 : 0;
  const int64_t after = width > 1 ? width - 1 - before : 0;
  // An even width leans right and down: width 4 has before 1 and after 2. A point at 8 then paints
  // 7..10 and still touches a clip box starting at 10, hence L - after here.
  const TBox reach{clip.L - after, clip.T - after, clip.R + before, clip.B + before};
  TBox painted{};
  auto plotRun = [&](const TBox& cells) {  // cells: points, inside reach
    if (cells.Empty()) return;
    const TBox area{cells.L - before, cells.T - before, cells.R + after, cells.B + after};
    const TBox box = Intersect(area, clip);
    if (box.Empty()) return;
    if (scale == 1) {
      FillBox(map, box, pixel);
      painted = Union(painted, box);
    } else {
      painted = Union(painted, scaled.Fill(box, pixel));
    }
  };

  // Level and upright lines are one rectangle. They must also leave here because the step range
  // below divides by dmin, which would be zero.
  if (y0 == y1 || x0 == x1) {
    int64_t xl = x0, xh = x0, yl = y0, yh = y0;
    if (y0 == y1)
      RunRange(x0, x1, xl, xh);
    else
      RunRange(y0, y1, yl, yh);
    plotRun(Intersect(TBox{xl, yl, xh + 1, yh + 1}, reach));
    return painted;
  }

  const int64_t dx = x1 - x0, dy = y1 - y0;
  const int64_t adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  const bool xMajor = adx >= ady;
  const int64_t dmaj = xMajor ? adx : ady, dmin = xMajor ? ady : adx;
  const int64_t maj0 = xMajor ? x0 : y0, min0 = xMajor ? y0 : x0;
  const int64_t smaj = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t smin = (xMajor ? dy : dx) < 0 ? -1 : 1;
  // From here on the bounds are inclusive, hence the 1 taken off the right and bottom edges.
  const int64_t majLo = xMajor ? reach.L : reach.T, majHi = (xMajor ? reach.R : reach.B) - 1;
  const int64_t minLo = xMajor ? reach.T : reach.L, minHi = (xMajor ? reach.B : reach.R) - 1;

  // Steps whose major coordinate lies in [majLo, majHi].
  int128 tlo = 0, thi = dmaj - 1;
  if (smaj > 0) {
    tlo = std::max<int128>(tlo, majLo - maj0);
    thi = std::min<int128>(thi, majHi - maj0);
  } else {
    // Going down, step t is at maj0 - t, so the two bounds swap roles: from 10 with bounds 2..7
    // the steps are 3..8.
    tlo = std::max<int128>(tlo, maj0 - majHi);
    thi = std::min<int128>(thi, maj0 - majLo);
  }
  // Steps whose minor offset q(t) lies in [qa, qb]; q is non-decreasing in t.
  const int128 qa = smin > 0 ? int128{minLo} - min0 : int128{min0} - minHi;
  const int128 qb = smin > 0 ? int128{minHi} - min0 : int128{min0} - minLo;
  // q(t) is t * dmin / dmaj rounded to nearest, halves up. It reaches qa at t = (2 * qa - 1) *
  // dmaj / (2 * dmin) and passes qb at the matching point for qb + 1. With dmaj 10, dmin 4 and qa
  // = qb = 1 this gives steps 2..3, as q is 0 at step 1 and 2 at step 4.
  tlo = std::max(tlo, CeilDiv((2 * qa - 1) * dmaj, 2 * int128{dmin}));
  thi = std::min(thi, CeilDiv((2 * qb + 1) * dmaj, 2 * int128{dmin}) - 1);
  if (tlo > thi) return {};

  const int64_t t0 = static_cast<int64_t>(tlo), t1 = static_cast<int64_t>(thi);
  // Starts the error term as if every step from 0 had been walked, so a clipped line hits the same
  // pixels as the whole one. With dmaj 10, dmin 4 and t0 = 2, num is 26, giving q = 1 and err = 6.
  const int128 num = 2 * int128{t0} * dmin + dmaj;
  int64_t q = static_cast<int64_t>(num / (2 * int128{dmaj}));
  int64_t err = static_cast<int64_t>(num % (2 * int128{dmaj}));
  const int64_t twoMaj = 2 * dmaj, twoMin = 2 * dmin;

  // With a thin pen reach equals clip, so every step in the range is already inside and needs no
  // further cutting.
  if (width <= 1 && scale == 1) {
    const int64_t firstMin = min0 + smin * q;
    int64_t maj = maj0 + smaj * t0, mn = firstMin;
    for (int64_t t = t0;; ++t) {
      mn = min0 + smin * q;
      if (xMajor)
        *map.At(maj, mn) = pixel;
      else
        *map.At(mn, maj) = pixel;
      // Leaves before advancing, so that maj and mn still name the last painted pixel for the box
      // below.
      if (t == t1) break;
      maj += smaj;
      err += twoMin;
      // One subtraction is enough: err was below twoMaj and twoMin is not above it.
      if (err >= twoMaj) {
        err -= twoMaj;
        ++q;
      }
    }
    // Both coordinates move in one direction only, so the first and last pixels are opposite
    // corners of everything painted.
    const int64_t majA = maj0 + smaj * t0;
    const int64_t xa = xMajor ? majA : firstMin, xb = xMajor ? maj : mn;
    const int64_t ya = xMajor ? firstMin : majA, yb = xMajor ? mn : maj;
    return TBox{std::min(xa, xb), std::min(ya, yb), std::max(xa, xb) + 1, std::max(ya, yb) + 1};
  }

  for (int64_t t = t0; t <= t1; ++t) {
    const int64_t maj = maj0 + smaj * t, mn = min0 + smin * q;
    const int64_t x = xMajor ? maj : mn, y = xMajor ? mn : maj;
    // Neighbouring squares of a wide pen overlap, which does no harm as the pixels are overwritten
    // and not blended.
    plotRun(TBox{x, y, x + 1, y + 1});
    err += twoMin;
    if (err >= twoMaj) {
      err -= twoMaj;
      ++q;
    }
  }
  return painted;
}

}  // namespace Nuv::Raster

namespace Nuv::TestHooks {

// Applies to all later calls until it is set back. The SSE2 loops of EnlargeRow and GatherRow do
// not look at it.
void SetPortableKernelsOnly(bool portable) { Raster::gPortableOnly = portable; }
bool PortableKernelsOnly() { return Raster::gPortableOnly; }

}  // namespace Nuv::TestHooks
