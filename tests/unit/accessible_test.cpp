// What the layer tells assistive technology, read on the headless backend: the demo's
// accessible tree, the link rule, the button's name and states, and the click and value
// operations, which must run through the controls' own paths.
#include <gtest/gtest.h>

#include <sstream>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/controls/NuvTrackBar.h>
#include "demo/main.h"
#include <nuvcontrols/streaming/FormResources.h>
#include <nuvcontrols/ui/Label.h>

using namespace Nuv;

namespace {

// There is no default case, so a compiler that warns about unhandled enumerators can point at a
// new role; a value outside the list gives "?".
const char* RoleName(TAccessibleRole role) {
  switch (role) {
    case arLabel: return "label";
    case arLink: return "link";
    case arPanel: return "panel";
    case arPushButton: return "push button";
    case arProgressBar: return "progress bar";
    case arSlider: return "slider";
  }
  return "?";
}

// Names come out in table order, whatever order the bits were set in, and the expected strings of
// the tests rely on that. A bit without an entry in the table is left out silently.
std::string StateNames(TAccessibleStates s) {
  static const std::pair<TAccessibleState, const char*> names[] = {
      {asEnabled, "enabled"},   {asVisible, "visible"},       {asFocusable, "focusable"},
      {asFocused, "focused"},   {asPressed, "pressed"},       {asDefault, "default"},
      {asHorizontal, "horizontal"}, {asVertical, "vertical"}};
  std::string out;
  for (const auto& [bit, name] : names)
    if (s & bit) out += std::string(out.empty() ? "" : " ") + name;
  return out;
}

// One line per control, depth first, as a backend would walk the tree.
void Dump(const TControl& c, int depth, std::vector<std::string>& out) {
  std::vector<TControl*> children;
  // The control passed in is not printed itself: called on the form, the walk puts the form's
  // children at depth 0 and indents two spaces for each level below.
  c.AccessibleChildren(children);
  for (TControl* child : children) {
    TAccessibleInfo i;
    child->DescribeAccessible(i);
    std::ostringstream line;
    line << std::string(static_cast<size_t>(depth) * 2, ' ') << RoleName(i.Role) << " '" << i.Name
         << "' [" << StateNames(i.States) << "] (" << i.Bounds.Left << "," << i.Bounds.Top << " "
         << i.Bounds.Width() << "x" << i.Bounds.Height() << ")";
    // Value, click and key parts are appended only where the control reports them, so their
    // absence from an expected line is tested as well.
    if (i.HasValue)
      line << " " << i.Current << " in " << i.Minimum << ".." << i.Maximum
           << (i.ValueSettable ? " settable" : "");
    if (i.Clickable) line << " click";
    if (!i.KeyBinding.empty()) line << " key " << i.KeyBinding;
    out.push_back(line.str());
    Dump(*child, depth + 1, out);
  }
}

// Colours are listed row by row without the size, so two lists are comparable only for pictures of
// the same width.
std::vector<TGraphicsColor> Pixels(const TBitmap& b) {
  std::vector<TGraphicsColor> out;
  for (int32_t y = 0; y < b.Height(); ++y)
    for (int32_t x = 0; x < b.Width(); ++x) out.push_back(b.PixelColor(x, y));
  return out;
}

// Runs the real demo form on the headless backend. The resource switch is set before CreateForm,
// which fills Main::frmMain; f borrows that pointer and must not be freed by a test. The driver is
// released before the application is reset, because it was built on the form.
class DemoAccessible : public ::testing::Test {
 protected:
  void SetUp() override {
    RequireDerivedFormResource = true;
    Application().Initialize(std::make_unique<THeadlessBackend>());
    Application().CreateForm(Main::frmMain);
    f = Main::frmMain;
    driver = std::make_unique<THeadlessDriver>(*f);
  }
  void TearDown() override {
    driver.reset();
    Application().Reset();
    RequireDerivedFormResource = true;  // the default again
  }
  std::vector<std::string> Tree() const {
    std::vector<std::string> out;
    Dump(*f, 0, out);
    return out;
  }
  Main::TfrmMain* f = nullptr;
  std::unique_ptr<THeadlessDriver> driver;
};

}  // namespace

