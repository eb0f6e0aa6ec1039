// The button's state machine, click, dialog keys and accelerator, driven through the layer's
// input dispatch and observed in the presented pixels.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/ui/CustomPanel.h>

using namespace Nuv;
using NuvButton::TNuvButton;

namespace {

// Flat faces, one colour per state, so one pixel tells the state.
constexpr TGraphicsColor kNormal = 0x00203040, kOver = 0x00405060, kDown = 0x00607080,
                         kDisabled = 0x00808890, kFocus = 0x000000F0;

// The setters can run in this order because writing a colour leaves Gradient alone. With the
// gradient still on, the face would blend towards a second colour and the exact comparisons in
// Look() would no longer match.
void MakeReadable(TNuvButton& b) {
  b.SetColorFace(kNormal);
  b.SetOverColorFace(kOver);
  b.SetDownColorFace(kDown);
  b.SetDisabledColorFace(kDisabled);
  b.SetColorFocusRect(kFocus);
  b.SetGradient(false);
}

// The fixture holds plain pointers to the two buttons and does not delete them. gtest builds a new
// fixture object for every test and every table row, so clicks starts at 0 each time.
class ButtonInput : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // First in tab order, so it holds the focus when the window gets it.
    other = Make<TNuvButton>();
    // The two buttons share rows 20 to 44 but lie apart: btn covers columns 20 to 94, this one 150
    // to 224. Moving the mouse around btn therefore never touches the other button.
    other->SetBounds(150, 20, 75, 25);
    btn = Make<TNuvButton>();
    btn->SetBounds(20, 20, 75, 25);
    MakeReadable(*btn);
    btn->OnClick = [this](TObject*) { ++clicks; };
  }

  // Samples the middle of the 75 by 25 button, column 37 and row 12. No test that calls it gives
  // btn a caption, whose text could cover that pixel. A colour that belongs to no state gives "?",
  // which matches no expected look, so the comparison fails instead of guessing a state.
  std::string Look() {
    const TGraphicsColor c = Driver().Pixel(*btn, 37, 12);
    if (c == kNormal) return "normal";
    if (c == kOver) return "over";
    if (c == kDown) return "down";
    if (c == kDisabled) return "disabled";
    return "?";
  }
  // Column 3 of the middle row is where the left side of the focus rectangle has to fall. kFocus
  // differs from all four face colours, so a face pixel cannot be mistaken for focus.
  bool ShowsFocus() { return Driver().Pixel(*btn, 3, 12) == kFocus; }

  TNuvButton* other = nullptr;
  TNuvButton* btn = nullptr;
  // Raised only by the handler set in SetUp(). A test that assigns its own OnClick leaves this at
  // 0.
  int clicks = 0;
};

// ---------------------------------------------------------------- state machine

enum class Op {
  // In goes to the middle of the button and Out to a point below it, while Col0 and Row0 hit its
  // outermost pixels, which are still inside. Space and Return are split into down and up so that
  // the look between the two can be checked; Tab is sent as one whole key stroke.
  In, Out, Col0, Row0, Press, Release, RightPress, RightRelease, DoubleClick,
  SpaceDown, SpaceUp, ReturnDown, ReturnUp, Tab,
};

// One input and what must hold right after it. The click count is a running total, so a step that
// must not click repeats the number of the step before: in "hot-track click" the Release gives 1
// and the following Out still expects 1.
struct TStep {
  Op op;
  const char* look;
  int clicks;  // so far
};

// hotTrack and tabStop are set before the first step and stay fixed for the row. focusedAtEnd is
// compared only once, after the last step.
struct TSequence {
  const char* name;
  bool hotTrack;
  bool tabStop;
  std::vector<TStep> steps;
  bool focusedAtEnd;
};

