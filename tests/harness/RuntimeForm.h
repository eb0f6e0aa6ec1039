#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/Timer.h>
#include "tests/harness/HarnessForm.h"

// A form for what a program needs around its controls, in a real window and headless alike:
// a worker thread that drives a progress bar through Application().Queue, a timer that
// steps another one and stops itself, and controls anchored to the right and bottom edges.
namespace Harness {

class TRuntimeForm : public Nuv::TForm {
 public:
  static constexpr uint32_t kTickInterval = 100;
  static constexpr int kTicks = 5;
  static constexpr int kSteps = 100;

  explicit TRuntimeForm(Nuv::TComponent* AOwner);
  ~TRuntimeForm() override;
  // Builds the controls and starts the worker and the timer. Log lines: "step N ui|other"
  // (each queued step, on which thread it ran), "steps done", "tick N MS" (milliseconds
  // since Build), "timer done".
  void Build(const THarnessOptions& options);
  // The worker has queued its last step (which may not have run yet).
  bool WorkerFinished() const { return FWorkerFinished; }

  NuvProgressBar::TNuvProgressBar* Steps = nullptr;  // anchored left and right
  NuvProgressBar::TNuvProgressBar* Ticks = nullptr;
  NuvPanel::TNuvPanel* Corner = nullptr;              // anchored right and bottom
  Nuv::TTimer* Timer = nullptr;

 private:
  std::unique_ptr<TEventLog> FLog;
  std::thread FWorker;
  std::atomic<bool> FWorkerFinished{false};
  std::atomic<bool> FStop{false};
  std::thread::id FUIThread;
  std::chrono::steady_clock::time_point FStart;
};

}  // namespace Harness
