// The button's properties, colour schemes, scheme source text, stored form and registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Palette.h>

using namespace Nuv;
using namespace NuvButton;

namespace {

using TColors = std::array<TGraphicsColor, 25>;

// By colour index.
TColors ColorsOf(const TNuvButton& b) {
  // The order is a contract shared with kNewButton and with the setter table further down. Each
  // state takes six places, face, gradient end, dark, light, border and text, with the states in
  // the order normal, over, down, disabled, and the focus colour last at 24. Index 13 is therefore
  // 2 * 6 + 1, DownColorGrad.
  return {b.ColorFace(),         b.ColorGrad(),          b.ColorDark(),
          b.ColorLight(),        b.ColorBorder(),        b.ColorText(),
          b.OverColorFace(),     b.OverColorGrad(),      b.OverColorDark(),
          b.OverColorLight(),    b.OverColorBorder(),    b.OverColorText(),
          b.DownColorFace(),     b.DownColorGrad(),      b.DownColorDark(),
          b.DownColorLight(),    b.DownColorBorder(),    b.DownColorText(),
          b.DisabledColorFace(), b.DisabledColorGrad(),  b.DisabledColorDark(),
          b.DisabledColorLight(), b.DisabledColorBorder(), b.DisabledColorText(),
          b.ColorFocusRect()};
}

// One row per state in the order of ColorsOf(). Indices 7 and 13 hold white here, although the
// scheme a new button reports loads other values there, as the test after the next one shows.
constexpr TColors kNewButton = {
    0x00C6ECFF, 0x0037BEFF, 0x00009CE8, 0x00B9E7FF, 0x00005680, 0x00000000,
    0x00B3E7FF, 0x00FFFFFF, 0x00008ED2, 0x0095DAFF, 0x00005680, 0x00000000,
    0x002BBAFF, 0x00FFFFFF, 0x008AD9FF, 0x000077B7, 0x000070A6, 0x00000000,
    0x00EEEEEE, 0x00FFFFFF, 0x00D2D2D2, 0x00FFFFFF, 0x00808080, 0x00808080,
    0x004080FF};

// The button has neither owner nor form, so these are the values of the constructor alone.
TEST(ButtonModel, NewButton) {
  TNuvButton b(nullptr);
  EXPECT_EQ(b.Width(), 75);
  EXPECT_EQ(b.Height(), 25);
  EXPECT_TRUE(b.TabStop());
  EXPECT_EQ(b.ColorScheme(), csNeoDesert);
  EXPECT_TRUE(b.Gradient());
  EXPECT_TRUE(b.Ctl3D());
  EXPECT_TRUE(b.HotTrack());
  EXPECT_TRUE(b.TransparentGlyph());
  EXPECT_EQ(b.Spacing(), 4);
  EXPECT_EQ(b.Layout(), blGlyphLeft);
  EXPECT_FALSE(b.Default());
  EXPECT_FALSE(b.Cancel());
  EXPECT_EQ(b.ModalResult(), 0);
  EXPECT_TRUE(b.Glyph().Empty());
  EXPECT_EQ(b.State(), bsNormal);
  EXPECT_EQ(ColorsOf(b), kNewButton);
}

// Setting the scheme the button already reports is not skipped: the colours are loaded again. Only
// OverColorGrad at index 7 and DownColorGrad at index 13 change, from white to the values of the
// scheme.
TEST(ButtonModel, SelectingNeoDesertAgainChangesOnlyTwoGradientEnds) {
  TNuvButton b(nullptr);
  b.SetColorScheme(csNeoDesert);
  TColors expected = kNewButton;
  expected[7] = 0x0000A3F0;
  expected[13] = 0x0077D2FF;
  EXPECT_EQ(ColorsOf(b), expected);
  EXPECT_EQ(b.ColorScheme(), csNeoDesert);
}

// The gradient flag does double duty: it is the value the scheme must set, and it tells whether
// the scheme brings its own gradient ends.
struct TSchemeCase {
  TColorScheme scheme;
  TGraphicsColor face, overFace, downLight, focusRect;
  bool gradient;
};

// One distinctive colour per state and the focus colour of each scheme, to catch a shifted
// column or row; the plain schemes also keep the four gradient ends they found.
TEST(ButtonModel, EachSchemeLoadsItsColumn) {
  const TSchemeCase cases[] = {
      {csNeoDesert, 0x00C6ECFF, 0x00B3E7FF, 0x000077B7, 0x004080FF, true},
      {csNeoGrass, 0x00DDF9E8, 0x00BFF2D2, 0x00177D3E, 0x0024B95C, true},
      {csNeoSilver, 0x00F3F3F3, 0x00F0F0F0, 0x007C7C7C, 0x00ADADAD, true},
      {csNeoSky, 0x00FFEEDD, 0x00FFEBD7, 0x00FF9E3E, 0x00FFA953, true},
      {csNeoRose, 0x00E8E8FF, 0x00DFDFFF, 0x005E5EFF, 0x005E5EFF, true},
      {csNeoSun, 0x00F0FFFF, 0x00D5FCFF, 0x00008484, 0x0000BBBB, true},
      {csDesert, 0x0095DDFF, 0x006FD0FF, 0x000077B7, 0x004080FF, false},
      {csGrass, 0x0098EBB7, 0x0068E196, 0x00177D3E, 0x0000A421, false},
      {csSky, 0x00FFE0C1, 0x00FFCD9B, 0x00FF9122, 0x00DC9B14, false},
      {csSun, 0x00A8FFFF, 0x0066F3FF, 0x00008484, 0x00008CF4, false},
      {csRose, 0x00C6C6FF, 0x00B0B0FF, 0x005E5EFF, 0x005E5EFF, false},
      {csSilver, 0x00E0E0E0, 0x00CFCFCF, 0x007C7C7C, 0x008A8A8A, false},
  };
  for (const TSchemeCase& c : cases) {
    // A new button for every scheme, so no colour can be left over from the scheme before it.
    TNuvButton b(nullptr);
    // The values 1 to 4 serve as markers that no scheme uses, so a surviving one proves that the
    // scheme left that gradient end alone.
    b.SetColorGrad(1);
    b.SetOverColorGrad(2);
    b.SetDownColorGrad(3);
    b.SetDisabledColorGrad(4);
    // Starts from the opposite of the expected value, so the scheme has to change it to pass.
    b.SetGradient(!c.gradient);
    b.SetColorScheme(c.scheme);
    SCOPED_TRACE(static_cast<int>(c.scheme));
    EXPECT_EQ(b.ColorScheme(), c.scheme);
    EXPECT_EQ(b.Gradient(), c.gradient);
    EXPECT_EQ(b.ColorFace(), c.face);
    EXPECT_EQ(b.OverColorFace(), c.overFace);
    EXPECT_EQ(b.DownColorLight(), c.downLight);
    EXPECT_EQ(b.ColorFocusRect(), c.focusRect);
    EXPECT_EQ(b.ColorText(), clBlack);
    EXPECT_EQ(b.DisabledColorText(), clGray);
    // Comparing two booleans checks both directions: a scheme with a gradient must replace all
    // four markers, and a plain one must keep all four.
    const bool kept = !c.gradient;
    EXPECT_EQ(b.ColorGrad() == 1, kept);
    EXPECT_EQ(b.OverColorGrad() == 2, kept);
    EXPECT_EQ(b.DownColorGrad() == 3, kept);
    EXPECT_EQ(b.DisabledColorGrad() == 4, kept);
  }
}

TEST(ButtonModel, SchemeTransitions) {
  TNuvButton b(nullptr);
  b.SetColorScheme(csNeoSky);
  b.SetColorScheme(csDesert);
  // This gradient end still comes from csNeoSky. csDesert is a plain scheme, so it replaced the
  // face and switched the gradient off but left the end colour in place.
  EXPECT_EQ(b.ColorGrad(), 0x00FFB66C);
  EXPECT_EQ(b.ColorFace(), 0x0095DDFF);
  EXPECT_FALSE(b.Gradient());
  EXPECT_EQ(b.ColorScheme(), csDesert);

  // Writing a colour, even its current value, makes the scheme custom and changes nothing else.
  b.SetColorScheme(csNeoSun);
  const TColors sun = ColorsOf(b);
  b.SetOverColorText(0x00000000);
  EXPECT_EQ(ColorsOf(b), sun);
  EXPECT_EQ(b.ColorScheme(), csCustom);
  EXPECT_TRUE(b.Gradient());

  // Gradient is independent of the scheme.
  b.SetColorScheme(csNeoRose);
  // csNeoRose switched the gradient on; turning it off by hand must not make the scheme custom, as
  // writing a colour would.
  b.SetGradient(false);
  EXPECT_EQ(b.ColorScheme(), csNeoRose);

  // csCustom changes no colour and leaves the gradient alone.
  const TColors rose = ColorsOf(b);
  b.SetColorScheme(csCustom);
  EXPECT_EQ(ColorsOf(b), rose);
  EXPECT_FALSE(b.Gradient());
  EXPECT_EQ(b.ColorScheme(), csCustom);
}

// Each accessor writes its own field, and each field has its own line in its own place.
TEST(ButtonModel, SchemeSourceLinesFollowEveryAccessor) {
  TNuvButton b(nullptr);
  using S = void (TNuvButton::*)(TGraphicsColor);
  // Same order as ColorsOf(), since the loop below writes the index into the colour and the
  // expected text relies on it.
  const S setters[25] = {
      &TNuvButton::SetColorFace,         &TNuvButton::SetColorGrad,
      &TNuvButton::SetColorDark,         &TNuvButton::SetColorLight,
      &TNuvButton::SetColorBorder,       &TNuvButton::SetColorText,
      &TNuvButton::SetOverColorFace,     &TNuvButton::SetOverColorGrad,
      &TNuvButton::SetOverColorDark,     &TNuvButton::SetOverColorLight,
      &TNuvButton::SetOverColorBorder,   &TNuvButton::SetOverColorText,
      &TNuvButton::SetDownColorFace,     &TNuvButton::SetDownColorGrad,
      &TNuvButton::SetDownColorDark,     &TNuvButton::SetDownColorLight,
      &TNuvButton::SetDownColorBorder,   &TNuvButton::SetDownColorText,
      &TNuvButton::SetDisabledColorFace, &TNuvButton::SetDisabledColorGrad,
      &TNuvButton::SetDisabledColorDark, &TNuvButton::SetDisabledColorLight,
      &TNuvButton::SetDisabledColorBorder, &TNuvButton::SetDisabledColorText,
      &TNuvButton::SetColorFocusRect};
  // Every field gets a value of its own, so a setter or a line that uses the wrong field shows up
  // as a wrong last byte. Index 24, the focus colour, becomes $00AB0018.
  for (int i = 0; i < 25; ++i) (b.*setters[i])(0x00AB0000 + i);  // index in the low byte
  // The text puts Light before Dark in each state, while the index order has Dark first, so 0003
  // comes before 0002 and 0015 before 0014. The last line has two blanks after its := sign, and
  // the comparison is exact.
  const char* expected[25] = {
      "ColorFace:= $00AB0000;",         "ColorGrad:= $00AB0001;",
      "ColorLight:= $00AB0003;",        "ColorDark:= $00AB0002;",
      "ColorBorder:= $00AB0004;",       "ColorText:= $00AB0005;",
      "OverColorFace:= $00AB0006;",     "OverColorGrad:= $00AB0007;",
      "OverColorLight:= $00AB0009;",    "OverColorDark:= $00AB0008;",
      "OverColorBorder:= $00AB000A;",   "OverColorText:= $00AB000B;",
      "DownColorFace:= $00AB000C;",     "DownColorGrad:= $00AB000D;",
      "DownColorLight:= $00AB000F;",    "DownColorDark:= $00AB000E;",
      "DownColorBorder:= $00AB0010;",   "DownColorText:= $00AB0011;",
      "DisabledColorFace:= $00AB0012;", "DisabledColorGrad:= $00AB0013;",
      "DisabledColorLight:= $00AB0015;", "DisabledColorDark:= $00AB0014;",
      "DisabledColorBorder:= $00AB0016;", "DisabledColorText:= $00AB0017;",
      "ColorFocusRect:=  $00AB0018;"};
  const auto lines = b.SchemeSourceLines();
  // ASSERT, because the loop below indexes up to 24 and must not run on a shorter list.
  ASSERT_EQ(lines->Count(), 25);
  for (int i = 0; i < 25; ++i) EXPECT_EQ((*lines)[i], expected[i]) << "line " << i + 1;
}

// A value with a known name is written by that name and all others as eight hex digits. Black,
// white and gray in a new button's colours show the first case.
TEST(ButtonModel, SchemeSourceLinesOfANewButtonAndNamedColours) {
  TNuvButton b(nullptr);
  const auto lines = b.SchemeSourceLines();
  ASSERT_EQ(lines->Count(), 25);
  EXPECT_EQ((*lines)[0], "ColorFace:= $00C6ECFF;");
  EXPECT_EQ((*lines)[5], "ColorText:= clBlack;");
  EXPECT_EQ((*lines)[7], "OverColorGrad:= clWhite;");
  EXPECT_EQ((*lines)[22], "DisabledColorBorder:= clGray;");
  EXPECT_EQ((*lines)[24], "ColorFocusRect:=  $004080FF;");

  b.SetColorFace(clBtnFace);
  // 0x00000080 is exactly clMaroon, while 0x00000081 one line below is off by one and stays a
  // number: the name needs an exact match, not a near one.
  b.SetColorGrad(0x00000080);
  b.SetColorLight(0x00000081);
  const TColors before = ColorsOf(b);
  // Two calls must return separate lists with equal contents, so a caller can change or drop one
  // without touching the other. Producing them must not alter any colour.
  const auto first = b.SchemeSourceLines();
  const auto second = b.SchemeSourceLines();
  EXPECT_EQ((*first)[0], "ColorFace:= clBtnFace;");
  EXPECT_EQ((*first)[1], "ColorGrad:= clMaroon;");
  EXPECT_EQ((*first)[2], "ColorLight:= $00000081;");
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(first->Items(), second->Items());
  EXPECT_EQ(ColorsOf(b), before);
  // The scheme is custom because of the three colours set above, not because the source lines were
  // read.
  EXPECT_EQ(b.ColorScheme(), csCustom);
}

// ---------------------------------------------------------------- dialog-button role

class TRecordingForm : public TForm {
 public:
  using TForm::TForm;
  // Only records the call and does not pass it on to TForm, so the base class does nothing with
  // focus changes in these tests.
  void FocusChanged(TWinControl* NewFocusControl) override {
    ++calls;
    last = NewFocusControl;
  }
  int calls = 0;
  TWinControl* last = nullptr;
};

class ButtonDefault : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // This replaces and destroys the form made by the base SetUp(), so it has to happen before any
    // control is created on it.
    form = std::make_unique<TRecordingForm>(nullptr);
    form->SetBounds(0, 0, 300, 200);
  }
  // The cast is valid only because SetUp() put a TRecordingForm into form; a test must not replace
  // it with another kind.
  TRecordingForm& Recording() { return static_cast<TRecordingForm&>(*form); }
};

