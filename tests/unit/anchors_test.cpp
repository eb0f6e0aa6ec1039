// Anchors: where a control goes when its parent is resized, through the window's resize.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/CustomControl.h>

using namespace Nuv;

namespace {

constexpr TAnchors A(std::initializer_list<TAnchorKind> kinds) {
  return TAnchors(kinds);
}

// One flat colour, so the control's place can be read from the window.
class TBlock : public TCustomControl {
 public:
  explicit TBlock(TComponent* owner) : TCustomControl(owner) {}
  TGraphicsColor fill = clBlue;
  void Paint() override {
    Canvas().Brush().SetColor(fill);
    Canvas().FillRect(ClientRect());
  }
};

class Anchors : public HeadlessFixture {
 protected:
  TBlock* Block(int32_t l, int32_t t, int32_t w, int32_t h, TAnchors anchors,
                TWinControl* parent = nullptr) {
    TBlock* b = Make<TBlock>(parent);
    b->SetBounds(l, t, w, h);
    b->SetAnchors(anchors);
    return b;
  }
};

struct TCase {
  const char* name;
  TAnchors anchors;
  TRect after;  // Left, Top, Right, Bottom once the 300 x 200 form is 400 x 260
};

}  // namespace

// The form is 300 x 200, the control at (100, 50) sized 60 x 40; the form grows by 100 x 60.
TEST_F(Anchors, EachCombinationMovesOrStretchesAsItsEdgesSay) {
  const TCase cases[] = {
      {"left top (default)", A({akLeft, akTop}), {100, 50, 160, 90}},
      {"right", A({akTop, akRight}), {200, 50, 260, 90}},
      {"bottom", A({akLeft, akBottom}), {100, 110, 160, 150}},
      {"right bottom", A({akRight, akBottom}), {200, 110, 260, 150}},
      {"left right", A({akTop, akLeft, akRight}), {100, 50, 260, 90}},
      {"top bottom", A({akLeft, akTop, akBottom}), {100, 50, 160, 150}},
      {"all four", A({akLeft, akTop, akRight, akBottom}), {100, 50, 260, 150}},
      // Centre (130, 70) of 300 x 200 keeps its relative place: (173.3, 91) of 400 x 260.
      {"neither horizontally", A({akTop}), {143, 50, 203, 90}},
      {"neither vertically", A({akLeft}), {100, 71, 160, 111}},
      {"none", {}, {143, 71, 203, 111}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TBlock* b = Block(100, 50, 60, 40, c.anchors);
    auto& d = Driver();
    d.Resize(400, 260);
    EXPECT_EQ(b->BoundsRect(), c.after);
    // Painted there: the window shows the block at its new place and the form around it.
    EXPECT_EQ(d.Pixel(c.after.Left, c.after.Top), clBlue);
    EXPECT_EQ(d.Pixel(c.after.Right - 1, c.after.Bottom - 1), clBlue);
    EXPECT_NE(d.Pixel(c.after.Right, c.after.Bottom), clBlue);
    // And back: the same size gives the same place as before.
    d.Resize(300, 200);
    EXPECT_EQ(b->BoundsRect(), (TRect{100, 50, 160, 90}));
    driver.reset();
    form->DestroyComponent(b);
    form->Hide();
  }
}

// A centred control's share of a growth that is not whole: half a pixel rounds away from the
// origin, and a whole share moves it by exactly that.
TEST_F(Anchors, ACentredControlsShareOfAnOddGrowthRoundsHalfAway) {
  struct TOdd {
    int32_t width, height;
    TRect after;
  };
  // The control at (100, 50) sized 100 x 100 in the 300 x 200 form.
  const TOdd cases[] = {
      {301, 201, {101, 51, 201, 151}},  // centre 150.5 and 100.5: left 100.5, top 50.5
      {302, 202, {101, 51, 201, 151}},  // a whole share: 101 and 51
      {303, 203, {102, 52, 202, 152}},  // 101.5 and 51.5
      {299, 199, {100, 50, 200, 150}},  // shrinking by one: 99.5 and 49.5 round away to 100 and 50
  };
  for (const TOdd& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    TBlock* b = Block(100, 50, 100, 100, {});
    auto& d = Driver();
    d.Resize(c.width, c.height);
    EXPECT_EQ(b->BoundsRect(), c.after);
    d.Resize(300, 200);
    driver.reset();
    form->DestroyComponent(b);
    form->Hide();
  }
}

TEST_F(Anchors, DistancesAreThoseAtPlacementNotAtTheFirstResize) {
  TBlock* b = Block(200, 150, 60, 30, A({akRight, akBottom}));  // 40 from the right, 20 from the bottom
  auto& d = Driver();
  d.Resize(250, 180);
  EXPECT_EQ(b->BoundsRect(), (TRect{150, 130, 210, 160}));
  d.Resize(500, 400);
  EXPECT_EQ(b->BoundsRect(), (TRect{400, 350, 460, 380}));
  // Shrunk below the control, it keeps the distance and goes out at the left.
  d.Resize(50, 40);
  EXPECT_EQ(b->BoundsRect(), (TRect{-50, -10, 10, 20}));

  // Placed again by the program: the distances are taken anew from there.
  d.Resize(300, 200);
  b->SetBounds(10, 10, 60, 30);  // 230 from the right, 160 from the bottom
  d.Resize(400, 300);
  EXPECT_EQ(b->BoundsRect(), (TRect{110, 110, 170, 140}));
}

TEST_F(Anchors, StretchingStopsAtNothingAndComesBack) {
  TBlock* b = Block(100, 20, 100, 30, A({akLeft, akTop, akRight}));  // 100 from the right
  auto& d = Driver();
  d.Resize(150, 200);
  EXPECT_EQ(b->Width(), 0);
  d.Resize(400, 200);
  EXPECT_EQ(b->BoundsRect(), (TRect{100, 20, 300, 50}));
}

TEST_F(Anchors, AlignWinsOverAnchors) {
  TBlock* top = Block(0, 0, 10, 30, A({akRight, akBottom}));
  top->SetAlign(alTop);
  TBlock* right = Block(0, 0, 40, 10, A({akLeft, akTop}));
  right->SetAlign(alRight);
  auto& d = Driver();
  d.Resize(400, 260);
  EXPECT_EQ(top->BoundsRect(), (TRect{0, 0, 400, 30}));
  EXPECT_EQ(right->BoundsRect(), (TRect{360, 30, 400, 260}));
  // Unaligned again, the anchors hold it where the alignment left it.
  top->SetAlign(alNone);
  d.Resize(500, 300);
  EXPECT_EQ(top->BoundsRect(), (TRect{100, 40, 500, 70}));
}

TEST_F(Anchors, ControlsPlacedInAParentWithoutAreaKeepTheirPlaceWhenItGetsOne) {
  // Built in code before the parent was sized: the parent's first size is where the
  // distances are taken, so the control stays where the program put it.
  auto* panel = Make<TBlock>();
  panel->fill = clYellow;
  TBlock* b = Block(200, 100, 50, 20, A({akRight, akBottom}), panel);
  panel->SetBounds(0, 0, 300, 200);
  EXPECT_EQ(b->BoundsRect(), (TRect{200, 100, 250, 120}));
  panel->SetBounds(0, 0, 350, 220);
  EXPECT_EQ(b->BoundsRect(), (TRect{250, 120, 300, 140}));
}

TEST_F(Anchors, NestedAnchorsFollowTheStretchedParent) {
  auto* panel = Make<TBlock>();
  panel->fill = clYellow;
  panel->SetBounds(10, 10, 280, 180);
  panel->SetAnchors(A({akLeft, akTop, akRight, akBottom}));
  TBlock* b = Block(220, 150, 50, 20, A({akRight, akBottom}), panel);  // 10 from each far edge
  auto& d = Driver();
  d.Resize(400, 300);
  EXPECT_EQ(panel->BoundsRect(), (TRect{10, 10, 390, 290}));
  EXPECT_EQ(b->BoundsRect(), (TRect{320, 250, 370, 270}));
  EXPECT_EQ(d.Pixel(10 + 320, 10 + 250), clBlue);
  EXPECT_EQ(d.Pixel(10 + 319, 10 + 250), clYellow);
}

TEST_F(Anchors, AControlWithDefaultAnchorsPaintsExactlyAsWithoutAnchorHandling) {
  // The whole window after a resize is what a fresh window of that size shows.
  auto* panel = Make<NuvPanel::TNuvPanel>();
  panel->SetBounds(20, 20, 120, 80);
  auto& d = Driver();
  d.Resize(420, 330);
  TBitmap resized;
  resized.Assign(d.Presented());
  driver.reset();
  form.reset();
  form = std::make_unique<TForm>(nullptr);
  form->SetBounds(0, 0, 420, 330);
  auto* fresh = Make<NuvPanel::TNuvPanel>();
  fresh->SetBounds(20, 20, 120, 80);
  const TBitmap& shown = Driver().Presented();
  ASSERT_EQ(shown.Width(), resized.Width());
  ASSERT_EQ(shown.Height(), resized.Height());
  for (int32_t y = 0; y < shown.Height(); ++y)
    for (int32_t x = 0; x < shown.Width(); ++x)
      ASSERT_EQ(shown.PixelColor(x, y), resized.PixelColor(x, y)) << x << "," << y;
}

TEST_F(Anchors, ADescriptionsAnchorsHoldTheDistancesItPlacedTheControlAt) {
  // Read with the form already at the description's size, as a program's forms are.
  const char* text =
      "object Form1: TForm\n"
      "  Width = 300\n"
      "  Height = 200\n"
      "  object NuvPanel1: TNuvPanel\n"
      "    Left = 180\n"
      "    Height = 30\n"
      "    Top = 160\n"
      "    Width = 100\n"
      "    Anchors = [akRight, akBottom]\n"
      "  end\n"
      "  object NuvPanel2: TNuvPanel\n"
      "    Left = 10\n"
      "    Height = 30\n"
      "    Top = 10\n"
      "    Width = 280\n"
      "    Anchors = [akTop, akLeft, akRight]\n"
      "  end\n"
      "end\n";
  (void)NuvPanel::TNuvPanel::StaticClassInfo();
  form->SetName("");
  ReadComponentFromText(*form, text);
  auto* p1 = dynamic_cast<TControl*>(form->FindComponent("NuvPanel1"));
  auto* p2 = dynamic_cast<TControl*>(form->FindComponent("NuvPanel2"));
  ASSERT_TRUE(p1 && p2);
  Driver().Resize(360, 240);
  EXPECT_EQ(p1->BoundsRect(), (TRect{240, 200, 340, 230}));
  EXPECT_EQ(p2->BoundsRect(), (TRect{10, 10, 350, 40}));
  // Written back as read.
  EXPECT_NE(WriteComponentToText(*form).find("Anchors = [akRight, akBottom]"), std::string::npos);
}

// A set is built from its kinds, by a list or by joining them, and a description's list reads
// into the same set, with the bit of each kind at its ordinal as stored before.
TEST_F(Anchors, SetsBuiltFromKindsAndFromTextAreOne) {
  struct TCase {
    TAnchors set;
    const char* text;
    uint8_t bits;
  };
  const TCase cases[] = {
      {akRight | akBottom, "[akRight, akBottom]", 0x0C},
      {TAnchors{akBottom, akRight}, "[akRight, akBottom]", 0x0C},
      {akLeft | akTop | akRight, "[akTop, akLeft, akRight]", 0x07},
      {akBottom, "[akBottom]", 0x08},
      {TAnchors{}, "[]", 0x00},
  };
  (void)NuvPanel::TNuvPanel::StaticClassInfo();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.set.ToBits(), c.bits);
    auto read = CreateComponentFromText(std::string("object P: TNuvPanel\n  Anchors = ") + c.text +
                                            "\nend\n",
                                        nullptr);
    auto* panel = dynamic_cast<TControl*>(read.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Anchors(), c.set);
    panel->SetAnchors(c.set);
    EXPECT_NE(WriteComponentToText(*panel).find(std::string("Anchors = ") + c.text), std::string::npos);
  }
  // Joining keeps kinds apart from integers: akRight | akBottom is not akRight + akBottom's
  // ordinals or'ed (3, which would be top and left).
  EXPECT_FALSE((akRight | akBottom).Contains(akTop));
  EXPECT_EQ((TAnchors{akTop, akLeft, akRight} - akLeft), (akTop | akRight));
  EXPECT_EQ((TShiftState{ssShift, ssCtrl} & ssModifiers), (ssCtrl | ssShift));
  EXPECT_TRUE(KeyDataToShiftState(ShiftStateToKeyData(ssAlt | ssMeta)) == (ssMeta | ssAlt));
}
