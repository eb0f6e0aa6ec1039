// TApplication: the window system, the forms it owns and the event loop.
#include <nuvcontrols/ui/Application.h>

#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/UIThread.h>

namespace Nuv {

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() { Reset(); }

namespace {
void RefuseSecondInitialize(const TBackend& current) {
  throw EInvalidOperation(
      "Application().Initialize() called twice: the application already runs on the " +
      current.Name() +
      " backend, and initialising again would free every form while the program still "
      "holds them. Initialise once at start-up (or call Application().Reset() first to "
      "start afresh, which frees every form).");
}
}  // namespace

void TApplication::Initialize() {
  if (FBackend) RefuseSecondInitialize(*FBackend);
  std::string error;
  std::unique_ptr<TBackend> backend = CreateDefaultBackend(error);
  if (!backend) throw EInitFailed(error);
  Initialize(std::move(backend));
}

void TApplication::Initialize(std::unique_ptr<TBackend> backend) {
  if (FBackend) RefuseSecondInitialize(*FBackend);
  if (!backend) throw EInvalidOperation("Application().Initialize() needs a backend, not null");
  FTerminated = false;
  FBackend = std::move(backend);
  SetUIThread();
  FBackend->SetWakeHandler([this] { ProcessQueued(); });
  std::lock_guard<std::mutex> lock(FQueueLock);
  FWakeTarget = FBackend.get();
  if (!FQueued.empty()) FWakeTarget->Wake();
}

bool TApplication::Queue(std::function<void()> work) {
  if (!work) return false;
  std::lock_guard<std::mutex> lock(FQueueLock);
  if (FEnded) return false;
  FQueued.push_back(std::move(work));
  if (FWakeTarget) FWakeTarget->Wake();
  return true;
}

void TApplication::ProcessQueued() {
  NUV_CHECK_UI_THREAD("Application().ProcessQueued", nullptr);
  size_t count;
  {
    std::lock_guard<std::mutex> lock(FQueueLock);
    count = FQueued.size();
  }
  // One at a time, so work that throws leaves the rest queued in order.
  for (; count > 0; --count) {
    std::function<void()> work;
    {
      std::lock_guard<std::mutex> lock(FQueueLock);
      if (FQueued.empty()) return;
      work = std::move(FQueued.front());
      FQueued.pop_front();
    }
    work();
  }
}

size_t TApplication::QueuedCount() const {
  std::lock_guard<std::mutex> lock(FQueueLock);
  return FQueued.size();
}

const std::string& TApplication::NameOf(const TClassInfo& info) { return info.Name; }

void TApplication::RequireInitialized(const std::string& what) const {
  if (FBackend) return;
  throw EInvalidOperation(what +
                          " before Application().Initialize(): call Application().Initialize() "
                          "first, at the start of the program.");
}

void TApplication::Run() {
  RequireInitialized("Application().Run()");
  if (!FMainForm)
    throw EInvalidOperation(
        "Application().Run() with no main form: create one first with "
        "Application().CreateForm(formVariable); the first form created becomes the main form.");
  FTerminated = false;
  FMainForm->Show();
  if (FTerminated || !FMainForm) return;
  FRunning = true;
  try {
    FBackend->Run();
  } catch (...) {
    FRunning = false;
    throw;
  }
  FRunning = false;
}

void TApplication::Terminate() {
  FTerminated = true;
  // Only the loop Run runs: a program that runs its toolkit's loop itself, with forms in its
  // own windows, ends that loop when it decides to, not when a form of the library closes.
  if (FBackend && FRunning) FBackend->Quit();
}

void TApplication::ProcessMessages() {
  NUV_CHECK_UI_THREAD("Application().ProcessMessages", nullptr);
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* form = dynamic_cast<TCustomForm*>(Components(i))) form->ProcessPaint();
}

void TApplication::Reset() {
  FMainForm = nullptr;
  DestroyComponents();
  SetDesigning(false);
  std::deque<std::function<void()>> dropped;
  {
    // No Queue call may wake the backend once it starts going away.
    std::lock_guard<std::mutex> lock(FQueueLock);
    FWakeTarget = nullptr;
    dropped.swap(FQueued);
  }
  FBackend.reset();
  ForgetUIThread();
  FTerminated = false;
}

void TApplication::Notification(TComponent* AComponent) {
  if (AComponent != FMainForm) return;
  FMainForm = nullptr;
  // The main form freed by any path (a handler, queued work, a tick) ends the loop, as
  // closing it does: nothing is left to show.
  if (FRunning) Terminate();
}

TApplication& Application() {
  // The program's one application object. Its forms and backend are freed at exit, but the
  // object itself never is: a worker thread may still call Queue while the program ends,
  // and must find an application that refuses the work, not freed memory.
  static TApplication* const app = new TApplication;
  static const struct TEndAtExit {
    ~TEndAtExit() {
      app->Reset();
      std::lock_guard<std::mutex> lock(app->FQueueLock);
      app->FEnded = true;
    }
  } endAtExit;
  return *app;
}

}  // namespace Nuv
