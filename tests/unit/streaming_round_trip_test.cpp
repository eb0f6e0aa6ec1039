// Every control's published properties at values other than their defaults, read from a
// description, written and read again: the second text is the first, and every value read is
// the value written. The rows name each property at least once (the coverage test says which
// are missing), so a new property joins the round trip with a row.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include <nuvcontrols/nuvcontrols.h>

namespace {

struct TRow {
  const char* Name;
  const char* Class;
  // Property lines of the control, as the writer spells them.
  std::vector<const char*> Lines;
};

// A sibling before the control, so that a tab order other than 0 is one a form can hold.
constexpr const char* kSibling = "  object First: TNuvPanel\n  end\n";

const std::vector<TRow> kRows = {
    {"ButtonCustomColours", "TNuvButton",
     {"Left = 7", "Height = 33", "Top = 9", "Width = 91", "ColorFace = $00010203",
      "ColorGrad = $00020304", "ColorDark = $00030405", "ColorLight = $00040506",
      "ColorBorder = $00050607", "ColorText = $00060708", "OverColorFace = $00070809",
      "OverColorGrad = $0008090A", "OverColorDark = $00090A0B", "OverColorLight = $000A0B0C",
      "OverColorBorder = $000B0C0D", "OverColorText = $000C0D0E", "DownColorFace = $000D0E0F",
      "DownColorGrad = $000E0F10", "DownColorDark = $000F1011", "DownColorLight = $00101112",
      "DownColorBorder = $00111213", "DownColorText = $00121314",
      "DisabledColorFace = $00131415", "DisabledColorGrad = $00141516",
      "DisabledColorDark = $00151617", "DisabledColorLight = $00161718",
      "DisabledColorBorder = $00171819", "DisabledColorText = $0018191A",
      "ColorFocusRect = $00191A1B", "ColorScheme = csCustom", "Ctl3D = False",
      "Layout = blGlyphBottom", "Spacing = -3", "TransparentGlyph = False", "Gradient = False",
      "HotTrack = False", "Anchors = [akTop, akRight, akBottom]", "Cancel = True",
      "Caption = 'Go on'", "Default = True", "Enabled = False", "Font.Color = clRed",
      "Font.Name = 'DejaVu Serif'", "Font.Size = 13", "Font.Style = [fsBold, fsStrikeOut]",
      "ModalResult = 2", "ParentFont = False", "ParentShowHint = False", "ShowHint = True",
      "TabOrder = 0", "TabStop = False", "Visible = False"}},
    {"ButtonScheme", "TNuvButton", {"ColorScheme = csNeoRose", "TabOrder = 1"}},
    // Selected, a scheme sets every colour; a new button's white gradient ends under
    // csNeoDesert are replaced by the scheme's own when read back, as stored schemes do.
    {"ButtonAligned", "TNuvButton", {"ColorScheme = csNeoGrass", "Align = alBottom", "TabOrder = 1"}},
    {"PanelCustomColours", "TNuvPanel",
     {"Left = 11", "Height = 61", "Top = 13", "Width = 121", "ColorFace = $00102030",
      "ColorGrad = $00203040", "ColorLight = $00304050", "ColorDark = $00405060",
      "ColorScheme = csCustom", "FillDirection = fdDiagonal", "Alignment = taRightJustify",
      "Anchors = [akLeft, akBottom]", "BevelInner = bvLowered", "BevelOuter = bvSpace",
      "BevelWidth = 3", "BorderStyle = bsSingle", "Caption = 'Group'", "Cursor = crHandPoint",
      "Enabled = False", "Font.Color = clBlue", "Font.Name = 'DejaVu Sans Mono'", "Font.Size = 7",
      "Font.Style = [fsItalic]", "Hint = 'a panel'", "ParentFont = False", "ShowHint = True",
      "TabOrder = 0", "TabStop = True", "Tag = -8", "Visible = False"}},
    {"PanelScheme", "TNuvPanel", {"ColorScheme = csSun", "FillDirection = fdHorizontal", "TabOrder = 1"}},
    {"PanelAlignedAutoSize", "TNuvPanel", {"Align = alLeft", "AutoSize = True", "TabOrder = 1"}},
    // Max below the default Min, stored before Min: the range comes back whole.
    {"ProgressBarNegativeRange", "TNuvProgressBar",
     {"Left = 3", "Height = 21", "Top = 4", "Width = 150", "ColorBorder = $00A0B0C0",
      "BackColorFace = $00B0C0D0", "BackColorGrad = $00C0D0E0", "ForeColorFace = $00D0E0F0",
      "ForeColorGrad = $00E0F000", "ColorScheme = csCustom", "Max = -10", "Min = -50",
      "Position = -20", "Step = -3", "Orientation = pbVertical", "Anchors = [akRight]",
      "Cursor = crCross", "Enabled = False", "Hint = 'bar'", "ShowHint = True", "Visible = False"}},
    // Min above the default Max.
    {"ProgressBarHighRange", "TNuvProgressBar",
     {"ColorScheme = csToxic", "Max = 900", "Min = 200", "Position = 1000", "Align = alTop"}},
    // Position stored before Min and Max: outside the default range 0..10.
    {"TrackBarCustomColours", "TNuvTrackBar",
     {"Left = 5", "Height = 30", "Top = 6", "Width = 140", "BackColor = $00000001",
      "TickColor = $00000002", "DisabledTickColor = $00000003", "SlideBorderColor = $00000004",
      "SlideFaceColor = $00000005", "SlideGradColor = $00000006",
      "DisabledSlideBorderColor = $00000007", "DisabledSlideFaceColor = $00000008",
      "DisabledSlideGradColor = $00000009", "DisabledThumbBorderColor = $0000000A",
      "DisabledThumbFaceColor = $0000000B", "DisabledThumbGradColor = $0000000C",
      "ThumbBorderColor = $0000000D", "ThumbFaceColor = $0000000E", "ThumbGradColor = $0000000F",
      "OverThumbBorderColor = $00000010", "OverThumbFaceColor = $00000011",
      "OverThumbGradColor = $00000012", "DownThumbBorderColor = $00000013",
      "DownThumbFaceColor = $00000014", "DownThumbGradColor = $00000015",
      "SmoothCorners = False", "ColorScheme = csCustom", "Position = 50", "Min = 20",
      "Max = 100", "Frequency = 5", "TickStyle = tsAuto", "TickMarks = tmBoth",
      "Orientation = trHorizontal", "Anchors = [akTop]", "Cursor = crSizeWE", "Enabled = False",
      "Hint = 'slide'", "ParentShowHint = False", "ShowHint = True", "Tag = 12",
      "Visible = False"}},
    // Below the default Min, and a vertical bar (whose paint can move Position).
    {"TrackBarVerticalNegative", "TNuvTrackBar",
     {"Left = 2", "Height = 120", "Top = 2", "Width = 28", "ColorScheme = csSky",
      "Position = -30", "Min = -40", "Max = -5", "Orientation = trVertical",
      "TickStyle = tsManual", "TickMarks = tmTopLeft"}},
    {"TrackBarAligned", "TNuvTrackBar",
     {"ColorScheme = csRose", "Position = 7", "Min = 7", "Max = 7", "Align = alClient"}},
    // Names for assistive technology, on every control.
    {"ButtonAccessible", "TNuvButton",
     {"ColorScheme = csNeoSky", "Caption = 'OK'", "AccessibleName = 'Confirm'",
      "AccessibleDescription = 'Saves it'"}},
    {"PanelAccessible", "TNuvPanel",
     {"AccessibleName = 'Tools'", "AccessibleDescription = 'The tool panel'"}},
    {"ProgressBarAccessible", "TNuvProgressBar",
     {"AccessibleName = 'Download'", "AccessibleDescription = 'Of the update'"}},
    {"TrackBarAccessible", "TNuvTrackBar",
     {"AccessibleName = 'Volume'", "AccessibleDescription = 'How loud'"}},
    // The busy style and the text.
    {"ProgressBarBusyText", "TNuvProgressBar",
     {"Position = 12", "Style = pbstMarquee", "MarqueeInterval = 55", "ShowText = True",
      "TextFormat = '%v of %m'"}},
    // The opt-in keyboard, wheel and reversed ends.
    {"TrackBarKeyboard", "TNuvTrackBar",
     {"Position = 4", "Keyboard = True", "LineSize = 3", "PageSize = 7", "WheelStep = 2",
      "Reversed = True"}},
};

std::string Description(const TRow& row) {
  std::string text = "object Form1: TForm\n  Left = 0\n  Height = 240\n  Top = 0\n  Width = 320\n";
  text += kSibling;
  text += std::string("  object Control1: ") + row.Class + "\n";
  for (const char* line : row.Lines) text += std::string("    ") + line + "\n";
  return text + "  end\nend\n";
}

// The property lines of Control1 in a written text.
std::set<std::string> ControlLines(const std::string& text) {
  std::set<std::string> lines;
  std::istringstream in(text);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    const size_t start = line.find_first_not_of(' ');
    const std::string trimmed = start == std::string::npos ? "" : line.substr(start);
    if (trimmed.rfind("object Control1:", 0) == 0) inside = true;
    else if (inside && trimmed == "end") break;
    else if (inside) lines.insert(trimmed);
  }
  return lines;
}

