// The track bar's model: defaults, setters, the value-to-offset mapping, schemes, source text
// and the published table.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Palette.h>
#include "trackbar_fixture.h"

using namespace trackbar_test;

namespace {
// Adds nothing to TrackBarFixture beyond a suite name of its own. Tests about defaults, schemes
// and stored text can take a bare bar from Make, while those that count paints or read pixels need
// MakeBar, which sizes the bar, processes the pending paints and zeroes the counter.
class TrackBarModel : public TrackBarFixture {};
}  // namespace

// The bar comes from Make, not MakeBar, because MakeBar overwrites the size, the colours, Min and
// Max, which are the very defaults checked here.
TEST_F(TrackBarModel, NewBarIsBlackOnButtonFaceAndItsSourceLinesSaySo) {
  auto* bar = Make<TNuvTrackBar>();
  EXPECT_EQ(bar->Position(), 0);
  EXPECT_EQ(bar->Min(), 0);
  EXPECT_EQ(bar->Max(), 10);
  EXPECT_EQ(bar->Frequency(), 1);
  EXPECT_TRUE(bar->SmoothCorners());
  EXPECT_EQ(bar->ColorScheme(), csCustom);
  EXPECT_EQ(bar->TickStyle(), tsNone);
  EXPECT_EQ(bar->TickMarks(), tmBottomRight);
  EXPECT_EQ(bar->Orientation(), trHorizontal);
  EXPECT_EQ(bar->Width(), 0) << "the constructor sets no size";

  const auto lines = bar->SchemeSourceLines();
  // One background line plus the 20 labels below. The count is asserted, not just expected, so
  // that indexing up to 20 cannot run past the list.
  ASSERT_EQ(lines->Count(), 21);
  const std::string indent(16, ' ');
  EXPECT_EQ((*lines)[0], indent + "FBackColor:=clBtnFace;");
  // The order of the source lines, which is not the published order: the enabled colours come
  // first (tick, slide, thumb, over, down) and the six-part disabled group and its tick last.
  const char* labels[] = {"FTickColor", "FSlideBorderColor", "FSlideFaceColor", "FSlideGradColor",
                          "FThumbBorderColor", "FThumbFaceColor", "FThumbGradColor",
                          "FOverThumbBorderColor", "FOverThumbFaceColor", "FOverThumbGradColor",
                          "FDownThumbBorderColor", "FDownThumbFaceColor", "FDownThumbGradColor",
                          "FDisabledTickColor", "FDisabledSlideBorderColor",
                          "FDisabledSlideFaceColor", "FDisabledSlideGradColor",
                          "FDisabledThumbBorderColor", "FDisabledThumbFaceColor",
                          "FDisabledThumbGradColor"};
  for (int i = 0; i < 20; ++i) EXPECT_EQ((*lines)[i + 1], indent + labels[i] + ":=clBlack;");
}

// One bar goes through all the cases, so each scheme also has to replace the lines that the one
// before it left.
TEST_F(TrackBarModel, SchemeSourceLinesFollowTheLoadedScheme) {
  struct Case {
    TColorScheme scheme;
    int line;  // 1-based
    // Held without the 16 leading spaces, which the comparison adds.
    const char* text;
  };
  const Case cases[] = {
      {csDesert, 1, "FBackColor:=clBtnFace;"},
      {csDesert, 3, "FSlideBorderColor:=$000082BF;"},
      {csSilver, 4, "FSlideFaceColor:=clSilver;"},
      {csSilver, 7, "FThumbFaceColor:=$00E1E1E1;"},
      {csRose, 6, "FThumbBorderColor:=$000000D7;"},
      {csSun, 21, "FDisabledThumbGradColor:=$00CFCFCF;"},
  };
  auto* bar = Make<TNuvTrackBar>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bar->SetColorScheme(c.scheme);
    const auto lines = bar->SchemeSourceLines();
    ASSERT_EQ(lines->Count(), 21);
    EXPECT_EQ((*lines)[c.line - 1], std::string(16, ' ') + c.text);
  }
}

