// Description files the program does not link in: checked with every error at its place, and
// rendered by the snapshot tool's form creation, the program's own form or a plain one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nuvcontrols/controls/NuvControls.h>
#include "demo/main.h"
#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/backend/headless/HeadlessDriver.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/FormDescriptions.h>
#include <nuvcontrols/ui/FormFactory.h>
#include <nuvcontrols/ui/Timer.h>
#include "tools/SnapshotDescription.h"

using namespace Nuv;

namespace {

// These tests feed form descriptions, as text, to a check that lists errors and notes by line and
// column, and to the form creation of the snapshot tool, whose result is rendered headlessly and
// compared pixel by pixel. Messages are reduced to a comparable, printable form, so a whole list
// is matched at once, order included. Creation is held against a second way to the same picture:
// the registered form, a form built in code, or a control nested in a form's text. Each test gets
// a freshly initialised application, which is reset afterwards.
struct TMsg {
  int Line;
  int Column;
  std::string Text;
  friend bool operator==(const TMsg&, const TMsg&) = default;
  friend std::ostream& operator<<(std::ostream& o, const TMsg& m) {
    return o << m.Line << ":" << m.Column << ": " << m.Text;
  }
};

// Keeps the order of the messages, so the tests also pin that errors come in text order. Position
// and text are copied into a type with == and <<, which lets a failed comparison print both lists
// readably.
std::vector<TMsg> Plain(const std::vector<TDescriptionMessage>& in) {
  std::vector<TMsg> out;
  for (const auto& m : in) out.push_back({m.Line, m.Column, m.Text});
  return out;
}

// Reads the demo's description from the source tree at run time. If the file can't be opened the
// result is an empty string, with no failure raised here; the calling test has to notice.
std::string DemoDescription() {
  // Two levels up from the test data directory: /r/tests/data gives /r, then /r/demo/main.lfm. A
  // trailing slash on the macro would use up one of the two steps.
  const auto path = std::filesystem::path(NUV_TEST_DATA_DIR).parent_path().parent_path() / "demo/main.lfm";
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Stops at the first difference, going row by row from the top, and puts its "x,y" into where.
// When the pictures are equal where is left as it was.
bool SamePicture(const TBitmap& a, const TBitmap& b, std::string& where) {
  // Sizes come first: the loops run over a's size alone and would otherwise ask b for pixels it
  // doesn't have.
  if (a.Width() != b.Width() || a.Height() != b.Height()) {
    where = "sizes differ";
    return false;
  }
  for (int32_t y = 0; y < a.Height(); ++y)
    for (int32_t x = 0; x < a.Width(); ++x)
      if (a.PixelColor(x, y) != b.PixelColor(x, y)) {
        where = std::to_string(x) + "," + std::to_string(y);
        return false;
      }
  return true;
}

class Descriptions : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before any description is read: a class that isn't registered is reported as
    // unknown.
    RegisterAllClasses();
    // Set at both ends of a test, so that a changed value is neither taken over from an earlier
    // test nor left to a later one.
    RequireDerivedFormResource = true;
    Application().Initialize(std::make_unique<THeadlessBackend>());
  }
  void TearDown() override {
    Application().Reset();
    RequireDerivedFormResource = true;  // the default again
  }
};

}  // namespace

