// TApplication: the window system, the forms it owns and the event loop.
#include "platform/ui/Application.h"

#include "platform/ui/ClassBuilder.h"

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
  // Checked before a backend is created, so a refused second call leaves the running one
  // untouched.
  if (FBackend) RefuseSecondInitialize(*FBackend);
  std::string error;
  std::unique_ptr<TBackend> backend = CreateDefaultBackend(error);
  if (!backend) throw EInitFailed(error);
  Initialize(std::move(backend));
}

void TApplication::Initialize(std::unique_ptr<TBackend> backend) {
  if (FBackend) RefuseSecondInitialize(*FBackend);
  if (!backend) throw EInvalidOperation("Application().Initialize() needs a backend, not null");
  // No backend is set at this point, but components created earlier are freed and the flags return
  // to their defaults.
  Reset();
  FBackend = std::move(backend);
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
  // Cleared before Show, so that a Terminate called while the form is being shown is noticed below
  // and the event loop is not entered.
  FTerminated = false;
  FMainForm->Show();
  if (!FTerminated) FBackend->Run();
}

void TApplication::Terminate() {
  FTerminated = true;
  // Before a backend exists, only the flag is set.
  if (FBackend) FBackend->Quit();
}

void TApplication::ProcessMessages() {
  // The count is read again on each pass, so the index stays in range if painting removes a
  // component.
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* form = dynamic_cast<TCustomForm*>(Components(i))) form->ProcessPaint();
}

void TApplication::Reset() {
  // The order matters: the pointer is dropped before the form it refers to is destroyed, and the
  // components go while the backend still exists.
  FMainForm = nullptr;
  DestroyComponents();
  SetDesigning(false);
  FBackend.reset();
  FTerminated = false;
}

void TApplication::Notification(TComponent* AComponent) {
  // Prevents a dangling pointer; Run then reports that there is no main form.
  if (AComponent == FMainForm) FMainForm = nullptr;
}

// Built on the first call and destroyed at program exit, where its destructor runs Reset.
TApplication& Application() {
  // The program's one application object, as the entry point expects to find it.
  static TApplication app;
  return app;
}

}  // namespace Nuv
