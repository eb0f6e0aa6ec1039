// TCustomForm and TForm: the back buffer, the paint cycle, window events turned into
// control input (capture, hover, clicks, focus, dialog keys), and the description seam.
#include <nuvcontrols/ui/Form.h>

#include <algorithm>

#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/FormDescriptions.h>
#include <nuvcontrols/ui/UIThread.h>

namespace Nuv {

// Stands between one host window and a tree of controls. Window events are routed to controls
// through the capture, hover and active-control pointers, while painting goes the other way,
// through a single back buffer that the host presents. Invalidating only grows a dirty rectangle
// and asks for idle time; ProcessPaint later paints that area. The host is missing before the
// first Show and after its window is destroyed, and the form keeps its state without it. Since
// handlers may free controls or the form, the input code holds guarded pointers, and
// ControlRemoving clears the routing pointers.
bool RequireDerivedFormResource = true;

namespace {
// Constant-initialised, so a reader installed from a static initialiser is never lost.
TFormDescriptionReader gFormDescriptionReader = nullptr;
}  // namespace

// There is one reader for the whole program and the last call wins; null turns reading off, as
// InitializeFromResource tests the pointer first.
void SetFormDescriptionReader(TFormDescriptionReader reader) { gFormDescriptionReader = reader; }

std::string FormResourceNotFoundMessage(const std::string& className) {
  return "Application().CreateForm(" + className + "): no form description of " + className +
         " is linked into the program. Link one with nuv_add_form_resource(<target> <file>.lfm " +
         className + ") (a static library too); for a form built in code, create it with "
         "Application().CreateForm(form, Nuv::Resourceless).";
}

TCustomForm::TCustomForm(TComponent* AOwner) : TCustomControl(AOwner) {
  SetVisible(false);
  // Inside the constructor this runs TCustomForm::SetBounds, which can size the back buffer
  // without a host.
  SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() {
  // The components go while the form and its host are still there, because their removal may call
  // back into ControlRemoving, which uses both.
  DestroyComponents();
  FHost.reset();
}

// OnCreate comes last, so a handler bound by the description is already in place and sees the
// loaded properties. A missing description throws only for a class other than TForm, and only
// while RequireDerivedFormResource is set.
void TCustomForm::InitializeFromResource(bool resourceless) {
  const std::string& cls = ClassName();
  const bool read = !resourceless && gFormDescriptionReader && gFormDescriptionReader(*this, cls);
  if (!read && !resourceless && RequireDerivedFormResource && cls != "TForm") {
    throw EResNotFound(FormResourceNotFoundMessage(cls));
  }
  CallEvent(OnCreate, this);
}

// An existing host is kept, so showing a form again reuses its window. Without a backend the form
// simply stays without a host.
void TCustomForm::EnsureHost() {
  if (FHost) return;
  TBackend* backend = Application().Backend();
  if (!backend) return;
  AttachHost(backend->CreateWindowHost(*this, FBackBuffer));
}

// The host must not be null. FHost is set first because WindowScaleChanged, at the end, reports a
// resized buffer to it.
void TCustomForm::AttachHost(std::unique_ptr<TWindowHost> host) {
  FHost = std::move(host);
  FBackBuffer.SetPixelStore(FHost->BackBufferStore());
  FHost->SetCaption(Caption());
  FHost->SetBounds(Left(), Top(), ClientWidth(), ClientHeight());
  WindowScaleChanged(FHost->DeviceScale());
}

// The text reads like "Show of the form Main: TMainForm", or ends in the class name alone when the
// form has no name.
void TCustomForm::RequireApplication(const char* call) const {
  Application().RequireInitialized(call + std::string(" of the form ") +
                                   (Name().empty() ? ClassName() : Name() + ": " + ClassName()));
}

void TCustomForm::Show() {
  NUV_CHECK_UI_THREAD("TCustomForm::Show", this);
  RequireApplication("Show");
  // Lets a form that was closed and is shown again be closed a second time.
  FClosed = false;
  EnsureHost();
  TControl::SetVisible(true);
  FShown = true;
  InvalidateFormRect(ClientRect());
  if (FHost) FHost->Show();
}

void TCustomForm::ShowEmbedded(const TWindowHostMaker& make) {
  NUV_CHECK_UI_THREAD("TCustomForm::ShowEmbedded", this);
  RequireApplication("ShowEmbedded");
  // The old window is given up before the new one is made, so if make returns null and this
  // throws, the form is left without a host.
  if (FHost) WindowDestroyed();
  std::unique_ptr<TWindowHost> host = make(*this, FBackBuffer);
  if (!host) throw EInvalidOperation("ShowEmbedded: the backend made no window for the form");
  AttachHost(std::move(host));
  // FHost is set by now, so EnsureHost inside Show does not open a second window.
  Show();
}

void TCustomForm::WindowDestroyed() {
  if (!FHost) return;
  // Nothing may reach the window while it goes, and the form starts afresh in the next one:
  // no focus, no pointer, no button held.
  std::unique_ptr<TWindowHost> gone = std::move(FHost);
  // FHost is already empty here, so whatever the focus and leave handlers set off finds no host to
  // call.
  WindowFocus(false);
  WindowPointerLeft();
  FCapture = nullptr;
  FClickCandidate = nullptr;
  FButtonsDown = 0;
  // The pixel store came from the host, so the buffer lets go of it before the host is destroyed.
  FBackBuffer.SetPixelStore(nullptr);
  gone.reset();
}

void TCustomForm::Hide() {
  TControl::SetVisible(false);
  if (FHost) FHost->Hide();
}

void TCustomForm::Close() {
  if (FClosed) return;
  // Set before OnClose runs, so a handler that calls Close again returns at once instead of
  // recursing.
  FClosed = true;
  // A handler that frees the form has ended it: the application hears of that itself.
  if (!CallEvent(OnClose, this)) return;
  Hide();
  if (Application().MainForm() == this) Application().Terminate();
}

// The new bounds are stored, the buffer resized and the host told before the children are aligned
// and Resize runs, so handlers see a form that already has its new size. A mere move skips the
// buffer and the alignment. When the host reports the same size back through WindowResized, the
// equality test ends the round trip.
void TCustomForm::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  NUV_CHECK_UI_THREAD("TCustomForm::SetBounds", this);
  AWidth = std::max<int32_t>(0, AWidth);
  AHeight = std::max<int32_t>(0, AHeight);
  const bool sized = AWidth != Width() || AHeight != Height();
  const bool moved = ALeft != Left() || ATop != Top();
  if (!sized && !moved) return;
  ChangeBounds(ALeft, ATop, AWidth, AHeight);
  if (sized) ResizeBackBuffer(AWidth, AHeight);
  if (FHost) FHost->SetBounds(ALeft, ATop, AWidth, AHeight);
  if (sized) {
    // Aligning may run code that frees the form, so Resize is called only if it still lives.
    const TGuardedPtr<TCustomForm> self(this);
    ReAlign();
    if (self) Resize();
  }
}

void TCustomForm::ResizeBackBuffer(int32_t w, int32_t h) {
  // A window larger than a bitmap may be keeps its old buffer; nothing is drawn beyond it,
  // and what the buffer holds is painted again for the new size (it may hold a part that
  // lay outside the smaller window before). The whole buffer is painted next, so the old
  // picture is not copied into the new one.
  if (FBackBuffer.Fits(w, h)) {
    FBackBuffer.SetSizeBlank(w, h);
    if (FHost) FHost->BackBufferResized();
  }
  // The old dirty area may reach beyond a buffer that shrank, so it is dropped. The new one uses
  // the buffer's own size, which differs from w and h when the buffer was kept.
  FDirty = TRect{};
  InvalidateFormRect(TRect{0, 0, FBackBuffer.Width(), FBackBuffer.Height()});
}

std::vector<TComponent*> TCustomForm::StreamedChildren(const TComponent& root) const {
  std::vector<TComponent*> out;
  // Only when the form itself is the root do its non-visual components come in, ahead of the
  // controls. Controls are filtered out here because the base class lists them.
  if (&root == this)
    for (int i = 0; i < ComponentCount(); ++i)
      if (!dynamic_cast<TControl*>(Components(i))) out.push_back(Components(i));
  std::vector<TComponent*> controls = TCustomControl::StreamedChildren(root);
  out.insert(out.end(), controls.begin(), controls.end());
  return out;
}

void TCustomForm::CMTextChanged(TLMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  if (FHost) FHost->SetCaption(Caption());
}

void TCustomForm::AccessibleChanged(TControl& c) {
  // FHost is used without a test of its own, so AccessibilityActive must be false whenever there
  // is no host.
  if (AccessibilityActive()) FHost->AccessibleChanged(c);
}

void TCustomForm::AccessibleChildrenChanged(TControl& parent) {
  if (AccessibilityActive()) FHost->AccessibleChildrenChanged(parent);
}

void TCustomForm::Paint() {
  Canvas().Brush().SetColor(Color() == clDefault ? clBtnFace : Color());
  Canvas().FillRect(ClientRect());
}

// ---------------------------------------------------------------- painting

void TCustomForm::InvalidateFormRect(const TRect& r) {
  TRect clipped = IntersectRect(r, TRect{0, 0, FBackBuffer.Width(), FBackBuffer.Height()});
  if (clipped.IsEmpty()) return;
  // One bounding rectangle is kept, not a list: 10 by 10 marks at (0, 0) and (90, 90) lead to a
  // 100 by 100 area being painted.
  FDirty = UnionRect(FDirty, clipped);
  if (FHost) FHost->RequestIdle();
}

void TCustomForm::ProcessPaint() {
  NUV_CHECK_UI_THREAD("TCustomForm::ProcessPaint", this);
  // A hidden form keeps its dirty area until it is visible again, and a call made from within a
  // paint returns without starting a second cycle.
  if (FDirty.IsEmpty() || FInPaintCycle || !Visible()) return;
  const TRect area = FDirty;
  // Cleared before painting, so what a Paint method invalidates is collected for the next cycle
  // and not lost.
  FDirty = TRect{};
  FInPaintCycle = true;
  FPaintArea = area;
  PaintControl(*this, area);
  FPaintArea = TRect{};
  FInPaintCycle = false;
  // Areas that PresentRect set aside during the cycle go to the host together with the painted
  // one, in a single call.
  const TRect present = UnionRect(FPresentPending, area);
  FPresentPending = TRect{};
  if (FHost) FHost->Present(present);
}

void TCustomForm::PaintControl(TControl& c, const TRect& area) {
  if (!c.Visible()) return;
  // The whole subtree is skipped with the control, which holds as long as children show nothing
  // outside their parent.
  if (IntersectRect(c.FormRect(), area).IsEmpty()) return;
  try {
    c.Paint();
  } catch (const EBitmapTooLarge&) {
    // A control too large for an off-screen bitmap is left unpainted.
  }
  TWinControl* wc = c.AsWinControl();
  if (!wc) return;
  // Windowless children first: they lie on the parent's surface, beneath windowed ones.
  for (int pass = 0; pass < 2; ++pass) {
    // The children are listed before any of them paints, so the recursion does not walk the live
    // child list.
    std::vector<TControl*> children;
    for (int i = 0; i < wc->ControlCount(); ++i)
      if (wc->Controls(i)->IsWindowed() == (pass == 1)) children.push_back(wc->Controls(i));
    for (TControl* child : children) PaintControl(*child, area);
  }
}

void TCustomForm::PresentRect(const TRect& r) {
  NUV_CHECK_UI_THREAD("TCustomForm::PresentRect", this);
  TRect clipped = IntersectRect(r, TRect{0, 0, FBackBuffer.Width(), FBackBuffer.Height()});
  if (clipped.IsEmpty()) return;
  // During a paint cycle the rectangle is only noted, and ProcessPaint presents it at the end; at
  // other times it goes to the host at once.
  if (FInPaintCycle) {
    FPresentPending = UnionRect(FPresentPending, clipped);
  } else if (FHost) {
    FHost->Present(clipped);
  }
}

// ---------------------------------------------------------------- focus

void TCustomForm::SetActiveControl(TWinControl* to) {
  // Passing the form itself means that no control is active.
  if (to == this) to = nullptr;
  if (to == FActiveControl) return;
  TWinControl* from = FActiveControl;
  AccessibleInput(from);
  AccessibleInput(to);
  // Changed before any handler runs, so a handler that asks sees the new control. If one moves the
  // focus again, the comparisons with to further down fail and this call sends nothing more to the
  // overtaken control.
  FActiveControl = to;
  // Handlers on the way may free either control or the form, or move the focus again.
  const TGuardedPtr<TCustomForm> self(this);
  const TGuardedPtr<TWinControl> leaving(from), coming(to);
  if (from) {
    // The focus messages are sent only while the window has the focus; DoExit and DoEnter run
    // either way, as the active control also changes in a form that is in the background.
    if (FActive) {
      TLMKillFocus m;
      m.FocusedWnd = to;
      from->LMKillFocus(m);
    }
    if (!self) return;
    if (leaving) from->DoExit();
    if (!self) return;
  }
  if (coming && FActiveControl == to) {
    if (FActive) {
      TLMSetFocus m;
      m.FocusedWnd = leaving.Get();
      to->LMSetFocus(m);
    }
    if (self && coming && FActiveControl == to) to->DoEnter();
  }
}

void TCustomForm::SelectNext(bool forward) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) {
    if (FActive && FHost) FHost->PassFocus(forward);
    return;
  }
  auto it = std::find(list.begin(), list.end(), FActiveControl);
  size_t next;
  const size_t n = list.size();
  // Inside a program's own window, Tab past the end goes on through the program's widgets.
  const bool atEnd = it != list.end() && (forward ? it + 1 == list.end() : it == list.begin());
  // When PassFocus returns false, nothing outside took the focus and the selection wraps round
  // within the form.
  if (atEnd && FActive && FHost && FHost->PassFocus(forward)) return;
  // With no active control in the list, going forward starts at the first entry and going back at
  // the last.
  if (it == list.end()) {
    next = forward ? 0 : n - 1;
  } else {
    size_t i = static_cast<size_t>(it - list.begin());
    // Adding n before subtracting keeps the unsigned index from dropping below zero: with 3
    // controls, going back from 0 gives (0 + 3 - 1) % 3 = 2.
    next = forward ? (i + 1) % n : (i + n - 1) % n;
  }
  SetActiveControl(list[next]);
}

