#pragma once
// Nested one-pixel frames inset from the edges of a surface: the bevels of the panels.
#include <cstdint>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Canvas.h>
#include <nuvcontrols/graphics/Color.h>

namespace Nuv {

/// The end of the insets first .. first + count - 1 whose frames can show on a w x h surface:
/// a frame inset by the longer side or more lies wholly outside it, so a bevel drawn up to
/// this end looks the same as one drawn for every inset, and a huge bevel width costs only
/// the frames that show. Never below first (no frames for count <= 0).
NUV_API int64_t VisibleInsetEnd(int64_t first, int64_t count, int32_t w, int32_t h);

/// The frame of a w x h surface inset by i, with a one-pixel pen: the left column and the top
/// row in topLeft, then the right column and the bottom row in bottomRight. Drawn as lines
/// from the bottom-left corner up, right, down and back left, each line without its end point,
/// so both left corners and the top row up to the top-right corner are topLeft.
NUV_API void DrawInsetFrame(TCanvas& canvas, int32_t w, int32_t h, int32_t i, TGraphicsColor topLeft,
                    TGraphicsColor bottomRight);

}  // namespace Nuv
