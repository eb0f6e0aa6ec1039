#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/ui/Form.h>

namespace Nuv {

/// Sends simulated input to a form on the headless backend through the same entry points a
/// real window uses, and reads back what was presented. After every input event the work
/// queued through Application().Queue runs and then the paint cycle, as they would when a
/// real event loop goes idle (turn AutoPaint off to look at the state between an event and
/// the next cycle). Time passes only through AdvanceTime.
class NUV_API THeadlessDriver {
 public:
  /// Shows the form (creating its headless window) and gives the window the focus.
  explicit THeadlessDriver(TCustomForm& form);

  TCustomForm& Form() { return FForm; }
  THeadlessWindow& Window();
  bool AutoPaint = true;

  // ---- pointer, in form client coordinates ----
  void MoveTo(int32_t x, int32_t y);
  /// In a control's own client coordinates.
  void MoveTo(const TControl& control, int32_t x, int32_t y);
  void Press(TMouseButton button = mbLeft, TShiftState shift = 0);
  void Release(TMouseButton button = mbLeft, TShiftState shift = 0);
  void Click(TMouseButton button = mbLeft, TShiftState shift = 0);
  void DoubleClick(TMouseButton button = mbLeft, TShiftState shift = 0);
  /// The pointer leaves the window.
  void LeaveWindow();
  int32_t PointerX() const { return FX; }
  int32_t PointerY() const { return FY; }

  // ---- keyboard ----
  void KeyDown(uint16_t virtualKey, TShiftState shift = 0);
  void KeyUp(uint16_t virtualKey, TShiftState shift = 0);
  void Key(uint16_t virtualKey, TShiftState shift = 0);
  void Char(uint32_t codepoint, TShiftState shift = 0);

  // ---- window ----
  void Focus(bool focused);
  void Resize(int32_t clientWidth, int32_t clientHeight);
  /// The window's device scale changes (as on a move to another monitor); the form repaints.
  void SetDeviceScale(int scale);
  void Close();

  /// Runs the paint cycle for every pending repaint request.
  void ProcessPaints();
  /// What a loop does with no input: runs the queued work, then the paint cycle.
  void ProcessEvents();

  // ---- time ----
  /// Moves the virtual clock on by ms: each timer due on the way ticks at its time, once
  /// per elapsed interval (THeadlessBackend::AdvanceTime), and after each tick the queued
  /// work and the paint cycle of every window run. A tick that frees this driver's form, or
  /// resets the application, ends the driver's use: only its destructor may follow.
  void AdvanceTime(uint64_t ms);
  /// Virtual milliseconds since the backend was made.
  uint64_t Now();

  // ---- what the window shows ----
  TGraphicsColor Pixel(int32_t x, int32_t y);
  TGraphicsColor Pixel(const TControl& control, int32_t x, int32_t y);
  const TBitmap& Presented();
  bool SavePNG(const std::string& path);

  // ---- the desktop ----
  /// Every URL the program asked the desktop to open (OpenURL), in order.
  const std::vector<std::string>& OpenedURLs();

 private:
  THeadlessBackend& Backend();
  void AfterEvent();
  TShiftState ButtonState() const;
  TCustomForm& FForm;
  int32_t FX = 0;
  int32_t FY = 0;
  uint8_t FButtons = 0;
};

}  // namespace Nuv