// Each row starts with the mouse away and the focus on the other button, so the first Tab brings
// the focus to btn and a second one takes it away. The two drag rows differ in where the button is
// let go: coming back while it is held shows "down" again and the release clicks, whereas after a
// release outside the next In shows only "over", which proves the press was forgotten. Losing the
// focus drops a held space in the same way, so the later SpaceUp leaves the count at 0.
const TSequence kSequences[] = {
    {"hot-track click", true, true,
     {{Op::In, "over", 0}, {Op::Press, "down", 0}, {Op::Release, "over", 1}, {Op::Out, "normal", 1}},
     true},
    {"drag out and back in", true, true,
     {{Op::In, "over", 0}, {Op::Press, "down", 0}, {Op::Out, "normal", 0}, {Op::In, "down", 0},
      {Op::Release, "over", 1}},
     true},
    {"release outside, press flag cleared", true, true,
     {{Op::In, "over", 0}, {Op::Press, "down", 0}, {Op::Out, "normal", 0},
      {Op::Release, "normal", 0}, {Op::In, "over", 0}},
     true},
    // The layer's click test includes column 0 and row 0, the mouse-up test does not.
    {"release on column 0", true, true,
     {{Op::In, "over", 0}, {Op::Press, "down", 0}, {Op::Col0, "down", 0}, {Op::Release, "normal", 1}},
     true},
    {"release on row 0", true, true,
     {{Op::In, "over", 0}, {Op::Press, "down", 0}, {Op::Row0, "down", 0}, {Op::Release, "normal", 1}},
     true},
    {"right button", true, true,
     {{Op::In, "over", 0}, {Op::RightPress, "over", 0}, {Op::RightRelease, "over", 0}},
     false},
    {"hot tracking off", false, true,
     {{Op::In, "normal", 0}, {Op::Press, "down", 0}, {Op::Out, "normal", 0}, {Op::In, "normal", 0},
      {Op::Release, "normal", 1}},
     true},
    {"double click counts once", true, true,
     {{Op::In, "over", 0}, {Op::DoubleClick, "over", 1}},
     true},
    {"space held", true, true,
     {{Op::Tab, "normal", 0}, {Op::SpaceDown, "down", 0}, {Op::SpaceDown, "down", 0},
      {Op::SpaceUp, "normal", 1}},
     true},
    {"return clicks on key down", true, true,
     {{Op::Tab, "normal", 0}, {Op::ReturnDown, "normal", 1}, {Op::ReturnUp, "normal", 1}},
     true},
    {"focus lost while space held", true, true,
     {{Op::Tab, "normal", 0}, {Op::SpaceDown, "down", 0}, {Op::Tab, "normal", 0},
      {Op::SpaceUp, "normal", 0}},
     false},
    {"tab stop off takes no focus", true, false,
     {{Op::In, "over", 0}, {Op::Press, "down", 0}, {Op::Release, "over", 1}},
     false},
};

// gtest finds this overload through the argument's type, so it has to live in the same namespace
// as TSequence. Without it a failure would print the raw bytes of the struct.
void PrintTo(const TSequence& s, std::ostream* os) { *os << s.name; }

// The fixture already brings in gtest's Test base, so only WithParamInterface is added;
// TestWithParam would bring in a second Test base.
class ButtonSequence : public ButtonInput, public ::testing::WithParamInterface<TSequence> {};

