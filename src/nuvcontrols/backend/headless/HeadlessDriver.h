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
///
/// A handler, queued work or a tick may free the form: the driver stops there. Input and
/// processing after that do nothing; Form, Window and what reads the picture throw
/// std::logic_error.
///
/// Keys are the layer's virtual key codes (VK_RETURN, VK_A ... in
/// <nuvcontrols/input/Messages.h>), modifiers and held buttons a TShiftState; coordinates
/// are the form's client pixels unless a control is named.
class NUV_API THeadlessDriver {
 public:
  /// Shows the form (creating its headless window) and gives the window the focus.
  explicit THeadlessDriver(TCustomForm& form);

  /// The form driven; throws std::logic_error once it was freed.
  TCustomForm& Form();
  /// False once the form was freed.
  bool FormAlive() const { return static_cast<bool>(FForm); }
  THeadlessWindow& Window();
  bool AutoPaint = true;

  // ---- pointer, in form client coordinates ----
  void MoveTo(int32_t x, int32_t y);
  /// In a control's own client coordinates.
  void MoveTo(const TControl& control, int32_t x, int32_t y);
  /// Presses a button where the pointer is (see MoveTo); shift holds the modifiers
  /// (ssShift, ssCtrl, ssAlt, ssMeta), to which the buttons held are added.
  void Press(TMouseButton button = mbLeft, TShiftState shift = {});
  /// Releases a button where the pointer is; shift as for Press.
  void Release(TMouseButton button = mbLeft, TShiftState shift = {});
  /// Press and Release.
  void Click(TMouseButton button = mbLeft, TShiftState shift = {});
  /// A click, then a second press marked ssDouble and its release.
  void DoubleClick(TMouseButton button = mbLeft, TShiftState shift = {});
  /// The wheel turns at the pointer: delta in WHEEL_DELTA units per notch, positive away
  /// from the user (a smooth-scrolling device sends parts of a notch).
  void Wheel(int32_t delta, TShiftState shift = {});
  /// The pointer leaves the window.
  void LeaveWindow();
  int32_t PointerX() const { return FX; }
  int32_t PointerY() const { return FY; }

  // ---- keyboard ----
  /// A key goes down: virtualKey is a VK_* code (VK_A .. VK_Z and VK_0 .. VK_9 for letters
  /// and digits, VK_RETURN, VK_TAB, ...), shift the modifiers held.
  void KeyDown(uint16_t virtualKey, TShiftState shift = {});
  /// The key goes up again.
  void KeyUp(uint16_t virtualKey, TShiftState shift = {});
  /// KeyDown and KeyUp. A typed character is a Char of its own, as the window system sends
  /// it: Key(VK_A) types nothing, Char('a') does (with ssAlt, an accelerator).
  void Key(uint16_t virtualKey, TShiftState shift = {});
  /// A character typed (a Unicode code point), with the modifiers held.
  void Char(uint32_t codepoint, TShiftState shift = {});

  // ---- window ----
  /// The window gains or loses the keyboard focus.
  void Focus(bool focused);
  /// The user resizes the window: its client area becomes clientWidth x clientHeight
  /// logical pixels, and the form follows (SetBounds, alignment, anchors, OnResize).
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
  /// work and the paint cycle of every window run. A tick that frees this driver's form
  /// stops the driver there; one that resets the application ends its use: only its
  /// destructor may follow.
  void AdvanceTime(uint64_t ms);
  /// Virtual milliseconds since the backend was made.
  uint64_t Now();

  // ---- what the window shows ----
  /// The colour the window shows at a point of the form's client area, in logical pixels
  /// (above scale 1, the top-left device pixel of it), as last presented.
  TGraphicsColor Pixel(int32_t x, int32_t y);
  /// The same at a point of a control's client area.
  TGraphicsColor Pixel(const TControl& control, int32_t x, int32_t y);
  /// Everything presented so far, at the window's device scale.
  const TBitmap& Presented();
  /// Writes what is presented to a PNG file; false when it cannot be written.
  bool SavePNG(const std::string& path);

  // ---- the desktop ----
  /// Every URL the program asked the desktop to open (OpenURL), in order.
  const std::vector<std::string>& OpenedURLs();

 private:
  THeadlessBackend& Backend();
  void AfterEvent();
  TShiftState ButtonState() const;
  TGuardedPtr<TCustomForm> FForm;
  int32_t FX = 0;
  int32_t FY = 0;
  uint8_t FButtons = 0;
};

}  // namespace Nuv