void TCustomForm::WindowFocus(bool focused) {
  if (focused == FActive) return;
  FActive = focused;
  if (focused) {
    // The field is set directly, not through SetActiveControl: FActive is already true, so that
    // would send LMSetFocus once and the code below a second time.
    if (!FActiveControl) {
      std::vector<TWinControl*> list;
      GetTabOrderList(list);
      if (!list.empty()) FActiveControl = list.front();
    }
    AccessibleInput(FActiveControl);
    if (FActiveControl) {
      TLMSetFocus m;
      FActiveControl->LMSetFocus(m);
    }
  } else if (FActiveControl) {
    // The control stays active while the window is without the focus, so it is the one that gets
    // the focus back later.
    AccessibleInput(FActiveControl);
    TLMKillFocus m;
    FActiveControl->LMKillFocus(m);
  }
}

// Going forward enters at the first control in tab order, going back at the last. False tells the
// caller that the form has nothing to focus.
bool TCustomForm::WindowFocusArriving(bool forward) {
  std::vector<TWinControl*> list;
  GetTabOrderList(list);
  if (list.empty()) return false;
  SetActiveControl(forward ? list.front() : list.back());
  return true;
}

namespace {
// A control counts as inside itself, so one test covers a control and everything below it.
bool IsInside(const TControl* c, const TControl* ancestor) {
  for (; c; c = c->Parent())
    if (c == ancestor) return true;
  return false;
}
}  // namespace