TEST_P(ButtonSequence, LooksAndClicks) {
  const TSequence& s = GetParam();
  // Both properties are set before this test's first call to Driver(), so the window opens with
  // the button already configured.
  btn->SetHotTrack(s.hotTrack);
  btn->SetTabStop(s.tabStop);
  auto& d = Driver();
  // These two are preconditions: if btn started hovered or focused, every later step would be
  // compared against the wrong start. ASSERT stops the row here instead of reporting a chain of
  // follow-up failures.
  ASSERT_EQ(Look(), "normal");
  ASSERT_FALSE(ShowsFocus());
  for (size_t i = 0; i < s.steps.size(); ++i) {
    const TStep& step = s.steps[i];
    switch (step.op) {
      case Op::In: d.MoveTo(*btn, 37, 12); break;
      // Coordinates are relative to btn. Row 40 is past its height of 25, which is row 60 of the
      // form and below both buttons.
      case Op::Out: d.MoveTo(*btn, 37, 40); break;
      case Op::Col0: d.MoveTo(*btn, 0, 12); break;
      case Op::Row0: d.MoveTo(*btn, 37, 0); break;
      case Op::Press: d.Press(); break;
      case Op::Release: d.Release(); break;
      case Op::RightPress: d.Press(mbRight); break;
      case Op::RightRelease: d.Release(mbRight); break;
      case Op::DoubleClick: d.DoubleClick(); break;
      case Op::SpaceDown: d.KeyDown(VK_SPACE); break;
      case Op::SpaceUp: d.KeyUp(VK_SPACE); break;
      case Op::ReturnDown: d.KeyDown(VK_RETURN); break;
      case Op::ReturnUp: d.KeyUp(VK_RETURN); break;
      case Op::Tab: d.Key(VK_TAB); break;
    }
    // EXPECT lets the remaining steps run, and the zero-based index tells apart steps that use the
    // same input twice, such as the two SpaceDown steps of "space held".
    EXPECT_EQ(Look(), step.look) << "after step " << i;
    EXPECT_EQ(clicks, step.clicks) << "after step " << i;
  }
  EXPECT_EQ(ShowsFocus(), s.focusedAtEnd);
}

// gtest accepts only letters, digits and underscores in a parameter name, and the names must be
// unique. "hot-track click" becomes "hot_track_click", so two rows must still differ after this
// replacement.
INSTANTIATE_TEST_SUITE_P(Table, ButtonSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           // The cast is needed because isalnum is undefined for negative values,
                           // which a plain char can hold.
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// All four handlers append to one log, so the test checks their relative order as well as their
// arguments. The left click has to report OnClick between down and up, and the right button,
// logged as 1, has to give down and up with no click.
TEST_F(ButtonInput, MouseHandlersKeepThePlatformEvents) {
  std::vector<std::string> log;
  btn->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int32_t x, int32_t y) {
    log.push_back("down" + std::to_string(b) + "@" + std::to_string(x) + "," + std::to_string(y));
  };
  btn->OnMouseUp = [&](TObject*, TMouseButton b, TShiftState, int32_t, int32_t) {
    log.push_back("up" + std::to_string(b));
  };
  btn->OnMouseMove = [&](TObject*, TShiftState, int32_t, int32_t) { log.push_back("move"); };
  btn->OnClick = [&](TObject*) { log.push_back("click"); };
  auto& d = Driver();
  // Two different coordinates are used so that swapped x and y would show up as "@6,5".
  d.MoveTo(*btn, 5, 6);
  d.Click();
  d.Click(mbRight);
  std::string joined;
  for (auto& e : log) joined += (joined.empty() ? "" : " ") + e;
  EXPECT_EQ(joined, "move down0@5,6 click up0 down1@5,6 up1");
}

// With the driver's AutoPaint off, a pixel can change only if the button brings its new state to
// the screen by itself. Each Look() follows its input directly, so a repaint that is merely queued
// would still show the old colour.
TEST_F(ButtonInput, StateChangesArePaintedAtOnce) {
  auto& d = Driver();
  d.AutoPaint = false;
  d.MoveTo(*btn, 37, 12);
  EXPECT_EQ(Look(), "over");
  d.Press();
  EXPECT_EQ(Look(), "down");
  EXPECT_TRUE(ShowsFocus());
  d.Release();
  EXPECT_EQ(Look(), "over");
  d.MoveTo(*btn, 37, 40);
  EXPECT_EQ(Look(), "normal");
}

TEST_F(ButtonInput, ClickHandsTheModalResultToTheForm) {
  for (TModalResult value : {mrNone, mrOk, mrCancel}) {
    // mrAbort is none of the three values in the loop, so a result left over from before cannot
    // pass. It also makes the mrNone round meaningful: a click has to overwrite the form's result
    // even with mrNone.
    form->SetModalResult(mrAbort);
    btn->SetModalResult(value);
    // clicks keeps growing over the loop, from 0 to 3, so each round compares against its own
    // start.
    const int before = clicks;
    Driver().MoveTo(*btn, 37, 12);
    Driver().Click();
    EXPECT_EQ(form->ModalResult(), value);
    EXPECT_EQ(clicks, before + 1);
  }
}

