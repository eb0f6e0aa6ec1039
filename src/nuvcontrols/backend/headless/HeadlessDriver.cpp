// Simulated input for forms on the headless backend, and reading back what they show.
#include <nuvcontrols/backend/headless/HeadlessDriver.h>

#include <stdexcept>

#include <nuvcontrols/ui/Application.h>

namespace Nuv {

// The form is shown before the check because the check reads its window host. A form without a
// window fails it as well, since dynamic_cast of null gives null. Passing it is what lets Window()
// and Backend() use static_cast later. Giving focus and running AfterEvent then leaves queued work
// done and, with AutoPaint on, the form painted before the first simulated input.
THeadlessDriver::THeadlessDriver(TCustomForm& form) : FForm(&form) {
  if (!form.Visible()) form.Show();
  if (!dynamic_cast<THeadlessWindow*>(form.WindowHost()))
    throw std::logic_error("THeadlessDriver needs a form on the headless backend");
  form.WindowFocus(true);
  AfterEvent();
}

// Reading through a freed form throws here, whereas the input methods test FForm themselves and
// quietly do nothing.
TCustomForm& THeadlessDriver::Form() {
  if (!FForm)
    throw std::logic_error("THeadlessDriver: its form was freed (by a handler, queued work or a "
                           "tick); nothing is left to drive or read");
  return *FForm;
}

THeadlessWindow& THeadlessDriver::Window() { return static_cast<THeadlessWindow&>(*Form().WindowHost()); }

TShiftState THeadlessDriver::ButtonState() const {
  TShiftState s = {};
  if (FButtons & (1u << mbLeft)) s |= ssLeft;
  if (FButtons & (1u << mbRight)) s |= ssRight;
  if (FButtons & (1u << mbMiddle)) s |= ssMiddle;
  return s;
}

// Queued work runs before painting, so repaints it asks for show after the same event. It may also
// free the form, which is why ProcessPaints tests FForm again.
void THeadlessDriver::AfterEvent() {
  if (!FForm) return;
  Application().ProcessQueued();
  if (AutoPaint) ProcessPaints();
}

void THeadlessDriver::ProcessEvents() { AfterEvent(); }

THeadlessBackend& THeadlessDriver::Backend() {
  // The form's window is a headless one (checked on construction), so the backend is too.
  return static_cast<THeadlessBackend&>(*Application().Backend());
}

void THeadlessDriver::AdvanceTime(uint64_t ms) {
  THeadlessBackend& backend = Backend();
  const bool paint = AutoPaint;
  // Nothing of this driver's form is touched on the way: a tick may free it, or reset the
  // application and with it the backend, after which no window is left to paint.
  auto idle = [&backend, paint] {
    // Only the address is compared, so a backend that a tick has replaced is not touched.
    if (Application().Backend() != &backend) return;
    Application().ProcessQueued();
    if (paint) backend.RunIdle();
  };
  backend.AdvanceTime(ms, idle);
  // Runs once more with the clock at the target time, so pending work and paints are handled even
  // when no timer was due.
  idle();
}

uint64_t THeadlessDriver::Now() { return Backend().Now(); }

const std::vector<std::string>& THeadlessDriver::OpenedURLs() { return Backend().OpenedURLs(); }

void THeadlessDriver::ProcessPaints() {
  if (!FForm) return;
  FForm->ProcessPaint();
  // Painting can run handlers that free the form, hence the second test. The request is cleared so
  // that a later RunIdle does not repeat this paint.
  if (FForm) Window().ClearIdleRequest();
}

// The position is kept for Press, Release and Wheel, which take no coordinates. Held buttons go
// along, so a move between Press and Release is a drag.
void THeadlessDriver::MoveTo(int32_t x, int32_t y) {
  FX = x;
  FY = y;
  if (!FForm) return;
  FForm->WindowMouseMove(x, y, ButtonState());
  AfterEvent();
}

void THeadlessDriver::MoveTo(const TControl& control, int32_t x, int32_t y) {
  TPoint o = control.ClientOrigin();
  MoveTo(o.X + x, o.Y + y);
}

// The button's bit is set before the event and Release clears it before its own. With left held,
// pressing right reports ssLeft and ssRight, and releasing right reports ssLeft alone, plus
// whatever shift adds.
void THeadlessDriver::Press(TMouseButton button, TShiftState shift) {
  FButtons |= static_cast<uint8_t>(1u << button);
  if (!FForm) return;
  FForm->WindowMouseButton(true, button, FX, FY, shift | ButtonState());
  AfterEvent();
}

void THeadlessDriver::Release(TMouseButton button, TShiftState shift) {
  FButtons &= static_cast<uint8_t>(~(1u << button));
  if (!FForm) return;
  FForm->WindowMouseButton(false, button, FX, FY, shift | ButtonState());
  AfterEvent();
}

void THeadlessDriver::Wheel(int32_t delta, TShiftState shift) {
  if (!FForm) return;
  FForm->WindowMouseWheel(FX, FY, delta, shift | ButtonState());
  AfterEvent();
}

void THeadlessDriver::Click(TMouseButton button, TShiftState shift) {
  Press(button, shift);
  Release(button, shift);
}

// Sends down, up, down, up; only the second down carries ssDouble.
void THeadlessDriver::DoubleClick(TMouseButton button, TShiftState shift) {
  Click(button, shift);
  Press(button, shift | ssDouble);
  Release(button, shift);
}

void THeadlessDriver::LeaveWindow() {
  if (!FForm) return;
  FForm->WindowPointerLeft();
  AfterEvent();
}

void THeadlessDriver::KeyDown(uint16_t virtualKey, TShiftState shift) {
  if (!FForm) return;
  FForm->WindowKey(true, virtualKey, shift);
  AfterEvent();
}

void THeadlessDriver::KeyUp(uint16_t virtualKey, TShiftState shift) {
  if (!FForm) return;
  FForm->WindowKey(false, virtualKey, shift);
  AfterEvent();
}

void THeadlessDriver::Key(uint16_t virtualKey, TShiftState shift) {
  KeyDown(virtualKey, shift);
  KeyUp(virtualKey, shift);
}

void THeadlessDriver::Char(uint32_t codepoint, TShiftState shift) {
  if (!FForm) return;
  FForm->WindowChar(codepoint, shift);
  AfterEvent();
}

void THeadlessDriver::Focus(bool focused) {
  if (!FForm) return;
  FForm->WindowFocus(focused);
  AfterEvent();
}

void THeadlessDriver::Resize(int32_t clientWidth, int32_t clientHeight) {
  if (!FForm) return;
  FForm->WindowResized(clientWidth, clientHeight);
  AfterEvent();
}

void THeadlessDriver::SetDeviceScale(int scale) {
  if (!FForm) return;
  Window().SetDeviceScale(scale);
  AfterEvent();
}

// Unlike the input methods, this does not run AfterEvent: queued work and paints wait for the next
// event or ProcessEvents.
void THeadlessDriver::Close() {
  if (FForm) FForm->WindowCloseRequested();
}

// Reads what was presented, so with AutoPaint off a change shows only after ProcessPaints.
TGraphicsColor THeadlessDriver::Pixel(int32_t x, int32_t y) { return Window().Presented().PixelColor(x, y); }

TGraphicsColor THeadlessDriver::Pixel(const TControl& control, int32_t x, int32_t y) {
  TPoint o = control.ClientOrigin();
  return Pixel(o.X + x, o.Y + y);
}

const TBitmap& THeadlessDriver::Presented() { return Window().Presented(); }

bool THeadlessDriver::SavePNG(const std::string& path) { return Window().Presented().SaveToPNG(path); }

}  // namespace Nuv
