#pragma once
#include <cstdint>
#include <memory>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/Component.h>
#include <nuvcontrols/ui/Events.h>

namespace Nuv {

class TTimerSource;

/// Fires OnTimer every Interval milliseconds while Enabled, from the UI thread's event loop
/// (on the headless backend, from the virtual clock the driver advances). It runs while the
/// application has a window system; one made before Application().Initialize() starts with
/// the next change of Interval or Enabled. Freeing it, or its owner, stops it; a handler
/// may free the timer or its form.
class NUV_API TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* AOwner);
  ~TTimer() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  /// Milliseconds between ticks (default 1000, at most 2^31 - 1); 0 stops the timer. A
  /// change starts the interval afresh.
  uint32_t Interval() const { return FInterval; }
  void SetInterval(uint32_t v);
  /// Whether the timer runs (default true); setting it true starts the interval afresh.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  /// True while the event loop runs it: enabled, an interval, a window system.
  bool Running() const { return FSource != nullptr; }

  /// Each tick; Sender is the timer.
  TNotifyEvent OnTimer;

 protected:
  /// Starts the timer once a description has set Interval and Enabled.
  void Loaded() override;
  /// One tick: fires OnTimer.
  virtual void Timer();

 private:
  void UpdateTimer();
  uint32_t FInterval = 1000;
  bool FEnabled = true;
  std::unique_ptr<TTimerSource> FSource;
};

}  // namespace Nuv
