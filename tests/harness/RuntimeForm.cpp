// The runtime form of the real-window harness: hand-off from a worker, a timer, anchors.
#include "tests/harness/RuntimeForm.h"

#include <string>

#include <nuvcontrols/ui/Application.h>

namespace Harness {

using namespace Nuv;

// Sets up two progress bars that advance on their own and a log that shows how. Build creates the
// log, notes the calling thread and the start time, then places the controls and starts the worker
// last, because the queued steps read all of these. The worker touches no control itself: each
// step goes through Application().Queue and compares thread ids when it runs.
TRuntimeForm::TRuntimeForm(TComponent* AOwner) : TForm(AOwner) {}

TRuntimeForm::~TRuntimeForm() {
  // Raised before the join, so the worker leaves its loop at the next check and need not finish
  // its 100 steps.
  FStop = true;
  // Not joinable if Build was never called.
  if (FWorker.joinable()) FWorker.join();
  DestroyComponents();
}

void TRuntimeForm::Build(const THarnessOptions& o) {
  FLog = std::make_unique<TEventLog>(o.LogPath);
  FUIThread = std::this_thread::get_id();
  FStart = std::chrono::steady_clock::now();
  SetBounds(o.Left, o.Top, o.Width, o.Height);
  SetCaption(o.Caption);

  auto bar = [this](int32_t top, int32_t max) {
    auto* b = CreateComponent<NuvProgressBar::TNuvProgressBar>(this);
    b->SetParent(this);
    b->SetBounds(10, top, 200, 16);
    b->SetMax(max);
    return b;
  };
  Steps = bar(10, kSteps);
  Steps->SetAnchors(TAnchors{akLeft, akTop, akRight});
  Ticks = bar(40, kTicks);
  Corner = CreateComponent<NuvPanel::TNuvPanel>(this);
  Corner->SetParent(this);
  // A 10 pixel margin on both sides: at 300 by 200 the panel starts at 220, 150.
  Corner->SetBounds(Width() - 80, Height() - 50, 70, 40);
  Corner->SetAnchors(akRight | akBottom);

  Timer = CreateComponent<TTimer>(this);
  Timer->SetInterval(kTickInterval);
  Timer->OnTimer = [this](TObject*) {
    Ticks->SetPosition(Ticks->Position() + 1);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - FStart)
                        .count();
    FLog->Line("tick " + std::to_string(Ticks->Position()) + " " + std::to_string(ms));
    if (Ticks->Position() == kTicks) {
      Timer->SetEnabled(false);
      FLog->Line("timer done");
    }
  };

  FWorker = std::thread([this] {
    for (int i = 1; i <= kSteps && !FStop; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the worker's own work
      Application().Queue([this, i] {
        const bool ui = std::this_thread::get_id() == FUIThread;
        Steps->SetPosition(i);
        FLog->Line("step " + std::to_string(i) + (ui ? " ui" : " other"));
        if (i == kSteps) FLog->Line("steps done");
      });
    }
    FWorkerFinished = true;
  });
}

}  // namespace Harness
