// The hand-off to the UI thread: Application().Queue from any thread, run by the loop in
// order; and the check that catches calls into controls from other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "HeadlessFixture.h"
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/ui/UIThread.h>

using namespace Nuv;

namespace {

class Queue : public HeadlessFixture {
 protected:
  THeadlessBackend& Backend() { return static_cast<THeadlessBackend&>(*Application().Backend()); }
};

}  // namespace

TEST_F(Queue, WorkRunsInOrderWhenTheLoopProcessesEventsNotBefore) {
  auto& d = Driver();
  std::vector<int> ran;
  Application().Queue([&] { ran.push_back(1); });
  Application().Queue([&] {
    ran.push_back(2);
    // Queued while the queue runs: left for the next round.
    Application().Queue([&] { ran.push_back(4); });
  });
  Application().Queue([&] { ran.push_back(3); });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(Application().QueuedCount(), 3u);
  d.ProcessEvents();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  // Any input event processes the queue too.
  d.MoveTo(5, 5);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Application().QueuedCount(), 0u);
}

TEST_F(Queue, AWorkerThreadDrivesAProgressBarThroughTheQueue) {
  auto* bar = Make<NuvProgressBar::TNuvProgressBar>();
  bar->SetBounds(10, 10, 200, 16);
  bar->SetMax(100);
  auto& d = Driver();
  const TGraphicsColor empty = d.Pixel(*bar, 190, 8);
  const std::thread::id ui = std::this_thread::get_id();
  std::vector<int> positions;  // touched only on the UI thread
  bool allOnUIThread = true;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 1; i <= 100; ++i) {
      // Some work of the worker's own, then the result goes to the UI thread.
      Application().Queue([&, i] {
        allOnUIThread = allOnUIThread && std::this_thread::get_id() == ui;
        bar->SetPosition(i);
        positions.push_back(bar->Position());
      });
      if (i % 10 == 0) std::this_thread::yield();
    }
    done = true;
  });
  // The UI thread's loop: events as they come, until the worker is through.
  while (!done) d.ProcessEvents();
  worker.join();
  d.ProcessEvents();
  ASSERT_EQ(positions.size(), 100u);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(positions[static_cast<size_t>(i)], i + 1);
  EXPECT_TRUE(allOnUIThread);
  EXPECT_NE(d.Pixel(*bar, 190, 8), empty);
}

TEST_F(Queue, QueueingFromAnotherThreadWakesTheLoop) {
  Driver();
  bool ran = false;
  Backend().RunIdle();
  std::thread worker([&] { Application().Queue([&] { ran = true; }); });
  worker.join();
  // What the loop runs when woken, without any input: the queued work.
  Backend().RunIdle();
  EXPECT_TRUE(ran);
}

TEST_F(Queue, ResetDropsQueuedWorkAndWorkQueuedBeforeInitializeWaitsForTheLoop) {
  int ran = 0;
  Application().Queue([&] { ++ran; });
  Application().Reset();
  Application().Queue([&] { ran += 10; });
  Application().Initialize(std::make_unique<THeadlessBackend>());
  form = std::make_unique<TForm>(nullptr);
  EXPECT_EQ(ran, 0);
  Driver().ProcessEvents();
  EXPECT_EQ(ran, 10);
}

TEST_F(Queue, AControlCalledFromAnotherThreadEndsTheProgramNamingTheCall) {
  if (!UIThreadChecksEnabled()) GTEST_SKIP() << "checked in debug and sanitizer builds";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto* bar = Make<NuvProgressBar::TNuvProgressBar>();
  bar->SetName("Bar1");
  bar->SetBounds(10, 10, 200, 16);
  auto* unnamed = Make<NuvProgressBar::TNuvProgressBar>();
  Driver();
  auto fromWorker = [](const std::function<void()>& call) {
    std::thread worker(call);
    worker.join();
  };
  // The progress bar paints at once: caught where its painting reaches the layer.
  EXPECT_DEATH(fromWorker([&] { bar->SetPosition(50); }),
               "NuvControls: painting on Bar1 \\(TNuvProgressBar\\) from a thread that is not "
               "the UI thread\\. .* hand the work over with Application\\(\\)\\.Queue");
  EXPECT_DEATH(fromWorker([&] { unnamed->Invalidate(); }),
               "TControl::Invalidate on a TNuvProgressBar from a thread that is not the UI thread");
  EXPECT_DEATH(fromWorker([&] { bar->SetBounds(0, 0, 10, 10); }),
               "TControl::SetBounds on Bar1 \\(TNuvProgressBar\\) from a thread");
  EXPECT_DEATH(fromWorker([&] { form->ProcessPaint(); }),
               "TCustomForm::ProcessPaint on a TForm from a thread");
  // On the UI thread all of it is fine.
  bar->SetPosition(50);
  unnamed->Invalidate();
  Driver().ProcessEvents();
}

// Work named for a component runs with it while it lives and is dropped once it was freed,
// whichever thread queued it; the plain form runs regardless.
TEST_F(Queue, WorkForAComponentIsDroppedWhenTheComponentWasFreedFirst) {
  struct TCase {
    const char* Name;
    bool FreeFirst;
    bool FromWorker;
  };
  for (const TCase& c : {TCase{"alive, UI thread", false, false}, TCase{"alive, worker", false, true},
                         TCase{"freed, UI thread", true, false}, TCase{"freed, worker", true, true}}) {
    SCOPED_TRACE(c.Name);
    auto* bar = Make<NuvProgressBar::TNuvProgressBar>();
    bar->SetMax(100);
    const TGuardedPtr<NuvProgressBar::TNuvProgressBar> guard(bar);
    int ranFor = 0, plainRan = 0;
    auto queue = [&] {
      EXPECT_TRUE(Application().Queue(guard, [&](NuvProgressBar::TNuvProgressBar& b) {
        b.SetPosition(40);
        ++ranFor;
      }));
      EXPECT_TRUE(Application().Queue([&] { ++plainRan; }));
    };
    if (c.FromWorker) {
      std::thread worker(queue);
      worker.join();
    } else {
      queue();
    }
    if (c.FreeFirst) form->DestroyComponent(bar);
    Driver().ProcessEvents();
    EXPECT_EQ(ranFor, c.FreeFirst ? 0 : 1);
    EXPECT_EQ(plainRan, 1);
    if (!c.FreeFirst) {
      EXPECT_EQ(bar->Position(), 40);
      form->DestroyComponent(bar);
    }
  }
}

// A worker still queueing while the program exits finds an application that refuses the
// work: the application object outlives the static objects that end with the program.
namespace {
std::atomic<bool> gAwaitRefusal{false};
std::atomic<bool> gRefused{false};
// Made before the application object (at static initialisation), so ended after it: in the
// exit test's child it holds the exit open until the worker has met the refusal.
struct TExitWitness {
  ~TExitWitness() {
    for (int i = 0; gAwaitRefusal && !gRefused && i < 300; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
} gExitWitness;
}  // namespace

TEST_F(Queue, AWorkerQueueingWhileTheProgramExitsIsRefusedSafely) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atomic<bool> queued{false};
        std::thread([&] {
          while (Application().Queue([] {})) queued = true;
          gRefused = true;
          std::fputs("refused after the end\n", stderr);
          std::_Exit(0);
        }).detach();
        while (!queued) std::this_thread::yield();
        gAwaitRefusal = true;
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "refused after the end");
}
