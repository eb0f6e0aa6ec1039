// The track bar's opt-in keyboard, wheel and reversed ends, driven through the layer's
// dispatch: key and wheel sequences, the focus mark, what stays as it is by default, and how
// the additions are stored.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "trackbar_fixture.h"
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Accessible.h>
#include <nuvcontrols/ui/ClassInfo.h>

using namespace trackbar_test;

namespace {

class TrackBarKeyboard : public TrackBarFixture {
 protected:
  // A 100 x 28 bar, range 0..100 at Position 50, with Keyboard on and the focus; every
  // OnChange appends the Position it sees.
  TCountingTrackBar* FocusedBar() {
    auto* bar = MakeBar(100, 28);
    bar->SetPosition(50);
    bar->SetKeyboard(true);
    bar->SetFocus();
    bar->OnChange = [this, bar](TObject*) { changes.push_back(bar->Position()); };
    Driver().ProcessPaints();
    return bar;
  }
  std::vector<int32_t> changes;
};

}  // namespace

// Each key is one assignment to Position with one OnChange; keys that cannot move the bar
// (at an end already) change nothing and fire nothing.
TEST_F(TrackBarKeyboard, KeysMoveByLineAndPageSizeAndToTheEnds) {
  struct Step {
    uint16_t key;
    int32_t position;
  };
  auto* bar = FocusedBar();
  bar->SetLineSize(3);
  bar->SetPageSize(20);
  const std::vector<Step> steps = {
      {VK_RIGHT, 53}, {VK_UP, 56},   {VK_LEFT, 53},  {VK_DOWN, 50}, {VK_PRIOR, 70},
      {VK_PRIOR, 90}, {VK_PRIOR, 100}, {VK_PRIOR, 100}, {VK_NEXT, 80}, {VK_HOME, 0},
      {VK_LEFT, 0},   {VK_END, 100},  {VK_RIGHT, 100}, {VK_NEXT, 80},
  };
  std::vector<int32_t> expected;
  int32_t last = bar->Position();
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "key " << s.key);
    Driver().Key(s.key);
    EXPECT_EQ(bar->Position(), s.position);
    if (s.position != last) expected.push_back(s.position);
    last = s.position;
  }
  EXPECT_EQ(changes, expected);
  // The thumb is drawn where the value puts it: offset round(80 * 0.9) = 72.
  EXPECT_EQ(bar->ThumbRect().Left, 72);
  EXPECT_EQ(PaintedThumbFill(*bar), kThumb);
}

// Without Keyboard (the default) the bar is no tab stop, keys reach it only through program
// code and move nothing; Alt, Ctrl and Meta combinations are left to the form.
TEST_F(TrackBarKeyboard, ByDefaultAndWithModifiersKeysDoNothing) {
  auto* bar = MakeBar(100, 28);
  bar->SetPosition(50);
  EXPECT_FALSE(bar->TabStop());
  bar->SetFocus();
  bar->OnChange = [this, bar](TObject*) { changes.push_back(bar->Position()); };
  for (uint16_t k : {VK_RIGHT, VK_LEFT, VK_HOME, VK_END, VK_PRIOR}) Driver().Key(k);
  EXPECT_EQ(bar->Position(), 50);
  bar->SetKeyboard(true);
  EXPECT_TRUE(bar->TabStop());
  bar->SetFocus();
  for (TShiftState s : {TShiftState(ssAlt), TShiftState(ssCtrl), TShiftState(ssMeta)})
    Driver().Key(VK_RIGHT, s);
  EXPECT_EQ(bar->Position(), 50);
  Driver().Key(VK_RIGHT, ssShift);
  EXPECT_EQ(bar->Position(), 51);
  EXPECT_EQ(changes, (std::vector<int32_t>{51}));
  // A disabled bar ignores them.
  bar->SetEnabled(false);
  Driver().Key(VK_RIGHT);
  EXPECT_EQ(bar->Position(), 51);
}

// Tab reaches a keyboard bar in its tab order; a click focuses it, and the arrow keys then
// move it. Only the keyboard bar is a stop.
TEST_F(TrackBarKeyboard, TabAndAClickGiveTheFocus) {
  auto* button = Make<NuvButton::TNuvButton>();
  button->SetBounds(150, 20, 80, 25);
  auto* mouseOnly = MakeBar(100, 28);
  mouseOnly->SetTop(60);
  auto* bar = MakeBar(100, 28);
  bar->SetTop(110);
  bar->SetKeyboard(true);
  auto& d = Driver();
  button->SetFocus();
  d.Key(VK_TAB);
  EXPECT_TRUE(bar->Focused());
  d.Key(VK_TAB);
  EXPECT_TRUE(button->Focused());
  d.MoveTo(*bar, 50, 2);  // beside the thumb
  d.Click();
  EXPECT_TRUE(bar->Focused());
  d.Key(VK_RIGHT);
  EXPECT_EQ(bar->Position(), 1);
  d.MoveTo(*mouseOnly, 50, 2);
  d.Click();
  EXPECT_TRUE(bar->Focused());
}

