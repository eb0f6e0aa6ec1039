// The pixel tests' comparison: what it reports and the images it leaves for a failure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PixelCheck.h"
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/graphics/Canvas.h>

using namespace Nuv;

namespace {

// Tests the picture comparison by its verdict, its message and the PNG files it leaves. SetUp
// gives each test two equal silver bitmaps and points the artifacts variable at a folder of the
// test's own; the test then changes one bitmap or the variable and calls SamePicture. The variable
// belongs to the whole process, so TearDown restores what was there before.
class PixelCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    // The text is copied because setenv below may invalidate the pointer getenv returned. hadOld
    // tells a variable set to nothing from one that was not set.
    if (const char* old = std::getenv(NuvTest::kArtifactsVariable)) saved = old, hadOld = true;
    // One folder per test: ctest runs them side by side.
    dir = std::filesystem::path(NUV_TEST_OUTPUT_DIR) / "pixel-check" /
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an earlier run left and does not create the folder again, so its existence later
    // shows that a comparison wrote images.
    std::filesystem::remove_all(dir);
    setenv(NuvTest::kArtifactsVariable, dir.c_str(), 1);
    for (TBitmap* b : {&a, &e}) {
      b->SetSize(20, 10);
      b->Canvas().Brush().SetColor(clSilver);
      b->Canvas().FillRect(Rect(0, 0, 20, 10));
    }
  }
  void TearDown() override {
    if (hadOld)
      setenv(NuvTest::kArtifactsVariable, saved.c_str(), 1);
    else
      unsetenv(NuvTest::kArtifactsVariable);
  }
  // The middle part, "row", is the label the tests hand to SamePicture; a call with another label
  // would need another name here.
  std::filesystem::path File(const std::string& kind) const {
    return dir / ("PixelCheck." + std::string(::testing::UnitTest::GetInstance()
                                                  ->current_test_info()->name()) +
                  "-row-" + kind + ".png");
  }

  std::filesystem::path dir;
  std::string saved;
  bool hadOld = false;
  TBitmap a, e;
};

}  // namespace

TEST_F(PixelCheck, EqualPicturesPassAndLeaveNothing) {
  EXPECT_TRUE(NuvTest::SamePicture(a, e, "row"));
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST_F(PixelCheck, ADifferenceIsReportedWithItsImages) {
  a.Canvas().SetPixel(7, 3, clRed);
  a.Canvas().SetPixel(12, 5, clBlue);
  const auto r = NuvTest::SamePicture(a, e, "row");
  ASSERT_FALSE(r);
  const std::string m = r.message();
  EXPECT_NE(m.find("row: 2 pixels differ, first at 7,3"), std::string::npos) << m;
  // The right and bottom bounds are exclusive: columns 7 to 12 and rows 3 to 5 are reported as 7,3
  // - 13,6.
  EXPECT_NE(m.find("within 7,3 - 13,6"), std::string::npos) << m;
  for (const char* kind : {"actual", "expected", "diff"}) {
    EXPECT_NE(m.find(File(kind).string()), std::string::npos) << kind << ": " << m;
    ASSERT_TRUE(std::filesystem::exists(File(kind))) << kind;
  }
  TBitmap actual, expected, diff;
  ASSERT_TRUE(actual.LoadFromPNG(File("actual")));
  ASSERT_TRUE(expected.LoadFromPNG(File("expected")));
  ASSERT_TRUE(diff.LoadFromPNG(File("diff")));
  EXPECT_TRUE(NuvTest::SamePicture(actual, a));
  EXPECT_TRUE(NuvTest::SamePicture(expected, e));
  EXPECT_EQ(diff.PixelColor(7, 3), clRed);
  // The changed pixel was blue, but the diff marks every difference tested here in red.
  EXPECT_EQ(diff.PixelColor(12, 5), clRed);
  // Elsewhere a faded copy of the actual picture: silver (192) a third of the way from white.
  EXPECT_EQ(diff.PixelColor(0, 0), TGraphicsColor(0x00EAEAEA));
}

TEST_F(PixelCheck, ADifferentSizeIsReportedWithItsImages) {
  a.SetSize(21, 10);
  const auto r = NuvTest::SamePicture(a, e, "row");
  ASSERT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("size 21 x 10, expected 20 x 10"), std::string::npos);
  TBitmap diff;
  ASSERT_TRUE(diff.LoadFromPNG(File("diff")));
  // The diff is as wide as the wider picture; column 20 exists only in the actual one and so
  // counts as different.
  EXPECT_EQ(diff.Width(), 21);
  EXPECT_EQ(diff.PixelColor(20, 0), clRed);
}

TEST_F(PixelCheck, WithoutTheVariableTheMessageSaysHowToKeepTheImages) {
  // TearDown sets or removes the variable itself, so nothing has to be put back here.
  unsetenv(NuvTest::kArtifactsVariable);
  a.Canvas().SetPixel(0, 0, clBlack);
  const auto r = NuvTest::SamePicture(a, e);
  ASSERT_FALSE(r);
  EXPECT_NE(std::string(r.message()).find("set NUV_TEST_ARTIFACTS=DIR"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir));
}
