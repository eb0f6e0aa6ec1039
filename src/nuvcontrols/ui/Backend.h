#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Types.h>
#include <nuvcontrols/input/Cursors.h>
#include <nuvcontrols/input/Messages.h>

namespace Nuv {

class TBitmap;
class TControl;
class TPixelStore;

/// What a window reports, already in the layer's terms. Coordinates are client pixels of the
/// window; they may lie outside it while a button is held.
class NUV_API TWindowEventSink {
 public:
  virtual ~TWindowEventSink() = default;
  virtual void WindowMouseMove(int32_t x, int32_t y, TShiftState shift) = 0;
  /// The second press of a double click carries ssDouble in shift.
  virtual void WindowMouseButton(bool down, TMouseButton button, int32_t x, int32_t y,
                                 TShiftState shift) = 0;
  virtual void WindowPointerLeft() = 0;
  /// The wheel turned (or a touchpad scrolled) with the pointer at x, y: delta in
  /// WHEEL_DELTA units per notch, positive away from the user; smooth scrolling reports
  /// parts of a notch as they come.
  virtual void WindowMouseWheel(int32_t x, int32_t y, int32_t delta, TShiftState shift) = 0;
  virtual void WindowKey(bool down, uint16_t virtualKey, TShiftState shift) = 0;
  virtual void WindowChar(uint32_t codepoint, TShiftState shift) = 0;
  virtual void WindowFocus(bool focused) = 0;
  virtual void WindowResized(int32_t clientWidth, int32_t clientHeight) = 0;
  /// The window now shows scale x scale device pixels per client pixel (it moved to another
  /// monitor, say): the form repaints at that scale. Coordinates stay client pixels.
  virtual void WindowScaleChanged(int scale) = 0;
  virtual void WindowCloseRequested() = 0;
  /// The event loop went idle: run the paint cycle for pending repaint requests.
  virtual void WindowIdle() = 0;
  /// The control whose children are the window's accessible children (the form).
  virtual TControl& WindowAccessibleRoot() = 0;

  // ---- a window inside a program's own window (TWindowHost::PassFocus) ----
  /// The focus comes into the window through the program's focus chain, by Tab (forward)
  /// or Shift+Tab: the first (last) control in tab order takes it once the window has the
  /// focus. False when no control takes the focus, which then passes the window by.
  virtual bool WindowFocusArriving(bool forward) = 0;
  /// What held the window destroyed it: the form is without a window from now on, keeps
  /// its controls and may be shown again. The host may be freed during this call.
  virtual void WindowDestroyed() = 0;
};

/// One top-level window showing a form's back buffer.
class NUV_API TWindowHost {
 public:
  virtual ~TWindowHost() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// rect of the back buffer is final and may be shown.
  virtual void Present(const TRect& rect) = 0;
  /// The back buffer was reallocated at a new size or device scale.
  virtual void BackBufferResized() {}
  /// Where the back buffer's pixels are to live so that the window system reads them
  /// without a copy; null leaves them in the bitmap's own memory.
  virtual std::shared_ptr<TPixelStore> BackBufferStore() { return nullptr; }
  /// Device pixels per client pixel along each side, as the window shows them now.
  virtual int DeviceScale() const { return 1; }
  virtual void SetCursor(TCursor cursor) = 0;
  /// Repaint requests are pending: make sure WindowIdle comes.
  virtual void RequestIdle() = 0;
  /// The focus leaves the form by Tab past its last control (forward) or Shift+Tab past its
  /// first, to the next (previous) widget of the program's window around it. False for a
  /// top-level window, whose tab order wraps around inside the form.
  virtual bool PassFocus(bool forward) {
    (void)forward;
    return false;
  }

  // ---- accessibility: the layer's reports, for a backend that tells assistive technology ----
  /// True once assistive technology reads the window's controls; until then (and always
  /// without such a backend) the layer reports nothing.
  virtual bool AccessibilityActive() const { return false; }
  /// What the control (or one inside it) describes may have changed: read it again at the
  /// next quiet moment and announce what differs.
  virtual void AccessibleChanged(TControl& control) { (void)control; }
  /// The control's visible children, or their order, may have changed.
  virtual void AccessibleChildrenChanged(TControl& parent) { (void)parent; }
  /// The control and everything inside it leave the window now and are not to be read again.
  virtual void AccessibleRemoved(TControl& control) { (void)control; }
};

/// A timer the event loop runs; it stops when this object is freed.
class NUV_API TTimerSource {
 public:
  virtual ~TTimerSource() = default;
};

/// A window system.
class NUV_API TBackend {
 public:
  virtual ~TBackend() = default;
  virtual std::string Name() const = 0;
  virtual std::unique_ptr<TWindowHost> CreateWindowHost(TWindowEventSink& sink,
                                                        const TBitmap& backBuffer) = 0;
  /// Runs the event loop until Quit.
  virtual void Run() = 0;
  virtual void Quit() = 0;

  /// Calls onTick from the event loop every intervalMs (at least 1) milliseconds until the
  /// returned source is freed; a tick may free its own source.
  virtual std::unique_ptr<TTimerSource> StartTimer(uint32_t intervalMs,
                                                   std::function<void()> onTick) = 0;
  /// What the loop calls after Wake.
  virtual void SetWakeHandler(std::function<void()> handler) = 0;
  /// From any thread: the loop calls the wake handler soon, once for any number of wakes
  /// that come before it runs.
  virtual void Wake() = 0;

  /// Opens url in the desktop's default handler for its scheme, handed over as one argument,
  /// never through a shell. True once a handler was started; otherwise false with error set
  /// to why (no handler for the scheme, the handler could not be started). The layer passes
  /// only non-empty text.
  virtual bool OpenURL(const std::string& url, std::string& error) = 0;
};

/// Opens a window system: null with error set when it cannot ("cannot open display: ...").
using TBackendOpener = std::unique_ptr<TBackend> (*)(std::string& error);

/// Makes opener the window system CreateDefaultBackend (and so Application().Initialize()
/// without an argument) opens. A window system's library calls it as the program is loaded:
/// the GTK 3 backend's does, and NuvControls::NuvControls and nuvcontrols.pc link it in. The
/// layer itself knows no window system, so a program that links none, or only the Qt 6
/// backend, loads no GTK. Registering the same opener again does nothing; a second, other
/// one throws EInvalidOperation, since which one Initialize opened would depend on the
/// order the linker happened to use.
NUV_API void SetDefaultBackend(TBackendOpener opener);

/// Opens the window system a library of the program registered with SetDefaultBackend.
/// Returns null with error set when it cannot be opened ("cannot open display: ...") or
/// when no window system's library registered one.
NUV_API std::unique_ptr<TBackend> CreateDefaultBackend(std::string& error);

}  // namespace Nuv