// While focused, a dotted ring (x + y even) lies on the outermost pixels wherever the
// background shows there; the slide's ends, the ticks and every other pixel are as without
// the focus. The ring goes when the focus does.
TEST_F(TrackBarKeyboard, TheFocusMarkIsDrawnOnTheBackgroundOnlyWhileFocused) {
  auto* other = Make<NuvButton::TNuvButton>();
  other->SetBounds(150, 20, 80, 25);
  auto* bar = MakeBar(101, 31);
  bar->SetPosition(50);  // the thumb's knocked-off corners stay off the ring
  bar->SetTickStyle(tsAuto);
  bar->SetFrequency(10);
  bar->SetTickMarks(tmBoth);
  bar->SetKeyboard(true);
  auto& d = Driver();
  d.ProcessPaints();
  std::vector<TGraphicsColor> unfocused;
  for (int32_t y = 0; y < bar->Height(); ++y)
    for (int32_t x = 0; x < bar->Width(); ++x) unfocused.push_back(Px(*bar, x, y));
  bar->SetFocus();
  size_t dots = 0;
  for (int32_t y = 0; y < bar->Height(); ++y)
    for (int32_t x = 0; x < bar->Width(); ++x) {
      const TGraphicsColor was = unfocused[static_cast<size_t>(y * bar->Width() + x)];
      const bool ring = x == 0 || y == 0 || x == bar->Width() - 1 || y == bar->Height() - 1;
      const TGraphicsColor want = ring && (x + y) % 2 == 0 && was == kFace ? kTick : was;
      if (want != was) ++dots;
      ASSERT_EQ(Px(*bar, x, y), want) << x << ", " << y;
    }
  EXPECT_GT(dots, 100u);
  other->SetFocus();
  for (int32_t y = 0; y < bar->Height(); ++y)
    for (int32_t x = 0; x < bar->Width(); ++x)
      ASSERT_EQ(Px(*bar, x, y), unfocused[static_cast<size_t>(y * bar->Width() + x)]);
}

// WheelStep LineSizes a notch, up towards Max; smooth parts are summed into notches and a
// turn the other way starts afresh. WheelStep 0 (the default) leaves the wheel alone.
TEST_F(TrackBarKeyboard, TheWheelMovesByWheelStepLineSizesANotch) {
  auto* bar = MakeBar(100, 28);
  bar->SetPosition(50);
  bar->OnChange = [this, bar](TObject*) { changes.push_back(bar->Position()); };
  auto& d = Driver();
  d.MoveTo(*bar, 50, 14);
  d.Wheel(WHEEL_DELTA);
  EXPECT_EQ(bar->Position(), 50);
  bar->SetWheelStep(2);
  bar->SetLineSize(3);
  struct Turn {
    int32_t delta, position;
  };
  const std::vector<Turn> turns = {
      {WHEEL_DELTA, 56},      {-WHEEL_DELTA, 50},     {2 * WHEEL_DELTA, 62}, {40, 62},
      {40, 62},               {40, 68},               {100, 68},             {-30, 68},
      {-90, 62},              {-WHEEL_DELTA * 30, 0}, {WHEEL_DELTA * 40, 100},
  };
  std::vector<int32_t> expected;
  int32_t last = 50;
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.delta);
    d.Wheel(t.delta);
    EXPECT_EQ(bar->Position(), t.position);
    if (t.position != last) expected.push_back(t.position);
    last = t.position;
  }
  EXPECT_EQ(changes, expected);
  // Needs no focus; a disabled bar passes the wheel on.
  EXPECT_FALSE(bar->Focused());
  bar->SetEnabled(false);
  d.Wheel(-WHEEL_DELTA);
  EXPECT_EQ(bar->Position(), 100);
}

