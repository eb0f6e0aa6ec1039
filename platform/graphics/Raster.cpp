/*
 * Paints solid boxes and lines into 32-bit pixel memory with integer arithmetic, and supplies the
 * box operations that clipping rests on. Line computes which steps can touch the clip box and
 * walks only those, so its cost follows the visible part and not the full length. Straight runs
 * and wide pens end in FillBox, while thin slanted lines write their pixels directly. Nothing here
 * checks against the surface, so callers must pass boxes already cut to it.
 */
#include "platform/graphics/Raster.h"

#include <algorithm>
#include <cwchar>

namespace Nuv::Raster {
namespace {

// Products of two coordinate differences can outgrow 64 bits: 2^33 times 2^33 is 2^66.
__extension__ typedef __int128 int128;

int128 FloorDiv(int128 a, int128 b) {  // b > 0
  // Division truncates toward zero, so negative inexact results are lowered by one: -7 / 2 gives
  // -3 and becomes -4.
  int128 q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}
int128 CeilDiv(int128 a, int128 b) { return -FloorDiv(-a, b); }  // b > 0

// Axis-aligned run of a line: the cells from a towards b, b excluded, along one axis.
void RunRange(int64_t a, int64_t b, int64_t& lo, int64_t& hi) {
  // Both results are inclusive: from 2 to 5 gives 2..4, from 5 to 2 gives 3..5.
  if (b > a) {
    lo = a;
    hi = b - 1;
  } else {
    lo = b + 1;
    hi = a;
  }
}

}  // namespace

TBox Intersect(const TBox& a, const TBox& b) {
  TBox r{std::max(a.L, b.L), std::max(a.T, b.T), std::min(a.R, b.R), std::min(a.B, b.B)};
  // Every empty result becomes the zero box, so no inverted coordinates travel further.
  return r.Empty() ? TBox{} : r;
}

TBox Union(const TBox& a, const TBox& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return TBox{std::min(a.L, b.L), std::min(a.T, b.T), std::max(a.R, b.R), std::max(a.B, b.B)};
}

void FillSpan(uint32_t* p, int64_t n, uint32_t pixel) {
  static_assert(sizeof(wchar_t) == sizeof(uint32_t), "wmemset fills 32-bit words here");
  if (n > 0)
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(pixel),
                 static_cast<size_t>(n));
}

void FillBox(const TPixelMap& map, const TBox& box, uint32_t pixel) {
  if (box.Empty()) return;
  for (int64_t y = box.T; y < box.B; ++y) FillSpan(map.At(box.L, y), box.R - box.L, pixel);
}

TBox Line(const TPixelMap& map, const TBox& clip, int64_t x0, int64_t y0, int64_t x1,
          int64_t y1, uint32_t pixel, int width) {
  if (clip.Empty() || (x0 == x1 && y0 == y1)) return {};
  // A wide pen paints a square around each point: find the points whose square can reach
  // the clip box, then cut each square to it.
  const int64_t before = width > 1 ? (width - 1) / 2 : 0;
  // An even width puts the extra pixel after the point: width 4 gives before 1 and after 2, so a
  // point at x covers x - 1 to x + 2.
  const int64_t after = width > 1 ? width - 1 - before : 0;
  // The margins swap sides here. With width 4 and a clip of 10..20, a point at 8 still reaches
  // pixel 10 through its two pixels after.
  const TBox reach{clip.L - after, clip.T - after, clip.R + before, clip.B + before};
  TBox painted{};
  auto plotRun = [&](const TBox& cells) {  // cells: points, inside reach
    if (cells.Empty()) return;
    const TBox area{cells.L - before, cells.T - before, cells.R + after, cells.B + after};
    const TBox box = Intersect(area, clip);
    FillBox(map, box, pixel);
    painted = Union(painted, box);
  };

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
  // Naming the longer axis major and keeping the signs apart lets one loop serve all eight
  // directions.
  const bool xMajor = adx >= ady;
  const int64_t dmaj = xMajor ? adx : ady, dmin = xMajor ? ady : adx;
  const int64_t maj0 = xMajor ? x0 : y0, min0 = xMajor ? y0 : x0;
  const int64_t smaj = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t smin = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t majLo = xMajor ? reach.L : reach.T, majHi = (xMajor ? reach.R : reach.B) - 1;
  const int64_t minLo = xMajor ? reach.T : reach.L, minHi = (xMajor ? reach.B : reach.R) - 1;

  // Steps whose major coordinate lies in [majLo, majHi].
  int128 tlo = 0, thi = dmaj - 1;
  if (smaj > 0) {
    tlo = std::max<int128>(tlo, majLo - maj0);
    thi = std::min<int128>(thi, majHi - maj0);
  } else {
    tlo = std::max<int128>(tlo, maj0 - majHi);
    thi = std::min<int128>(thi, maj0 - majLo);
  }
  // Steps whose minor offset q(t) lies in [qa, qb]; q is non-decreasing in t.
  const int128 qa = smin > 0 ? int128{minLo} - min0 : int128{min0} - minHi;
  const int128 qb = smin > 0 ? int128{minHi} - min0 : int128{min0} - minLo;
  // Solves the rounding formula for t. dmin is not zero, since axis-aligned lines have returned
  // already. With dmaj 10, dmin 4 and qa 1, the bound is 10 / 8 rounded up, so t = 2 is the first
  // step with offset 1.
  tlo = std::max(tlo, CeilDiv((2 * qa - 1) * dmaj, 2 * int128{dmin}));
  thi = std::min(thi, CeilDiv((2 * qb + 1) * dmaj, 2 * int128{dmin}) - 1);
  if (tlo > thi) return {};

  const int64_t t0 = static_cast<int64_t>(tlo), t1 = static_cast<int64_t>(thi);
  // Sets up the state the walk would have had on reaching t0: with the same numbers, 26 / 20 gives
  // q = 1 and err = 6.
  const int128 num = 2 * int128{t0} * dmin + dmaj;
  int64_t q = static_cast<int64_t>(num / (2 * int128{dmaj}));
  int64_t err = static_cast<int64_t>(num % (2 * int128{dmaj}));
  const int64_t twoMaj = 2 * dmaj, twoMin = 2 * dmin;

  if (width <= 1) {
    const int64_t firstMin = min0 + smin * q;
    int64_t maj = maj0 + smaj * t0, mn = firstMin;
    for (int64_t t = t0;; ++t) {
      mn = min0 + smin * q;
      if (xMajor)
        *map.At(maj, mn) = pixel;
      else
        *map.At(mn, maj) = pixel;
      // Leaving before the advance keeps maj and mn on the last painted point, which the returned
      // box needs.
      if (t == t1) break;
      maj += smaj;
      err += twoMin;
      // One subtraction is enough because dmin never exceeds dmaj.
      if (err >= twoMaj) {
        err -= twoMaj;
        ++q;
      }
    }
    const int64_t majA = maj0 + smaj * t0;
    const int64_t xa = xMajor ? majA : firstMin, xb = xMajor ? maj : mn;
    const int64_t ya = xMajor ? firstMin : majA, yb = xMajor ? mn : maj;
    return TBox{std::min(xa, xb), std::min(ya, yb), std::max(xa, xb) + 1, std::max(ya, yb) + 1};
  }

  for (int64_t t = t0; t <= t1; ++t) {
    const int64_t maj = maj0 + smaj * t, mn = min0 + smin * q;
    const int64_t x = xMajor ? maj : mn, y = xMajor ? mn : maj;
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
