// A program's handler may free what it likes: its own control, that control's parent, the
// form, or another control the caller holds, by every path input takes into the program's
// code. Nothing is touched once it is gone (the address sanitizer build sees any touch),
// the handler itself runs on to its end, and what is left goes on working.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/backend/headless/HeadlessDriver.h>
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvTrackBar.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Label.h>
#include <nuvcontrols/ui/Timer.h>

using namespace Nuv;
using NuvButton::TNuvButton;
using NuvTrackBar::TNuvTrackBar;

namespace {

enum class Freed { Control, Parent, Form, Other };

const char* NameOf(Freed f) {
  switch (f) {
    case Freed::Control: return "Control";
    case Freed::Parent: return "Parent";
    case Freed::Form: return "Form";
    case Freed::Other: return "Other";
  }
  return "?";
}

// A form with a panel; on the panel, owned by it, a button, a second button (the control a
// caller holds beside the one it calls), a link label and a track bar.
struct TScene {
  TForm* form = nullptr;
  NuvPanel::TNuvPanel* panel = nullptr;
  TNuvButton* button = nullptr;
  TNuvButton* other = nullptr;
  TLabel* link = nullptr;
  TNuvTrackBar* track = nullptr;
  TTimer* timer = nullptr;
  std::unique_ptr<THeadlessDriver> driver;

  template <class T>
  T* Add(TWinControl* parent, int x, int y, int w, int h) {
    T* c = CreateComponent<T>(parent);
    c->SetParent(parent);
    c->SetBounds(x, y, w, h);
    return c;
  }

  TScene() {
    Application().CreateForm(form);
    form->SetBounds(0, 0, 320, 200);
    panel = Add<NuvPanel::TNuvPanel>(form, 0, 0, 320, 200);
    panel->SetAlign(alClient);
    button = Add<TNuvButton>(panel, 10, 10, 100, 25);
    button->SetCaption("&Go");
    other = Add<TNuvButton>(panel, 10, 50, 100, 25);
    other->SetCaption("Other");
    link = Add<TLabel>(panel, 10, 90, 100, 18);
    link->SetCaption("a link");
    link->SetCursor(crHandPoint);
    track = Add<TNuvTrackBar>(panel, 10, 120, 100, 28);
    track->SetMax(100);
    timer = CreateComponent<TTimer>(button);  // freed with its button
    timer->SetInterval(50);
    driver = std::make_unique<THeadlessDriver>(*form);
  }
};

// One way into the program's code: which control it reaches, how the handler is hooked
// up, and the input that runs it.
struct TPath {
  const char* Name;
  std::function<TControl*(TScene&)> Target;
  std::function<void(TScene&, TNotifyEvent)> Hook;
  std::function<void(TScene&)> Input;
};

void Centre(TScene& s, const TControl& c) { s.driver->MoveTo(c, c.Width() / 2, c.Height() / 2); }

const TPath kPaths[] = {
    {"MouseClick", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) { s.button->OnClick = h; },
     [](TScene& s) { Centre(s, *s.button); s.driver->Click(); }},
    {"Space", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) { s.button->OnClick = h; },
     [](TScene& s) { s.button->SetFocus(); s.driver->Key(VK_SPACE); }},
    {"ReturnOnTheFocusedButton", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) { s.button->OnClick = h; },
     [](TScene& s) { s.button->SetFocus(); s.driver->Key(VK_RETURN); }},
    // With a modifier the focused button's own key-down clicks it, not the dialog key.
    {"CtrlReturn", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) { s.button->OnClick = h; },
     [](TScene& s) { s.button->SetFocus(); s.driver->Key(VK_RETURN, ssCtrl); }},
    {"ReturnAsDefault", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) {
       s.button->OnClick = h;
       s.button->SetDefault(true);
       s.form->SetActiveControl(nullptr);
     },
     [](TScene& s) { s.driver->Key(VK_RETURN); }},
    {"EscapeAsCancel", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) {
       s.button->OnClick = h;
       s.button->SetCancel(true);
     },
     [](TScene& s) { s.driver->Key(VK_ESCAPE); }},
    {"AltAccelerator", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) { s.button->OnClick = h; },
     [](TScene& s) { s.driver->Char('g', ssAlt); }},
    {"MouseDown", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) {
       s.button->OnMouseDown = [h](TObject* o, TMouseButton, TShiftState, int32_t, int32_t) { h(o); };
     },
     [](TScene& s) { Centre(s, *s.button); s.driver->Click(); }},
    {"MouseUp", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) {
       s.button->OnMouseUp = [h](TObject* o, TMouseButton, TShiftState, int32_t, int32_t) { h(o); };
     },
     [](TScene& s) { Centre(s, *s.button); s.driver->Click(); }},
    {"MouseMove", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) {
       s.button->OnMouseMove = [h](TObject* o, TShiftState, int32_t, int32_t) { h(o); };
     },
     [](TScene& s) { Centre(s, *s.button); }},
    {"MouseEnter", [](TScene& s) -> TControl* { return s.link; },
     [](TScene& s, TNotifyEvent h) { s.link->OnMouseEnter = h; },
     [](TScene& s) { Centre(s, *s.link); }},
    {"MouseLeave", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) { s.button->OnMouseLeave = h; },
     [](TScene& s) { Centre(s, *s.button); s.driver->MoveTo(300, 190); }},
    {"Enter", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) {
       s.button->OnEnter = h;
       s.other->SetFocus();
     },
     [](TScene& s) { s.driver->Key(VK_TAB); }},
    {"Exit", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) {
       s.button->SetFocus();
       s.button->OnExit = h;
     },
     [](TScene& s) { s.driver->Key(VK_TAB); }},
    {"Resize", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) {
       s.button->SetAnchors({akLeft, akTop, akRight});
       s.button->OnResize = h;
     },
     [](TScene& s) { s.driver->Resize(400, 220); }},
    {"LabelLink", [](TScene& s) -> TControl* { return s.link; },
     [](TScene& s, TNotifyEvent h) { s.link->OnClick = h; },
     [](TScene& s) { Centre(s, *s.link); s.driver->Click(); }},
    {"TrackBarDrag", [](TScene& s) -> TControl* { return s.track; },
     [](TScene& s, TNotifyEvent h) { s.track->OnChange = h; },
     [](TScene& s) {
       const TRect& t = s.track->ThumbRect();
       s.driver->MoveTo(*s.track, (t.Left + t.Right) / 2, (t.Top + t.Bottom) / 2);
       s.driver->Press();
       s.driver->MoveTo(*s.track, 60, 14);
       s.driver->Release();
     }},
    {"TrackBarKey", [](TScene& s) -> TControl* { return s.track; },
     [](TScene& s, TNotifyEvent h) {
       s.track->SetKeyboard(true);
       s.track->SetTabStop(true);
       s.track->SetFocus();
       s.track->OnChange = h;
     },
     [](TScene& s) { s.driver->Key(VK_RIGHT); }},
    {"TrackBarWheel", [](TScene& s) -> TControl* { return s.track; },
     [](TScene& s, TNotifyEvent h) {
       s.track->SetWheelStep(1);
       s.track->OnChange = h;
     },
     [](TScene& s) { Centre(s, *s.track); s.driver->Wheel(WHEEL_DELTA); }},
    {"TimerTick", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) { s.timer->OnTimer = h; },
     [](TScene& s) { s.driver->AdvanceTime(120); }},
    {"QueuedWork", [](TScene& s) -> TControl* { return s.button; },
     [](TScene& s, TNotifyEvent h) {
       TControl* sender = s.button;
       Application().Queue([h, sender] { h(sender); });
     },
     [](TScene& s) { s.driver->ProcessEvents(); }},
};