// Compares the whole tree as text, so an extra control, another order or another indent fails as
// surely as a wrong value. The button is the one control listed as focusable, and it has the focus
// as soon as the driver has shown the form.
TEST_F(DemoAccessible, TreeInZOrderWithRolesNamesStatesValuesAndPlaces) {
  const std::vector<std::string> expected = {
      "panel '' [enabled visible] (0,0 267x205)",
      "  progress bar '' [enabled visible horizontal] (32,8 200x16) 0 in 0..100",
      "  progress bar '' [enabled visible vertical] (8,8 17x169) 0 in 0..100",
      "  link 'https://example.org/nuvcontrols' [enabled visible] (0,183 267x22) click",
      "  slider '' [enabled visible horizontal] (32,32 100x28) 0 in 0..100 settable",
      "  slider '' [enabled visible horizontal] (32,64 100x28) 0 in 0..100 settable",
      "  push button 'Change colour scheme' [enabled visible focusable focused] (32,152 180x25) click",
  };
  EXPECT_EQ(Tree(), expected);
}

TEST_F(DemoAccessible, ValueSetOnTheUpperBarMovesBothAsADragDoes) {
  // The same value reached by dragging the thumb: the pictures must be the same.
  driver->MoveTo(*f->NuvTrackBar1, 5, 14);
  // Press and Release act at the place of the last MoveTo, so the drag runs from x 5 to x 50 on
  // the bar.
  driver->Press();
  driver->MoveTo(*f->NuvTrackBar1, 50, 14);
  driver->Release();
  // The pointer is parked on the panel and stays there, so that both pictures are taken with it in
  // the same place.
  driver->MoveTo(*f->NuvPanel1, 150, 110);
  driver->ProcessPaints();
  ASSERT_EQ(f->NuvTrackBar1->Position(), 50);
  const std::vector<TGraphicsColor> dragged = Pixels(f->BackBuffer());
  // Going back to 0 and seeing another picture proves that the final match comes from
  // AccessibleSetValue and not from a picture left unchanged.
  f->NuvTrackBar1->SetPosition(0);
  driver->ProcessPaints();
  ASSERT_NE(Pixels(f->BackBuffer()), dragged);

  EXPECT_TRUE(f->NuvTrackBar1->AccessibleSetValue(50));
  driver->ProcessPaints();
  EXPECT_EQ(f->NuvTrackBar1->Position(), 50);
  EXPECT_EQ(f->NuvProgressBar1->Position(), 50);  // through the demo's OnChange
  EXPECT_EQ(f->NuvProgressBar2->Position(), 0);
  EXPECT_TRUE(Pixels(f->BackBuffer()) == dragged);
}

TEST_F(DemoAccessible, ClickActionCyclesTheSchemesAsAClickDoes) {
  // Panel and button have scheme types of their own, and one click has to move both: the panel
  // from csDesert to csGrass, the button to csNeoGrass.
  EXPECT_EQ(f->NuvPanel1->ColorScheme(), NuvPanel::csDesert);
  EXPECT_TRUE(f->NuvButton1->AccessibleClick());
  EXPECT_EQ(f->NuvPanel1->ColorScheme(), NuvPanel::csGrass);
  EXPECT_EQ(f->NuvButton1->ColorScheme(), NuvButton::csNeoGrass);
  // Not while disabled, as a mouse click would not either.
  f->NuvButton1->SetEnabled(false);
  EXPECT_FALSE(f->NuvButton1->AccessibleClick());
  EXPECT_EQ(f->NuvPanel1->ColorScheme(), NuvPanel::csGrass);
  // Nor inside a hidden panel.
  f->NuvButton1->SetEnabled(true);
  // The button is enabled again first, so the hidden parent is the one reason left for the
  // refusal.
  f->NuvPanel1->SetVisible(false);
  EXPECT_FALSE(f->NuvButton1->AccessibleClick());
  // The panel is the form's only entry at the top level, so hiding it takes its whole subtree out
  // and leaves an empty list.
  EXPECT_EQ(Tree(), std::vector<std::string>{});
}

using LayerAccessible = HeadlessFixture;

