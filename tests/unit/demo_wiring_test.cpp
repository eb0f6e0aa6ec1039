// The whole demonstration driven through simulated input: track bars drive the progress
// bars, the button cycles every control's colour scheme.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "demo/main.h"
#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/backend/headless/HeadlessDriver.h>
#include <nuvcontrols/streaming/FormResources.h>
#include <nuvcontrols/ui/Application.h>
#include "tools/SnapshotScript.h"
#include "PixelCheck.h"

using namespace Nuv;

namespace {

// Drives the demo's main form through the headless backend and reads back control state, opened
// links and pixels. SetUp starts the application, lets it create Main::frmMain and builds a driver
// on that form; the tests then point, press and type through the driver. A drag has to reach a
// progress bar through its track bar's OnChange, and a button click has to move six controls to
// the same next scheme, which Schemes gathers into one vector. TearDown drops the driver before it
// resets the application, because the driver refers to a form the application created.
class Demo : public ::testing::Test {
 protected:
  void SetUp() override {
    RequireDerivedFormResource = true;
    Application().Initialize(std::make_unique<THeadlessBackend>());
    Application().CreateForm(Main::frmMain);
    f = Main::frmMain;
    driver = std::make_unique<THeadlessDriver>(*f);
  }
  void TearDown() override {
    driver.reset();
    Application().Reset();
    RequireDerivedFormResource = true;  // the default again
  }
  void ClickButton() {
    // The point is counted from the button's own corner; the button is 180 by 25 pixels, so (90,
    // 12) is its middle.
    driver->MoveTo(*f->NuvButton1, 90, 12);
    driver->Click();
  }
  // Every control's scheme ordinal, the button's shifted by one so all read alike.
  std::vector<int> Schemes() const {
    // The first scheme has ordinal 1 for five of the controls but 0 (csNeoDesert) for the button,
    // so adding one gives six equal numbers to compare with a single expected value.
    return {f->NuvPanel1->ColorScheme(), f->NuvProgressBar1->ColorScheme(),
            f->NuvProgressBar2->ColorScheme(), f->NuvTrackBar1->ColorScheme(),
            f->NuvTrackBar2->ColorScheme(), f->NuvButton1->ColorScheme() + 1};
  }
  Main::TfrmMain* f = nullptr;
  std::unique_ptr<THeadlessDriver> driver;
};

}  // namespace

TEST_F(Demo, StartsAtSchemeOneAndPositionZeroWithControlsInPlace) {
  EXPECT_EQ(Schemes(), std::vector<int>(6, 1));
  EXPECT_EQ(f->NuvProgressBar1->Position(), 0);
  EXPECT_EQ(f->NuvProgressBar2->Position(), 0);
  EXPECT_EQ(f->NuvTrackBar1->Position(), 0);
  EXPECT_EQ(f->NuvTrackBar2->Position(), 0);
  EXPECT_EQ(f->NuvProgressBar1->BoundsRect(), (TRect{32, 8, 232, 24}));
  EXPECT_EQ(f->NuvProgressBar2->BoundsRect(), (TRect{8, 8, 25, 177}));
  EXPECT_EQ(f->NuvTrackBar1->BoundsRect(), (TRect{32, 32, 132, 60}));
  EXPECT_EQ(f->NuvTrackBar2->BoundsRect(), (TRect{32, 64, 132, 92}));
  EXPECT_EQ(f->NuvButton1->BoundsRect(), (TRect{32, 152, 212, 177}));
  EXPECT_EQ(f->NuvButton1->Caption(), "Change colour scheme");
  EXPECT_EQ(f->NuvTrackBar1->Max(), 100);
  for (TComponent* c : {static_cast<TComponent*>(f->NuvProgressBar1), static_cast<TComponent*>(f->NuvTrackBar2),
                        static_cast<TComponent*>(f->NuvButton1)})
    EXPECT_EQ(c->Owner(), f->NuvPanel1);
  // The horizontal bar shows no fill: every column inside is background.
  EXPECT_EQ(driver->Pixel(*f->NuvProgressBar1, 2, 8), driver->Pixel(*f->NuvProgressBar1, 100, 8));
}