TEST_F(TrackBarModel, SchemesWriteAllColoursAndStaySelectedSingleColoursMakeItCustom) {
  auto* bar = Make<TNuvTrackBar>();
  bar->SetColorScheme(csSky);
  EXPECT_EQ(bar->ColorScheme(), csSky);
  EXPECT_EQ(bar->ThumbFaceColor(), 0x00FFD9B3);
  // The literal does not fit a 32-bit int, so C++ makes it unsigned; the cast gives both sides of
  // the comparison the same type.
  EXPECT_EQ(bar->BackColor(), static_cast<TGraphicsColor>(0x8000000F));
  EXPECT_EQ(bar->DownThumbGradColor(), 0x00FFBF80);
  EXPECT_EQ(bar->DisabledSlideFaceColor(), 0x00D8D8D8);

  // Writing back the value just read shows that the assignment itself drops the scheme, not a
  // change of colour.
  bar->SetThumbFaceColor(bar->ThumbFaceColor());  // even the current value
  EXPECT_EQ(bar->ColorScheme(), csCustom);
  // A colour set by hand beside one still holding its csSky value: selecting csCustom afterwards
  // must leave both alone.
  bar->SetOverThumbGradColor(0x00123456);
  bar->SetColorScheme(csCustom);
  EXPECT_EQ(bar->ColorScheme(), csCustom);
  EXPECT_EQ(bar->OverThumbGradColor(), 0x00123456) << "csCustom keeps the colours";
  EXPECT_EQ(bar->ThumbFaceColor(), 0x00FFD9B3);
}

// Each of the 21 colour setters stores its own field only, switches to csCustom and paints
// inside the call; the scheme setter instead waits for the paint cycle.
TEST_F(TrackBarModel, ColourSettersRepaintAtOnceTheSchemeSetterRequestsARepaint) {
  // Pairs a setter with its getter as member pointers, so that one loop can write through one row
  // and read back through all of them.
  struct Colour {
    const char* name;
    void (TNuvTrackBar::*set)(TGraphicsColor);
    TGraphicsColor (TNuvTrackBar::*get)() const;
  };
  using T = TNuvTrackBar;
  const Colour colours[] = {
      {"BackColor", &T::SetBackColor, &T::BackColor},
      {"TickColor", &T::SetTickColor, &T::TickColor},
      {"DisabledTickColor", &T::SetDisabledTickColor, &T::DisabledTickColor},
      {"SlideBorderColor", &T::SetSlideBorderColor, &T::SlideBorderColor},
      {"SlideFaceColor", &T::SetSlideFaceColor, &T::SlideFaceColor},
      {"SlideGradColor", &T::SetSlideGradColor, &T::SlideGradColor},
      {"DisabledSlideBorderColor", &T::SetDisabledSlideBorderColor, &T::DisabledSlideBorderColor},
      {"DisabledSlideFaceColor", &T::SetDisabledSlideFaceColor, &T::DisabledSlideFaceColor},
      {"DisabledSlideGradColor", &T::SetDisabledSlideGradColor, &T::DisabledSlideGradColor},
      {"DisabledThumbBorderColor", &T::SetDisabledThumbBorderColor, &T::DisabledThumbBorderColor},
      {"DisabledThumbFaceColor", &T::SetDisabledThumbFaceColor, &T::DisabledThumbFaceColor},
      {"DisabledThumbGradColor", &T::SetDisabledThumbGradColor, &T::DisabledThumbGradColor},
      {"ThumbBorderColor", &T::SetThumbBorderColor, &T::ThumbBorderColor},
      {"ThumbFaceColor", &T::SetThumbFaceColor, &T::ThumbFaceColor},
      {"ThumbGradColor", &T::SetThumbGradColor, &T::ThumbGradColor},
      {"OverThumbBorderColor", &T::SetOverThumbBorderColor, &T::OverThumbBorderColor},
      {"OverThumbFaceColor", &T::SetOverThumbFaceColor, &T::OverThumbFaceColor},
      {"OverThumbGradColor", &T::SetOverThumbGradColor, &T::OverThumbGradColor},
      {"DownThumbBorderColor", &T::SetDownThumbBorderColor, &T::DownThumbBorderColor},
      {"DownThumbFaceColor", &T::SetDownThumbFaceColor, &T::DownThumbFaceColor},
      {"DownThumbGradColor", &T::SetDownThumbGradColor, &T::DownThumbGradColor},
  };
  auto* bar = MakeBar(100, 28);
  for (const Colour& c : colours) {
    SCOPED_TRACE(c.name);
    // Puts a named scheme back before each row. Without it ColorScheme would still be csCustom
    // from the previous setter, and the check below would prove nothing.
    bar->SetColorScheme(csDesert);
    std::vector<TGraphicsColor> before;
    // Read in table order, so before[i] belongs to colours[i] in the comparison below.
    for (const Colour& o : colours) before.push_back((bar->*o.get)());
    // Zeroed after the scheme change, so the count covers the colour setter alone.
    bar->paints = 0;
    (bar->*c.set)(0x00ABCDEF);
    EXPECT_EQ(bar->paints, 1);
    EXPECT_EQ(bar->ColorScheme(), csCustom);
    // c refers to an element of colours, so comparing addresses finds the row just written. That
    // row must show the new colour and the other 20 their earlier values, which catches a setter
    // that stores into a neighbour's field.
    for (size_t i = 0; i < std::size(colours); ++i)
      EXPECT_EQ((bar->*colours[i].get)(), &colours[i] == &c ? 0x00ABCDEF : before[i])
          << colours[i].name;
  }

  // The slide's middle row, well clear of the thumb, shows the scheme's slide fill only after
  // the paint cycle.
  bar->SetColorScheme(csCustom);
  // Face and gradient end get the same colour, so the slide is filled flat and the pixel read does
  // not depend on its row.
  bar->SetSlideFaceColor(0x00112233);
  bar->SetSlideGradColor(0x00112233);
  // On a 28 high bar the slide covers rows 10 to 17, so y = 13 is its row 3. Position is 0, which
  // keeps the thumb in columns 0 to 9, away from x = 50.
  ASSERT_EQ(Px(*bar, 50, 13), 0x00112233);
  bar->paints = 0;
  bar->SetColorScheme(csDesert);
  EXPECT_EQ(bar->paints, 0);
  // The getters could already return the new scheme here; the presented pixel shows that the old
  // picture stays until paints are processed.
  EXPECT_EQ(Px(*bar, 50, 13), 0x00112233);
  Driver().ProcessPaints();
  EXPECT_EQ(bar->paints, 1);
  // Each channel goes 3/8 of the way: 0x28 + 147 * 3 / 8 = 95 (0x5F), 0xB9 + 48 * 3 / 8 = 203
  // (0xCB), and 0xFF stays.
  EXPECT_EQ(Px(*bar, 50, 13), 0x005FCBFF) << "row 3 of 8 from 0x0028B9FF towards 0x00BBE9FF";
}

