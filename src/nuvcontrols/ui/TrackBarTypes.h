#pragma once
#include <cstdint>

namespace Nuv {

/// Which tick marks a track bar draws: none, one every Frequency steps, or only at both ends.
enum TTickStyle : int32_t { tsNone, tsAuto, tsManual };
/// The sides of the track on which tick marks are drawn.
enum TTickMark : int32_t { tmBottomRight, tmTopLeft, tmBoth };
enum TTrackBarOrientation : int32_t { trHorizontal, trVertical };

}  // namespace Nuv