// The button's parent is a panel that sits on no form, and Click() is called directly without a
// driver or a window. A modal result is set although no form is there to receive it, and OnClick
// must still run once.
TEST_F(ButtonInput, ClickWithoutAFormStillFiresOnClick) {
  auto panel = std::make_unique<TCustomPanel>(nullptr);
  auto loose = std::make_unique<TNuvButton>(nullptr);
  loose->SetParent(panel.get());
  loose->SetModalResult(mrOk);
  int n = 0;
  loose->OnClick = [&](TObject*) { ++n; };
  loose->Click();
  EXPECT_EQ(n, 1);
  EXPECT_EQ(loose->State(), NuvButton::bsNormal);
  // The button goes while its parent panel still exists. Both were made with a null owner, so
  // these two pointers are what free them.
  loose.reset();
}

// ---------------------------------------------------------------- dialog keys

// A focused plain button, a Default button and a Cancel button on one form, and a panel
// that can take the focus and reacts to no key.
class ButtonDialogKeys : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // Created first, so it comes first in the tab order and gets the focus when the window opens;
    // WhoClicks asserts this before it sends a key.
    plain = Make<TNuvButton>();
    plain->SetBounds(10, 10, 75, 25);
    def = Make<TNuvButton>();
    def->SetBounds(10, 50, 75, 25);
    def->SetDefault(true);
    can = Make<TNuvButton>();
    can->SetBounds(10, 90, 75, 25);
    can->SetCancel(true);
    plain->OnClick = [this](TObject*) { ++plainClicks; };
    def->OnClick = [this](TObject*) { ++defClicks; };
    can->OnClick = [this](TObject*) { ++canClicks; };
    holder = Make<TCustomPanel>();
    holder->SetBounds(150, 10, 40, 40);
    holder->SetTabStop(true);
    // Called for its effect only: it opens the window, so every test of this fixture starts with
    // an active control.
    Driver();
  }
  TCustomPanel* holder = nullptr;
  TNuvButton* plain = nullptr;
  TNuvButton* def = nullptr;
  TNuvButton* can = nullptr;
  int plainClicks = 0, defClicks = 0, canClicks = 0;
};

// plain, def and can are the expected click counts of the three buttons after a single key stroke.
// Rows that give only five values leave focusOnPanel at false.
struct TDialogKeyCase {
  uint16_t key;
  TShiftState shift;
  int plain, def, can;
  bool focusOnPanel = false;  // else on the plain button
};

void PrintTo(const TDialogKeyCase& c, std::ostream* os) {
  *os << "key " << c.key << " shift " << c.shift.ToBits() << (c.focusOnPanel ? " on the panel" : "");
}

class ButtonDialogKeyTable : public ButtonDialogKeys,
                             public ::testing::WithParamInterface<TDialogKeyCase> {};

TEST_P(ButtonDialogKeyTable, WhoClicks) {
  const TDialogKeyCase& c = GetParam();
  ASSERT_EQ(form->ActiveControl(), plain);
  if (c.focusOnPanel) {
    // Every counter is still 0 here, since moving the focus clicks nothing, so the counts below
    // come from the one key alone.
    holder->SetFocus();
    ASSERT_EQ(form->ActiveControl(), holder);
  }
  Driver().Key(c.key, c.shift);
  EXPECT_EQ(plainClicks, c.plain);
  EXPECT_EQ(defClicks, c.def);
  EXPECT_EQ(canClicks, c.can);
}