class StreamingRoundTrip : public ::testing::TestWithParam<TRow> {
 protected:
  static void SetUpTestSuite() {
    NuvButton::Register();
    NuvPanel::Register();
    NuvProgressBar::Register();
    NuvTrackBar::Register();
  }
  void SetUp() override { Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>()); }
  void TearDown() override { Nuv::Application().Reset(); }

  // Reads text into a new form, shown and painted as a program shows it, and writes it.
  static std::string ReadAndWrite(const std::string& text, bool show) {
    Nuv::TForm form(nullptr);
    Nuv::ReadComponentFromText(form, text);
    const std::string written = Nuv::WriteComponentToText(form);
    if (show) {
      form.Show();
      form.ProcessPaint();
      EXPECT_EQ(Nuv::WriteComponentToText(form), written) << "painting changed what is stored";
    }
    return written;
  }
};

TEST_P(StreamingRoundTrip, EveryValueComesBackAndTheTextIsStable) {
  const TRow& row = GetParam();
  const std::string first = ReadAndWrite(Description(row), true);
  const std::set<std::string> read = ControlLines(first);
  for (const char* line : row.Lines)
    EXPECT_TRUE(read.count(line)) << "read back without \"" << line << "\":\n" << first;
  EXPECT_EQ(ReadAndWrite(first, false), first);
}

