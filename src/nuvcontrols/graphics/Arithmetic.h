#pragma once
// The number rules that the layer and the controls share: saturation to 32 bits and rounding
// to nearest with ties to even. Every place that needs one of them uses these.
#include <cmath>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Nuv {

/// The 32-bit value nearest to v. Coordinates derived by adding offsets (a control's right
/// edge, its place on the form, a thumb's far edge) can leave the 32-bit range when the
/// bounds are extreme; they are pinned to its ends instead of wrapping.
constexpr int32_t SaturateToInt32(int64_t v) {
  return v < std::numeric_limits<int32_t>::min()   ? std::numeric_limits<int32_t>::min()
         : v > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                   : static_cast<int32_t>(v);
}

/// The nearest integer, an exact half going to the even neighbour (0.5 gives 0, 1.5 and 2.5
/// give 2). This is the processor's default rounding, which nothing in the library changes.
inline double RoundHalfEven(double v) { return std::nearbyint(v); }

/// A double as a 32-bit integer, the fraction dropped: values beyond the range (infinities
/// included) saturate to its ends, and NaN gives 0, where a plain conversion is undefined.
inline int32_t SaturateToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (v >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

/// RoundHalfEven as a 32-bit integer, saturating like SaturateToInt32.
inline int32_t RoundToInt32(double v) { return SaturateToInt32(RoundHalfEven(v)); }

/// The largest integer not above v as a 32-bit integer, saturating like SaturateToInt32: a
/// pointer position in fractional device pixels to the pixel it lies in.
inline int32_t FloorToInt32(double v) { return SaturateToInt32(std::floor(v)); }

/// RoundHalfEven as a 32-bit integer for a value the caller knows to lie inside the range (a
/// colour channel, say): one instruction where the processor has it, no range check.
inline int32_t RoundToInt32InRange(double v) {
#if defined(__SSE2__)
  return _mm_cvtsd_si32(_mm_set_sd(v));
#else
  return static_cast<int32_t>(RoundHalfEven(v));
#endif
}

}  // namespace Nuv