TEST_F(TrackBarModel, OtherSettersRepaintAtOnceEvenWithTheCurrentValue) {
  struct Case {
    const char* name;
    std::function<void(TNuvTrackBar&)> write;
  };
  // Each entry writes a property's own value back, so nothing about the bar changes and a setter
  // that skipped equal values would show 0 paints.
  const Case cases[] = {
      {"SmoothCorners", [](auto& b) { b.SetSmoothCorners(b.SmoothCorners()); }},
      {"Position", [](auto& b) { b.SetPosition(b.Position()); }},
      {"Min", [](auto& b) { b.SetMin(b.Min()); }},
      {"Max", [](auto& b) { b.SetMax(b.Max()); }},
      {"Frequency", [](auto& b) { b.SetFrequency(b.Frequency()); }},
      {"TickStyle", [](auto& b) { b.SetTickStyle(b.TickStyle()); }},
      {"TickMarks", [](auto& b) { b.SetTickMarks(b.TickMarks()); }},
      {"Orientation", [](auto& b) { b.SetOrientation(b.Orientation()); }},
  };
  auto* bar = MakeBar(100, 28);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar->paints = 0;
    c.write(*bar);
    // Exactly one: Min and Max also adjust Position, and that must not add a second paint.
    EXPECT_EQ(bar->paints, 1);
  }
}

// Position is clamped to Min first and Max second, painted, then reported, on every assignment.
TEST_F(TrackBarModel, PositionClampsLowerBoundFirstAndReportsEveryAssignmentAfterThePaint) {
  struct Case {
    int32_t min, max, value, stored;
  };
  // With Min 10 and Max 0, the value 5 is raised to 10 and then cut to 0. Values below, between
  // and above the bounds all end at Max; the opposite clamping order would give 10.
  const Case cases[] = {
      {0, 100, 37, 37},   {0, 100, -5, 0},    {0, 100, 150, 100},
      {10, 0, 5, 0},      {10, 0, -3, 0},     {10, 0, 20, 0},
      {5, 5, 9, 5},       {INT_MIN, INT_MAX, INT_MIN, INT_MIN},
  };
  auto* bar = MakeBar(100, 28);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " := " << c.value);
    // Min is lowered as far as it goes first, so SetMax does not meet a higher Min left by the
    // previous case. The case's own Min comes last and may then lie above Max, as in the 10..0
    // rows.
    bar->SetMin(INT_MIN);
    bar->SetMax(c.max);
    bar->SetMin(c.min);
    int changes = 0;
    // paintsSeen starts at -1, which no paint count can equal, so a handler that never ran is not
    // mistaken for one that ran before the paint.
    int32_t seen = 0, paintsSeen = -1;
    bar->paints = 0;
    bar->OnChange = [&](TObject* sender) {
      EXPECT_EQ(sender, bar);
      ++changes;
      seen = bar->Position();
      // Copies the counter while the event runs: 1 means the paint was already done, 0 would mean
      // the event came first.
      paintsSeen = bar->paints;
    };
    bar->SetPosition(c.value);
    EXPECT_EQ(bar->Position(), c.stored);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seen, c.stored);
    EXPECT_EQ(paintsSeen, 1) << "the paint comes before the event";
    bar->SetPosition(bar->Position());
    EXPECT_EQ(changes, 2) << "an unchanged value is reported too";
    // The handler holds references to locals of this iteration, so it has to go before they do.
    bar->OnChange = nullptr;
  }
}

