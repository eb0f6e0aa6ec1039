// The track bar's behaviour towards the mouse and the platform's notifications: the thumb's
// state machine with its table, and dragging. Every change is painted at once.
#include <algorithm>
#include <climits>
#include <cstdint>

#include <nuvcontrols/controls/NuvTrackBar.h>
#include <nuvcontrols/graphics/Arithmetic.h>

namespace NuvTrackBar {

namespace {

enum TThumbEvent : uint8_t { teMouseMove, teMouseDown, teMouseUp, teMouseLeave };

// The state after an event, for the pointer inside the thumb and outside it; the inside test
// is strict (Nuv::InsideRect) and made against the thumb as last painted. The pointer leaving
// the control has no inside: both cells agree.
struct TNext {
  TBtnState Inside, Outside;
};

// Rows by the state the thumb is in (TBtnState order; bsUp is never entered and behaves like
// bsOut), columns by event. Every event is followed by a repaint at once, also when the
// state stays; a move that leaves the thumb bsDown drags it. A disabled bar ignores all four
// events and does not repaint for them; the pointer entering only repaints.
constexpr TNext kStateTable[4][4] = {
    //              mouse move        mouse down         mouse up          mouse leaves
    /* bsUp   */ {{bsOver, bsOut},  {bsDown, bsUp},    {bsOver, bsOut}, {bsOut, bsOut}},
    /* bsOver */ {{bsOver, bsOut},  {bsDown, bsOver},  {bsOver, bsOut}, {bsOut, bsOut}},
    /* bsDown */ {{bsDown, bsDown}, {bsDown, bsDown},  {bsOver, bsOut}, {bsDown, bsDown}},
    /* bsOut  */ {{bsOver, bsOut},  {bsDown, bsOut},   {bsOver, bsOut}, {bsOut, bsOut}},
};

TBtnState NextState(TBtnState from, TThumbEvent event, bool insideThumb) {
  const TNext& next = kStateTable[from][event];
  return insideThumb ? next.Inside : next.Outside;
}

}  // namespace

void TNuvTrackBar::DragTo(int32_t X, int32_t Y) {
  // The grab point is not kept: the thumb's middle (horizontal) or a point 5 pixels below
  // its top (vertical) jumps under the pointer.
  int64_t offset = Vertical() ? int64_t{Y} - 5 : int64_t{X} - FThumbAlong / 2;
  if (offset < 0) offset = 0;
  if (offset > FTrackRange) offset = FTrackRange;
  FThumbPos = DrawnOffset(Nuv::SaturateToInt32(offset), FTrackRange);
  FPosition = ValueFromOffset();
  FThumbPos = OffsetFromValue();  // snap to the value's own offset
  CallEvent(OnChange, this);
}

void TNuvTrackBar::MouseDown(Nuv::TMouseButton, Nuv::TShiftState, int32_t X, int32_t Y) {
  if (!Enabled()) return;
  if (FKeyboard) SetFocus();
  FState = NextState(FState, teMouseDown, Nuv::InsideRect(X, Y, FThumbRect));
  Paint();
}

void TNuvTrackBar::MouseMove(Nuv::TShiftState, int32_t X, int32_t Y) {
  if (!Enabled()) return;
  FState = NextState(FState, teMouseMove, Nuv::InsideRect(X, Y, FThumbRect));
  const Nuv::TGuardedPtr<TNuvTrackBar> self(this);
  if (FState == bsDown) DragTo(X, Y);  // OnChange may free the bar
  if (self) Paint();
}

void TNuvTrackBar::MouseUp(Nuv::TMouseButton, Nuv::TShiftState, int32_t X, int32_t Y) {
  if (!Enabled()) return;
  FState = NextState(FState, teMouseUp, Nuv::InsideRect(X, Y, FThumbRect));
  Paint();
}

void TNuvTrackBar::Resize() { Paint(); }

void TNuvTrackBar::CMMouseEnter(Nuv::TLMessage&) { Paint(); }

void TNuvTrackBar::CMMouseLeave(Nuv::TLMessage&) {
  if (!Enabled()) return;
  FState = NextState(FState, teMouseLeave, false);
  Paint();
}

void TNuvTrackBar::CMEnabledChanged(Nuv::TLMessage& Message) {
  Nuv::TCustomControl::CMEnabledChanged(Message);
  Paint();
}

// ---------------------------------------------------------------- keyboard and wheel

void TNuvTrackBar::StepBy(int64_t Delta) {
  const int32_t target = Clamped(int64_t{FPosition} + Delta);
  if (target != FPosition) SetPosition(target);
}

void TNuvTrackBar::KeyDown(uint16_t& Key, Nuv::TShiftState Shift) {
  const Nuv::TGuardedPtr<TNuvTrackBar> self(this);
  Nuv::TCustomControl::KeyDown(Key, Shift);  // OnKeyDown may free the bar
  // Alt, Ctrl and Meta combinations stay the form's (accelerators, shortcuts).
  if (!self || !FKeyboard || !Enabled() || (Shift & (Nuv::ssAlt | Nuv::ssCtrl | Nuv::ssMeta))) return;
  // Along the bar an arrow moves the thumb the way it points, whichever end Reversed gives
  // Min (Min lies at the left or top end unless Reversed); across it Right and Up go towards
  // Max. PgUp and PgDn go as Up and Down, a page at a time. Home and End go to Min and Max.
  const int64_t towardsFarEnd = FReversed ? -1 : 1;  // the right or bottom end
  const bool vertical = Vertical();
  switch (Key) {
    case Nuv::VK_RIGHT: StepBy((vertical ? 1 : towardsFarEnd) * FLineSize); break;
    case Nuv::VK_LEFT: StepBy((vertical ? -1 : -towardsFarEnd) * FLineSize); break;
    case Nuv::VK_DOWN: StepBy((vertical ? towardsFarEnd : -1) * FLineSize); break;
    case Nuv::VK_UP: StepBy((vertical ? -towardsFarEnd : 1) * FLineSize); break;
    case Nuv::VK_NEXT: StepBy((vertical ? towardsFarEnd : -1) * FPageSize); break;
    case Nuv::VK_PRIOR: StepBy((vertical ? -towardsFarEnd : 1) * FPageSize); break;
    case Nuv::VK_HOME: if (FPosition != FMin) SetPosition(FMin); break;
    case Nuv::VK_END: if (FPosition != FMax) SetPosition(FMax); break;
    default: return;
  }
  Key = 0;
}

bool TNuvTrackBar::DoMouseWheel(Nuv::TShiftState, int32_t WheelDelta, int32_t, int32_t) {
  if (FWheelStep == 0) return false;
  // A turn the other way starts afresh instead of first paying back what was left over.
  if ((FWheelRest > 0 && WheelDelta < 0) || (FWheelRest < 0 && WheelDelta > 0)) FWheelRest = 0;
  const int64_t units = int64_t{FWheelRest} + WheelDelta;
  const int64_t notches = units / Nuv::WHEEL_DELTA;
  FWheelRest = static_cast<int32_t>(units - notches * Nuv::WHEEL_DELTA);
  if (notches != 0) StepBy(notches * FWheelStep * FLineSize);
  return true;
}

void TNuvTrackBar::LMSetFocus(Nuv::TLMSetFocus& Message) {
  Nuv::TCustomControl::LMSetFocus(Message);
  Paint();
}

void TNuvTrackBar::LMKillFocus(Nuv::TLMKillFocus& Message) {
  Nuv::TCustomControl::LMKillFocus(Message);
  Paint();
}

}  // namespace NuvTrackBar
