// The demonstration window as the program builds it: form description, panel, label.
#include <gtest/gtest.h>

#include "demo/main.h"
#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/backend/headless/HeadlessDriver.h>
#include <nuvcontrols/streaming/FormResources.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/FormFactory.h>

using namespace Nuv;

namespace {

class DemoWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    RequireDerivedFormResource = true;
    Application().Initialize(std::make_unique<THeadlessBackend>());
    Application().CreateForm(Main::frmMain);
    driver = std::make_unique<THeadlessDriver>(*Main::frmMain);
  }
  void TearDown() override {
    driver.reset();
    Application().Reset();
    RequireDerivedFormResource = true;  // the default again
  }
  std::unique_ptr<THeadlessDriver> driver;
};

// A form class that was never given a description.
class TfrmNoResource : public TForm {
 public:
  explicit TfrmNoResource(TComponent* owner) : TForm(owner) {}
  static const TClassInfo& StaticClassInfo() {
    static const TClassInfo info = TClassBuilder<TfrmNoResource>("TfrmNoResource", &TForm::StaticClassInfo()).Build();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

}  // namespace

TEST_F(DemoWindow, WindowAndPanelAsCreated) {
  Main::TfrmMain& f = *Main::frmMain;
  EXPECT_EQ(Application().MainForm(), &f);
  EXPECT_EQ(f.Caption(), "NuvControls demo");
  EXPECT_EQ(driver->Window().Caption(), "NuvControls demo");
  EXPECT_EQ(driver->Window().Bounds(), (TRect{480, 145, 480 + 267, 145 + 205}));
  EXPECT_EQ(f.ClientWidth(), 267);
  EXPECT_EQ(f.ClientHeight(), 205);
  ASSERT_NE(f.NuvPanel1, nullptr);
  EXPECT_EQ(f.NuvPanel1->Owner(), &f);
  EXPECT_EQ(f.NuvPanel1->BoundsRect(), (TRect{0, 0, 267, 205}));
  EXPECT_EQ(f.NuvPanel1->ColorScheme(), NuvPanel::csDesert);
  EXPECT_EQ(f.Label1->Parent(), f.NuvPanel1);
  EXPECT_EQ(f.Label1->Owner(), &f);
  EXPECT_EQ(f.Label1->BoundsRect(), (TRect{0, 183, 267, 205}));
  EXPECT_EQ(f.Label1->Cursor(), crHandPoint);
  EXPECT_EQ(f.Label1->Alignment(), taCenter);
  EXPECT_TRUE(f.Label1->Font().Style().Contains(fsUnderline));
  EXPECT_EQ(f.Label1->Font().Color(), clRed);
}

TEST_F(DemoWindow, TheLabelShowsRedUnderlinedCentredTextOverThePanel) {
  auto& d = *driver;
  // Panel gradient at the top, white turning towards 0x00A4E1FF downwards.
  EXPECT_EQ(d.Pixel(100, 1), 0x00FFFFFF);
  int32_t minX = 267, maxX = -1, underlineRow = -1, redRows = 0;
  for (int32_t y = 183; y < 205; ++y) {
    int32_t rowRed = 0;
    for (int32_t x = 1; x < 266; ++x) {
      TGraphicsColor c = d.Pixel(x, y);
      if (Red(c) > 200 && Green(c) < 120 && Blue(c) < 90) {
        ++rowRed;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
    }
    if (rowRed) ++redRows;
    int32_t pureRed = 0;
    for (int32_t x = 1; x < 266; ++x) pureRed += d.Pixel(x, y) == clRed;
    if (pureRed > 150) underlineRow = y;  // one long, crisp row in the font colour: the underline
  }
  ASSERT_GT(redRows, 5);
  EXPECT_GT(underlineRow, 190);
  EXPECT_NEAR((minX + maxX) / 2.0, 133, 2.0) << "centred in 267 columns";
  // Nothing red above the label.
  for (int32_t x = 1; x < 266; x += 3) EXPECT_GT(Green(d.Pixel(x, 180)), 150);
  // The hand over the label, the default arrow elsewhere.
  d.MoveTo(133, 195);
  EXPECT_EQ(d.Window().Cursor(), crHandPoint);
  d.MoveTo(133, 50);
  EXPECT_EQ(d.Window().Cursor(), crDefault);
}

TEST_F(DemoWindow, EnlargingTheWindowGrowsThePanelAndKeepsTheLabelAtTheBottom) {
  auto& d = *driver;
  d.Resize(400, 300);
  Main::TfrmMain& f = *Main::frmMain;
  EXPECT_EQ(f.NuvPanel1->BoundsRect(), (TRect{0, 0, 400, 300}));
  EXPECT_EQ(f.Label1->BoundsRect(), (TRect{0, 278, 400, 300}));
  // The panel's gradient now spans 300 rows: the bevel's bottom line sits at row 299.
  EXPECT_EQ(d.Pixel(200, 299), f.NuvPanel1->ColorDark());
  EXPECT_EQ(d.Pixel(399, 150), f.NuvPanel1->ColorDark());
  EXPECT_EQ(d.Presented().Width(), 400);
}

TEST_F(DemoWindow, ClosingTheMainFormEndsTheApplication) {
  driver->Close();
  EXPECT_TRUE(Application().Terminated());
}

// By default: a derived form class whose description was not linked in says so, naming
// the class and what to link, unless the program says it is built in code.
TEST(DemoResources, AFormClassWithoutResourceFailsWithTheMessageAndLeavesNoForm) {
  Application().Initialize(std::make_unique<THeadlessBackend>());
  TfrmNoResource* form = nullptr;
  try {
    Application().CreateForm(form);
    FAIL() << "no exception";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(),
                 "Application().CreateForm(TfrmNoResource): no form description of "
                 "TfrmNoResource is linked into the program. Link one with "
                 "nuv_add_form_resource(<target> <file>.lfm TfrmNoResource) (a static library "
                 "too); for a form built in code, create it with Application().CreateForm(form, "
                 "Nuv::Resourceless).");
  }
  EXPECT_EQ(form, nullptr);
  EXPECT_EQ(Application().ComponentCount(), 0);
  EXPECT_EQ(Application().MainForm(), nullptr);
  // Built in code, on purpose: a resourceless form.
  Application().CreateForm(form, Resourceless);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Application().MainForm(), form);
  EXPECT_EQ(form->ComponentCount(), 0);
  Application().Reset();
  RequireDerivedFormResource = true;  // the default again
}
