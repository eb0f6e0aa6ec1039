#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/Backend.h>
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/ui/CustomControl.h>

namespace Nuv {

using TModalResult = int32_t;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                       mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9,
                       mrYesToAll = 10, mrClose = 11;

/// A top-level window: owns the back buffer every control of it draws into, dispatches the
/// window's input to its controls and runs the paint cycle.
class NUV_API TCustomForm : public TCustomControl, private TWindowEventSink {
 public:
  /// Creates a TCustomForm that AOwner owns and frees (null: the caller owns it).
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;

  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  /// The second half of construction, run once the form variable is set: reads the form
  /// resource of the form's class unless resourceless (required when
  /// RequireDerivedFormResource is true, for every class but TForm), then fires OnCreate.
  /// Throws EResNotFound or EReadError.
  void InitializeFromResource(bool resourceless = false);

  // ---- window ----
  /// Makes a window for a form: a backend's host, given the form's event sink and back
  /// buffer.
  using TWindowHostMaker =
      std::function<std::unique_ptr<TWindowHost>(TWindowEventSink& sink, const TBitmap& backBuffer)>;
  void Show();
  /// Shows the form in the window make returns in place of a top-level one (a backend's
  /// widget inside a program's own window, Nuv::Gtk3::FormWidget); the window the form had
  /// goes first. Throws EInvalidOperation before Application().Initialize.
  void ShowEmbedded(const TWindowHostMaker& make);
  void Hide();
  /// Ends the form: hides the window; the main form's close ends the application.
  void Close();
  bool WindowCreated() const { return FHost != nullptr; }
  TWindowHost* WindowHost() const { return FHost.get(); }
  bool Active() const { return FActive; }

  /// The result a dialog closes with (mrOk, mrCancel...); a button with a ModalResult sets it.
  ///@{
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult v) { FModalResult = v; }
  ///@}
  /// The platform version recorded in a description (stored and written back).
  ///@{
  const std::string& LCLVersion() const { return FLCLVersion; }
  void SetLCLVersion(const std::string& v) { FLCLVersion = v; }
  ///@}

  // ---- focus ----
  /// The control with the keyboard focus (null: none); setting it moves the focus.
  TWinControl* ActiveControl() const { return FActiveControl; }
  /// Moves the keyboard focus to c (or nowhere), with the focus messages.
  void SetActiveControl(TWinControl* c);
  /// Moves the focus to the next (or previous) focusable control in tab order.
  void SelectNext(bool forward);
  /// Sent by controls whose dialog-button role changed; the layer has no use for it.
  virtual void FocusChanged(TWinControl* NewFocusControl) { (void)NewFocusControl; }

  // ---- painting ----
  /// The back buffer has the window's device scale; controls paint in client pixels.
  TBitmap& BackBuffer() { return FBackBuffer; }
  const TBitmap& BackBuffer() const { return FBackBuffer; }
  void InvalidateFormRect(const TRect& r);
  bool PaintPending() const { return !FDirty.IsEmpty(); }
  /// Paints every pending repaint request, parent before children, then presents the area.
  void ProcessPaint();
  void PresentRect(const TRect& r);
  /// Area of the current paint cycle (form coordinates); empty outside a cycle.
  const TRect& PaintArea() const { return FPaintArea; }
  void Paint() override;

  // ---- input, as the window reports it (the headless driver calls these too) ----
  void WindowMouseMove(int32_t x, int32_t y, TShiftState shift) override;
  void WindowMouseButton(bool down, TMouseButton button, int32_t x, int32_t y,
                         TShiftState shift) override;
  void WindowPointerLeft() override;
  /// Offered to the control under the pointer (the captured one while a button is held),
  /// then to each parent in turn, until one takes it.
  void WindowMouseWheel(int32_t x, int32_t y, int32_t delta, TShiftState shift) override;
  void WindowKey(bool down, uint16_t virtualKey, TShiftState shift) override;
  void WindowChar(uint32_t codepoint, TShiftState shift) override;
  void WindowFocus(bool focused) override;
  void WindowResized(int32_t clientWidth, int32_t clientHeight) override;
  void WindowScaleChanged(int scale) override;
  void WindowCloseRequested() override;
  void WindowIdle() override { ProcessPaint(); }
  TControl& WindowAccessibleRoot() override { return *this; }
  bool WindowFocusArriving(bool forward) override;
  void WindowDestroyed() override;

  // ---- accessibility: what may have changed, passed to a window that reports it ----
  void AccessibleChanged(TControl& c);
  void AccessibleChildrenChanged(TControl& parent);

  TControl* MouseCaptureControl() const { return FCapture; }
  TControl* ControlUnderPointer() const { return FHover; }

  /// Drops every reference to a control (or its children) that is going away.
  void ControlRemoving(TControl* c);
  /// A control was hidden or disabled: the focus may not stay inside it.
  void FocusLeaving(TControl* c);
  /// A control's Cursor changed: update the pointer when it is over it.
  void CursorChanged(TControl* c);

  /// Fires once the form's description has been read (from TApplication::CreateForm).
  TNotifyEvent OnCreate;
  /// Fires when the form is closed (Close, or the window closed by the user).
  TNotifyEvent OnClose;

  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  void CMTextChanged(TLMessage& Message) override;
  /// As the root of a description: the components it owns that are not controls (timers)
  /// first, then its controls.
  std::vector<TComponent*> StreamedChildren(const TComponent& root) const override;

 protected:
  void PaintControl(TControl& c, const TRect& area);
  int WindowDeviceScale() const override { return FBackBuffer.DeviceScale(); }

 private:
  TCustomForm* AsForm() const override { return const_cast<TCustomForm*>(this); }
  void EnsureHost();
  void AttachHost(std::unique_ptr<TWindowHost> host);
  void RequireApplication(const char* call) const;
  bool AccessibilityActive() const { return FHost && FHost->AccessibilityActive(); }
  /// Input is about to reach c: its states may follow from it (a button held down).
  void AccessibleInput(TControl* c) {
    if (c && AccessibilityActive()) FHost->AccessibleChanged(*c);
  }
  /// Moves the hover to the control at the point, with leave and enter; false when a
  /// handler on the way freed the form.
  bool UpdateHover(int32_t x, int32_t y);
  void UpdateCursor();
  bool OfferDialogKey(uint32_t msg, uint16_t code, TShiftState shift);
  void CollectControls(TWinControl& parent, std::vector<TControl*>& out);
  void ResizeBackBuffer(int32_t w, int32_t h);

  friend class TControl;
  TBitmap FBackBuffer;
  std::unique_ptr<TWindowHost> FHost;
  uint64_t FGeometryEpoch = 1;  // counts TControl::GeometryChanged
  TRect FDirty;
  TRect FPaintArea;
  bool FInPaintCycle = false;
  TRect FPresentPending;
  TModalResult FModalResult = mrNone;
  std::string FLCLVersion;
  TWinControl* FActiveControl = nullptr;
  bool FActive = false;
  bool FShown = false;
  bool FClosed = false;
  TControl* FCapture = nullptr;
  uint8_t FButtonsDown = 0;
  TControl* FClickCandidate = nullptr;
  TControl* FHover = nullptr;
  int32_t FPointerX = 0;
  int32_t FPointerY = 0;
  bool FPointerInside = false;
};

/// The form class programs use and derive their own forms from.
class NUV_API TForm : public TCustomForm {
 public:
  /// Creates a TForm that AOwner owns and frees (null: the caller owns it).
  explicit TForm(TComponent* AOwner);
  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

}  // namespace Nuv
