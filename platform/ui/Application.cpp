// TApplication: the window system, the forms it owns and the event loop.
#include "platform/ui/Application.h"

#include "platform/ui/ClassBuilder.h"

namespace Nuv {

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() { Reset(); }

void TApplication::Initialize() {
  std::string error;
  std::unique_ptr<TBackend> backend = CreateDefaultBackend(error);
  if (!backend) throw EInitFailed(error);
  Initialize(std::move(backend));
}

void TApplication::Initialize(std::unique_ptr<TBackend> backend) {
  Reset();
  FBackend = std::move(backend);
}

void TApplication::Run() {
  if (!FMainForm || !FBackend) return;
  FTerminated = false;
  FMainForm->Show();
  if (!FTerminated) FBackend->Run();
}

void TApplication::Terminate() {
  FTerminated = true;
  if (FBackend) FBackend->Quit();
}

void TApplication::ProcessMessages() {
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* form = dynamic_cast<TCustomForm*>(Components(i))) form->ProcessPaint();
}

void TApplication::Reset() {
  FMainForm = nullptr;
  DestroyComponents();
  SetDesigning(false);
  FBackend.reset();
  FTerminated = false;
}

void TApplication::Notification(TComponent* AComponent) {
  if (AComponent == FMainForm) FMainForm = nullptr;
}

TApplication& Application() {
  // The program's one application object, as the entry point expects to find it.
  static TApplication app;
  return app;
}

}  // namespace Nuv
