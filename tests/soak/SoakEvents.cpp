// The event generator: one primitive input event (or property write) per step, chosen by
// the seeded generator, and what each lets the invariants expect of the button.
#include <algorithm>
#include <climits>

#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/ui/ClassInfo.h>
#include "tests/soak/SoakRun.h"

namespace Soak {

using namespace Nuv;
using NuvButton::TBtnState;

namespace {

const char* ButtonName(TMouseButton b) {
  return b == mbLeft ? "left" : b == mbRight ? "right" : "middle";
}

std::string ShiftName(TShiftState s) {
  std::string out;
  if (s & ssShift) out += "+shift";
  if (s & ssAlt) out += "+alt";
  if (s & ssCtrl) out += "+ctrl";
  if (s & ssMeta) out += "+meta";
  if (s & ssDouble) out += "+double";
  return out;
}

// Texts for captions and hints: empty, accelerators, long, non-ASCII, broken UTF-8, a URL
// with shell characters (the label's caption is what a click opens).
const char* const kStrings[] = {
    "", "A", "&Go", "&&", "Change colour scheme", "Gr\xC3\xB6\xC3\x9F\x65 \xE2\x82\xAC", "\xFF\xFE broken",
    "line\nbreak", "https://example.org/ a'b\"c $(x) `y`;z",
    "a long caption that is much wider than any of the controls it may be given to, again and again"};

}  // namespace

// ---------------------------------------------------------------- random values

int64_t TSoakRun::Uniform(int64_t lo, int64_t hi) {
  // Both ends are included and lo must not exceed hi, so a caller that indexes a list passes size
  // - 1 and needs a list that is not empty. Each call advances FRng: an added or dropped draw
  // changes every later event of the same seed. How a draw maps to a value is left to the standard
  // library, so a seed repeats its run only with the same one.
  return std::uniform_int_distribution<int64_t>(lo, hi)(FRng);
}

// The draw lies in 0 up to but not including 1, so a p of 0 never succeeds and a p of 1 always
// does.
bool TSoakRun::Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(FRng) < p; }

// Mixes three sources: 45 % small values, 20 % edge values, the rest spread over the whole range.
// Small and edge values ignore lo and hi until the final clamp, so for a range of 1..6 a draw of
// 250 becomes 6 and -40000 becomes 1; narrow ranges thus get their own bounds very often.
int32_t TSoakRun::RandomInt32(int64_t lo, int64_t hi) {
  // The bounds are narrowed to 32 bits first, which makes the cast at the end lossless.
  lo = std::max<int64_t>(lo, INT32_MIN);
  hi = std::min<int64_t>(hi, INT32_MAX);
  static const int64_t kEdges[] = {INT32_MIN, INT32_MIN + 1, -40000, -1, 0, 1, 2, 3, 8, 10, 100,
                                   TBitmap::MaxSide, TBitmap::MaxSide + 1, 40000, INT32_MAX - 1,
                                   INT32_MAX};
  int64_t v;
  const double r = std::uniform_real_distribution<double>(0, 1)(FRng);
  if (r < 0.45) v = Uniform(-50, 400);
  else if (r < 0.65) v = kEdges[Uniform(0, std::size(kEdges) - 1)];
  else v = Uniform(lo, hi);
  return static_cast<int32_t>(std::clamp(v, lo, hi));
}

// A position along one axis of the client area: 70 % inside it, 15 % from 30 before it to 30
// beyond it, 10 % up to a million away, 5 % at the ends of the 32-bit range. For an extent of 200
// the first band gives 0..199; an extent of 0 gives 0 there.
int32_t TSoakRun::Coordinate(int32_t extent) {
  const double r = std::uniform_real_distribution<double>(0, 1)(FRng);
  if (r < 0.70) return static_cast<int32_t>(Uniform(0, std::max(extent, 1) - 1));
  if (r < 0.85) return static_cast<int32_t>(Uniform(-30, int64_t{extent} + 30));
  if (r < 0.95) return static_cast<int32_t>(Uniform(-1000000, 1000000));
  return Chance(0.5) ? INT32_MIN : INT32_MAX;
}