TEST_F(TrackBarModel, MinAndMaxPullPositionAlongWithoutOnChange) {
  auto* bar = MakeBar(100, 28);
  bar->SetPosition(50);
  int changes = 0;
  bar->OnChange = [&](TObject*) { ++changes; };
  // 50 lies below the new Min and is raised to 60, the start of the range, hence offset 0.
  bar->SetMin(60);
  EXPECT_EQ(bar->Position(), 60);
  EXPECT_EQ(bar->ThumbRect().Left, 0) << "offset of 60 on 60..100";
  // Min is still 60, so the range is reversed for a moment: Position is held at 60 by Min and then
  // cut to 40 by Max.
  bar->SetMax(40);  // not compared with Min
  EXPECT_EQ(bar->Max(), 40);
  EXPECT_EQ(bar->Position(), 40);
  // Widening the range again moves nothing: Position stays at 40 and does not return to the 60 or
  // 50 it had earlier.
  bar->SetMin(-100);
  bar->SetMax(100);
  EXPECT_EQ(bar->Position(), 40);
  EXPECT_EQ(bar->ThumbRect().Left, 63) << "round(140 * 90 / 200)";
  EXPECT_EQ(changes, 0);
}

// 100 x 28, 0..100: the track is 90 pixels long, so offsets are round(Position * 0.9).
TEST_F(TrackBarModel, OffsetsFromPositionsRoundHalfToEven) {
  // offset is the thumb's leading edge in pixels, (position - min) * 90 / (max - min), rounded.
  struct Case {
    int32_t min, max, position, offset;
  };
  // The two exact halves, 4.5 and 22.5, go down to the even neighbours 4 and 22; rounding half up
  // would give 5 and 23. The INT_MIN..INT_MAX rows span 4294967295, more than 32 bits hold, so the
  // arithmetic has to be wider than int32_t.
  const Case cases[] = {
      {0, 100, 50, 45}, {0, 100, 5, 4} /* 4.5 */, {0, 100, 25, 22} /* 22.5 */,
      {0, 100, 100, 90}, {0, 10, 5, 45}, {-50, 50, 0, 45},
      {10, 0, 7, 90} /* Max below Min: every value stores Max, at the far end */,
      {5, 5, 5, 0} /* one value: the thumb stands at the start */,
      {INT_MIN, INT_MAX, INT_MAX, 90}, {INT_MIN, INT_MAX, 0, 45},
  };
  auto* bar = MakeBar(100, 28);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.position);
    bar->SetMin(INT_MIN);
    bar->SetMax(c.max);
    bar->SetMin(c.min);
    bar->SetPosition(c.position);
    EXPECT_EQ(bar->ThumbRect().Left, c.offset);
    // Checks the picture as well as the rectangle, so a stale paint cannot hide behind a correct
    // ThumbRect.
    EXPECT_EQ(PaintedThumbStart(*bar), c.offset);
  }
}

