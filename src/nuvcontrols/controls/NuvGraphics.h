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

// The direction ordinals DrawGradient takes, for a caller without a TFillDirection of its
// own. Each unit's TFillDirection (fdHorizontal, fdVertical, fdDiagonal) has these ordinals.

/// Vertical lines, the colour changing from left to right.
inline constexpr uint8_t gdHorizontal = 0;
/// Horizontal lines, the colour changing from top to bottom.
inline constexpr uint8_t gdVertical = 1;
/// 45-degree lines from the top-left.
inline constexpr uint8_t gdDiagonal = 2;

/// Fills Rect with lines whose colour runs from StartColor towards EndColor. Direction is the
/// ordinal of a unit's TFillDirection: gdHorizontal (vertical lines, colour changing left to
/// right), gdVertical (horizontal lines) or gdDiagonal (45-degree lines from the top-left);
/// other values draw nothing. The colours are taken apart into their low three bytes as they
/// stand, without resolving system colours. The steps N and the line ends are computed in
/// 32-bit arithmetic with wrap-around, like the integers they come from: a span too wide for
/// 32 bits wraps to a negative N and draws nothing.
///
/// Only the pen colour and the pen position change, and they are left as drawing the lines
/// one by one leaves them: the last line's colour and end point. With a solid one-pixel pen
/// whole rows are filled at once, with the pixels of drawing the lines one by one; any other
/// pen takes the line-by-line path.
NUV_API void DrawGradient(Nuv::TCanvas& Canvas, Nuv::TRect Rect, Nuv::TGraphicsColor StartColor,
                  Nuv::TGraphicsColor EndColor, uint8_t Direction, TGradientPlacement Placement);

}  // namespace NuvGraphics