// A bar that does not take the wheel leaves it to its parent.
TEST_F(TrackBarKeyboard, AWheelTheBarLeavesGoesToItsParent) {
  class TWheelPanel : public TCustomControl {
   public:
    using TCustomControl::TCustomControl;
    std::vector<int32_t> deltas;
    bool DoMouseWheel(TShiftState, int32_t delta, int32_t, int32_t) override {
      deltas.push_back(delta);
      return true;
    }
  };
  auto* panel = Make<TWheelPanel>();
  panel->SetBounds(0, 0, 250, 150);
  auto* bar = Make<TNuvTrackBar>(panel);
  bar->SetBounds(10, 10, 100, 28);
  auto& d = Driver();
  d.MoveTo(*bar, 50, 14);
  d.Wheel(-60);
  bar->SetWheelStep(1);
  d.Wheel(WHEEL_DELTA);
  EXPECT_EQ(panel->deltas, (std::vector<int32_t>{-60}));
  EXPECT_EQ(bar->Position(), 1);
}

// An arrow along the bar moves the thumb the way it points, whichever end Reversed gives Min;
// across the bar Right and Up go towards Max; PgUp and PgDn go as Up and Down.
TEST_F(TrackBarKeyboard, ArrowsAlongTheBarMoveTheThumbTheWayTheyPoint) {
  struct Case {
    TTrackBarOrientation orientation;
    bool reversed;
    // Position after each key from 50, line size 1, page size 10.
    int32_t right, left, up, down, pageUp, pageDown;
  };
  const Case cases[] = {
      {trHorizontal, false, 51, 49, 51, 49, 60, 40},
      {trHorizontal, true, 49, 51, 51, 49, 60, 40},  // Min at the right
      {trVertical, false, 51, 49, 49, 51, 40, 60},   // Min at the top
      {trVertical, true, 51, 49, 51, 49, 60, 40},    // Min at the bottom
  };
  for (const Case& c : cases) {
    const bool vertical = c.orientation == trVertical;
    SCOPED_TRACE(testing::Message() << (vertical ? "vertical" : "horizontal")
                                    << (c.reversed ? ", reversed" : ""));
    auto* bar = vertical ? MakeBar(28, 100, trVertical) : MakeBar(100, 28);
    bar->SetReversed(c.reversed);
    bar->SetKeyboard(true);
    bar->SetPageSize(10);
    bar->SetFocus();
    const struct {
      uint16_t key;
      int32_t position;
      int along;  // +1: the thumb moves right or down, -1: left or up, 0: an arrow across
    } keys[] = {
        {VK_RIGHT, c.right, vertical ? 0 : 1}, {VK_LEFT, c.left, vertical ? 0 : -1},
        {VK_UP, c.up, vertical ? -1 : 0},      {VK_DOWN, c.down, vertical ? 1 : 0},
        {VK_PRIOR, c.pageUp, vertical ? -1 : 0}, {VK_NEXT, c.pageDown, vertical ? 1 : 0},
        {VK_HOME, 0, 0},                       {VK_END, 100, 0},
    };
    for (const auto& k : keys) {
      SCOPED_TRACE(testing::Message() << "key " << k.key);
      bar->SetPosition(50);
      Driver().ProcessPaints();
      const int32_t before = vertical ? bar->ThumbRect().Top : bar->ThumbRect().Left;
      Driver().Key(k.key);
      Driver().ProcessPaints();
      EXPECT_EQ(bar->Position(), k.position);
      const int32_t after = vertical ? bar->ThumbRect().Top : bar->ThumbRect().Left;
      if (k.along != 0) {
        EXPECT_EQ((after > before) - (after < before), k.along) << "the thumb's way";
      }
    }
    bar->SetVisible(false);  // out of the next one's way
  }
}