void TCustomForm::FocusLeaving(TControl* c) {
  // This goes through SetActiveControl, so the control gets its kill-focus and exit calls;
  // ControlRemoving drops the pointer without them.
  if (FActiveControl && IsInside(FActiveControl, c)) SetActiveControl(nullptr);
}

void TCustomForm::ControlRemoving(TControl* c) {
  if (AccessibilityActive()) FHost->AccessibleRemoved(*c);
  if (FActiveControl && IsInside(FActiveControl, c)) {
    // The control is going: no focus messages to a half-destroyed object.
    FActiveControl = nullptr;
  }
  // Losing the captured control ends the press. With no button recorded as held, the release that
  // follows is ignored and the next press chooses a new capture.
  if (FCapture && IsInside(FCapture, c)) {
    FCapture = nullptr;
    FButtonsDown = 0;
  }
  if (FClickCandidate && IsInside(FClickCandidate, c)) FClickCandidate = nullptr;
  if (FHover && IsInside(FHover, c)) FHover = nullptr;
}

void TCustomForm::CursorChanged(TControl* c) {
  if (c == FHover) UpdateCursor();
}

// ---------------------------------------------------------------- mouse

void TCustomForm::UpdateCursor() {
  if (FHost) FHost->SetCursor(FHover ? FHover->Cursor() : crDefault);
}

