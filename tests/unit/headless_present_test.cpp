// What the headless window shows equals the back buffer after every present, also for large
// areas (copied with streaming stores) that start off the alignment of the rows.
#include <gtest/gtest.h>

#include "HeadlessFixture.h"
#include "PixelCheck.h"
#include <nuvcontrols/controls/NuvPanel.h>

using namespace Nuv;

namespace {

class HeadlessPresent : public HeadlessFixture {
 protected:
  ::testing::AssertionResult ShowsBackBuffer() {
    return NuvTest::SamePicture(Driver().Presented(), form->BackBuffer(), "presented");
  }
};

}  // namespace

TEST_F(HeadlessPresent, LargeAndUnalignedAreasArriveWhole) {
  form->SetBounds(0, 0, 1030, 262);
  auto* panel = Make<NuvPanel::TNuvPanel>();
  // 1021 x 257 pixels from column 3: more than the streaming threshold, rows starting 12
  // bytes into a 16-byte block and ending off one.
  panel->SetBounds(3, 1, 1021, 257);
  Driver().ProcessPaints();
  EXPECT_TRUE(ShowsBackBuffer());
  panel->SetColorScheme(NuvPanel::csSky);
  panel->Paint();  // at once: the panel's rectangle alone is presented
  EXPECT_EQ(Driver().Window().LastPresented(), panel->BoundsRect());
  EXPECT_TRUE(ShowsBackBuffer());
}