// Return without modifiers belongs to the focused button; with one it falls to the Default
// button, which ignores modifiers. Escape clicks the Cancel button only without modifiers.
// With the focus on a control that is no button, Return goes to the Default button alone and
// Escape to the Cancel button alone: the plain button, first in the form, clicks at neither.
INSTANTIATE_TEST_SUITE_P(Table, ButtonDialogKeyTable,
                         ::testing::Values(TDialogKeyCase{VK_RETURN, {}, 1, 0, 0},
                                           TDialogKeyCase{VK_RETURN, ssShift, 0, 1, 0},
                                           TDialogKeyCase{VK_RETURN, ssCtrl, 0, 1, 0},
                                           TDialogKeyCase{VK_RETURN, ssAlt, 0, 1, 0},
                                           TDialogKeyCase{VK_RETURN, ssMeta, 0, 1, 0},
                                           TDialogKeyCase{VK_ESCAPE, {}, 0, 0, 1},
                                           TDialogKeyCase{VK_ESCAPE, ssShift, 0, 0, 0},
                                           TDialogKeyCase{VK_ESCAPE, ssCtrl, 0, 0, 0},
                                           TDialogKeyCase{VK_ESCAPE, ssAlt, 0, 0, 0},
                                           TDialogKeyCase{VK_ESCAPE, ssMeta, 0, 0, 0},
                                           TDialogKeyCase{VK_RETURN, {}, 0, 1, 0, true},
                                           TDialogKeyCase{VK_RETURN, ssShift, 0, 1, 0, true},
                                           TDialogKeyCase{VK_ESCAPE, {}, 0, 0, 1, true},
                                           TDialogKeyCase{VK_ESCAPE, ssCtrl, 0, 0, 0, true}));

// The counterpart to the Shift+Return row of the table, where the Default button clicks and the
// plain one does not. Once no button is Default, nobody claims the key as a dialog key, so it
// arrives at the focused button, which clicks in spite of the modifier.
TEST_F(ButtonDialogKeys, ModifiedReturnWithoutADefaultButtonReachesTheFocusedButtonsKeyDown) {
  def->SetDefault(false);
  Driver().Key(VK_RETURN, ssShift);
  EXPECT_EQ(plainClicks, 1);
  EXPECT_EQ(defClicks, 0);
}

struct TIgnoredCase {
  const char* name;
  bool cancel;  // else Default
  // The first four each take the button out of play in one way. Available is the control case:
  // without it, a count of 0 would also pass if the key never reached any button.
  enum { Disabled, Hidden, HiddenParent, DisabledParent, Available } how;
};

void PrintTo(const TIgnoredCase& c, std::ostream* os) { *os << c.name; }

class ButtonDialogKeyIgnored : public HeadlessFixture,
                               public ::testing::WithParamInterface<TIgnoredCase> {};