TEST_F(ButtonDefault, TellsTheFormOnlyOnceItsWindowExists) {
  TNuvButton* first = Make<TNuvButton>();
  TNuvButton* b = Make<TNuvButton>();
  b->SetDefault(true);
  EXPECT_TRUE(b->Default());
  // SetDefault() has already run, but without a window the form must hear nothing of it.
  EXPECT_EQ(Recording().calls, 0);
  Driver();
  ASSERT_EQ(form->ActiveControl(), first);
  b->SetDefault(false);
  // The counter is not reset after Driver(), so 1 also means that opening the window added no
  // call. The control passed on is the one with the focus, first, and not the button whose Default
  // changed.
  EXPECT_EQ(Recording().calls, 1);
  EXPECT_EQ(Recording().last, first);
  // Default is already false, yet the form is told again: the setter does not skip an unchanged
  // value.
  b->SetDefault(false);
  EXPECT_EQ(Recording().calls, 2);
}

// ---------------------------------------------------------------- stored form

// A program makes the class known to the reader by registering it, as the package does.
class ButtonStored : public HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    // The reader finds TNuvButton by the class name in the text, so this has to come before any
    // component is read. It runs for each test, so registering again must do no harm.
    NuvButton::Register();
  }
};

// The colours come first, then the scheme (a preset overwrites them), then Gradient.
TEST_F(ButtonStored, ReadingBackAppliesColoursThenSchemeThenGradient) {
  // The two colours are read first and then lost to csNeoSky, which is why ColorFace ends as
  // 0x00FFEEDD and not 0x00123456. Gradient comes after the scheme, so its False wins over the
  // True that csNeoSky sets.
  const char* text = R"(object B: TNuvButton
  ColorFace = $00123456
  OverColorGrad = clRed
  ColorScheme = csNeoSky
  Gradient = False
  Caption = 'OK'
end
)";
  auto c = CreateComponentFromText(text, nullptr);
  auto* b = dynamic_cast<TNuvButton*>(c.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->ColorFace(), 0x00FFEEDD);
  EXPECT_EQ(b->OverColorGrad(), 0x00FFA346);
  EXPECT_EQ(b->ColorScheme(), csNeoSky);
  EXPECT_FALSE(b->Gradient());

  // csCustom loads no colours, so here the stored ColorFace survives.
  const char* custom = R"(object B: TNuvButton
  ColorFace = $00123456
  ColorScheme = csCustom
  Gradient = True