// Returns false only when a handler freed the form; the caller must then return without touching a
// member.
bool TCustomForm::UpdateHover(int32_t x, int32_t y) {
  FPointerX = x;
  FPointerY = y;
  FPointerInside = x >= 0 && y >= 0 && x < ClientWidth() && y < ClientHeight();
  TControl* now = FPointerInside ? ControlAtPos(x, y) : nullptr;
  if (now == FHover) return true;
  TControl* before = FHover;
  // Set before the handlers run, so that ControlRemoving can clear it if the leave handler removes
  // the control just entered.
  FHover = now;
  AccessibleInput(before);
  AccessibleInput(now);
  const TGuardedPtr<TCustomForm> self(this);
  if (before) {
    TLMessage m{CM_MOUSELEAVE};
    before->CMMouseLeave(m);
    if (!self) return false;
  }
  // The leave handler may have removed the new control.
  if (FHover == now && now) {
    TLMessage m{CM_MOUSEENTER};
    now->CMMouseEnter(m);
    if (!self) return false;
  }
  UpdateCursor();
  return true;
}

// Every input below may reach a program's handler, which may free the control it is
// given, others, or the form itself: the form is looked at again only while it lives (a
// guard), and a control only while the form still points at it (ControlRemoving clears
// what goes).
void TCustomForm::WindowMouseMove(int32_t x, int32_t y, TShiftState shift) {
  if (!UpdateHover(x, y)) return;
  // While a button is held, the captured control gets the moves even when the pointer is outside
  // it, so its coordinates may be negative or beyond its size.
  TControl* target = FCapture ? FCapture : FHover;
  if (target && target->IsEnabled()) {
    AccessibleInput(target);
    TPoint o = target->ClientOrigin();
    // The subtraction is done in 64 bits because an origin far off the form could take the result
    // out of the 32-bit range.
    target->MouseMove(shift, SaturateToInt32(int64_t{x} - o.X), SaturateToInt32(int64_t{y} - o.Y));
  }
}

