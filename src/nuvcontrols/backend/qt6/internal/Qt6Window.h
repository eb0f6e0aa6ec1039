#pragma once
#include <memory>
#include <string>

#include <nuvcontrols/backend/qt6/internal/Qt6Accessible.h>
#include <nuvcontrols/ui/Backend.h>

class QWidget;

namespace Nuv::Qt6 {

class TQt6Widget;

// A form's window: a top-level QWidget that shows the form's back buffer. Qt's events are
// translated into the layer's and handed to the sink; after each one the paint cycle runs,
// so what the input changed is on screen before the next event. The form paints at the
// next whole number of device pixels per client pixel at or above the widget's ratio: a
// whole ratio shows every device pixel as it is, a fractional one is scaled down by Qt.
// Given a parent, the widget is that widget's child inside a program's own window
// (TQt6EmbeddedWindow).
class TQt6Window : public TWindowHost {
 public:
  TQt6Window(TWindowEventSink& sink, const TBitmap& backBuffer, QWidget* parent = nullptr);
  ~TQt6Window() override;
  TQt6Window(const TQt6Window&) = delete;
  TQt6Window& operator=(const TQt6Window&) = delete;

  void SetCaption(const std::string& caption) override;
  void SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) override;
  void Show() override;
  void Hide() override;
  void Present(const TRect& rect) override;
  void BackBufferResized() override;
  int DeviceScale() const override;
  void SetCursor(TCursor cursor) override;
  void RequestIdle() override;
  bool AccessibilityActive() const override { return FAccessibility->Active(); }
  void AccessibleChanged(TControl& control) override;
  void AccessibleChildrenChanged(TControl& parent) override;
  void AccessibleRemoved(TControl& control) override { FAccessibility->Removed(control); }
  TQt6Accessibility& Accessibility() { return *FAccessibility; }

  // The widget's side: what it hears from Qt, in the layer's terms.
  TWindowEventSink& Sink() { return FSink; }
  const TBitmap& BackBuffer() const { return FBack; }
  // Hands one input event to the sink, then runs the paint cycle, unless the event's
  // handling freed this window (a handler may free its own form).
  template <class Deliver>
  void Dispatch(Deliver&& deliver) {
    std::weak_ptr<char> alive = FAlive;
    deliver();
    if (alive.expired()) return;
    Idle();
  }
  // The paint cycle, then what it changed told to assistive technology.
  void Idle();
  std::weak_ptr<char> Alive() const { return FAlive; }
  void IdleArrived() { FIdlePending = false; }
  // The widget's ratio may have changed: tells the form when its whole scale did.
  void CheckScale();
  // The client size Qt gave the widget; the layer's answer to a resize repeats it, which
  // must not turn into another resize request.
  bool TakeClientSize(int32_t w, int32_t h);
  // Inside a program's window the widget's own focus, not the window's activation, is the
  // form's; true when the host took the change.
  virtual bool WidgetFocus(bool in, int qtReason) {
    (void)in;
    (void)qtReason;
    return false;
  }

 protected:
  QWidget* Widget() const;
  // Qt's Tab step from the widget to the next (previous) one of its window's focus chain.
  bool MoveWidgetFocus(bool forward);
  // From now on nothing the widget hears reaches the form (which may be going).
  void DetachWidget();

  TWindowEventSink& FSink;
  const TBitmap& FBack;
  int32_t FClientWidth = 0;
  int32_t FClientHeight = 0;

 private:
  TQt6Widget* FWidget = nullptr;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int FScale = 1;
  bool FIdlePending = false;
  std::shared_ptr<char> FAlive = std::make_shared<char>(0);
  std::unique_ptr<TQt6Accessibility> FAccessibility;
};

}  // namespace Nuv::Qt6
