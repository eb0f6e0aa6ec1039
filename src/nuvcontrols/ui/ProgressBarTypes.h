#pragma once
#include <cstdint>

namespace Nuv {

/// Layout of a progress bar: the side its fill grows from.
enum TProgressBarOrientation : int32_t { pbHorizontal, pbVertical, pbRightToLeft, pbTopDown };

}  // namespace Nuv