class HandlerFrees : public ::testing::TestWithParam<std::tuple<size_t, Freed>> {
 protected:
  void SetUp() override { Application().Initialize(std::make_unique<THeadlessBackend>()); }
  void TearDown() override { Application().Reset(); }
};

TEST_P(HandlerFrees, NothingIsTouchedOnceFreedAndTheHandlerRunsToItsEnd) {
  const TPath& path = kPaths[std::get<0>(GetParam())];
  const Freed freed = std::get<1>(GetParam());
  TScene s;
  TControl* target = path.Target(s);
  // What goes, watched by guarded pointers: the handler's control goes with its parent
  // (which owns it) and with the form; the other control only by itself.
  const TGuardedPtr<TControl> control(target), parent(s.panel), other(s.other);
  const TGuardedPtr<TForm> form(s.form);
  int ran = 0;  // frees done: a timer ticks on, and later ticks find nothing to free
  std::string after;
  // The handler reads what it holds after the free: its function must still be there.
  const std::string note = "the handler's own capture, read after the free";
  TObject* const timer = s.timer;  // the sender of a tick
  path.Hook(s, [&, note, target, timer](TObject* sender) {
    if (ran > 0) return;
    ++ran;
    EXPECT_TRUE(sender == target || sender == timer);
    switch (freed) {
      case Freed::Control: delete target; break;
      case Freed::Parent: s.form->DestroyComponent(s.panel); break;
      case Freed::Form: Application().DestroyComponent(s.form); break;
      case Freed::Other: delete s.other; break;
    }
    after = note;
  });
  path.Input(s);
  EXPECT_EQ(ran, 1) << path.Name;
  EXPECT_EQ(after, note);
  EXPECT_EQ(static_cast<bool>(control), freed == Freed::Other);
  EXPECT_EQ(static_cast<bool>(parent), freed == Freed::Control || freed == Freed::Other);
  EXPECT_EQ(static_cast<bool>(other), freed == Freed::Control);
  EXPECT_EQ(static_cast<bool>(form), freed != Freed::Form);
  EXPECT_EQ(s.driver->FormAlive(), freed != Freed::Form);
  if (freed == Freed::Form) {
    EXPECT_EQ(Application().MainForm(), nullptr);
    EXPECT_THROW(s.driver->Pixel(5, 5), std::logic_error);
    // Input after the form went goes nowhere.
    s.driver->Click();
    s.driver->Key(VK_TAB);
    s.driver->AdvanceTime(200);
    return;
  }
  // What is left takes input and paints: the freed control's place shows what lies beneath.
  s.driver->MoveTo(5, 190);
  s.driver->Click();
  s.driver->Key(VK_TAB);
  s.driver->Key(VK_TAB);
  s.driver->AdvanceTime(200);
  s.driver->Resize(330, 210);
  if (!parent) {
    EXPECT_EQ(s.driver->Pixel(15, 15), s.driver->Pixel(318, 5));
  }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<size_t, Freed>>& info) {
  return std::string(kPaths[std::get<0>(info.param)].Name) + "_Frees" + NameOf(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EveryPathEveryThingFreed, HandlerFrees,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kPaths)),
                                            ::testing::Values(Freed::Control, Freed::Parent,
                                                              Freed::Form, Freed::Other)),
                         CaseName);

}  // namespace
