// The headless window system: windows without a display that keep what was presented.
#include <nuvcontrols/backend/headless/HeadlessBackend.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Nuv {

THeadlessWindow::THeadlessWindow(TWindowEventSink& sink, const TBitmap& backBuffer,
                                 int deviceScale, std::shared_ptr<Headless::TWindowList> list)
    : FSink(sink),
      FBack(backBuffer),
      FList(std::move(list)),
      FScale(std::clamp(deviceScale, 1, TBitmap::MaxDeviceScale)) {
  if (FList) FList->push_back(this);
  BackBufferResized();
}

THeadlessWindow::~THeadlessWindow() {
  if (FList) std::erase(*FList, this);
}

void THeadlessWindow::SetDeviceScale(int scale) {
  scale = std::clamp(scale, 1, TBitmap::MaxDeviceScale);
  if (scale == FScale) return;
  FScale = scale;
  FSink.WindowScaleChanged(scale);
}

void THeadlessWindow::SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) {
  FBounds = TRect{left, top, SaturateToInt32(int64_t{left} + clientWidth),
                  SaturateToInt32(int64_t{top} + clientHeight)};
}

void THeadlessWindow::BackBufferResized() {
  if (FFront.DeviceScale() != FBack.DeviceScale()) {
    FFront.SetSize(0, 0);
    FFront.SetDeviceScale(FBack.DeviceScale());
  }
  // The present that follows writes every pixel: nothing of the old picture is kept.
  FFront.SetSizeBlank(FBack.Width(), FBack.Height());
  Present(TRect{0, 0, FBack.Width(), FBack.Height()});
}

namespace {

// One row into the front buffer. Nothing reads the front buffer while painting goes on, so
// large presents write it with streaming stores: they would otherwise pull a screenful of
// it through the cache, pushing out the back buffer and the pictures being painted.
void CopyRow(uint32_t* to, const uint32_t* from, int64_t n, bool streaming) {
#if defined(__SSE2__)
  if (streaming) {
    int64_t i = 0;
    for (; i < n && (reinterpret_cast<uintptr_t>(to + i) & 15) != 0; ++i) to[i] = from[i];
    for (; i + 4 <= n; i += 4)
      _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    for (; i < n; ++i) to[i] = from[i];
    return;
  }
#endif
  (void)streaming;
  std::memcpy(to, from, static_cast<size_t>(n) * sizeof(uint32_t));
}

// From a megabyte up the present is larger than what the caches keep of a paint anyway.
constexpr int64_t kStreamingPixels = int64_t{1} << 18;

}  // namespace

void THeadlessWindow::Present(const TRect& rect) {
  TRect r = IntersectRect(rect, TRect{0, 0, std::min(FBack.Width(), FFront.Width()),
                                      std::min(FBack.Height(), FFront.Height())});
  if (r.IsEmpty()) return;
  ++FPresentCount;
  FLastPresented = r;
  // White onto white: a window sized anew shows its blank back buffer without a pass over
  // either picture, which the paint after it writes once, and faults in, anyway.
  if (FBack.Blank() && FFront.Blank()) return;
  // Both have the same scale; the rectangle's device pixels are copied.
  const int32_t s = FBack.DeviceScale();
  const TRect d = s == 1 ? r : TRect{r.Left * s, r.Top * s, r.Right * s, r.Bottom * s};
  uint32_t* to = FFront.ScanLine(d.Top) + d.Left;
  const uint32_t* from = FBack.ScanLine(d.Top) + d.Left;
  const bool streaming = int64_t{d.Width()} * d.Height() >= kStreamingPixels;
  // Whole rows of two pictures without padding are one run of memory each: one copy.
  if (d.Width() == FFront.StridePixels() && d.Width() == FBack.StridePixels())
    CopyRow(to, from, int64_t{d.Width()} * d.Height(), streaming);
  else
    for (int32_t y = d.Top; y < d.Bottom;
         ++y, to += FFront.StridePixels(), from += FBack.StridePixels())
      CopyRow(to, from, d.Width(), streaming);
#if defined(__SSE2__)
  if (streaming) _mm_sfence();
#endif
}

std::unique_ptr<TWindowHost> THeadlessBackend::CreateWindowHost(TWindowEventSink& sink,
                                                                const TBitmap& backBuffer) {
  return std::make_unique<THeadlessWindow>(sink, backBuffer, FScale, FWindows);
}

void THeadlessBackend::Run() {
  // No input source: the loop has nothing to wait for.
  FQuit = false;
}

// ---------------------------------------------------------------- virtual clock