TEST_P(ButtonDialogKeyIgnored, OnlyAnAvailableButtonReacts) {
  const TIgnoredCase& c = GetParam();
  auto* holder = Make<TCustomPanel>();  // takes the focus, reacts to nothing
  holder->SetBounds(0, 0, 40, 40);
  holder->SetTabStop(true);
  // The button sits in its own panel so that the parent can be hidden or disabled while the
  // button's own Visible and Enabled stay true.
  auto* panel = Make<TCustomPanel>();
  panel->SetBounds(50, 0, 200, 100);
  auto* b = Make<TNuvButton>(panel);
  b->SetBounds(10, 10, 75, 25);
  int n = 0;
  b->OnClick = [&](TObject*) { ++n; };
  if (c.cancel) b->SetCancel(true);
  else b->SetDefault(true);
  // The window opens while everything is still visible and enabled; the switch below then changes
  // the state of a live window. The focus is on holder by then, so Return can reach the button
  // only through its Default role.
  Driver();
  switch (c.how) {
    case TIgnoredCase::Disabled: b->SetEnabled(false); break;
    case TIgnoredCase::Hidden: b->SetVisible(false); break;
    case TIgnoredCase::HiddenParent: panel->SetVisible(false); break;
    case TIgnoredCase::DisabledParent: panel->SetEnabled(false); break;
    case TIgnoredCase::Available: break;
  }
  Driver().Key(c.cancel ? VK_ESCAPE : VK_RETURN);
  EXPECT_EQ(n, c.how == TIgnoredCase::Available ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ButtonDialogKeyIgnored,
    ::testing::Values(TIgnoredCase{"DefaultDisabled", false, TIgnoredCase::Disabled},
                      TIgnoredCase{"DefaultHidden", false, TIgnoredCase::Hidden},
                      TIgnoredCase{"DefaultHiddenParent", false, TIgnoredCase::HiddenParent},
                      TIgnoredCase{"DefaultDisabledParent", false, TIgnoredCase::DisabledParent},
                      TIgnoredCase{"DefaultAvailable", false, TIgnoredCase::Available},
                      TIgnoredCase{"CancelDisabled", true, TIgnoredCase::Disabled},
                      TIgnoredCase{"CancelHidden", true, TIgnoredCase::Hidden},
                      TIgnoredCase{"CancelHiddenParent", true, TIgnoredCase::HiddenParent},
                      TIgnoredCase{"CancelDisabledParent", true, TIgnoredCase::DisabledParent},
                      TIgnoredCase{"CancelAvailable", true, TIgnoredCase::Available}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- accelerator

struct TAccelCase {
  // The character is a code point, not a byte, while the caption is UTF-8. In the last row the two
  // bytes after the ampersand encode the single character 0xC4.
  const char* caption;
  uint32_t character;
  TShiftState shift;
  bool enabled;
  int clicks;
};

void PrintTo(const TAccelCase& c, std::ostream* os) {
  *os << '"' << c.caption << "\" char " << c.character << " shift " << c.shift.ToBits()
      << (c.enabled ? "" : " disabled");
}

class ButtonAccelerator : public ButtonInput, public ::testing::WithParamInterface<TAccelCase> {};

// The focus stays on the other button, so plain characters are offered as dialog characters.
TEST_P(ButtonAccelerator, ClicksOnItsCharacter) {
  const TAccelCase& c = GetParam();
  btn->SetCaption(c.caption);
  // A disabled button must ignore its accelerator: the same caption and Alt+a give 1 click when
  // enabled and 0 when disabled.
  btn->SetEnabled(c.enabled);
  Driver();
  ASSERT_EQ(form->ActiveControl(), other);
  Driver().Char(c.character, c.shift);
  EXPECT_EQ(clicks, c.clicks);
}

// A doubled ampersand is a literal one and marks nothing. In "A&&B&c" the pair is passed over and
// the single ampersand marks c, so 'C' clicks and 'b' does not; a lone ampersand at the end marks
// nothing either. The last literal is split after \x9C because a hex escape swallows all hex
// digits that follow, and the b and e of "ber" are such digits.
INSTANTIATE_TEST_SUITE_P(Table, ButtonAccelerator,
                         ::testing::Values(TAccelCase{"&Apply", 'a', ssAlt, true, 1},
                                           TAccelCase{"&Apply", 'A', ssAlt, true, 1},
                                           TAccelCase{"&Apply", 'a', {}, true, 1},
                                           TAccelCase{"&Apply", 'A', ssShift, true, 1},
                                           TAccelCase{"&Apply", 'p', ssAlt, true, 0},
                                           TAccelCase{"&Apply", 'a', ssAlt, false, 0},
                                           TAccelCase{"Apply", 'a', ssAlt, true, 0},
                                           TAccelCase{"&&Apply", 'a', ssAlt, true, 0},
                                           TAccelCase{"&&Apply", '&', ssAlt, true, 0},
                                           TAccelCase{"A&&B&c", 'C', ssAlt, true, 1},
                                           TAccelCase{"A&&B&c", 'b', ssAlt, true, 0},
                                           TAccelCase{"Apply&", 'a', ssAlt, true, 0},
                                           TAccelCase{"\xC3\x9C" "ber &\xC3\x84nderung", 0xC4,
                                                      ssAlt, true, 1}));

}  // namespace