std::string RowName(const ::testing::TestParamInfo<TRow>& info) { return info.param.Name; }

INSTANTIATE_TEST_SUITE_P(Controls, StreamingRoundTrip, ::testing::ValuesIn(kRows), RowName);

// Every published property of every control (a nested object's by their dotted names; events
// bind methods of a form class and have their own tests) is set by some row.
TEST(StreamingRoundTripRows, NameEveryPublishedProperty) {
  Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>());
  NuvButton::Register();
  NuvPanel::Register();
  NuvProgressBar::Register();
  NuvTrackBar::Register();
  std::map<std::string, std::set<std::string>> named;
  for (const TRow& row : kRows)
    for (const std::string line : row.Lines) named[row.Class].insert(line.substr(0, line.find(" = ")));
  for (const char* cls : {"TNuvButton", "TNuvPanel", "TNuvProgressBar", "TNuvTrackBar"}) {
    const Nuv::TClassInfo* info = Nuv::FindClass(cls);
    ASSERT_NE(info, nullptr) << cls;
    for (const Nuv::TPropInfo* p : info->AllProps()) {
      if (p->Kind == Nuv::TPropKind::Event) continue;
      if (p->Kind == Nuv::TPropKind::Object) {
        for (const Nuv::TPropInfo* sub : p->ObjectClass->AllProps())
          EXPECT_TRUE(named[cls].count(p->Name + "." + sub->Name))
              << cls << "." << p->Name << "." << sub->Name << " has no row";
        continue;
      }
      EXPECT_TRUE(named[cls].count(p->Name)) << cls << "." << p->Name << " has no row";
    }
  }
  Nuv::Application().Reset();
}

}  // namespace

namespace {

// What a description that breaks a range becomes: the setters' own rules, applied once the
// whole range is read, whatever order the text gives the values in.
struct TRangeCase {
  const char* Class;
  const char* Body;
  int32_t Min, Max, Position;
};

template <class T>
void ExpectRange(const Nuv::TComponent& c, const TRangeCase& k) {
  const auto& bar = dynamic_cast<const T&>(c);
  EXPECT_EQ(bar.Min(), k.Min) << k.Body;
  EXPECT_EQ(bar.Max(), k.Max) << k.Body;
  EXPECT_EQ(bar.Position(), k.Position) << k.Body;
}

TEST(StreamingRangeAtLoadEnd, TheSettersRulesHoldOnceForTheWholeRange) {
  Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>());
  NuvProgressBar::Register();
  NuvTrackBar::Register();
  const TRangeCase cases[] = {
      // Track bar (0..10 when new): Position clamped to the range read, low end first.
      {"TNuvTrackBar", "Position = 50\n Max = 100", 0, 100, 50},
      {"TNuvTrackBar", "Position = 500\n Max = 100", 0, 100, 100},
      {"TNuvTrackBar", "Position = -7\n Min = -5", -5, 10, -5},
      {"TNuvTrackBar", "Max = 100\n Position = 100", 0, 100, 100},
      {"TNuvTrackBar", "Max = 100\n Position = 101", 0, 100, 100},
      {"TNuvTrackBar", "Min = 20\n Max = 5\n Position = 9", 20, 5, 5},
      // Progress bar (0..100 when new): Min above Max goes back, then Max; Position below
      // Min goes back to its own.
      {"TNuvProgressBar", "Max = -10\n Min = -50\n Position = -50", -50, -10, -50},
      {"TNuvProgressBar", "Position = 150\n Min = 120\n Max = 200", 120, 200, 150},
      {"TNuvProgressBar", "Max = 5\n Min = 5", 5, 5, 0},
      {"TNuvProgressBar", "Max = 5\n Min = 6", 0, 5, 0},
      {"TNuvProgressBar", "Max = -1\n Min = 6", 0, 100, 0},
      {"TNuvProgressBar", "Min = 50\n Position = 49", 50, 100, 0},
      {"TNuvProgressBar", "Min = 50\n Position = 50", 50, 100, 50},
  };
  for (const TRangeCase& k : cases) {
    const std::string text = std::string("object Bar: ") + k.Class + "\n " + k.Body + "\nend\n";
    const auto c = Nuv::CreateComponentFromText(text, nullptr);
    if (std::string(k.Class) == "TNuvTrackBar") ExpectRange<NuvTrackBar::TNuvTrackBar>(*c, k);
    else ExpectRange<NuvProgressBar::TNuvProgressBar>(*c, k);
  }
  Nuv::Application().Reset();
}

}  // namespace