// Reversed puts Min at the right (bottom): the thumb, the ticks and dragging are mirrored
// along the track, and so are the arrows along it: Right moves the thumb right, towards Min.
TEST_F(TrackBarKeyboard, ReversedSwapsTheEndsForThumbTicksAndDragging) {
  auto* bar = MakeBar(100, 28);  // thumb 10 long, track 90
  bar->SetTickStyle(tsAuto);
  bar->SetFrequency(30);
  bar->SetReversed(true);
  bar->SetPosition(0);
  EXPECT_EQ(bar->ThumbRect().Left, 90);
  EXPECT_EQ(PaintedThumbStart(*bar), 90);
  bar->SetPosition(100);
  EXPECT_EQ(PaintedThumbStart(*bar), 0);
  // Bottom ticks at round(90 - p) + 5 for the values 0, 30, 60, 90, 100 (p = 0, 27, 54, 81,
  // 90); unreversed they stand at 5, 32, 59, 86, 95.
  EXPECT_EQ(ColumnsOf(*bar, 27, kTick), (std::vector<int32_t>{5, 14, 41, 68, 95}));
  // The thumb's middle under x = 20: leading edge 15 drawn, 75 from Min: Position 83.
  bar->SetPosition(50);
  const TRect t = bar->ThumbRect();
  auto& d = Driver();
  d.MoveTo(*bar, (t.Left + t.Right) / 2, 14);
  d.Press();
  d.MoveTo(*bar, 20, 14);
  d.Release();
  EXPECT_EQ(bar->Position(), 83);
  EXPECT_EQ(PaintedThumbStart(*bar), 15);
  bar->SetKeyboard(true);
  bar->SetFocus();
  d.Key(VK_RIGHT);
  EXPECT_EQ(bar->Position(), 82);
  EXPECT_EQ(bar->ThumbRect().Left, 16);

  // Vertical: Min at the bottom, the thumb's top 5 pixels above the pointer.
  auto* v = MakeBar(28, 100, trVertical);
  v->SetReversed(true);
  v->SetPosition(0);
  EXPECT_EQ(PaintedThumbStart(*v), 90);
  const TRect vt = v->ThumbRect();
  d.MoveTo(*v, 14, (vt.Top + vt.Bottom) / 2);
  d.Press();
  d.MoveTo(*v, 14, 50);  // top at 45: 45 from Min
  d.Release();
  EXPECT_EQ(v->Position(), 50);
  EXPECT_EQ(PaintedThumbStart(*v), 45);
}

// The additions are stored only when set, after every property of the bar's own, and read
// back; values out of their range are refused with a message.
TEST_F(TrackBarKeyboard, AdditionsAreStoredOnlyWhenSetAndChecked) {
  const auto& props = TNuvTrackBar::StaticClassInfo().AllProps();
  std::vector<std::string> tail;
  // Then the accessible name and description every control has (accessible_names_test.cpp).
  for (size_t i = props.size() - 7; i < props.size() - 2; ++i) tail.push_back(props[i]->Name);
  EXPECT_EQ(tail, (std::vector<std::string>{"Keyboard", "LineSize", "PageSize", "WheelStep",
                                            "Reversed"}));
  EXPECT_EQ(props[props.size() - 8]->Name, "OnChange");

  auto* bar = MakeBar(100, 28);
  const std::string plain = Nuv::WriteComponentToText(*bar);
  for (const char* name : {"Keyboard", "LineSize", "PageSize", "WheelStep", "Reversed"})
    EXPECT_EQ(plain.find(name), std::string::npos) << name;
  bar->SetKeyboard(true);
  bar->SetLineSize(4);
  bar->SetPageSize(9);
  bar->SetWheelStep(3);
  bar->SetReversed(true);
  const std::string text = Nuv::WriteComponentToText(*bar);
  EXPECT_NE(text.find("Keyboard = True"), std::string::npos) << text;
  EXPECT_NE(text.find("LineSize = 4"), std::string::npos) << text;
  EXPECT_NE(text.find("WheelStep = 3"), std::string::npos) << text;
  EXPECT_LT(text.find("Orientation"), text.find("Keyboard"));

  EXPECT_THROW(bar->SetLineSize(0), std::out_of_range);
  EXPECT_THROW(bar->SetPageSize(-1), std::out_of_range);
  EXPECT_THROW(bar->SetWheelStep(-1), std::out_of_range);
  try {
    bar->SetLineSize(0);
  } catch (const std::out_of_range& e) {
    EXPECT_EQ(std::string(e.what()), "TNuvTrackBar.LineSize must be at least 1, not 0");
  }
  EXPECT_EQ(bar->LineSize(), 4);
}

// Assistive technology sees a focusable slider once Keyboard is on, focused while it has the
// focus, with LineSize as its smallest step.
TEST_F(TrackBarKeyboard, AccessibilityReportsFocusAndTheLineSize) {
  auto* bar = MakeBar(100, 28);
  TAccessibleInfo info;
  bar->DescribeAccessible(info);
  EXPECT_FALSE(info.States & asFocusable);
  EXPECT_EQ(info.Increment, 1);
  bar->SetKeyboard(true);
  bar->SetLineSize(5);
  bar->SetFocus();
  info = {};
  bar->DescribeAccessible(info);
  EXPECT_TRUE(info.States & asFocusable);
  EXPECT_TRUE(info.States & asFocused);
  EXPECT_EQ(info.Increment, 5);
}