void TCustomForm::WindowMouseButton(bool down, TMouseButton button, int32_t x, int32_t y,
                                    TShiftState shift) {
  if (!UpdateHover(x, y)) return;
  const TGuardedPtr<TCustomForm> self(this);
  // Each button has its own bit, so a button with the value 2 sets bit value 4, and the capture
  // can last until all of them are up.
  const uint8_t bit = static_cast<uint8_t>(1u << button);
  if (down) {
    // The first button pressed fixes the capture; further buttons pressed while it is held go to
    // the same control, wherever the pointer is.
    if (FButtonsDown == 0) FCapture = FHover;
    FButtonsDown |= bit;
    TControl* target = FCapture;
    if (button == mbLeft) FClickCandidate = nullptr;
    if (target && target->IsEnabled()) {
      AccessibleInput(target);
      // The second press of a double click does not count for click detection.
      if (button == mbLeft && !(shift & ssDouble)) FClickCandidate = target;
      TPoint o = target->ClientOrigin();
      target->MouseDown(button, shift, SaturateToInt32(int64_t{x} - o.X),
                        SaturateToInt32(int64_t{y} - o.Y));
      if (!self) return;
      // MouseDown has already run. If it removed the control, ControlRemoving cleared FCapture and
      // the comparison fails, so a freed control is not called.
      if (button == mbLeft && (shift & ssDouble) && FCapture == target) target->DblClick();
    }
  } else {
    // A release without a recorded press is dropped, for instance when the captured control was
    // removed in between.
    if (!(FButtonsDown & bit)) return;
    FButtonsDown &= static_cast<uint8_t>(~bit);
    TControl* target = FCapture;
    if (target && target->IsEnabled()) {
      AccessibleInput(target);
      TPoint o = target->ClientOrigin();
      const int32_t lx = SaturateToInt32(int64_t{x} - o.X), ly = SaturateToInt32(int64_t{y} - o.Y);
      // A click needs the press and the release on the same control, with the release inside it:
      // on one 80 pixels wide, lx from 0 to 79 counts and 80 does not.
      if (button == mbLeft && FClickCandidate == target && lx >= 0 && ly >= 0 &&
          lx < target->Width() && ly < target->Height()) {
        FClickCandidate = nullptr;
        target->Click();
        if (!self) return;
      }
      // Click came first and may have removed the control, so MouseUp is sent only if the capture
      // still stands.
      if (FCapture == target) target->MouseUp(button, shift, lx, ly);
      if (!self) return;
    }
    if (button == mbLeft) FClickCandidate = nullptr;
    if (FButtonsDown == 0) {
      FCapture = nullptr;
      // The hover is worked out again because the handlers may have moved or removed what lies
      // under the pointer.
      UpdateHover(x, y);
    }
  }
}

