#pragma once
#include <cstdint>

namespace Nuv::Gtk3 {

// Decides which button presses are the second press of a double click, by the rule GDK
// uses for its own 2BUTTON event: the same button pressed again within the double-click
// time of the previous press, no farther away than the double-click distance on either
// axis. GDK reports the plain second press before its 2BUTTON event, so the window marks
// that press itself and ignores GDK's 2BUTTON and 3BUTTON events. A press that completes
// a pair starts no new one: the third press of a fast triple click is a plain press.
class TDoubleClickTracker {
 public:
  // True when this press is the second of a double click.
  bool Press(uint32_t button, uint32_t timeMs, int32_t x, int32_t y, uint32_t doubleClickTimeMs,
             int32_t doubleClickDistance);
  void Reset() { FPending = false; }

 private:
  bool FPending = false;
  uint32_t FButton = 0;
  uint32_t FTime = 0;
  int32_t FX = 0;
  int32_t FY = 0;
};

}  // namespace Nuv::Gtk3
