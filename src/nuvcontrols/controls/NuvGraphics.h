#pragma once
#include <cstdint>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Canvas.h>
#include <nuvcontrols/graphics/Color.h>
#include <nuvcontrols/graphics/Types.h>

// The shared drawing unit of the controls: the two-colour line-by-line gradient.
namespace NuvGraphics {

/// Where the lines of a gradient go: inside the rectangle (the track bar), or stepping from
/// coordinate 0 and reading Right/Bottom as lengths added to Left/Top (the other controls).
enum TGradientPlacement : uint8_t { gpRectangle, gpOrigin };

/// Fills Rect with lines whose colour runs from StartColor towards EndColor. Direction is the
/// ordinal of a unit's TFillDirection: 0 horizontal (vertical lines, colour changing left to
/// right), 1 vertical (horizontal lines), 2 diagonal (45-degree lines from the top-left);
/// other values draw nothing. The colours are taken apart into their low three bytes as they
/// stand, without resolving system colours. The steps N and the line ends are computed in
/// 32-bit arithmetic with wrap-around, like the integers they come from: a span too wide for
/// 32 bits wraps to a negative N and draws nothing.
/// 
/// Only the pen colour and the pen position change, and they are left as drawing the lines
/// one by one leaves them: the last line's colour and end point. With a solid one-pixel pen
/// whole rows are filled at once, with pixels identical to DrawGradientReference; any other
/// pen takes the line-by-line path.
NUV_API void DrawGradient(Nuv::TCanvas& Canvas, Nuv::TRect Rect, Nuv::TGraphicsColor StartColor,
                  Nuv::TGraphicsColor EndColor, uint8_t Direction, TGradientPlacement Placement);

/// The same gradient drawn as its definition reads: per line, set the pen colour, move to the
/// line's start and draw to its end.
NUV_API void DrawGradientReference(Nuv::TCanvas& Canvas, Nuv::TRect Rect, Nuv::TGraphicsColor StartColor,
                           Nuv::TGraphicsColor EndColor, uint8_t Direction,
                           TGradientPlacement Placement);

/// start with step added count times in double precision (count roundings, not one product),
/// in time logarithmic in count rather than linear.
NUV_API double RunningSum(double start, double step, uint64_t count);

}  // namespace NuvGraphics