// The capture is left alone, so a drag that leaves the window goes on. FHover is emptied before
// the leave handler runs, and the handler finds no hovered control.
void TCustomForm::WindowPointerLeft() {
  FPointerInside = false;
  if (FHover) {
    TControl* before = FHover;
    AccessibleInput(before);
    FHover = nullptr;
    const TGuardedPtr<TCustomForm> self(this);
    TLMessage m{CM_MOUSELEAVE};
    before->CMMouseLeave(m);
    if (self) UpdateCursor();
  }
}

// ---------------------------------------------------------------- keyboard

void TCustomForm::CollectControls(TWinControl& parent, std::vector<TControl*>& out) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    TControl* c = parent.Controls(i);
    out.push_back(c);
    // Each control is followed directly by everything inside it, before its next sibling.
    if (auto* wc = dynamic_cast<TWinControl*>(c)) CollectControls(*wc, out);
  }
}

bool TCustomForm::OfferDialogKey(uint32_t msg, uint16_t code, TShiftState shift) {
  // The focused control first, then every other control of the form in z-order.
  TWinControl* focused = FActiveControl && FActive ? FActiveControl : nullptr;
  std::vector<TControl*> all;
  if (focused) all.push_back(focused);
  CollectControls(*this, all);
  // A handler may free controls or the form: only ones still on this form are offered.
  const std::vector<TGuardedPtr<TControl>> controls(all.begin(), all.end());
  const TGuardedPtr<TCustomForm> self(this);
  for (size_t i = 0; i < controls.size(); ++i) {
    if (!self) return true;  // a handler took the key and ended the form
    TControl* c = controls[i].Get();
    // The focused control is in the list twice, at the front and at its place in the tree; the
    // second entry is passed over so it is asked only once.
    if (!c || (i > 0 && c == focused) || c->GetParentForm() != this) continue;
    // Hidden or disabled controls (or ones inside such) take neither keys nor accelerators.
    if (!c->IsVisible() || !c->IsEnabled()) continue;
    TLMKey m;
    m.Msg = msg;
    m.CharCode = code;
    m.KeyData = ShiftStateToKeyData(shift);
    AccessibleInput(c);
    if (msg == CM_DIALOGKEY) c->CMDialogKey(m);
    else c->CMDialogChar(m);
    // A freed form counts as a key taken, which tells WindowKey to stop before it touches a
    // member.
    if (m.Result != 0 || !self) return true;
  }
  return false;
}

