// The button's behaviour towards mouse, keyboard and focus. Every change of the look is
// painted at once; only the enabled, font and caption notifications wait for the paint cycle.
//
//   from  event                                         to
//   any   pointer enters (HotTrack, not designing)      bsDown while the left button is held,
//                                                       else bsOver
//   any   pointer leaves                                bsNormal
//   any   left button down                              bsDown
//   any   any button up, strictly inside                bsOver with HotTrack, else bsNormal
//   any   click, focus lost, space up                   bsNormal
//   any   space down                                    bsDown
//
// Events fire through the layer, and a handler may free the button: each operation that
// goes on after firing one holds a guard and stops once the button is gone.
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/graphics/Accelerator.h>

namespace NuvButton {

void TNuvButton::Click() {
  if (Parent())
    if (Nuv::TCustomForm* form = GetParentForm()) form->SetModalResult(FModalResult);
  FState = bsNormal;
  Paint();
  Nuv::TCustomControl::Click();
}

void TNuvButton::MouseDown(Nuv::TMouseButton Button, Nuv::TShiftState Shift, int32_t X, int32_t Y) {
  const Nuv::TGuardedPtr<TNuvButton> self(this);
  Nuv::TCustomControl::MouseDown(Button, Shift, X, Y);
  if (!self || Button != Nuv::mbLeft) return;
  FMouseDown = true;
  FState = bsDown;
  if (TabStop()) SetFocus();  // OnExit and OnEnter
  if (self) Paint();
}

void TNuvButton::MouseUp(Nuv::TMouseButton Button, Nuv::TShiftState Shift, int32_t X, int32_t Y) {
  const Nuv::TGuardedPtr<TNuvButton> self(this);
  Nuv::TCustomControl::MouseUp(Button, Shift, X, Y);
  if (!self) return;
  FMouseDown = false;
  // Strict on all four sides: a release on column 0 or row 0 leaves the state alone.
  if (Nuv::InsideRect(X, Y, Nuv::TRect{0, 0, Width(), Height()})) FState = FHotTrack ? bsOver : bsNormal;
  Paint();
}

void TNuvButton::LMSetFocus(Nuv::TLMSetFocus&) {
  FFocused = true;
  Paint();
}

void TNuvButton::LMKillFocus(Nuv::TLMKillFocus&) {
  FFocused = false;
  FState = bsNormal;
  Paint();
}

void TNuvButton::LMKeyDown(Nuv::TLMKey& Message) {
  if (Message.CharCode == Nuv::VK_SPACE) FState = bsDown;
  const Nuv::TGuardedPtr<TNuvButton> self(this);
  if (Message.CharCode == Nuv::VK_RETURN) Click();
  if (self) Paint();
}

void TNuvButton::LMKeyUp(Nuv::TLMKey& Message) {
  if (Message.CharCode != Nuv::VK_SPACE) return;
  FState = bsNormal;
  Paint();
  Click();
}

void TNuvButton::CMDialogKey(Nuv::TLMKey& Message) {
  const uint16_t key = Message.CharCode;
  const bool noModifiers = (Nuv::KeyDataToShiftState(Message.KeyData) & Nuv::ssModifiers).Empty();
  const bool ownKey = (key == Nuv::VK_RETURN && FFocused) || (key == Nuv::VK_ESCAPE && FCancel);
  // The default button takes Return whatever modifiers are held.
  if ((ownKey && noModifiers && CanFocus()) ||
      (FDefault && key == Nuv::VK_RETURN && CanFocus())) {
    Click();
    Message.Result = 1;
    return;
  }
  Nuv::TCustomControl::CMDialogKey(Message);
}

void TNuvButton::CMDialogChar(Nuv::TLMKey& Message) {
  if (Nuv::IsAccel(Message.CharCode, Caption()) && Enabled()) {
    Click();
    Message.Result = 1;
  }
}

void TNuvButton::CMEnabledChanged(Nuv::TLMessage& Message) {
  Nuv::TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

void TNuvButton::CMFontChanged(Nuv::TLMessage&) { Invalidate(); }

void TNuvButton::CMTextChanged(Nuv::TLMessage&) { Invalidate(); }

void TNuvButton::CMMouseEnter(Nuv::TLMessage&) {
  if (Designing() || !FHotTrack) return;
  FState = FMouseDown ? bsDown : bsOver;
  Paint();
}

void TNuvButton::CMMouseLeave(Nuv::TLMessage& Message) {
  const Nuv::TGuardedPtr<TNuvButton> self(this);
  Nuv::TCustomControl::CMMouseLeave(Message);
  if (!self) return;
  FState = bsNormal;
  Paint();
}

}  // namespace NuvButton
