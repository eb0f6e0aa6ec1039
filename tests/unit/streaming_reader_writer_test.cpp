/*
 * Checks that form descriptions survive the way from text to components and back. One group of
 * tests reads the same untidy description into a root and looks at one side of the result, such as
 * values, ownership, events or loading state, or compares what is written with the canonical text.
 * The others cover string quoting, character codes, anonymous objects, a failing setter and, with
 * panels on a form, fonts that are stored in full or inherited.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/streaming/internal/StringQuoting.h>
#include <nuvcontrols/ui/FontPersistent.h>
#include "streaming_test_classes.h"

using namespace Nuv;
using StreamTest::TItem;
using StreamTest::TOther;
using StreamTest::TRoot;

namespace {

// Values out of table order, values equal to defaults, hex, concatenation and char codes.
constexpr const char* kScrambled = R"(object Root: TStreamRoot
  Caption = 'It''s ' +
    'a test'#13#10'line'
  Count = -5
  Active = False
  OnClick = ItemClick
  object Item1: TStreamItem
    Font.Style = [fsUnderline, fsBold]
    Font.Color = clRed
    Color = $00123456
    Cursor = crHandPoint
    Kind = tkLarge
    Options = [soC, soB]
    Active = True
    Count = $10
    OnClick = ItemClick
    object Inner: TStreamItem
      Color = clBtnFace
      Cursor = -30
      Limited = -10
    end
  end
  object Other1: TStreamOther
    Text = ''
  end
end
)";

// What the writer makes of it: table order, defaults left out, Count (no default) always.
constexpr const char* kCanonical = R"(object Root: TStreamRoot
  Count = -5
  Caption = 'It''s a test'#13#10'line'
  OnClick = ItemClick
  object Item1: TStreamItem
    Count = 16
    Active = True
    Kind = tkLarge
    Options = [soB, soC]
    Color = $00123456
    Cursor = crHandPoint
    Font.Color = clRed
    Font.Style = [fsBold, fsUnderline]
    OnClick = ItemClick
    object Inner: TStreamItem
      Count = 0
      Color = clBtnFace
      Cursor = -30
      Limited = -10
    end
  end
  object Other1: TStreamOther
    Count = 0
    Text = ''
  end
end
)";

class StreamingReadWrite : public ::testing::Test {
 protected:
  // The reader finds classes such as TStreamItem by name, so they have to be registered before the
  // first read.
  static void SetUpTestSuite() { StreamTest::RegisterTestClasses(); }
};

TEST_F(StreamingReadWrite, WritesInTableOrderWithoutDefaultsAndRoundTrips) {
  TRoot root(nullptr);
  ReadComponentFromText(root, kScrambled);
  const std::string written = WriteComponentToText(root);
  EXPECT_EQ(written, kCanonical);

  // The canonical text has to be a fixed point: reading it into a fresh root and writing it again
  // changes nothing.
  TRoot again(nullptr);
  ReadComponentFromText(again, written);
  EXPECT_EQ(WriteComponentToText(again), written);
}

TEST_F(StreamingReadWrite, ValuesReachTheComponents) {
  TRoot root(nullptr);
  ReadComponentFromText(root, kScrambled);
  EXPECT_EQ(root.Name(), "Root");
  EXPECT_EQ(root.Count, -5);
  EXPECT_EQ(root.Caption, "It's a test\r\nline");

  ASSERT_NE(root.Item1, nullptr);
  TItem& item = *root.Item1;
  EXPECT_EQ(item.Count, 16);
  EXPECT_EQ(item.Kind, StreamTest::tkLarge);
  // A set is held as one bit per member, so [soC, soB] gives the same value whichever order the
  // text uses.
  EXPECT_EQ(item.Options, (1u << StreamTest::soB) | (1u << StreamTest::soC));
  EXPECT_EQ(item.Color, 0x00123456);
  EXPECT_EQ(item.Cursor, crHandPoint);
  EXPECT_EQ(item.Font.Color(), clRed);
  EXPECT_EQ(item.Font.Style(), (TFontStyles{fsBold, fsUnderline}));

  ASSERT_EQ(item.Items.size(), 1u);
  TItem& inner = *item.Items[0];
  EXPECT_EQ(inner.Color, clBtnFace);  // a system colour, negative as a signed value
  EXPECT_EQ(inner.Cursor, -30);
  EXPECT_EQ(inner.Limited, -10);
}

TEST_F(StreamingReadWrite, ChildrenAreOwnedByRootPlacedUnderTheirParentAndBoundToFields) {
  TRoot root(nullptr);
  ReadComponentFromText(root, kScrambled);
  ASSERT_EQ(root.ComponentCount(), 3);  // Item1, Inner, Other1: all owned by root
  TComponent* item1 = root.FindComponent("Item1");
  TComponent* inner = root.FindComponent("Inner");
  TComponent* other = root.FindComponent("Other1");
  ASSERT_TRUE(item1 && inner && other);
  EXPECT_EQ(root.Item1, item1);
  EXPECT_EQ(root.Other1, other);
  // Owner and parent are separate: the root owns all three components, but Inner's parent is
  // Item1. The root's Items therefore holds only its two direct children, in the order of the
  // text.
  EXPECT_EQ(dynamic_cast<TItem*>(inner)->ParentItem, item1);
  EXPECT_EQ(dynamic_cast<TItem*>(other)->ParentItem, &root);
  EXPECT_EQ(root.Items, (std::vector<TItem*>{root.Item1, root.Other1}));
}

TEST_F(StreamingReadWrite, EventsAreBoundByNameAndFire) {
  TRoot root(nullptr);
  ReadComponentFromText(root, kScrambled);
  ASSERT_TRUE(root.Item1->OnClick);
  ASSERT_TRUE(root.OnClick);
  EXPECT_FALSE(root.Item1->OnMouseDown);
  // Both events are bound to the same ItemClick, so Clicks goes on from 1 to 2 when the root fires
  // its own. EventBindings keeps the method's name, which the callable alone could not give back.
  root.Item1->OnClick(root.Item1);
  EXPECT_EQ(root.Clicks, 1);
  EXPECT_EQ(root.LastSender, root.Item1);
  root.OnClick(&root);
  EXPECT_EQ(root.Clicks, 2);
  EXPECT_EQ(root.Item1->EventBindings().at("OnClick"), "ItemClick");
  EXPECT_EQ(root.Items[1]->EventBindings().size(), 0u);
}

TEST_F(StreamingReadWrite, LoadingIsSetWhilePropertiesAreAppliedAndLoadedRunsOnceAfter) {
  TRoot root(nullptr);
  ReadComponentFromText(root, kScrambled);
  // Items[0] of Item1 is Inner, so nested components are covered too. Loaded has to find the
  // loading state already cleared, while SetWhileLoading shows that properties were applied when
  // it was still set.
  std::vector<TItem*> all{&root, root.Item1, root.Item1->Items[0], root.Other1};
  for (TItem* c : all) {
    SCOPED_TRACE(c->Name());
    EXPECT_EQ(c->LoadedCalls, 1);
    EXPECT_FALSE(c->LoadingInLoaded);
    EXPECT_FALSE(c->LoadingState());
  }
  EXPECT_TRUE(root.SetWhileLoading);
  EXPECT_TRUE(root.Item1->SetWhileLoading);
}

TEST_F(StreamingReadWrite, CreateComponentFromTextBuildsTheTopObjectFromItsClass) {
  TRoot owner(nullptr);
  // The result has an owner and is held by a unique_ptr as well. It is declared after owner, so it
  // is destroyed first, while its owner still exists.
  std::unique_ptr<TComponent> made = CreateComponentFromText(kScrambled, &owner);
  auto* root = dynamic_cast<TRoot*>(made.get());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Owner(), &owner);
  EXPECT_EQ(root->ComponentCount(), 3);
  EXPECT_EQ(WriteComponentToText(*root), kCanonical);

  EXPECT_THROW(CreateComponentFromText("object X: TNoSuchClass\nend\n", nullptr), EReadError);
}

// Many editors start a UTF-8 file with a byte-order mark: it is no part of the description
// (errors after it: streaming_read_errors_test).
TEST_F(StreamingReadWrite, AByteOrderMarkAtTheStartIsSkipped) {
  TRoot root(nullptr);
  ReadComponentFromText(root, std::string("\xEF\xBB\xBF") + kScrambled);
  EXPECT_EQ(WriteComponentToText(root), kCanonical);
  EXPECT_TRUE(CheckDescription(std::string("\xEF\xBB\xBF") + kScrambled).empty());
}

TEST_F(StreamingReadWrite, StringsOfEveryByteRoundTrip) {
  TRoot root(nullptr);
  // All 256 byte values, zero included. From 0x80 up they do not form valid UTF-8 in this order
  // and cannot be written as codes: #128 would be read back as the two bytes C2 80.
  for (int b = 0; b < 256; ++b) root.Caption += static_cast<char>(b);
  root.Caption += "''end";
  const std::string text = WriteComponentToText(root);
  // Control characters never appear raw: the value stays on one line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  // The four line ends counted above are those of the object line, Count, Caption and end; other
  // bytes below 0x20 have to appear as codes.
  EXPECT_EQ(std::count_if(text.begin(), text.end(),
                          [](char c) { return c != '\n' && static_cast<unsigned char>(c) < 0x20; }),
            0);
  TRoot back(nullptr);
  ReadComponentFromText(back, text);
  EXPECT_EQ(back.Caption, root.Caption);
  EXPECT_EQ(WriteComponentToText(back), text);
}

// The quoting tools of their own use (the fuzz seeds): tabs raw inside the quotes, one byte
// for one, and read back as the same string; everything else as the writer writes it.
TEST_F(StreamingReadWrite, TabsQuotedRawReadBackAsTheWritersCodes) {
  const std::string value = "a\tb'\x7F\t\n\t";
  EXPECT_EQ(QuoteString(value), "'a'#9'b'''#127#9#10#9");
  const std::string raw = QuoteString(value, TTabQuoting::Raw);
  // Only tabs change: after #127 or #10 a new quoted piece is opened for them. The quote is
  // doubled and the line feed stays a code in both modes.
  EXPECT_EQ(raw, "'a\tb'''#127'\t'#10'\t'");
  // 1000 tabs and two quotes; as #9 codes the tabs alone would take 2000 bytes.
  EXPECT_EQ(QuoteString(std::string(1000, '\t'), TTabQuoting::Raw).size(), 1002u);
  EXPECT_EQ(QuoteString("", TTabQuoting::Raw), "''");
  TRoot back(nullptr);
  ReadComponentFromText(back, "object R: TStreamRoot\n  Caption = " + raw + "\nend\n");
  EXPECT_EQ(back.Caption, value);
}

TEST_F(StreamingReadWrite, CharacterCodesAboveAsciiAreUtf8) {
  TRoot root(nullptr);
  // Codes are Unicode code points, decimal or, after $, hexadecimal, and each becomes its UTF-8
  // bytes: #$E9 gives C3 A9, #8364 gives E2 82 AC and #128512 gives F0 9F 98 80.
  ReadComponentFromText(root, "object R: TStreamRoot\n  Caption = #$E9#8364'x'#128512\nend\n");
  EXPECT_EQ(root.Caption, "\xC3\xA9\xE2\x82\xAC" "x\xF0\x9F\x98\x80");
  // The codes on either side of the surrogates and the last code point are characters.
  ReadComponentFromText(root, "object R: TStreamRoot\n  Caption = #55295#$E000#1114111\nend\n");
  // 55295 is D7FF, just below the surrogates, $E000 is just above them, and 1114111 is 10FFFF.
  // They take three, three and four bytes.
  EXPECT_EQ(root.Caption, "\xED\x9F\xBF" "\xEE\x80\x80" "\xF4\x8F\xBF\xBF");
}

TEST_F(StreamingReadWrite, AnonymousObjectsAndCaseOfKeywords) {
  TRoot root(nullptr);
  // Keywords and True are accepted in other cases than the writer's, an object without a name and
  // colon is anonymous, and the last End needs no line end.
  ReadComponentFromText(root, "OBJECT TStreamRoot\n  Active = true\n  Object TStreamItem\n  END\nEnd");
  EXPECT_TRUE(root.Active);
  ASSERT_EQ(root.Items.size(), 1u);
  EXPECT_EQ(WriteComponentToText(root),
            "object TStreamRoot\n  Count = 0\n  Active = True\n  object TStreamItem\n"
            "    Count = 0\n  end\nend\n");
}

TEST_F(StreamingReadWrite, FontTableOrderAndDefaults) {
  std::vector<std::string> names;
  for (const TPropInfo* p : TFontPersistent::StaticClassInfo().AllProps()) names.push_back(p->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Color", "Name", "Size", "Style"}));

  TRoot root(nullptr);
  root.Font.SetName("Serif");
  root.Font.SetSize(12);
  const std::string text = WriteComponentToText(root);
  // Name comes before Size as in the property table; Color and Style still have their defaults and
  // are left out.
  EXPECT_EQ(text, "object TStreamRoot\n  Count = 0\n  Font.Name = 'Serif'\n  Font.Size = 12\nend\n");
}

TEST_F(StreamingReadWrite, AFailingSetterLeavesNoChildrenBehind) {
  TRoot root(nullptr);
  const char* text = R"(object Root: TStreamRoot
  object Item1: TStreamItem
    object Inner: TStreamItem
    end
  end
  object T: TStreamTrap
    Trap = 13
  end
end
)";
  // The exception comes from setting Trap, not from parsing, so children may exist by then. Item1,
  // its nested Inner and the trap itself must not remain, the root's Item1 field has to be null
  // and its loading state ended.
  EXPECT_THROW(ReadComponentFromText(root, text), std::runtime_error);
  EXPECT_EQ(root.ComponentCount(), 0);
  EXPECT_TRUE(root.Items.empty());
  EXPECT_EQ(root.Item1, nullptr);
  EXPECT_FALSE(root.LoadingState());
}

}  // namespace

// ---------------------------------------------------------------- fonts of controls

class StoredFonts : public HeadlessFixture {};

// A control whose font does not follow its parent's is written with every font value, the
// defaults too: read back under a parent with a font of its own, it keeps the values it had
// instead of taking the parent's. One that follows its parent writes no font at all.
TEST_F(StoredFonts, AFontOfItsOwnIsStoredInFullEvenAtTheDefaults) {
  auto* outer = Make<NuvPanel::TNuvPanel>();
  outer->SetName("Outer");
  outer->SetParentFont(false);
  outer->Font().SetName("Serif");
  outer->Font().SetSize(14);
  auto* own = Make<NuvPanel::TNuvPanel>(outer);
  own->SetName("Own");
  own->SetParentFont(false);
  // The default values differ from Outer's Serif 14, so if they were left out of the text, Own
  // could come back with the parent's font unnoticed by the writer.
  own->Font().Assign(TFont());
  auto* follows = Make<NuvPanel::TNuvPanel>(outer);
  follows->SetName("Follows");
  ASSERT_TRUE(follows->ParentFont());
  const std::string text = WriteComponentToText(*form);
  // Cuts out one object's text, from its heading up to the next end line. That is the whole object
  // only when it has no children, as with Own and Follows; for Outer it would stop at the first
  // child's end.
  auto block = [&](const std::string& name) {
    const size_t at = text.find("object " + name + ":");
    return at == std::string::npos ? std::string() : text.substr(at, text.find("end\n", at) - at);
  };
  const std::string ownText = block("Own");
  for (const char* line : {"Font.Color = clDefault", "Font.Name = 'default'", "Font.Size = 0",
                           "Font.Style = []", "ParentFont = False"})
    EXPECT_NE(ownText.find(line), std::string::npos) << line << " missing in\n" << ownText;
  // A search for Font also matches ParentFont, so not even ParentFont = True may be written.
  EXPECT_EQ(block("Follows").find("Font"), std::string::npos) << block("Follows");

  TForm back(nullptr);
  ReadComponentFromText(back, text);
  auto* ownBack = dynamic_cast<TControl*>(back.FindComponent("Own"));
  auto* followsBack = dynamic_cast<TControl*>(back.FindComponent("Follows"));
  ASSERT_TRUE(ownBack && followsBack);
  EXPECT_FALSE(ownBack->ParentFont());
  EXPECT_EQ(ownBack->Font().Name(), TFont().Name());
  EXPECT_EQ(ownBack->Font().Size(), TFont().Size());
  EXPECT_TRUE(followsBack->ParentFont());
  // The text gives Follows no font, so these values can only reach it from Outer, its parent.
  EXPECT_EQ(followsBack->Font().Name(), "Serif");
  EXPECT_EQ(followsBack->Font().Size(), 14);
  EXPECT_EQ(WriteComponentToText(back), text);
}
