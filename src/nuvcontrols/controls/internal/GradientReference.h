#pragma once
// The gradient's definition and its running sums, for the tests and benchmarks that hold the
// fast fill to them. Internal (not installed); the controls call DrawGradient only.
#include <cstdint>

#include <nuvcontrols/controls/NuvGraphics.h>

namespace NuvGraphics {

// The same gradient as DrawGradient, drawn as its definition reads: per line, set the pen
// colour, move to the line's start and draw to its end.
void DrawGradientReference(Nuv::TCanvas& Canvas, Nuv::TRect Rect, Nuv::TGraphicsColor StartColor,
                           Nuv::TGraphicsColor EndColor, uint8_t Direction,
                           TGradientPlacement Placement);

// start with step added count times in double precision (count roundings, not one product),
// in time logarithmic in count rather than linear.
double RunningSum(double start, double step, uint64_t count);

}  // namespace NuvGraphics