TEST_F(Descriptions, ACheckReportsEveryErrorAtItsPlaceInTextOrder) {
  const std::string text =
      "object Form1: TForm1\n"               // 1: a form class of someone else's program
      "  Caption = 'x'\n"
      "  Colour = clRed\n"                    // 3: no such property
      "  object Panel1: TNuvPanel\n"
      "    Width = 'wide'\n"                  // 5: wrong kind of value
      "    ColorScheme = csNoSuchScheme\n"    // 6: no such value
      "    object Inner: TNoSuchControl\n"    // 7: unknown class: its inside is not looked at
      "      Whatever = 1\n"
      "    end\n"
      "  end\n"
      "  object Panel1: TNuvPanel\n"          // 11: the name again
      "    OnClick = Panel1Click\n"           // 12: a handler of TForm1: a note
      "  end\n"
      "  object Timer1: TTimer\n"
      "    Interval = -5\n"                   // 15: below the range
      "  end\n"
      "end\n";
  std::vector<TDescriptionMessage> notes;
  const auto errors = CheckDescription(text, &notes);
  EXPECT_EQ(Plain(errors),
            (std::vector<TMsg>{
                {3, 3, "unknown property Colour of TForm"},
                {5, 13, "integer expected for Width"},
                {6, 19, "csNoSuchScheme is not a value of ColorScheme"},
                {7, 19, "unknown class TNoSuchControl (not registered: call "
                        "Nuv::RegisterAllClasses() before reading descriptions, or "
                        "Nuv::RegisterClass(TNoSuchControl::StaticClassInfo()) for a class of "
                        "your own)"},
                {11, 10, "duplicate name Panel1"},
                {15, 16, "integer out of range for Interval (0..2147483647)"},
            }));
  EXPECT_EQ(Plain(notes),
            (std::vector<TMsg>{{1, 15, "TForm1 is not a class of this program: checked as a TForm"}}));
}

// After a syntax error inside an object the check goes on at the next line that can start a
// property, an object or an 'end', so one run lists what an editor should mark; the broken
// property itself is left out rather than misread.
TEST_F(Descriptions, ACheckGoesOnAfterASyntaxErrorInsideAnObject) {
  const std::string text =
      "object Form1: TForm\n"
      "  Caption = 'x\n"          // 2: unterminated
      "  Width = 200\n"
      "  Colour = clRed\n"        // 4: no such property
      "  Height = = 3\n"          // 5: a second '='
      "  Hint = 'a' +\n"          // 6-7: a number after '+'; line 7 cannot start a property
      "    3\n"
      "  object P: TNuvPanel\n"
      "    @Left = 1\n"           // 9: a character no token starts with
      "    Top = 'high'\n"        // 10: wrong kind of value
      "  end\n"
      "  Left 5\n"                // 12: no '='; the 'end' on the next line still closes Form1
      "end\n";
  EXPECT_EQ(Plain(CheckDescription(text)),
            (std::vector<TMsg>{
                {2, 13, "unterminated string"},
                {4, 3, "unknown property Colour of TForm"},
                {5, 12, "value expected"},
                {7, 5, "string expected after '+'"},
                {9, 5, "unexpected character '@'"},
                {10, 11, "integer expected for Top"},
                {12, 8, "'=' expected"},
            }));
}

TEST_F(Descriptions, AnErrorThatEndsTheParseComesLastAndAValidTextHasNoErrors) {
  struct TCase {
    const char* Text;
    // The complete list expected, in order; an extra message fails the case as much as a missing
    // one.
    std::vector<TMsg> Errors;
  };
  const TCase cases[] = {
      {"object Form1: TForm\n  Colour = 1\n  object : TNuvPanel\n    Width = 'x'\n  end\nend\n",
       {{2, 3, "unknown property Colour of TForm"}, {3, 10, "object name expected"}}},
      {"object Form1: TForm\n  Width = 'x'\n",
       {{2, 11, "integer expected for Width"}, {3, 1, "unexpected end of text: 'end' expected"}}},
      {"object Form1: TForm\nend\nWidth = 1\n", {{3, 1, "text after the final 'end'"}}},
      {"Width = 1\n", {{1, 1, "'object' expected"}}},
      // The end of the text met twice at one place, by the property and by its object: once.
      {"object Form1: TForm\n  Width", {{2, 8, "unexpected end of text: '=' expected"}}},
      {"object Form1: TForm\n  Anchors = [akTop", {{2, 19, "unexpected end of text: ']' expected"}}},
  };
  for (const TCase& c : cases) EXPECT_EQ(Plain(CheckDescription(c.Text)), c.Errors) << c.Text;
  // However many errors a text holds, the list stays readable.
  std::string many = "object Form1: TForm\n";
  for (int i = 0; i < 500; ++i) many += "  Width 1\n";
  many += "end\n";
  const auto listed = Plain(CheckDescription(many));
  // ASSERT rather than EXPECT, since back() on an empty list is undefined.
  ASSERT_EQ(listed.size(), 101u);
  EXPECT_EQ(listed.back(), (TMsg{102, 9, "more than 100 errors: the check stops here"}));
  std::vector<TDescriptionMessage> notes;
  EXPECT_TRUE(CheckDescription(DemoDescription(), &notes).empty());
  // The demo's own class is in this program: its handlers are checked, not noted.
  EXPECT_TRUE(notes.empty());
  // The form class is known here, so a missing handler is an error, where a foreign class would
  // only give a note.
  EXPECT_EQ(Plain(CheckDescription("object frmMain: TfrmMain\n  OnCreate = FormGone\nend\n")),
            (std::vector<TMsg>{{2, 14, "method FormGone not found in TfrmMain"}}));
}