TEST_F(Demo, ClickingTheLinkAsksTheDesktopToOpenItsText) {
  // The cast holds because SetUp installs a THeadlessBackend.
  auto& backend = static_cast<THeadlessBackend&>(*Application().Backend());
  driver->MoveTo(*f->Label1, 4, 4);
  driver->Click();
  ASSERT_EQ(driver->OpenedURLs(), std::vector<std::string>{f->Label1->Caption()});
  // A desktop without a handler: the link does nothing more, and the form goes on.
  backend.SetOpenURLError("no handler for the scheme");
  // The pointer still rests on the label, so no move is needed. The refused request is recorded
  // too, which makes two entries.
  driver->Click();
  EXPECT_EQ(driver->OpenedURLs().size(), 2u);
  ClickButton();
  EXPECT_EQ(f->NuvPanel1->ColorScheme(), 2);
}

TEST_F(Demo, DraggingTheUpperThumbMovesTheHorizontalBarAtOnceAndReleaseChangesNothing) {
  auto& d = *driver;
  int changes = 0;
  // The form's own handler is kept and called from the counting one; without that call the
  // progress bar would no longer follow the track bar.
  const TNotifyEvent handler = f->NuvTrackBar1->OnChange;
  f->NuvTrackBar1->OnChange = [&](TObject* s) { ++changes; handler(s); };
  d.MoveTo(*f->NuvTrackBar1, 5, 14);
  d.Press();
  d.AutoPaint = false;  // the bar must show the new fill without a paint cycle
  // The press at x 5 takes the thumb at position 0 without a change, so this move alone accounts
  // for the one change counted below.
  d.MoveTo(*f->NuvTrackBar1, 50, 14);
  EXPECT_EQ(f->NuvTrackBar1->Position(), 50);
  EXPECT_EQ(f->NuvProgressBar1->Position(), 50);
  EXPECT_EQ(changes, 1);
  // Fill length 99 of 198: the end line in column 99 differs from the empty background.
  const TGraphicsColor filled = d.Pixel(*f->NuvProgressBar1, 50, 8);
  EXPECT_NE(filled, d.Pixel(*f->NuvProgressBar1, 150, 8));
  d.AutoPaint = true;
  d.Release();
  EXPECT_EQ(f->NuvTrackBar1->Position(), 50);
  EXPECT_EQ(f->NuvProgressBar1->Position(), 50);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(f->NuvProgressBar2->Position(), 0);
}

TEST_F(Demo, TheLowerThumbFillsTheVerticalBarFromTheBottom) {
  auto& d = *driver;
  d.MoveTo(*f->NuvTrackBar2, 5, 14);
  d.Press();
  d.MoveTo(*f->NuvTrackBar2, 95, 14);
  d.Release();
  EXPECT_EQ(f->NuvTrackBar2->Position(), 100);
  EXPECT_EQ(f->NuvProgressBar2->Position(), 100);
  EXPECT_EQ(f->NuvProgressBar1->Position(), 0);
  // The thumb now stands at its far end, so the second drag starts at x 95 instead of x 5.
  d.MoveTo(*f->NuvTrackBar2, 95, 14);
  d.Press();
  d.MoveTo(*f->NuvTrackBar2, 50, 14);
  d.Release();
  // Position 50 of 169 rows: the fill's top row F = 85; above it the background shows.
  auto& bar = *f->NuvProgressBar2;
  EXPECT_EQ(bar.Position(), 50);
  EXPECT_NE(d.Pixel(bar, 8, 120), d.Pixel(bar, 8, 40));
  EXPECT_EQ(d.Pixel(bar, 8, 84), d.Pixel(bar, 8, 40));
}