// Each modifier is drawn on its own, so several can be held together. ssDouble is never among
// them; the caller adds it for a double click.
TShiftState TSoakRun::RandomShift() {
  TShiftState s = {};
  if (Chance(0.12)) s |= ssShift;
  if (Chance(0.08)) s |= ssAlt;
  if (Chance(0.08)) s |= ssCtrl;
  if (Chance(0.04)) s |= ssMeta;
  return s;
}

TControl& TSoakRun::RandomControl() { return *FControls[Uniform(0, FControls.size() - 1)]; }

// ---------------------------------------------------------------- choosing

std::string TSoakRun::NextEvent(const TBefore& before) {
  // Queued steps go before any new choice, so a click or a drag that was started runs without
  // other events in between. The event methods below are therefore entered with an empty queue,
  // and the first step they queue is the very next event. The step is moved out before the pop,
  // which destroys the element.
  if (!FPending.empty()) {
    auto step = std::move(FPending.front());
    FPending.pop_front();
    return step(before);
  }
  // The limits are cumulative: the share of an event is the distance from the limit before it.
  // Moves take 28 %, presses 8 %, property writes 15 % (0.75 to 0.90), and the 3.5 % above 0.965
  // fall through to the move onto a control at the end.
  const double r = std::uniform_real_distribution<double>(0, 1)(FRng);
  if (r < 0.28) return Move(before);
  if (r < 0.36) return Press(static_cast<TMouseButton>(Uniform(0, 2)), RandomShift(), before);
  if (r < 0.45) {
    // Releases mostly of a button held down, so that presses end and clicks happen.
    TMouseButton b = static_cast<TMouseButton>(Uniform(0, 2));
    // Up to three redraws while the drawn button is not held. With one of the three buttons down
    // the release hits it in 65 of 81 cases, about 80 %; the others are releases without a press.
    // With nothing held the loop ends at once.
    for (int i = 0; i < 3 && FButtonsDown && !(FButtonsDown & (1u << b)); ++i)
      b = static_cast<TMouseButton>(Uniform(0, 2));
    return Release(b, RandomShift(), before);
  }
  if (r < 0.50) {
    // The second press of a double click.
    return Press(mbLeft, RandomShift() | ssDouble, before);
  }
  // Half strokes come as well as whole ones, so a key may go down and stay down, or come up
  // without having gone down.
  if (r < 0.55) return Key(true, false, before);
  if (r < 0.59) return Key(false, true, before);
  if (r < 0.63) return Key(true, true, before);
  if (r < 0.665) return Char(before);
  if (r < 0.68) {
    // With a scale given, the window now and then moves to a monitor of another scale.
    if (FOptions.Scale > 1 && Chance(0.25)) {
      // The new scale may be one above the given one but at most 4: a given scale of 2 draws from
      // 1..3, a given 4 from 1..4.
      const int to = static_cast<int>(Uniform(1, std::min(FOptions.Scale + 1, 4)));
      FDriver->SetDeviceScale(to);
      return "scale " + std::to_string(to);
    }
    const bool on = Chance(0.6);
    FDriver->Focus(on);
    return on ? "window gains focus" : "window loses focus";
  }
  if (r < 0.70) return MoveFocus();
  if (r < 0.72) return Resize();
  if (r < 0.75) return ToggleEnabledOrVisible();
  if (r < 0.90) return WriteProperty();
  if (r < 0.93) return CycleSchemes(before);
  if (r < 0.95) return StartDrag(before);
  if (r < 0.955) {
    auto* bar = Chance(0.5) ? FForm->NuvProgressBar1 : FForm->NuvProgressBar2;
    bar->StepForward();
    return "StepForward " + bar->Name();
  }
  if (r < 0.965) {
    FDriver->LeaveWindow();
    ExpectPointerCrossing(before);
    return "pointer leaves the window";
  }
  // Onto a control, often its thumb, so that presses land on something.
  TControl& c = RandomControl();
  TRect r2 = c.FormRect();
  if (auto* t = dynamic_cast<NuvTrackBar::TNuvTrackBar*>(&c); t && Chance(0.7)) {
    // ThumbRect is relative to the track bar, while MoveTo takes form coordinates, so the bar's
    // client origin is added. The sums are made in 64 bits and saturated, because property writes
    // can put a control near the ends of the 32-bit range.
    const TPoint o = t->ClientOrigin();
    r2 = t->ThumbRect();
    r2 = TRect{SaturateToInt32(int64_t{o.X} + r2.Left), SaturateToInt32(int64_t{o.Y} + r2.Top),
               SaturateToInt32(int64_t{o.X} + r2.Right), SaturateToInt32(int64_t{o.Y} + r2.Bottom)};
  }
  // Right and Bottom lie just outside the rectangle, hence the - 1. For an empty rectangle the
  // upper bound would fall below the lower one; the max then leaves Left, or Top, as the one
  // possible value.
  const int32_t x = static_cast<int32_t>(
      Uniform(r2.Left, std::max<int64_t>(r2.Left, int64_t{r2.Right} - 1)));
  const int32_t y = static_cast<int32_t>(
      Uniform(r2.Top, std::max<int64_t>(r2.Top, int64_t{r2.Bottom} - 1)));
  FDriver->MoveTo(x, y);
  ExpectPointerCrossing(before);
  return "move onto " + c.Name() + " at " + std::to_string(x) + "," + std::to_string(y);
}

