// The track bar's behaviour towards the mouse and the platform's notifications: the thumb's
// state machine with its table, and dragging. Every change is painted at once.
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
  FThumbPos = Nuv::SaturateToInt32(offset);
  FPosition = ValueFromOffset();
  FThumbPos = OffsetFromValue();  // snap to the value's own offset
  CallEvent(OnChange, this);
}

void TNuvTrackBar::MouseDown(Nuv::TMouseButton, Nuv::TShiftState, int32_t X, int32_t Y) {
  if (!Enabled()) return;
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

}  // namespace NuvTrackBar
