// Double-click detection by GDK's own rule (button, time, distance).
#include <nuvcontrols/backend/gtk3/Gtk3DoubleClick.h>

#include <cstdlib>

namespace Nuv::Gtk3 {

bool TDoubleClickTracker::Press(uint32_t button, uint32_t timeMs, int32_t x, int32_t y,
                                uint32_t doubleClickTimeMs, int32_t doubleClickDistance) {
  // Server times are 32-bit milliseconds that wrap; the difference stays right across it.
  const bool isDouble = FPending && button == FButton &&
                        static_cast<uint32_t>(timeMs - FTime) < doubleClickTimeMs &&
                        std::abs(x - FX) <= doubleClickDistance &&
                        std::abs(y - FY) <= doubleClickDistance;
  if (isDouble) {
    FPending = false;
    return true;
  }
  FPending = true;
  FButton = button;
  FTime = timeMs;
  FX = x;
  FY = y;
  return false;
}

}  // namespace Nuv::Gtk3