// ---------------------------------------------------------------- pointer

void TSoakRun::ExpectPointerCrossing(const TBefore& before) {
  // Compares the control under the pointer before the event with the one there now, so it must run
  // after the driver has delivered the event. Without a crossing it leaves FExpectState alone.
  // Callers set the expectation of their own event after this call, so that one wins over the
  // crossing.
  NuvButton::TNuvButton* b = FForm->NuvButton1;
  TControl* now = FForm->ControlUnderPointer();
  if (before.Hover == b && now != b) {
    FExpectState = {NuvButton::bsNormal, "the pointer left the button"};
  } else if (before.Hover != b && now == b && b->HotTrack() && !b->Designing()) {
    // FButtonMouseDown outlasts the pointer's leaving: press on the button, drag off and drag back
    // on, and the button is expected to look down again, not just hot.
    FExpectState = {FButtonMouseDown ? NuvButton::bsDown : NuvButton::bsOver,
                    "the pointer entered the button"};
  }
}

std::string TSoakRun::Move(const TBefore& before) {
  const int32_t x = Coordinate(FForm->ClientWidth()), y = Coordinate(FForm->ClientHeight());
  FDriver->MoveTo(x, y);
  ExpectPointerCrossing(before);
  return "move to " + std::to_string(x) + "," + std::to_string(y);
}

std::string TSoakRun::Press(TMouseButton button, TShiftState shift, const TBefore& before) {
  FDriver->Press(button, shift);
  // One bit for each mouse button held, so that Release can tell a real release from a stray one,
  // and a click or drag sequence starts only when the mask is 0.
  FButtonsDown |= static_cast<uint8_t>(1u << button);
  ExpectPointerCrossing(before);
  NuvButton::TNuvButton* b = FForm->NuvButton1;
  // The mouse capture after the press tells that the button itself got it; a position test would
  // not notice a control lying over the button.
  if (FForm->MouseCaptureControl() == b && b->IsEnabled() && button == mbLeft) {
    FButtonMouseDown = true;
    FExpectState = {NuvButton::bsDown, "a left press on the button"};
  }
  return std::string("press ") + ButtonName(button) + ShiftName(shift);
}

std::string TSoakRun::Release(TMouseButton button, TShiftState shift, const TBefore& before) {
  const bool wasDown = FButtonsDown & (1u << button);
  NuvButton::TNuvButton* b = FForm->NuvButton1;
  // Worked out before the driver releases, since the handlers that run then may change whether the
  // button is enabled. The capture comes from the snapshot for the same reason: the release may
  // end it.
  const bool delivered = wasDown && before.Capture == b && b->IsEnabled();
  FDriver->Release(button, shift);
  FButtonsDown &= static_cast<uint8_t>(~(1u << button));
  ExpectPointerCrossing(before);
  if (delivered) {
    FButtonMouseDown = false;
    const TPoint o = b->ClientOrigin();
    const int64_t x = int64_t{FDriver->PointerX()} - o.X, y = int64_t{FDriver->PointerY()} - o.Y;
    // The left and top edges do not count as inside. On a button 75 wide, x from 1 to 74 sets the
    // expectation, while 0 and 75 leave whatever the crossing check decided.
    if (x > 0 && y > 0 && x < b->Width() && y < b->Height())
      FExpectState = {b->HotTrack() ? NuvButton::bsOver : NuvButton::bsNormal,
                      "a release inside the button"};
  }
  return std::string("release ") + ButtonName(button) + ShiftName(shift);
}