void TCustomForm::WindowMouseWheel(int32_t x, int32_t y, int32_t delta, TShiftState shift) {
  if (!UpdateHover(x, y)) return;
  const TGuardedPtr<TCustomForm> self(this);
  // The wheel climbs from the captured or hovered control through its parents until one handles
  // it. A disabled control is passed over but does not end the climb.
  for (TControl* target = FCapture ? FCapture : FHover; target; target = target->Parent()) {
    if (!target->IsEnabled()) continue;
    AccessibleInput(target);
    const TPoint o = target->ClientOrigin();
    const TGuardedPtr<TControl> guard(target);
    if (target->DoMouseWheel(shift, delta, SaturateToInt32(int64_t{x} - o.X),
                             SaturateToInt32(int64_t{y} - o.Y)))
      return;
    // The loop goes on through the target's Parent, so the target must have survived its handler
    // as well as the form.
    if (!self || !guard) return;
  }
}

void TCustomForm::WindowKey(bool down, uint16_t virtualKey, TShiftState shift) {
  TWinControl* focused = FActive ? FActiveControl : nullptr;
  if (focused && !focused->IsEnabled()) focused = nullptr;
  AccessibleInput(focused);
  TLMKey m;
  m.KeyData = ShiftStateToKeyData(shift);
  const TGuardedPtr<TCustomForm> self(this);
  const TGuardedPtr<TWinControl> target(focused);
  if (down) {
    // KeyDown gets the key by reference: 0 means it was used up, and another value replaces it in
    // all the steps below. Those run in a fixed order: Tab moves the focus, Enter and Escape are
    // offered as dialog keys, and what is left goes to the focused control as LMKeyDown.
    uint16_t key = virtualKey;
    if (focused) focused->KeyDown(key, shift);
    if (!self || key == 0) return;
    // With Ctrl, Alt or Meta held, Tab is handled like any other key. Shift only reverses the
    // direction.
    if (key == VK_TAB && !(shift & (ssCtrl | ssAlt | ssMeta))) {
      SelectNext(!(shift & ssShift));
      return;
    }
    if ((key == VK_RETURN || key == VK_ESCAPE) && OfferDialogKey(CM_DIALOGKEY, key, shift)) return;
    // A handler may have moved the focus or freed the control.
    focused = FActive ? FActiveControl : nullptr;
    if (focused && focused->IsEnabled()) {
      m.Msg = LM_KEYDOWN;
      m.CharCode = key;
      focused->LMKeyDown(m);
    }
  } else if (focused) {
    uint16_t key = virtualKey;
    focused->KeyUp(key, shift);
    // The release message goes to the control that got KeyUp, even if the focus has moved since,
    // so that control must still exist.
    if (!self || !target || key == 0) return;
    m.Msg = LM_KEYUP;
    m.CharCode = key;
    focused->LMKeyUp(m);
  }
}

