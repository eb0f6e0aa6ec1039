// TTimer: the component that ticks on the event loop, through the backend's timer service.
#include <nuvcontrols/ui/Timer.h>

#include <algorithm>
#include <cstdint>

#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/UIThread.h>

namespace Nuv {

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { UpdateTimer(); }

TTimer::~TTimer() {
  FSource.reset();
  OnTimer = nullptr;
}

void TTimer::SetInterval(uint32_t v) {
  NUV_CHECK_UI_THREAD("TTimer::SetInterval", this);
  // Kept within what a description can store.
  FInterval = std::min<uint32_t>(v, INT32_MAX);
  UpdateTimer();
}

void TTimer::SetEnabled(bool v) {
  NUV_CHECK_UI_THREAD("TTimer::SetEnabled", this);
  FEnabled = v;
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  FSource.reset();
  if (!FEnabled || FInterval == 0 || LoadingState() || Designing()) return;
  TBackend* backend = Application().Backend();
  if (!backend) return;
  FSource = backend->StartTimer(FInterval, [this] { Timer(); });
}

void TTimer::Timer() {
  // The handler may free this timer, and with it OnTimer, while it runs.
  CallEvent(OnTimer, this);
}

const TClassInfo& TTimer::StaticClassInfo() {
  using T = TTimer;
  static const TClassInfo info =
      TClassBuilder<T>("TTimer", &TComponent::StaticClassInfo())
          .Creatable()
          .Boolean("Enabled", &T::Enabled, &T::SetEnabled, true)
          .Integer("Interval", [](const T& t) { return static_cast<int32_t>(t.Interval()); },
                   [](T& t, int32_t v) { t.SetInterval(static_cast<uint32_t>(v)); }, 1000)
          .WithRange(0, INT32_MAX)
          .Event("OnTimer", &T::OnTimer)
          .Build();
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

}  // namespace Nuv
