// Every named colour accessor of every control reaches its own row of the control's colour
// table: its setter writes the colour the published property of the same name reads, and
// nothing else, its getter reads it back, and the scheme becomes csCustom.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/controls/NuvTrackBar.h>
#include <nuvcontrols/ui/ClassInfo.h>

using namespace Nuv;

namespace {

// Holds a getter and setter as member pointers, so one check can run over the accessors of
// different control classes. Name must match the published property, because the two are paired by
// name.
template <class C>
struct TAccessor {
  const char* Name;
  TGraphicsColor (C::*Get)() const;
  void (C::*Set)(TGraphicsColor);
};

// Builds the name and both pointers from one token, so they cannot drift apart: ColorFace gives
// "ColorFace", &C::ColorFace and &C::SetColorFace.
#define NUV_ACCESSOR(C, Name) TAccessor<C>{#Name, &C::Name, &C::Set##Name}

// The colour properties the class table publishes for the control's own table (the inherited
// Color is the control's, not a slot).
std::vector<const TPropInfo*> SlotProps(const TClassInfo& info) {
  // The pointers are borrowed from the class table and are not to be freed.
  std::vector<const TPropInfo*> out;
  for (const TPropInfo* p : info.AllProps())
    if (p->Kind == TPropKind::Color && p->Name != "Color") out.push_back(p);
  return out;
}

// C and N are deduced from the array and Scheme from the custom value, as each control has its own
// scheme enum.
template <class C, class Scheme, size_t N>
void CheckAccessors(const TAccessor<C> (&accessors)[N], Scheme custom) {
  C control(nullptr);
  const std::vector<const TPropInfo*> props = SlotProps(C::StaticClassInfo());
  // Comparing sets makes the order of the accessor list irrelevant and catches a mismatch either
  // way: a published colour without accessors or accessors without a published colour. The ASSERT
  // ends the check before any colour is written.
  std::set<std::string> published, named;
  for (const TPropInfo* p : props) published.insert(p->Name);
  for (const TAccessor<C>& a : accessors) named.insert(a.Name);
  ASSERT_EQ(named, published) << "every published colour has exactly one pair of accessors";

  for (const TAccessor<C>& a : accessors) {
    // Leaves csCustom before each accessor, so the scheme check at the end of the loop proves that
    // this setter switched it back. The other colours are recorded only afterwards, because
    // choosing a scheme may change them.
    control.SetColorScheme(static_cast<Scheme>(custom == 0 ? 1 : 0));
    std::vector<int64_t> before;
    for (const TPropInfo* p : props) before.push_back(p->GetOrd(control));
    // XOR with a nonzero mask gives a colour that differs from the current one, so a setter that
    // does nothing is noticed: 0x00FFFFFF becomes 0x005A3C18. The last mask keeps the value to 24
    // bits.
    const TGraphicsColor value = (static_cast<TGraphicsColor>((control.*a.Get)()) ^ 0x00A5C3E7) & 0x00FFFFFF;
    (control.*a.Set)(value);
    EXPECT_EQ((control.*a.Get)(), value) << a.Name << " reads back another colour";
    // The row of the same name must hold the new value and the other rows their old one, which
    // exposes a setter that writes to a neighbouring row.
    for (size_t i = 0; i < props.size(); ++i)
      EXPECT_EQ(props[i]->GetOrd(control), props[i]->Name == a.Name ? int64_t{value} : before[i])
          << "Set" << a.Name << " and the published " << props[i]->Name;
    EXPECT_EQ(control.ColorScheme(), custom) << "Set" << a.Name;
  }
}

class ColorSlots : public HeadlessFixture {};

}  // namespace

