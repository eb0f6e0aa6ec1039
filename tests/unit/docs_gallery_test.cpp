// The gallery images in docs/ are what nuv_snapshot writes for the gallery forms today.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/backend/headless/HeadlessDriver.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/FormFactory.h>
#include "tools/Gallery.h"
#include "PixelCheck.h"

namespace {

// Renders one registered form per test on the headless backend and compares it with the stored
// image. The parameter is the form's class name, which selects the form, its image file and the
// test's name. The driver is local to the test, so it is gone before TearDown resets the
// application.
class DocsGallery : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>()); }
  void TearDown() override { Nuv::Application().Reset(); }
};

TEST_P(DocsGallery, ImageIsCurrent) {
  const std::filesystem::path docs =
      std::filesystem::path(NUV_TEST_DATA_DIR).parent_path().parent_path() / "docs";
  Nuv::TCustomForm* form = Nuv::CreateRegisteredForm(GetParam(), Nuv::Application());
  // Asserted because the driver dereferences the form on the next line.
  ASSERT_NE(form, nullptr) << GetParam() << " is not registered";
  Nuv::THeadlessDriver driver(*form);
  driver.ProcessPaints();
  const std::string name = Gallery::ImageName(GetParam());
  Nuv::TBitmap want;
  // A missing image ends the test here, before an empty bitmap is compared.
  ASSERT_TRUE(want.LoadFromPNG((docs / name).string())) << "cannot read docs/" << name
                                                        << " (run 'make docs')";
  EXPECT_TRUE(NuvTest::SamePicture(driver.Presented(), want, name)) << "run 'make docs' to regenerate";
}

INSTANTIATE_TEST_SUITE_P(EveryControl, DocsGallery, ::testing::ValuesIn(Gallery::FormClasses()),
                         [](const auto& info) { return info.param; });

}  // namespace