TEST_F(LayerAccessible, LabelIsALinkOnlyWithAClickHandlerAndTheHandCursor) {
  struct TCase {
    bool onClick;
    TCursor cursor;
    TAccessibleRole role;
  };
  // The handler alone decides whether the label can be clicked; the link role needs the hand
  // cursor as well. A hand cursor without a handler therefore stays a plain label.
  const TCase cases[] = {{false, crDefault, arLabel},
                         {false, crHandPoint, arLabel},
                         {true, crDefault, arLabel},
                         {true, crHandPoint, arLink}};
  Driver();  // shown: a hidden control takes no click
  for (const TCase& k : cases) {
    // A new label for each case keeps a handler or cursor from carrying over. It is destroyed
    // before the round ends, since its handler refers to the local counter.
    auto* label = Make<TLabel>();
    int clicks = 0;
    if (k.onClick) label->OnClick = [&](TObject*) { ++clicks; };
    label->SetCursor(k.cursor);
    TAccessibleInfo info;
    label->DescribeAccessible(info);
    SCOPED_TRACE(testing::Message() << "OnClick " << k.onClick << ", cursor " << k.cursor);
    EXPECT_EQ(info.Role, k.role);
    EXPECT_EQ(info.Clickable, k.onClick);
    EXPECT_EQ(label->AccessibleClick(), k.onClick);
    EXPECT_EQ(clicks, k.onClick ? 1 : 0);
    EXPECT_FALSE(label->AccessibleSetValue(1));
    form->DestroyComponent(label);
  }
}

TEST_F(LayerAccessible, ButtonNameAndKeyBindingFollowTheAmpersandRule) {
  struct TCase {
    const char* caption;
    const char* name;
    const char* key;
  };
  // In "&&&Open" the first two ampersands make a literal one and the third marks the O, giving
  // "&Open" with key "O". A lone '&' at the end disappears and marks nothing. The literals are
  // split before "ber" because b and e are hex digits and would otherwise join the escape.
  const TCase cases[] = {
      {"Change colour scheme", "Change colour scheme", ""},
      {"Sa&ve", "Save", "v"},
      {"A&&B", "A&B", ""},
      {"&&&Open", "&Open", "O"},
      {"&\xC3\x9C" "ber", "\xC3\x9C" "ber", "\xC3\x9C"},  // a two-byte character
      {"&One &Two", "One Two", "O"},                       // the first one counts
      {"end&", "end", ""},
  };
  // One button takes the captions in turn, so the key "v" of "Sa&ve" has to be gone again for
  // "A&&B".
  auto* button = Make<NuvButton::TNuvButton>();
  for (const TCase& k : cases) {
    button->SetCaption(k.caption);
    TAccessibleInfo info;
    button->DescribeAccessible(info);
    EXPECT_EQ(info.Role, arPushButton) << k.caption;
    EXPECT_EQ(info.Name, k.name) << k.caption;
    EXPECT_EQ(info.KeyBinding, k.key) << k.caption;
    EXPECT_TRUE(info.Clickable);
  }
}

TEST_F(LayerAccessible, ButtonStatesFollowInput) {
  auto* button = Make<NuvButton::TNuvButton>();
  button->SetBounds(10, 10, 80, 25);
  button->SetTabStop(true);
  // Describes the button anew at each call, so a check sees the states of that moment.
  auto states = [&] {
    TAccessibleInfo info;
    button->DescribeAccessible(info);
    return StateNames(info.States);
  };
  // Without the window's focus the button stays focusable but is not focused; giving the focus
  // back makes it focused without a call to SetFocus.
  Driver().Focus(false);
  EXPECT_EQ(states(), "enabled visible focusable");
  Driver().Focus(true);
  Driver().MoveTo(*button, 40, 12);
  Driver().Press();
  EXPECT_EQ(states(), "enabled visible focusable focused pressed");
  Driver().MoveTo(200, 150);  // dragged off: the button lets go of its down look
  EXPECT_EQ(states(), "enabled visible focusable focused");
  Driver().Release();
  button->SetDefault(true);
  EXPECT_EQ(states(), "enabled visible focusable focused default");
  button->SetEnabled(false);
  // Disabling takes away enabled and focused, while focusable and default remain.
  EXPECT_EQ(states(), "visible focusable default");
}