TEST_F(ColorSlots, EveryButtonAccessorIsItsTableRow) {
  using NuvButton::TNuvButton;
  // Six colours for each of four states plus the focus rectangle make 25. A newly published button
  // colour needs a line here, or the set comparison fails.
  const TAccessor<TNuvButton> accessors[] = {
      NUV_ACCESSOR(TNuvButton, ColorFace),         NUV_ACCESSOR(TNuvButton, ColorGrad),
      NUV_ACCESSOR(TNuvButton, ColorDark),         NUV_ACCESSOR(TNuvButton, ColorLight),
      NUV_ACCESSOR(TNuvButton, ColorBorder),       NUV_ACCESSOR(TNuvButton, ColorText),
      NUV_ACCESSOR(TNuvButton, OverColorFace),     NUV_ACCESSOR(TNuvButton, OverColorGrad),
      NUV_ACCESSOR(TNuvButton, OverColorDark),     NUV_ACCESSOR(TNuvButton, OverColorLight),
      NUV_ACCESSOR(TNuvButton, OverColorBorder),   NUV_ACCESSOR(TNuvButton, OverColorText),
      NUV_ACCESSOR(TNuvButton, DownColorFace),     NUV_ACCESSOR(TNuvButton, DownColorGrad),
      NUV_ACCESSOR(TNuvButton, DownColorDark),     NUV_ACCESSOR(TNuvButton, DownColorLight),
      NUV_ACCESSOR(TNuvButton, DownColorBorder),   NUV_ACCESSOR(TNuvButton, DownColorText),
      NUV_ACCESSOR(TNuvButton, DisabledColorFace), NUV_ACCESSOR(TNuvButton, DisabledColorGrad),
      NUV_ACCESSOR(TNuvButton, DisabledColorDark), NUV_ACCESSOR(TNuvButton, DisabledColorLight),
      NUV_ACCESSOR(TNuvButton, DisabledColorBorder), NUV_ACCESSOR(TNuvButton, DisabledColorText),
      NUV_ACCESSOR(TNuvButton, ColorFocusRect),
  };
  CheckAccessors(accessors, NuvButton::csCustom);
}

TEST_F(ColorSlots, EveryPanelAccessorIsItsTableRow) {
  using NuvPanel::TNuvPanel;
  const TAccessor<TNuvPanel> accessors[] = {
      NUV_ACCESSOR(TNuvPanel, ColorFace), NUV_ACCESSOR(TNuvPanel, ColorGrad),
      NUV_ACCESSOR(TNuvPanel, ColorLight), NUV_ACCESSOR(TNuvPanel, ColorDark)};
  CheckAccessors(accessors, NuvPanel::csCustom);
}

TEST_F(ColorSlots, EveryProgressBarAccessorIsItsTableRow) {
  using NuvProgressBar::TNuvProgressBar;
  const TAccessor<TNuvProgressBar> accessors[] = {
      NUV_ACCESSOR(TNuvProgressBar, ColorBorder),   NUV_ACCESSOR(TNuvProgressBar, BackColorFace),
      NUV_ACCESSOR(TNuvProgressBar, BackColorGrad), NUV_ACCESSOR(TNuvProgressBar, ForeColorFace),
      NUV_ACCESSOR(TNuvProgressBar, ForeColorGrad)};
  CheckAccessors(accessors, NuvProgressBar::csCustom);
}

TEST_F(ColorSlots, EveryTrackBarAccessorIsItsTableRow) {
  using NuvTrackBar::TNuvTrackBar;
  // BackColor belongs in the list: SlotProps drops only the property named exactly "Color", not
  // names that contain it.
  const TAccessor<TNuvTrackBar> accessors[] = {
      NUV_ACCESSOR(TNuvTrackBar, BackColor),
      NUV_ACCESSOR(TNuvTrackBar, TickColor),
      NUV_ACCESSOR(TNuvTrackBar, DisabledTickColor),
      NUV_ACCESSOR(TNuvTrackBar, SlideBorderColor),
      NUV_ACCESSOR(TNuvTrackBar, SlideFaceColor),
      NUV_ACCESSOR(TNuvTrackBar, SlideGradColor),
      NUV_ACCESSOR(TNuvTrackBar, DisabledSlideBorderColor),
      NUV_ACCESSOR(TNuvTrackBar, DisabledSlideFaceColor),
      NUV_ACCESSOR(TNuvTrackBar, DisabledSlideGradColor),
      NUV_ACCESSOR(TNuvTrackBar, DisabledThumbBorderColor),
      NUV_ACCESSOR(TNuvTrackBar, DisabledThumbFaceColor),
      NUV_ACCESSOR(TNuvTrackBar, DisabledThumbGradColor),
      NUV_ACCESSOR(TNuvTrackBar, ThumbBorderColor),
      NUV_ACCESSOR(TNuvTrackBar, ThumbFaceColor),
      NUV_ACCESSOR(TNuvTrackBar, ThumbGradColor),
      NUV_ACCESSOR(TNuvTrackBar, OverThumbBorderColor),
      NUV_ACCESSOR(TNuvTrackBar, OverThumbFaceColor),
      NUV_ACCESSOR(TNuvTrackBar, OverThumbGradColor),
      NUV_ACCESSOR(TNuvTrackBar, DownThumbBorderColor),
      NUV_ACCESSOR(TNuvTrackBar, DownThumbFaceColor),
      NUV_ACCESSOR(TNuvTrackBar, DownThumbGradColor),
  };
  CheckAccessors(accessors, NuvTrackBar::csCustom);
}
