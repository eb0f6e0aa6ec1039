/*
 * Checks three lookup tables that the streaming code relies on: form descriptions by class name,
 * palette pages with their classes, and cursor names by number. Each test registers entries or
 * takes built-in ones, then reads them back through the lookup functions. Nothing here takes a
 * registration back, so the names and pages carry a Stream prefix of their own to keep clear of
 * other entries.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nuvcontrols/input/CursorNames.h>
#include <nuvcontrols/streaming/FormResources.h>
#include <nuvcontrols/ui/Palette.h>
#include "streaming_test_classes.h"

using namespace Nuv;

namespace {

TEST(StreamingFormResources, FirstRegistrationWinsAndMissingOnesAreReported) {
  EXPECT_TRUE(RegisterFormResource("TStreamResForm", "object A: TStreamResForm\nend\n"));
  // A refused second registration returns false and leaves the stored text alone, which the lookup
  // below confirms.
  EXPECT_FALSE(RegisterFormResource("TStreamResForm", "something else"));
  auto text = FindFormResource("TStreamResForm");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, "object A: TStreamResForm\nend\n");
  EXPECT_FALSE(FindFormResource("TStreamNoResForm").has_value());
  EXPECT_EQ(FormResourceNotFoundMessage("TfrmMain"),
            "Application().CreateForm(TfrmMain): no form description of TfrmMain is linked into "
            "the program. Link one with nuv_add_form_resource(<target> <file>.lfm TfrmMain) (a "
            "static library too); for a form built in code, create it with "
            "Application().CreateForm(form, Nuv::Resourceless).");
}

TEST(StreamingPalette, KeepsClassesPerPageInOrderWithoutDuplicates) {
  const TClassInfo* item = &StreamTest::TItem::StaticClassInfo();
  const TClassInfo* other = &StreamTest::TOther::StaticClassInfo();
  const TClassInfo* root = &StreamTest::TRoot::StaticClassInfo();
  RegisterComponents("StreamTestPage", {other, item});
  // The repeated item is dropped and root is appended, giving other, item, root. Duplicates count
  // per page, so item can still go on StreamTestPage2.
  RegisterComponents("StreamTestPage", {item, root});
  RegisterComponents("StreamTestPage2", {item});
  EXPECT_EQ(PaletteClasses("StreamTestPage"), (std::vector<const TClassInfo*>{other, item, root}));
  EXPECT_EQ(PaletteClasses("StreamTestPage2"), (std::vector<const TClassInfo*>{item}));
  EXPECT_TRUE(PaletteClasses("StreamNoSuchPage").empty());
  const auto pages = PalettePages();
  auto first = std::find(pages.begin(), pages.end(), "StreamTestPage");
  auto second = std::find(pages.begin(), pages.end(), "StreamTestPage2");
  ASSERT_NE(first, pages.end());
  EXPECT_LT(first, second);
  // A palette class can be named in a description.
  EXPECT_EQ(FindClass("TStreamOther"), other);
}

TEST(StreamingCursorNames, EveryNameMapsBothWays) {
  // Covers the 23 numbers from -22 to 0, of which 22 have names.
  for (TCursor c = -22; c <= 0; ++c) {
    auto name = CursorToIdent(c);
    if (c == -5) {  // no standard cursor has this number
      EXPECT_FALSE(name.has_value());
      continue;
    }
    ASSERT_TRUE(name.has_value()) << c;
    EXPECT_EQ(IdentToCursor(*name), c);
  }
  EXPECT_EQ(IdentToCursor("crHandPoint"), crHandPoint);
  // Lookup is case sensitive.
  EXPECT_FALSE(IdentToCursor("crhandpoint").has_value());
}

}  // namespace