// ---------------------------------------------------------------- keyboard

std::string TSoakRun::Key(bool down, bool up, const TBefore& before) {
  // Keys listed twice come twice as often, as they are the ones that press buttons or move the
  // focus. The 0 at the end stands for a random code from the whole 16-bit range.
  static const uint16_t kKeys[] = {VK_SPACE, VK_SPACE, VK_RETURN, VK_RETURN, VK_ESCAPE, VK_TAB,
                                   VK_TAB,   VK_LEFT,  VK_RIGHT,  VK_UP,     VK_DOWN,   VK_HOME,
                                   VK_BACK,  VK_DELETE, VK_F10,   'A',       'G',       0};
  uint16_t vk = kKeys[Uniform(0, std::size(kKeys) - 1)];
  if (vk == 0) vk = static_cast<uint16_t>(Uniform(0, 0xFFFF));
  const TShiftState shift = RandomShift();
  NuvButton::TNuvButton* b = FForm->NuvButton1;
  // The focus is taken from before the event, because the key itself may move it; the key goes to
  // the control that had it.
  const bool focused = before.ButtonFocused && b->IsEnabled();
  if (down) {
    FDriver->KeyDown(vk, shift);
    // Return reaches the button by focus or, as the default button, from elsewhere on the form,
    // and modifiers do not matter. Escape below works only for a Cancel button and without
    // modifiers. Both click at key down, so a scheme change is due at once.
    if (vk == VK_RETURN && (focused || (b->Default() && b->CanFocus()))) {
      FExpectState = {NuvButton::bsNormal, "Return on the button"};
      FExpectCycle = true;
    } else if (vk == VK_ESCAPE && b->Cancel() && !(shift & ssModifiers) && b->CanFocus()) {
      FExpectState = {NuvButton::bsNormal, "Escape on a Cancel button"};
      FExpectCycle = true;
    } else if (vk == VK_SPACE && focused) {
      // Space only presses the button here; the click comes with the key up, so no scheme change
      // is expected yet.
      FExpectState = {NuvButton::bsDown, "space down on the focused button"};
    }
  }
  if (up) {
    // Between the two halves of a whole key stroke the focus may have moved (Tab).
    const bool focusedNow = ButtonFocused() && b->IsEnabled();
    FDriver->KeyUp(vk, shift);
    // The key up alone is the click, even if no key down came before it. In a whole stroke this
    // replaces the expectation of the down half, since the state is checked only after the event.
    if (vk == VK_SPACE && focusedNow) {
      FExpectState = {NuvButton::bsNormal, "space up on the focused button"};
      FExpectCycle = true;
    }
  }
  return std::string(down && up ? "key " : down ? "key down " : "key up ") + std::to_string(vk) +
         ShiftName(shift);
}

std::string TSoakRun::Char(const TBefore&) {
  uint32_t cp;
  const double r = std::uniform_real_distribution<double>(0, 1)(FRng);
  // Mostly printable ASCII, then g and G so that the accelerator of the caption "&Go" is hit
  // often, then control characters, and last any 32-bit value, including ones that are no valid
  // code point.
  if (r < 0.6) cp = static_cast<uint32_t>(Uniform(0x20, 0x7E));
  else if (r < 0.8) cp = Chance(0.5) ? 'g' : 'G';
  else if (r < 0.9) cp = static_cast<uint32_t>(Uniform(0, 0x1F));
  else cp = static_cast<uint32_t>(Uniform(0, UINT32_MAX));
  const TShiftState shift = RandomShift();
  NuvButton::TNuvButton* b = FForm->NuvButton1;
  FDriver->Char(cp, shift);
  // Of the captions in kStrings only "&Go" is followed here. Its accelerator works in either case
  // and without the focus, but the button must be visible and enabled.
  if (b->Caption() == "&Go" && (cp == 'g' || cp == 'G') && b->IsVisible() && b->IsEnabled()) {
    FExpectState = {NuvButton::bsNormal, "the button's accelerator"};
    FExpectCycle = true;
  }
  return "char " + std::to_string(cp) + ShiftName(shift);
}

