#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/Backend.h>
#include <nuvcontrols/graphics/Bitmap.h>

namespace Nuv {

class THeadlessWindow;
namespace Headless {
/// The windows a backend made that still exist; shared with them, since a window may
/// outlive its backend.
using TWindowList = std::vector<THeadlessWindow*>;
struct TClock;
}  // namespace Headless

/// A window without a display: it keeps what has been presented in a front buffer of its own,
/// so tests and tools see exactly what a screen would show, at the window's device scale.
class NUV_API THeadlessWindow : public TWindowHost {
 public:
  THeadlessWindow(TWindowEventSink& sink, const TBitmap& backBuffer, int deviceScale = 1,
                  std::shared_ptr<Headless::TWindowList> list = nullptr);
  ~THeadlessWindow() override;
  THeadlessWindow(const THeadlessWindow&) = delete;
  THeadlessWindow& operator=(const THeadlessWindow&) = delete;

  void SetCaption(const std::string& caption) override { FCaption = caption; }
  void SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) override;
  void Show() override { FVisible = true; }
  void Hide() override { FVisible = false; }
  void Present(const TRect& rect) override;
  void BackBufferResized() override;
  /// Device pixels per client pixel in each direction (1 .. 4).
  int DeviceScale() const override { return FScale; }
  /// As if the window had moved to a monitor of another scale: the form is told.
  void SetDeviceScale(int scale);
  void SetCursor(TCursor cursor) override { FCursor = cursor; }
  void RequestIdle() override { FIdleRequested = true; }

  TWindowEventSink& Sink() { return FSink; }
  const TBitmap& Presented() const { return FFront; }
  /// The window title the form set.
  const std::string& Caption() const { return FCaption; }
  /// Position and client size the form set.
  TRect Bounds() const { return FBounds; }
  bool Visible() const { return FVisible; }
  /// The pointer shape the form set last.
  TCursor Cursor() const { return FCursor; }
  bool IdleRequested() const { return FIdleRequested; }
  void ClearIdleRequest() { FIdleRequested = false; }
  uint64_t PresentCount() const { return FPresentCount; }
  TRect LastPresented() const { return FLastPresented; }

 private:
  TWindowEventSink& FSink;
  const TBitmap& FBack;
  std::shared_ptr<Headless::TWindowList> FList;
  int FScale;
  TBitmap FFront;
  std::string FCaption;
  TRect FBounds;
  bool FVisible = false;
  TCursor FCursor = crDefault;
  bool FIdleRequested = false;
  uint64_t FPresentCount = 0;
  TRect FLastPresented;
};

/// The window system of tests and tools. Time is a virtual clock that only AdvanceTime moves,
/// so timers tick exactly and at once; the driver (THeadlessDriver) plays the loop's part.
class NUV_API THeadlessBackend : public TBackend {
 public:
  /// Windows show deviceScale x deviceScale device pixels per client pixel (1 .. 4).
  explicit THeadlessBackend(int deviceScale = 1);
  ~THeadlessBackend() override;
  std::string Name() const override { return "headless"; }
  int DeviceScale() const { return FScale; }
  std::unique_ptr<TWindowHost> CreateWindowHost(TWindowEventSink& sink,
                                                const TBitmap& backBuffer) override;
  /// There is no input source: the loop paints what is pending and returns.
  void Run() override;
  void Quit() override { FQuit = true; }
  bool QuitRequested() const { return FQuit; }

  std::unique_ptr<TTimerSource> StartTimer(uint32_t intervalMs,
                                           std::function<void()> onTick) override;
  void SetWakeHandler(std::function<void()> handler) override { FWakeHandler = std::move(handler); }
  void Wake() override { FWoken.store(true, std::memory_order_release); }

  /// Milliseconds of virtual time since the backend was made.
  uint64_t Now() const;
  /// Number of timers running.
  size_t TimerCount() const;
  /// Moves the clock on by ms (it stops at the end of its 64-bit range, it never wraps). Every
  /// timer due on the way ticks at its due time, in order of due time (timers due together in
  /// the order they were started); a timer due several times ticks once per elapsed interval,
  /// as a periodic timer would, for its last kMaxCatchUpTicks + 1 intervals at most: the
  /// ticks of a timer further behind the target than that are skipped, as a loop that wakes
  /// late runs a timeout once. afterTick runs after each tick, with the clock at that tick's
  /// time. An advance costs by ticks, not by ticks times timers.
  void AdvanceTime(uint64_t ms, const std::function<void()>& afterTick);
  /// Intervals a timer catches up within one AdvanceTime beyond its first due tick.
  static constexpr uint64_t kMaxCatchUpTicks = 100000;
  /// What a loop does when it runs out of input: the wake handler when woken, then the paint
  /// cycle of every window with pending repaint requests.
  void RunIdle();

  /// Starts no handler: notes the URL and reports success, or fails with the error set by
  /// SetOpenURLError.
  bool OpenURL(const std::string& url, std::string& error) override;
  /// Every URL handed to OpenURL, in order, including those that failed.
  const std::vector<std::string>& OpenedURLs() const { return FOpenedURLs; }
  /// Non-empty: every later OpenURL fails with this error, as when the desktop has no
  /// handler for the scheme. Empty (the default): OpenURL succeeds.
  void SetOpenURLError(std::string error) { FOpenURLError = std::move(error); }

 private:
  bool FQuit = false;
  int FScale;
  std::shared_ptr<Headless::TWindowList> FWindows = std::make_shared<Headless::TWindowList>();
  std::shared_ptr<Headless::TClock> FClock;
  std::function<void()> FWakeHandler;
  std::atomic<bool> FWoken{false};
  std::vector<std::string> FOpenedURLs;
  std::string FOpenURLError;
};

}  // namespace Nuv
