#pragma once
// Whole-picture comparison for the pixel tests: on a difference the actual and expected
// pictures and a diff are written where NUV_TEST_ARTIFACTS points, and the failure says where.
#include <gtest/gtest.h>

#include <string>

#include <nuvcontrols/graphics/Bitmap.h>

namespace NuvTest {

// The environment variable that names the folder for the images of failed comparisons.
inline constexpr const char* kArtifactsVariable = "NUV_TEST_ARTIFACTS";

// Success when both pictures have the same size and every pixel equal. Otherwise the failure
// gives the count of differing pixels, the first of them and their bounding box, and writes
// NAME-actual.png, NAME-expected.png and NAME-diff.png (red where they differ, a faded copy
// of the actual picture elsewhere) to $NUV_TEST_ARTIFACTS; NAME is the running test's name
// followed by `label`. Without the variable the message says how to get the images.
::testing::AssertionResult SamePicture(const Nuv::TBitmap& actual, const Nuv::TBitmap& expected,
                                       const std::string& label = "");

// The diff picture described above; its size is the actual picture's when the sizes agree.
void DiffPicture(const Nuv::TBitmap& actual, const Nuv::TBitmap& expected, Nuv::TBitmap& out);

}  // namespace NuvTest