void TCustomForm::WindowChar(uint32_t codepoint, TShiftState shift) {
  // Code points above 0xFFFF do not fit the 16-bit CharCode. Control codes such as Tab and Enter
  // are dropped here, as those keys are handled in WindowKey.
  if (codepoint > 0xFFFF || codepoint < 0x20) return;
  uint16_t code = static_cast<uint16_t>(codepoint);
  TWinControl* focused = FActive ? FActiveControl : nullptr;
  AccessibleInput(focused);
  bool offer = true;
  const TGuardedPtr<TCustomForm> self(this);
  const TGuardedPtr<TWinControl> target(focused);
  if (!(shift & ssAlt) && focused && focused->IsEnabled()) {
    // KeyPress takes a single char, so only codes below 0x80 go through it; an é (0xE9) goes
    // straight to LMChar.
    if (code < 0x80) {
      char c = static_cast<char>(code);
      focused->KeyPress(c);
      if (!self || !target || c == 0) return;
      // Going through unsigned char keeps a replacement with its high bit set from being
      // sign-extended: 0xE9 stays 0xE9 and does not become 0xFFE9.
      code = static_cast<unsigned char>(c);
    }
    TLMKey m;
    m.Msg = LM_CHAR;
    m.CharCode = code;
    m.KeyData = ShiftStateToKeyData(shift);
    focused->LMChar(m);
    if (!self) return;
    // A focused control that wants characters keeps them from the accelerators. With Alt held this
    // branch is skipped, so the character is offered to the form's controls in any case.
    offer = !target || !focused->WantsChars();
  }
  if (offer) OfferDialogKey(CM_DIALOGCHAR, code, shift);
}

// ---------------------------------------------------------------- window

void TCustomForm::WindowResized(int32_t clientWidth, int32_t clientHeight) {
  // The size reported by the window takes the same path as one set in code, so the buffer, the
  // alignment and Resize follow from it.
  SetBounds(Left(), Top(), clientWidth, clientHeight);
}

void TCustomForm::WindowScaleChanged(int scale) {
  scale = std::clamp(scale, 1, TBitmap::MaxDeviceScale);
  // A window too large for a bitmap at the new scale keeps showing the old one, enlarged.
  if (scale == FBackBuffer.DeviceScale() ||
      !TBitmap::CanAllocate(FBackBuffer.Width(), FBackBuffer.Height(), scale))
    return;
  FBackBuffer.SetDeviceScale(scale);
  if (FHost) FHost->BackBufferResized();
  // The picture from the old scale is not reused: the whole buffer is marked for painting.
  FDirty = TRect{};
  InvalidateFormRect(TRect{0, 0, FBackBuffer.Width(), FBackBuffer.Height()});
}

void TCustomForm::WindowCloseRequested() { Close(); }

// ---------------------------------------------------------------- classes

const TClassInfo& TCustomForm::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TCustomForm>("TCustomForm", &TCustomControl::StaticClassInfo()).Build();
  // The comma expression gives the static a value to hold, so the registration runs once, on the
  // first call, when info is already complete.
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

const TClassInfo& TForm::StaticClassInfo() {
  using T = TForm;
  // Naming the parent's table here builds and registers TCustomForm before TForm.
  static const TClassInfo info =
      TClassBuilder<T>("TForm", &TCustomForm::StaticClassInfo())
          .OwnList()
          .Publish({"Left", "Height", "Top", "Width", "Caption"})
          .Integer("ClientHeight", [](const T& f) { return f.ClientHeight(); }, &T::SetClientHeight)
          .Integer("ClientWidth", [](const T& f) { return f.ClientWidth(); }, &T::SetClientWidth)
          .Publish({"Color", "Cursor", "Enabled", "Font", "Hint", "ParentFont", "ShowHint",
                    "OnClick", "OnDblClick"})
          .Event("OnClose", &T::OnClose)
          .Event("OnCreate", &T::OnCreate)
          .Publish({"OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove",
                    "OnMouseUp", "OnResize"})
          .String("LCLVersion", [](const T& f) { return f.LCLVersion(); }, &T::SetLCLVersion, "")
          .Build();
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

}  // namespace Nuv
