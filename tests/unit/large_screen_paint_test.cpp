// A window made large shows its first picture for a small multiple of what a repaint at that
// size costs: the fresh pictures behind it are faulted in without the kernel compacting
// memory, and nothing is written twice on the way. Times are the thread's CPU time, each
// bound relative to repaints of the same run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include "CpuClock.h"
#include "demo/main.h"
#include <nuvcontrols/backend/headless/HeadlessBackend.h>
#include <nuvcontrols/backend/headless/HeadlessDriver.h>
#include <nuvcontrols/streaming/FormResources.h>
#include <nuvcontrols/ui/Application.h>

using namespace Nuv;

namespace {

using Clock = NuvTest::TThreadCpuClock;

uint64_t Digest(const TBitmap& b) {
  uint64_t h = 1469598103934665603ull;
  for (int32_t y = 0; y < b.DeviceHeight(); ++y) {
    const uint32_t* row = b.ScanLine(y);
    for (int32_t x = 0; x < b.DeviceWidth(); ++x) h = (h ^ row[x]) * 1099511628211ull;
  }
  return h;
}

// At device scale 2 a 3840 x 2160 picture is 133 MB, more than freed pictures are kept for:
// every growth to it takes fresh memory, as a program's first maximised paint does.
TEST(LargeScreenPaint, FirstPaintAfterGrowingCostsAFewRepaints) {
  RequireDerivedFormResource = true;
  Application().Initialize(std::make_unique<THeadlessBackend>(2));
  Application().CreateForm(Main::frmMain);
  Main::TfrmMain& form = *Main::frmMain;
  {
    THeadlessDriver d(form);
    const int32_t smallW = form.ClientWidth(), smallH = form.ClientHeight();
    // The least of a few growths: a stall of the machine's own (another program's memory
    // being made ready) lands on one of them, a cost of the paint on all.
    double best = 1e9;
    for (int attempt = 0; attempt < 3 && best > 10; ++attempt) {
      d.Resize(smallW, smallH);
      const auto t0 = Clock::now();
      d.Resize(3840, 2160);  // lays out, paints and presents
      const auto first = Clock::now() - t0;
      const uint64_t shown = Digest(d.Presented());
      Clock::duration repaint = Clock::duration::max();
      for (int i = 0; i < 3; ++i) {
        const auto r0 = Clock::now();
        form.Invalidate();
        d.ProcessPaints();
        repaint = std::min(repaint, Clock::now() - r0);
      }
      ASSERT_EQ(Digest(d.Presented()), shown) << "the first paint showed another picture";
      best = std::min(best, static_cast<double>(first.count()) /
                                static_cast<double>(std::max<Clock::rep>(repaint.count(), 1)));
    }
    EXPECT_LE(best, 10) << "the first paint at 3840 x 2160 took " << best << " repaints";
  }
  Application().Reset();
}

}  // namespace