TEST_F(LayerAccessible, TrackBarValueGoesThroughTheSetter) {
  auto* bar = Make<NuvTrackBar::TNuvTrackBar>();
  bar->SetBounds(10, 10, 100, 28);
  bar->SetMin(0);
  bar->SetMax(10);
  std::vector<int32_t> changes;
  // The handler records what Position returns during the call, so the list also shows that the new
  // value is stored before OnChange runs.
  bar->OnChange = [&](TObject*) { changes.push_back(bar->Position()); };
  Driver().ProcessPaints();
  // Clamped as SetPosition clamps; OnChange on every assignment, as for SetPosition.
  for (auto [value, stored] : {std::pair{7, 7}, {150, 10}, {-5, 0}, {10, 10}}) {
    EXPECT_TRUE(bar->AccessibleSetValue(value));
    EXPECT_EQ(bar->Position(), stored) << value;
  }
  // Four assignments give four entries, and these hold the clamped values: 150 arrives as 10 and
  // -5 as 0.
  EXPECT_EQ(changes, (std::vector<int32_t>{7, 10, 0, 10}));
  // Painted as the setter paints.
  EXPECT_TRUE(bar->AccessibleSetValue(4));
  Driver().ProcessPaints();
  const std::vector<TGraphicsColor> set = Pixels(form->BackBuffer());
  // The detour over 9 makes the setter really move the thumb back to 4, so its own painting is
  // compared with the picture kept above.
  bar->SetPosition(9);
  bar->SetPosition(4);
  Driver().ProcessPaints();
  EXPECT_TRUE(Pixels(form->BackBuffer()) == set);

  TAccessibleInfo info;
  bar->DescribeAccessible(info);
  EXPECT_EQ(info.Role, arSlider);
  EXPECT_TRUE(info.HasValue && info.ValueSettable);
  EXPECT_EQ((std::vector<int32_t>{info.Minimum, info.Maximum, info.Current}),
            (std::vector<int32_t>{0, 10, 4}));

  // Emptied so that the last check sees only calls made by the refused assignments.
  changes.clear();
  bar->SetEnabled(false);
  EXPECT_FALSE(bar->AccessibleSetValue(2));
  // Enabled again before hiding, so that each refusal has a single cause.
  bar->SetEnabled(true);
  bar->SetVisible(false);
  EXPECT_FALSE(bar->AccessibleSetValue(2));
  EXPECT_EQ(bar->Position(), 4);
  EXPECT_TRUE(changes.empty());
}

TEST_F(LayerAccessible, ProgressBarReportsItsValueButTakesNone) {
  auto* bar = Make<NuvProgressBar::TNuvProgressBar>();
  Driver();
  // The maximum is lowered before the minimum is raised, and 12 lies inside 5..40, so no clamping
  // blurs the values read back.
  bar->SetMax(40);
  bar->SetMin(5);
  bar->SetPosition(12);
  bar->SetOrientation(pbVertical);
  TAccessibleInfo info;
  bar->DescribeAccessible(info);
  EXPECT_EQ(info.Role, arProgressBar);
  EXPECT_EQ(StateNames(info.States), "enabled visible vertical");
  EXPECT_EQ((std::vector<int32_t>{info.Minimum, info.Maximum, info.Current}),
            (std::vector<int32_t>{5, 40, 12}));
  EXPECT_FALSE(info.ValueSettable);
  // 30 is within the range, so the refusal comes from the kind of control and not from the value.
  EXPECT_FALSE(bar->AccessibleSetValue(30));
  EXPECT_EQ(bar->Position(), 12);
}

TEST_F(LayerAccessible, ChildrenAreTheVisibleOnesWindowlessFirst) {
  auto* panel = Make<NuvPanel::TNuvPanel>();
  panel->SetCaption("Settings");
  // The button is made before the label but expected after it, which shows that windowless
  // children come first regardless of creation order.
  auto* button = Make<NuvButton::TNuvButton>(panel);
  auto* label = Make<TLabel>(panel);
  auto* hidden = Make<TLabel>(panel);
  hidden->SetVisible(false);
  std::vector<TControl*> children;
  form->AccessibleChildren(children);
  EXPECT_EQ(children, std::vector<TControl*>{panel});
  // The vector still holds the panel from the call above; the exact comparison requires
  // AccessibleChildren to replace the old contents, and the childless label has to leave it empty.
  panel->AccessibleChildren(children);
  EXPECT_EQ(children, (std::vector<TControl*>{label, button}));
  label->AccessibleChildren(children);
  EXPECT_TRUE(children.empty());
  TAccessibleInfo info;
  panel->DescribeAccessible(info);
  EXPECT_EQ(info.Role, arPanel);
  EXPECT_EQ(info.Name, "Settings");
  EXPECT_FALSE(info.Clickable);
}