namespace Headless {

struct TTimerEntry {
  uint64_t Interval = 1;
  uint64_t Due = 0;
  // Shared, so a tick that frees its own timer does not free the function running it.
  std::shared_ptr<std::function<void()>> Tick;
};

// Saturating: a clock at the end of its range stays there, and a timer started then is due
// at the end (never), not at a small time that would move the clock back.
constexpr uint64_t AddSaturating(uint64_t a, uint64_t b) { return b > UINT64_MAX - a ? UINT64_MAX : a + b; }

struct TClock {
  uint64_t Now = 0;
  uint64_t NextSerial = 1;
  std::map<uint64_t, TTimerEntry> Timers;  // by serial: the order timers were started
  // (due time, serial) of every timer that can still tick: the next one is the first, so an
  // advance costs by ticks, not by ticks times timers. Timers due together tick in the order
  // they were started.
  std::set<std::pair<uint64_t, uint64_t>> Queue;

  void Schedule(uint64_t serial, TTimerEntry& entry, uint64_t due) {
    entry.Due = due;
    // A due time pinned at the end of the clock's range never comes.
    if (due != UINT64_MAX) Queue.emplace(due, serial);
  }
  void Remove(uint64_t serial) {
    const auto it = Timers.find(serial);
    if (it == Timers.end()) return;
    Queue.erase({it->second.Due, serial});
    Timers.erase(it);
  }
};

}  // namespace Headless

namespace {

class THeadlessTimer final : public TTimerSource {
 public:
  THeadlessTimer(std::weak_ptr<Headless::TClock> clock, uint64_t serial)
      : FClock(std::move(clock)), FSerial(serial) {}
  // A timer that outlives its backend has nothing left to stop.
  ~THeadlessTimer() override {
    if (auto clock = FClock.lock()) clock->Remove(FSerial);
  }

 private:
  std::weak_ptr<Headless::TClock> FClock;
  uint64_t FSerial;
};

}  // namespace

THeadlessBackend::THeadlessBackend(int deviceScale)
    : FScale(std::clamp(deviceScale, 1, TBitmap::MaxDeviceScale)),
      FClock(std::make_shared<Headless::TClock>()) {}

THeadlessBackend::~THeadlessBackend() = default;

std::unique_ptr<TTimerSource> THeadlessBackend::StartTimer(uint32_t intervalMs,
                                                           std::function<void()> onTick) {
  const uint64_t interval = std::max<uint32_t>(1, intervalMs);
  const uint64_t serial = FClock->NextSerial++;
  Headless::TTimerEntry& entry = FClock->Timers[serial];
  entry.Interval = interval;
  entry.Tick = std::make_shared<std::function<void()>>(std::move(onTick));
  FClock->Schedule(serial, entry, Headless::AddSaturating(FClock->Now, interval));
  return std::make_unique<THeadlessTimer>(FClock, serial);
}

uint64_t THeadlessBackend::Now() const { return FClock->Now; }

size_t THeadlessBackend::TimerCount() const { return FClock->Timers.size(); }

void THeadlessBackend::AdvanceTime(uint64_t ms, const std::function<void()>& afterTick) {
  // Held here: a tick may free the backend's last other reference (a handler that resets
  // the application).
  const std::shared_ptr<Headless::TClock> clock = FClock;
  const uint64_t target = Headless::AddSaturating(clock->Now, ms);
  // Ticks start, stop and free timers: the queue is looked at afresh for every tick.
  while (!clock->Queue.empty() && clock->Queue.begin()->first <= target) {
    const auto [due, serial] = *clock->Queue.begin();
    clock->Queue.erase(clock->Queue.begin());
    Headless::TTimerEntry& entry = clock->Timers.at(serial);
    // A timer more than kMaxCatchUpTicks intervals behind the target skips the ticks before
    // its last kMaxCatchUpTicks + 1, as a loop that wakes late runs a timeout once and not
    // once per interval missed: a huge advance costs a bounded number of ticks per timer.
    const uint64_t behind = (target - due) / entry.Interval;
    if (behind > kMaxCatchUpTicks) {
      clock->Schedule(serial, entry, due + (behind - kMaxCatchUpTicks) * entry.Interval);
      continue;
    }
    clock->Now = due;
    clock->Schedule(serial, entry, Headless::AddSaturating(due, entry.Interval));
    const std::shared_ptr<std::function<void()>> tick = entry.Tick;
    (*tick)();
    if (afterTick) afterTick();
  }
  clock->Now = target;
}

void THeadlessBackend::RunIdle() {
  if (FWoken.exchange(false, std::memory_order_acq_rel) && FWakeHandler) FWakeHandler();
  // Copied: a paint may free windows (their forms); only ones still there are painted.
  const Headless::TWindowList windows = *FWindows;
  for (THeadlessWindow* w : windows) {
    if (std::find(FWindows->begin(), FWindows->end(), w) == FWindows->end()) continue;
    if (!w->IdleRequested()) continue;
    w->ClearIdleRequest();
    w->Sink().WindowIdle();
  }
}

bool THeadlessBackend::OpenURL(const std::string& url, std::string& error) {
  FOpenedURLs.push_back(url);
  error = FOpenURLError;
  return FOpenURLError.empty();
}

}  // namespace Nuv