end
)";
  // Assigning to c destroys the first component, so b points to nothing valid until the cast on
  // the next line renews it.
  c = CreateComponentFromText(custom, nullptr);
  b = dynamic_cast<TNuvButton*>(c.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->ColorFace(), 0x00123456);
  EXPECT_EQ(b->ColorScheme(), csCustom);
  EXPECT_TRUE(b->Gradient());
}

TEST_F(ButtonStored, WrittenInDeclarationOrderAndReadBackEqual) {
  TNuvButton* b = Make<TNuvButton>();
  b->SetName("Button1");
  b->SetColorScheme(csSun);
  // csSun switches the gradient off, so turning it on gives a state that comes back only if
  // Gradient is read after the scheme.
  b->SetGradient(true);
  b->SetCaption("&Apply");
  b->SetModalResult(mrOk);
  b->SetTabStop(false);
  b->SetLayout(blGlyphBottom);
  const std::string text = WriteComponentToText(*b);
  // The line break, the two blanks and the " = " tie the match to a whole property name at the
  // first level. Otherwise "ColorFace" would also be found inside "OverColorFace".
  auto pos = [&](const std::string& what) { return text.find("\n  " + what + " = "); };
  // Every colour and every own property is written; Cancel and Default at their defaults not.
  EXPECT_NE(pos("ColorFace"), std::string::npos);
  EXPECT_LT(pos("ColorFocusRect"), pos("ColorScheme"));
  EXPECT_LT(pos("ColorScheme"), pos("Gradient"));
  EXPECT_NE(pos("HotTrack"), std::string::npos);
  EXPECT_EQ(pos("Cancel"), std::string::npos);
  EXPECT_EQ(pos("Default"), std::string::npos);
  EXPECT_LT(pos("Caption"), pos("ModalResult"));
  EXPECT_LT(pos("ModalResult"), pos("TabStop"));
  // A new button has TabStop on, so False differs from the default and has to appear in the text.
  EXPECT_NE(text.find("TabStop = False"), std::string::npos);
  // The button has no glyph, and an empty one is left out.
  EXPECT_EQ(pos("Glyph"), std::string::npos);

  auto copy = CreateComponentFromText(text, nullptr);
  auto* r = dynamic_cast<TNuvButton*>(copy.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(ColorsOf(*r), ColorsOf(*b));
  EXPECT_EQ(r->ColorScheme(), csSun);
  EXPECT_TRUE(r->Gradient());
  EXPECT_EQ(r->Caption(), "&Apply");
  EXPECT_EQ(r->ModalResult(), mrOk);
  EXPECT_FALSE(r->TabStop());
  EXPECT_EQ(r->Layout(), blGlyphBottom);
}

// Uses no fixture, so it registers the class itself. The class info is compared by address, so
// both the palette page and the lookup by name must hand out the class's own object and not a
// copy.
TEST(ButtonRegistration, OnTheNuvControlsPage) {
  NuvButton::Register();
  const auto classes = PaletteClasses("NuvControls");
  EXPECT_NE(std::find(classes.begin(), classes.end(), &TNuvButton::StaticClassInfo()), classes.end());
  EXPECT_EQ(FindClass("TNuvButton"), &TNuvButton::StaticClassInfo());
}

}  // namespace