// ---------------------------------------------------------------- window and controls

std::string TSoakRun::Resize() {
  static const int32_t kLarge[][2] = {{40000, 300}, {300, 40000}, {INT32_MAX, INT32_MAX},
                                      {TBitmap::MaxSide + 1, 10}, {3000, 2000}};
  int32_t w, h;
  const double r = std::uniform_real_distribution<double>(0, 1)(FRng);
  // Sizes from 0 to 2 try windows with next to no client area; the last tenth takes the fixed
  // large sizes, some of them beyond what a bitmap can hold.
  if (r < 0.15) {
    w = static_cast<int32_t>(Uniform(0, 2));
    h = static_cast<int32_t>(Uniform(0, 2));
  } else if (r < 0.75) {
    w = static_cast<int32_t>(Uniform(0, 600));
    h = static_cast<int32_t>(Uniform(0, 450));
  } else if (r < 0.9) {
    w = static_cast<int32_t>(Uniform(600, 1600));
    h = static_cast<int32_t>(Uniform(450, 1200));
  } else {
    const auto& s = kLarge[Uniform(0, std::size(kLarge) - 1)];
    w = s[0];
    h = s[1];
  }
  // Only the width is ever negated; the height stays at 0 or more.
  if (Chance(0.1)) w = -w;
  FDriver->Resize(w, h);
  // Like a control, a window as large as a bitmap may be is visited for one event.
  const int scale = FForm->BackBuffer().DeviceScale();
  // The limit is 4194304 device pixels. At scale 1 a window of 3000 x 2000 has 6000000 and is put
  // back by the next event; 1600 x 1200 has 1920000 and stays, but at scale 2 it has 7680000 and
  // is put back too. Sizes that no bitmap can hold are left standing.
  if (TBitmap::CanAllocate(w, h, scale) && int64_t{w} * h * scale * scale > (int64_t{4} << 20))
    FPending.push_back([this](const TBefore&) {
      FDriver->Resize(267, 205);
      return std::string("resize to 267 x 205");
    });
  return "resize to " + std::to_string(w) + " x " + std::to_string(h);
}

std::string TSoakRun::ToggleEnabledOrVisible() {
  TControl& c = RandomControl();
  // Flips the control's own flag, which can differ from IsEnabled or IsVisible when a parent is
  // disabled or hidden. No button state is expected here; if the button loses the focus by it,
  // CheckAll adds that expectation.
  if (Chance(0.5)) {
    c.SetEnabled(!c.Enabled());
    return std::string(c.Enabled() ? "enable " : "disable ") + c.Name();
  }
  c.SetVisible(!c.Visible());
  return std::string(c.Visible() ? "show " : "hide ") + c.Name();
}

std::string TSoakRun::MoveFocus() {
  std::vector<TWinControl*> windowed;
  // Hidden and disabled controls stay in the list, so SetFocus is also tried on controls that may
  // not be able to take the focus.
  for (TControl* c : FControls)
    if (auto* wc = dynamic_cast<TWinControl*>(c)) windowed.push_back(wc);
  TWinControl* to = windowed[Uniform(0, windowed.size() - 1)];
  to->SetFocus();
  return "focus " + to->Name();
}

// ---------------------------------------------------------------- properties

std::string TSoakRun::WriteProperty() {
  TControl& c = RandomControl();
  std::vector<const TPropInfo*> props;
  // Events are left out because they hold handlers, not values that can be drawn. A property that
  // holds an object is followed one level down; should the property picked there be an object or
  // event in turn, WriteOne answers "no write".
  for (const TPropInfo* p : c.ClassInfo().AllProps())
    if (p->Kind != TPropKind::Event) props.push_back(p);
  const TPropInfo& p = *props[Uniform(0, props.size() - 1)];
  if (p.Kind == TPropKind::Object) {
    TPersistent* sub = p.GetObject ? p.GetObject(c) : nullptr;
    if (!sub || !p.ObjectClass) return "no write";
    const auto subProps = p.ObjectClass->AllProps();
    if (subProps.empty()) return "no write";
    const TPropInfo& sp = *subProps[Uniform(0, subProps.size() - 1)];
    return WriteOne(*sub, sp, c.Name() + "." + p.Name + "." + sp.Name, c);
  }
  return WriteOne(c, p, c.Name() + "." + p.Name, c);
}