// The same form is made twice, from the file's text and through the registered class, and must
// look the same to the pixel.
TEST_F(Descriptions, TheDemosDescriptionRendersAsTheRegisteredForm) {
  std::vector<TDescriptionMessage> notes;
  TCustomForm* fromFile = Snapshot::CreateFormFromDescription(DemoDescription(), notes);
  ASSERT_NE(fromFile, nullptr);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(fromFile->ClassName(), "TfrmMain");
  TBitmap picture;
  {
    THeadlessDriver d(*fromFile);
    // Copied out because the form and its driver don't last: the driver ends with this block,
    // before the Reset below, and the second form is rendered on a new backend.
    picture.Assign(d.Presented());
  }
  Application().Reset();
  Application().Initialize(std::make_unique<THeadlessBackend>());
  TCustomForm* registered = CreateRegisteredForm("TfrmMain", Application());
  THeadlessDriver d(*registered);
  std::string where;
  EXPECT_TRUE(SamePicture(picture, d.Presented(), where)) << where;
}

TEST_F(Descriptions, AFormOfAnotherProgramIsReadIntoAPlainFormWithItsHandlersUnbound) {
  const std::string text =
      "object Form1: TForm1\n"
      "  Left = 10\n"
      "  Height = 120\n"
      "  Top = 10\n"
      "  Width = 200\n"
      "  OnCreate = FormCreate\n"
      "  object Timer1: TTimer\n"
      "    Interval = 50\n"
      "    OnTimer = Timer1Timer\n"
      "  end\n"
      "  object NuvPanel1: TNuvPanel\n"
      "    Left = 20\n"
      "    Height = 60\n"
      "    Top = 20\n"
      "    Width = 100\n"
      "    Anchors = [akTop, akLeft, akRight]\n"
      "    ColorScheme = csSky\n"
      "    OnClick = NuvPanel1Click\n"
      "  end\n"
      "end\n";
  std::vector<TDescriptionMessage> notes;
  TCustomForm* form = Snapshot::CreateFormFromDescription(text, notes);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->ClassName(), "TForm");
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_EQ(Plain(notes),
            (std::vector<TMsg>{
                {6, 14, "OnCreate = FormCreate is left unbound: this program has no method "
                        "FormCreate to bind it to (its form class is not linked in)"},
                {9, 15, "OnTimer = Timer1Timer is left unbound: this program has no method "
                        "Timer1Timer to bind it to (its form class is not linked in)"},
                {18, 15, "OnClick = NuvPanel1Click is left unbound: this program has no method "
                         "NuvPanel1Click to bind it to (its form class is not linked in)"},
            }));
  auto* timer = dynamic_cast<TTimer*>(form->FindComponent("Timer1"));
  ASSERT_NE(timer, nullptr);
  // The missing handler doesn't stop the timer: it runs with nothing bound to OnTimer.
  EXPECT_TRUE(timer->Running());
  // The same form built in code shows the same picture, and its anchors act alike.
  TForm built(nullptr);
  built.SetBounds(10, 10, 200, 120);
  auto* panel = CreateComponent<NuvPanel::TNuvPanel>(&built);
  // The constructor argument alone doesn't place the panel on the form; the parent is set
  // separately, and before the bounds and anchors.
  panel->SetParent(&built);
  panel->SetBounds(20, 20, 100, 60);
  panel->SetAnchors(TAnchors{akTop, akLeft, akRight});
  panel->SetColorScheme(NuvPanel::csSky);
  // Declared after built, so both drivers are destroyed before the form that one of them drives.
  THeadlessDriver fromText(*form), fromCode(built);
  // Both forms grow from 200x120 to 260x150 after creation, so the comparison covers the anchors
  // and not just the first layout.
  fromText.Resize(260, 150);
  fromCode.Resize(260, 150);
  std::string where;
  EXPECT_TRUE(SamePicture(fromText.Presented(), fromCode.Presented(), where)) << where;
  // Held left and right, the panel takes up the whole gain in width: 100 + (260 - 200) = 160.
  EXPECT_EQ(dynamic_cast<TControl*>(form->FindComponent("NuvPanel1"))->Width(), 160);
}

