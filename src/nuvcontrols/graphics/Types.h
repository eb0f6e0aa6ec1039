#pragma once
#include <algorithm>
#include <cstdint>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Arithmetic.h>

namespace Nuv {

/// A rectangle covers columns Left..Right-1 and rows Top..Bottom-1.
struct NUV_API TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(int32_t x, int32_t y) const {
    return x >= Left && x < Right && y >= Top && y < Bottom;
  }
  constexpr TRect Offset(int32_t dx, int32_t dy) const {
    return TRect{Left + dx, Top + dy, Right + dx, Bottom + dy};
  }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

/// A point in pixels.
struct NUV_API TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

constexpr TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return TRect{l, t, r, b}; }

/// The rules of half-open boxes, for any box type with four edge members (TRect here, the
/// rasteriser's 64-bit boxes inside the layer): a box with Right <= Left or Bottom <= Top is
/// empty; two boxes meet in the larger leading and the smaller trailing edges, and an empty
/// meeting is the all-zero box; the union is the smallest box holding both, to which an empty
/// box adds nothing.
template <class Box, auto L, auto T, auto R, auto B>
/// Emptiness, intersection and union of rectangles, the one set of rules for every box type.
struct NUV_API TBoxRules {
  static constexpr bool Empty(const Box& a) { return a.*R <= a.*L || a.*B <= a.*T; }
  static constexpr Box Intersect(const Box& a, const Box& b) {
    Box r{};
    r.*L = std::max(a.*L, b.*L);
    r.*T = std::max(a.*T, b.*T);
    r.*R = std::min(a.*R, b.*R);
    r.*B = std::min(a.*B, b.*B);
    return Empty(r) ? Box{} : r;
  }
  static constexpr Box Union(const Box& a, const Box& b) {
    if (Empty(a)) return b;
    if (Empty(b)) return a;
    Box r{};
    r.*L = std::min(a.*L, b.*L);
    r.*T = std::min(a.*T, b.*T);
    r.*R = std::max(a.*R, b.*R);
    r.*B = std::max(a.*B, b.*B);
    return r;
  }
};
using TRectRules = TBoxRules<TRect, &TRect::Left, &TRect::Top, &TRect::Right, &TRect::Bottom>;

/// The overlap of a and b; the all-zero rectangle when they do not overlap.
constexpr TRect IntersectRect(const TRect& a, const TRect& b) { return TRectRules::Intersect(a, b); }

/// Smallest rectangle holding both; an empty rectangle adds nothing.
constexpr TRect UnionRect(const TRect& a, const TRect& b) { return TRectRules::Union(a, b); }

/// Strictly inside on all four sides: the first column and row of R (x = Left, y = Top) count
/// as outside, like the columns and rows beyond it. The hit test of the controls' thumbs and
/// of the button's release.
constexpr bool InsideRect(int32_t X, int32_t Y, const TRect& R) {
  return R.Left < X && X < R.Right && R.Top < Y && Y < R.Bottom;
}

}  // namespace Nuv
