// Names for assistive technology: AccessibleName and AccessibleDescription on every control,
// and a label's FocusControl naming its control, relating the two and taking its accelerator
// there; how both are stored.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/controls/NuvTrackBar.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Accessible.h>
#include <nuvcontrols/ui/ClassInfo.h>
#include <nuvcontrols/ui/Label.h>

using namespace Nuv;

namespace {

class AccessibleNames : public HeadlessFixture {
 protected:
  static TAccessibleInfo Told(const TControl& c) {
    TAccessibleInfo info;
    c.DescribeForAssistiveTechnology(info);
    return info;
  }
};

}  // namespace

// A set name or description replaces what the control describes; "" gives it back. Both are
// published after each control's own properties and stored only when set.
TEST_F(AccessibleNames, EveryControlTakesANameAndADescription) {
  auto* button = Make<NuvButton::TNuvButton>();
  button->SetCaption("&Apply");
  button->SetHint("tip");
  auto* panel = Make<NuvPanel::TNuvPanel>();
  auto* bar = Make<NuvProgressBar::TNuvProgressBar>();
  auto* track = Make<NuvTrackBar::TNuvTrackBar>();
  EXPECT_EQ(Told(*button).Name, "Apply");
  EXPECT_EQ(Told(*button).Description, "tip");
  EXPECT_EQ(Told(*track).Name, "");
  for (TControl* c : std::initializer_list<TControl*>{button, panel, bar, track}) {
    SCOPED_TRACE(c->ClassName());
    const auto& props = c->ClassInfo().AllProps();
    ASSERT_GE(props.size(), 2u);
    EXPECT_EQ(props[props.size() - 2]->Name, "AccessibleName");
    EXPECT_EQ(props.back()->Name, "AccessibleDescription");
    c->SetName("C");
    const std::string plain = WriteComponentToText(*c);
    EXPECT_EQ(plain.find("Accessible"), std::string::npos) << plain;
    c->SetAccessibleName("Volume");
    c->SetAccessibleDescription("Sets how loud it plays");
    EXPECT_EQ(Told(*c).Name, "Volume");
    EXPECT_EQ(Told(*c).Description, "Sets how loud it plays");
    const std::string text = WriteComponentToText(*c);
    EXPECT_NE(text.find("AccessibleName = 'Volume'"), std::string::npos) << text;
    const auto back = CreateComponentFromText(text, nullptr);
    EXPECT_EQ(static_cast<const TControl&>(*back).AccessibleName(), "Volume");
    EXPECT_EQ(static_cast<const TControl&>(*back).AccessibleDescription(),
              "Sets how loud it plays");
    c->SetAccessibleName("");
    c->SetAccessibleDescription("");
  }
  EXPECT_EQ(Told(*button).Name, "Apply");
}

// A label naming a track bar: the bar's name is the label's text without '&', the two are
// related both ways, and Alt with the marked character moves the focus to the bar. An
// AccessibleName of the bar's own still wins; freeing either side leaves no dangling link.
TEST_F(AccessibleNames, ALabelNamesItsFocusControlAndFocusesIt) {
  auto* button = Make<NuvButton::TNuvButton>();
  button->SetBounds(150, 10, 80, 25);
  auto* track = Make<NuvTrackBar::TNuvTrackBar>();
  track->SetBounds(10, 40, 100, 28);
  track->SetKeyboard(true);
  auto* label = Make<TLabel>();
  label->SetBounds(10, 10, 100, 17);
  label->SetCaption("&Volume");
  auto& d = Driver();
  button->SetFocus();
  d.Char('v', ssAlt);
  EXPECT_TRUE(button->Focused()) << "no FocusControl: no accelerator";

  label->SetFocusControl(track);
  EXPECT_EQ(label->FocusControl(), track);
  EXPECT_EQ(Told(*track).Name, "Volume");
  EXPECT_EQ(Told(*track).LabelledBy, label);
  EXPECT_EQ(Told(*label).LabelFor, track);
  EXPECT_EQ(Told(*label).Name, "Volume");
  d.Char('v', ssAlt);
  EXPECT_TRUE(track->Focused());

  track->SetAccessibleName("Loudness");
  EXPECT_EQ(Told(*track).Name, "Loudness");
  track->SetAccessibleName("");

  label->SetFocusControl(nullptr);
  EXPECT_EQ(Told(*track).Name, "");
  EXPECT_EQ(Told(*track).LabelledBy, nullptr);
  label->SetFocusControl(track);
  form->DestroyComponent(label);
  EXPECT_EQ(Told(*track).LabelledBy, nullptr);
  auto* other = Make<TLabel>();
  other->SetFocusControl(track);
  form->DestroyComponent(track);
  EXPECT_EQ(other->FocusControl(), nullptr);
}

// FocusControl is stored as the control's name and read back, also when the control comes
// after the label; a name that is not a component of the description is refused.
TEST_F(AccessibleNames, FocusControlIsStoredByName) {
  const std::string text =
      "object Form1: TForm\n"
      "  object Label1: TLabel\n"
      "    Caption = '&Volume'\n"
      "    FocusControl = TrackBar1\n"
      "  end\n"
      "  object TrackBar1: TNuvTrackBar\n"
      "    Left = 10\n"
      "  end\n"
      "end\n";
  NuvTrackBar::Register();
  TForm f(nullptr);
  ReadComponentFromText(f, text);
  auto* label = dynamic_cast<TLabel*>(f.FindComponent("Label1"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->FocusControl(), f.FindComponent("TrackBar1"));
  const std::string written = WriteComponentToText(f);
  EXPECT_NE(written.find("    FocusControl = TrackBar1\n"), std::string::npos) << written;
  const std::string plain = WriteComponentToText(*Make<TLabel>());
  EXPECT_EQ(plain.find("FocusControl"), std::string::npos);

  std::string bad = text;
  bad.replace(bad.find("= TrackBar1"), 11, "= Missing");
  const auto errors = CheckDescription(bad);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].Line, 4);
  EXPECT_EQ(errors[0].Text, "no component named Missing for FocusControl");
  TForm g(nullptr);
  EXPECT_THROW(ReadComponentFromText(g, bad), EReadError);
}