TEST_F(Descriptions, ADescriptionOfOneControlShowsItAsPlacedOnAFormEndingWhereItEnds) {
  const std::string button =
      "object B1: TNuvButton\n"
      "  Left = 10\n"
      "  Top = 15\n"
      "  Width = 120\n"
      "  Height = 30\n"
      "  Caption = '&Hello'\n"
      "  ColorScheme = csNeoGrass\n"
      "end\n";
  std::vector<TDescriptionMessage> notes;
  TCustomForm* alone = Snapshot::CreateFormFromDescription(button, notes);
  ASSERT_NE(alone, nullptr);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(alone->ClassName(), "TForm");
  auto* b = dynamic_cast<NuvButton::TNuvButton*>(alone->FindComponent("B1"));
  ASSERT_NE(b, nullptr);
  // The control has been put on a plain form made for it, which is what the call returns.
  EXPECT_EQ(b->Parent(), alone);
  TBitmap picture;
  {
    THeadlessDriver d(*alone);
    picture.Assign(d.Presented());
  }
  // The form ends where the control does, with no margin: 10 + 120 = 130 wide and 15 + 30 = 45
  // high.
  EXPECT_EQ(picture.Width(), 130);
  EXPECT_EQ(picture.Height(), 45);
  std::string inForm = "object Form1: TForm\n  Width = 130\n  Height = 45\n";
  std::istringstream lines(button);
  // Nests the same button text in a form of that size. getline drops the line break, so it is put
  // back along with two more spaces of indent.
  for (std::string line; std::getline(lines, line);) inForm += "  " + line + "\n";
  inForm += "end\n";
  TCustomForm* holder = Snapshot::CreateFormFromDescription(inForm, notes);
  THeadlessDriver d(*holder);
  std::string where;
  EXPECT_TRUE(SamePicture(picture, d.Presented(), where)) << where;
}

TEST_F(Descriptions, AComponentThatIsNotAControlHasNothingToShow) {
  std::vector<TDescriptionMessage> notes;
  try {
    Snapshot::CreateFormFromDescription("object Timer1: TTimer\n  Interval = 50\nend\n", notes);
    // Reached only when nothing was thrown; without it a missing error would pass unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "the top object Timer1: TTimer is neither a form nor a control, so there is "
                 "nothing to show");
  }
  // The refused timer must not stay behind as a component of the application.
  EXPECT_EQ(Application().ComponentCount(), 0);
}

TEST_F(Descriptions, ABadDescriptionLeavesNoFormBehind) {
  std::vector<TDescriptionMessage> notes;
  // The error lies in a nested object, so the read fails after the form's own line has been
  // accepted; the count below shows that nothing half-made remains.
  EXPECT_THROW(Snapshot::CreateFormFromDescription(
                   "object Form1: TForm1\n  object B: TNuvButton\n    Nope = 1\n  end\nend\n", notes),
               EReadError);
  EXPECT_EQ(Application().ComponentCount(), 0);
  // The form is file:line:column: text; passing true puts "note: " before the text, and errors
  // carry no such word.
  EXPECT_EQ(Snapshot::Located("a.lfm", {3, 5, "unknown property Nope of TNuvButton"}),
            "a.lfm:3:5: unknown property Nope of TNuvButton");
  EXPECT_EQ(Snapshot::Located("a.lfm", {1, 2, "x"}, true), "a.lfm:1:2: note: x");
}