// The target is the object written to, the owner the control it belongs to. They are the same for
// a control's own property and differ for one of a sub-object, which keeps a sub-object's Width or
// Position from being taken for the control's.
std::string TSoakRun::WriteOne(TPersistent& target, const TPropInfo& p, const std::string& path,
                               TControl& owner) {
  std::string shown;
  switch (p.Kind) {
    case TPropKind::String: {
      if (!p.SetStr) return "no write";
      const std::string v = kStrings[Uniform(0, std::size(kStrings) - 1)];
      p.SetStr(target, v);
      shown = "'" + v + "'";
      break;
    }
    case TPropKind::Integer:
    case TPropKind::Boolean:
    case TPropKind::Enum:
    case TPropKind::Set:
    case TPropKind::Color:
    case TPropKind::Cursor: {
      if (!p.SetOrd) return "no write";
      int64_t v = 0;
      switch (p.Kind) {
        case TPropKind::Integer: v = RandomInt32(p.MinValue, p.MaxValue); break;
        case TPropKind::Boolean: v = Uniform(0, 1); break;
        case TPropKind::Enum: v = Uniform(0, static_cast<int64_t>(p.EnumNames.size()) - 1); break;
        case TPropKind::Set:
          // One bit for each name: three names give 0..7. The shift stops at 31 bits, so a larger
          // set never has its higher members written.
          v = Uniform(0, (int64_t{1} << std::min<size_t>(p.EnumNames.size(), 31)) - 1);
          break;
        case TPropKind::Color: {
          const double r = std::uniform_real_distribution<double>(0, 1)(FRng);
          if (r < 0.7) v = Uniform(0, 0xFFFFFF);
          else if (r < 0.85) v = 0x80000000 + Uniform(0, 30);
          else v = Uniform(0, UINT32_MAX);
          break;
        }
        // Only Cursor gets here: half the draws lie in -22..0, the others anywhere in the 16-bit
        // range.
        default: v = Chance(0.5) ? Uniform(-22, 0) : Uniform(INT16_MIN, INT16_MAX); break;
      }
      // Read before the write, as the size to go back to if the new one turns out too large to
      // keep.
      const int64_t old = p.GetOrd ? p.GetOrd(target) : 0;
      p.SetOrd(target, v);
      shown = std::to_string(v);
      // A control as large as a bitmap may be paints slowly at every event: such sizes
      // are visited for one event and then put back.
      if ((p.Name == "Width" || p.Name == "Height") && &target == &owner &&
          TBitmap::CanAllocate(owner.Width(), owner.Height(), FForm->BackBuffer().DeviceScale()) &&
          int64_t{owner.Width()} * owner.Height() * FForm->BackBuffer().DeviceScale() *
                  FForm->BackBuffer().DeviceScale() >
              (int64_t{1} << 20)) {
        // The step runs at the next event, after this call has returned, so it holds pointers to
        // the control and its property entry, which must both live until then, and a copy of the
        // text. The limit is 1048576 device pixels: 600 x 500 is under it at scale 1, but at scale
        // 2 it has 1200000 and is put back.
        TPersistent* t = &target;
        const TPropInfo* prop = &p;
        const std::string back = path + " = " + std::to_string(old);
        FPending.push_back([t, prop, old, back](const TBefore&) {
          prop->SetOrd(*t, old);
          return "write " + back;
        });
      }
      break;
    }
    default:
      return "no write";
  }
  // What the track bar invariants need to know of writes to its range.
  for (TTrackModel& t : FTracks)
    if (&owner == t.Bar && &target == &owner &&
        (p.Name == "Position" || p.Name == "Min" || p.Name == "Max")) {
      // The geometry in which the thumb offset was derived. CheckRanges compares it with the
      // present one and leaves the offset of a horizontal bar unchecked once they differ.
      t.Width = t.Bar->Width();
      t.Height = t.Bar->Height();
      t.Orientation = t.Bar->Orientation();
      // Makes CheckRanges demand that Position lies in Min..Max and that the driven progress bar
      // follows. Writes to Min or Max promise neither.
      if (p.Name == "Position") FPositionWritten = t.Bar;
    }
  return "write " + path + " = " + shown;
}