TEST_F(Demo, EachClickMovesEveryControlToTheNextSchemeAndSixReturnToTheFirst) {
  for (int click = 1; click <= 6; ++click) {
    ClickButton();
    // Clicks 1 to 5 give 2 to 6; click 6 gives 6 % 6 + 1 = 1, the wrap to the start.
    const int want = click % 6 + 1;
    EXPECT_EQ(Schemes(), std::vector<int>(6, want)) << "after click " << click;
  }
  EXPECT_EQ(f->NuvButton1->ColorScheme(), NuvButton::csNeoDesert);
}

TEST_F(Demo, APanelWithCustomColoursLeadsBackToSchemeOne) {
  ClickButton();
  f->NuvPanel1->SetColorFace(0x00123456);
  ASSERT_EQ(f->NuvPanel1->ColorScheme(), NuvPanel::csCustom);
  // The first click left all six at 2, so a plain step would give 3. Ending at 1 shows that the
  // panel's scheme decides the next one for the rest.
  ClickButton();
  EXPECT_EQ(Schemes(), std::vector<int>(6, 1));
}

TEST_F(Demo, SchemesNeverChangeAPosition) {
  auto& d = *driver;
  d.MoveTo(*f->NuvTrackBar1, 5, 14);
  d.Press();
  d.MoveTo(*f->NuvTrackBar1, 30, 14);
  d.Release();
  const int32_t p1 = f->NuvTrackBar1->Position();
  // Seven clicks go through the whole cycle of six and one step past the wrap.
  for (int i = 0; i < 7; ++i) ClickButton();
  EXPECT_EQ(f->NuvTrackBar1->Position(), p1);
  EXPECT_EQ(f->NuvProgressBar1->Position(), p1);
  EXPECT_EQ(f->NuvTrackBar2->Position(), 0);
  EXPECT_EQ(f->NuvProgressBar2->Position(), 0);
}

TEST_F(Demo, TheKeyboardOperatesTheButton) {
  auto& d = *driver;
  // The button is the window's only tab stop: it has the focus from the start.
  ASSERT_EQ(f->ActiveControl(), f->NuvButton1);
  d.Key(VK_RETURN);
  EXPECT_EQ(Schemes(), std::vector<int>(6, 2));
  // Press and release are sent apart so that the state between them can be seen: the button is
  // down, but the scheme is still 2.
  d.KeyDown(VK_SPACE);
  EXPECT_EQ(f->NuvButton1->State(), NuvButton::bsDown);
  EXPECT_EQ(Schemes(), std::vector<int>(6, 2)) << "space clicks on release";
  d.KeyUp(VK_SPACE);
  EXPECT_EQ(Schemes(), std::vector<int>(6, 3));
  d.Key(VK_TAB);
  EXPECT_EQ(f->ActiveControl(), f->NuvButton1);
  d.Key(VK_SPACE);
  EXPECT_EQ(Schemes(), std::vector<int>(6, 4));
}

// The images in docs/ are what the documented command writes today.
TEST_F(Demo, TheDocumentationRendersAreCurrent) {
  const std::filesystem::path root = std::filesystem::path(NUV_TEST_DATA_DIR).parent_path().parent_path();
  std::ifstream in(root / "scripts/demo-renders.txt");
  ASSERT_TRUE(in) << "scripts/demo-renders.txt";
  std::stringstream script;
  script << in.rdbuf();
  // Returns an empty string when the presented picture matches the named image and the reason
  // otherwise. RunScript receives it as its callback, so a mismatch during the script comes back
  // as text.
  auto same = [&](const std::string& name) -> std::string {
    TBitmap want;
    if (!want.LoadFromPNG((root / "docs" / name).string())) return "cannot read docs/" + name;
    const auto same = NuvTest::SamePicture(driver->Presented(), want, name);
    return same ? "" : std::string(same.message()) + " (run 'make docs' to regenerate)";
  };
  // The start picture is compared before any script command has run, so pending paints are flushed
  // here.
  driver->ProcessPaints();
  ASSERT_EQ(same("demo-start.png"), "");
  EXPECT_EQ(Snapshot::RunScript(*driver, script.str(), same), "");
}