TEST_F(TrackBarModel, PublishesItsPropertiesInDeclarationOrderWithoutDefaults) {
  std::vector<std::string> names;
  for (const TPropInfo* p : TNuvTrackBar::StaticClassInfo().AllProps()) {
    names.push_back(p->Name);
    // The name is already added here, so the window is entries 5 to 34, BackColor to Orientation:
    // the 21 colours and the nine properties after them. The four bounds before and the general
    // control properties after are not checked.
    if (names.size() > 4 && names.size() <= 34) {
      EXPECT_FALSE(p->DefaultOrd) << p->Name;
    }
  }
  // BorderWidth, Constraints, drag and drop, HelpContext and PopupMenu are not provided by
  // the layer.
  const std::vector<std::string> expected = {
      "Left", "Height", "Top", "Width", "BackColor", "TickColor", "DisabledTickColor",
      "SlideBorderColor", "SlideFaceColor", "SlideGradColor", "DisabledSlideBorderColor",
      "DisabledSlideFaceColor", "DisabledSlideGradColor", "DisabledThumbBorderColor",
      "DisabledThumbFaceColor", "DisabledThumbGradColor", "ThumbBorderColor", "ThumbFaceColor",
      "ThumbGradColor", "OverThumbBorderColor", "OverThumbFaceColor", "OverThumbGradColor",
      "DownThumbBorderColor", "DownThumbFaceColor", "DownThumbGradColor", "SmoothCorners",
      "ColorScheme", "Position", "Min", "Max", "Frequency", "TickStyle", "TickMarks",
      "Orientation", "Align", "Anchors", "Cursor", "Enabled", "Hint", "ParentShowHint",
      "ShowHint", "Tag", "Visible", "OnChange"};
  // The opt-in additions follow the bar's own list (trackbar_keyboard_test.cpp).
  ASSERT_GE(names.size(), expected.size());
  // Compares only the leading part, since more properties follow. The size assertion above keeps
  // the end iterator inside names.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + expected.size()), expected);
  Register();
  const auto page = PaletteClasses("NuvControls");
  // The page holds pointers to class infos, so the class is found by the address of its own.
  EXPECT_NE(std::find(page.begin(), page.end(), &TNuvTrackBar::StaticClassInfo()), page.end());
}

// A stored bar lists every property; read back, its colours are assigned before ColorScheme, so
// a stored scheme wins over stored colours while csCustom keeps them.
TEST_F(TrackBarModel, StoredSchemeOverwritesStoredColoursOnReading) {
  auto* bar = MakeBar(100, 28, trVertical, -5, 50);
  bar->SetName("TrackBar1");
  bar->SetColorScheme(csRose);
  bar->SetTickStyle(tsManual);
  // 20 is above the Max of 10 that a new bar starts with, so reading it back intact at the end
  // shows that loading does not clamp against the defaults.
  bar->SetPosition(20);
  const std::string text = WriteComponentToText(*bar);
  // The newline and two spaces tie the match to the start of a line; otherwise ThumbFaceColor
  // would also be found inside DisabledThumbFaceColor.
  auto pos = [&](const std::string& what) { return text.find("\n  " + what + " = "); };
  EXPECT_LT(pos("DownThumbGradColor"), pos("SmoothCorners"));
  EXPECT_LT(pos("ColorScheme"), pos("Position"));
  EXPECT_NE(text.find("ColorScheme = csRose"), std::string::npos);
  // 1 is also the value a new bar has, and it is written all the same.
  EXPECT_NE(text.find("Frequency = 1"), std::string::npos) << "no stored defaults";
  EXPECT_NE(text.find("TickMarks = tmBottomRight"), std::string::npos);

  struct Case {
    const char* scheme;
    TGraphicsColor thumbFace;
  };
  // Both rows store the same edited thumb colour. Under csRose the scheme, read later, replaces it
  // with its own; under csCustom the edited one survives.
  const Case cases[] = {{"csRose", 0x009DC2FF}, {"csCustom", 0x00123456}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scheme);
    std::string edited = text;
    // The + 3 steps over the newline and the indent to the name itself. If the text were not
    // found, npos + 3 would wrap round to 2, which the assertion below rejects.
    const auto at = edited.find("\n  ThumbFaceColor = ") + 3;
    ASSERT_GT(at, 3u);
    // Replaces up to the end of the line, whatever length the stored value has.
    edited.replace(at, edited.find('\n', at) - at, "ThumbFaceColor = $00123456");
    const auto sch = edited.find("ColorScheme = csRose");
    edited.replace(sch, std::string("ColorScheme = csRose").size(),
                   std::string("ColorScheme = ") + c.scheme);
    auto copy = CreateComponentFromText(edited, nullptr);
    // copy keeps ownership; r is only a typed view of it and is null if the text produced another
    // class.
    auto* r = dynamic_cast<TNuvTrackBar*>(copy.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ThumbFaceColor(), c.thumbFace);
    EXPECT_EQ(r->Orientation(), trVertical);
    EXPECT_EQ(r->TickStyle(), tsManual);
    EXPECT_EQ(r->Min(), -5);
    EXPECT_EQ(r->Max(), 50);
    // Position is read before Min and Max but clamped only once both are in place.
    EXPECT_EQ(r->Position(), 20);
  }
}