std::string TSoakRun::CycleSchemes(const TBefore& before) {
  NuvButton::TNuvButton* b = FForm->NuvButton1;
  if (Chance(0.4)) {
    // The click operation itself, as the key and accelerator paths run it.
    b->Click();
    // Expected whether or not the button is visible or enabled, since Click is called directly and
    // no input has to reach the button.
    FExpectState = {NuvButton::bsNormal, "the button's click"};
    FExpectCycle = true;
    return "click operation of the button";
  }
  // A real click at the button's middle: it cycles when nothing covers it.
  const TRect r = b->FormRect();
  // Added in 64 bits, since the sum of two large edges would overflow 32 bits before the halving.
  const int32_t x = SaturateToInt32((int64_t{r.Left} + r.Right) / 2);
  const int32_t y = SaturateToInt32((int64_t{r.Top} + r.Bottom) / 2);
  FDriver->MoveTo(x, y);
  ExpectPointerCrossing(before);
  if (FButtonsDown == 0) {
    // The parameter is the snapshot taken for the queued event, not the one of this move; the
    // crossing and capture tests need the state just before their own event. Neither step sets
    // FExpectCycle, because something may cover the button. If the scheme does change,
    // CheckSchemeCycle still checks that it went to the right one.
    FPending.push_back([this](const TBefore& b) { return Press(mbLeft, {}, b); });
    FPending.push_back([this](const TBefore& b) { return Release(mbLeft, {}, b); });
  }
  return "move to the button's middle " + std::to_string(x) + "," + std::to_string(y);
}

// Onto a track bar's thumb, press, a few moves along the track (some beyond its ends) and
// a release: the drag steps of the track bar and its progress bar's following.
std::string TSoakRun::StartDrag(const TBefore& before) {
  NuvTrackBar::TNuvTrackBar* bar = FTracks[Uniform(0, FTracks.size() - 1)].Bar;
  const TRect thumb = bar->ThumbRect();
  const TPoint o = bar->ClientOrigin();
  const int32_t x = SaturateToInt32(int64_t{o.X} + (int64_t{thumb.Left} + thumb.Right) / 2);
  const int32_t y = SaturateToInt32(int64_t{o.Y} + (int64_t{thumb.Top} + thumb.Bottom) / 2);
  FDriver->MoveTo(x, y);
  ExpectPointerCrossing(before);
  // With a mouse button already held, a further press would not start a clean drag, so the move
  // stands alone.
  if (FButtonsDown != 0) return "move onto the thumb of " + bar->Name();
  FPending.push_back([this](const TBefore& b) { return Press(mbLeft, {}, b); });
  const int moves = static_cast<int>(Uniform(1, 6));
  for (int i = 0; i < moves; ++i)
    FPending.push_back([this, bar](const TBefore& b) {
      // Orientation, size and origin are read when the step runs, as the handlers of earlier steps
      // may have changed them.
      const bool vertical = bar->Orientation() == trVertical;
      const int64_t along = vertical ? bar->Height() : bar->Width();
      // For a bar 150 long, most moves end in 0..150 and about one in seven in -200..350, which
      // tries the clamping at both ends of the track.
      const int64_t to = Chance(0.15) ? Uniform(-200, along + 200) : Uniform(0, std::max<int64_t>(along, 1));
      const TPoint o2 = bar->ClientOrigin();
      // Only the coordinate along the track varies; the other stays 10 inside the bar's client
      // origin.
      const int32_t mx = SaturateToInt32(vertical ? int64_t{o2.X} + 10 : int64_t{o2.X} + to);
      const int32_t my = SaturateToInt32(vertical ? int64_t{o2.Y} + to : int64_t{o2.Y} + 10);
      FDriver->MoveTo(mx, my);
      ExpectPointerCrossing(b);
      return "drag " + bar->Name() + " to " + std::to_string(mx) + "," + std::to_string(my);
    });
  // Queued last, so that the left button does not stay down after the drag. The whole sequence
  // adds 3 to 8 events: the press, 1 to 6 moves and this release.
  FPending.push_back([this](const TBefore& b) { return Release(mbLeft, {}, b); });
  return "move onto the thumb of " + bar->Name() + " at " + std::to_string(x) + "," + std::to_string(y);
}

}  // namespace Soak
