// The headless window system: windows without a display that keep what was presented.
#include <nuvcontrols/backend/headless/HeadlessBackend.h>

#include <algorithm>
#include <cstring>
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
  FFront.SetSize(FBack.Width(), FBack.Height());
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
  ++FPresentCount;
  FLastPresented = r;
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

struct TClock {
  uint64_t Now = 0;
  uint64_t NextSerial = 1;
  std::map<uint64_t, TTimerEntry> Timers;  // by serial: the order timers were started
};

}  // namespace Headless

namespace {

class THeadlessTimer final : public TTimerSource {
 public:
  THeadlessTimer(std::weak_ptr<Headless::TClock> clock, uint64_t serial)
      : FClock(std::move(clock)), FSerial(serial) {}
  // A timer that outlives its backend has nothing left to stop.
  ~THeadlessTimer() override {
    if (auto clock = FClock.lock()) clock->Timers.erase(FSerial);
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
  FClock->Timers[serial] = Headless::TTimerEntry{
      interval, FClock->Now + interval,
      std::make_shared<std::function<void()>>(std::move(onTick))};
  return std::make_unique<THeadlessTimer>(FClock, serial);
}

uint64_t THeadlessBackend::Now() const { return FClock->Now; }

size_t THeadlessBackend::TimerCount() const { return FClock->Timers.size(); }

void THeadlessBackend::AdvanceTime(uint64_t ms, const std::function<void()>& afterTick) {
  // Held here: a tick may free the backend's last other reference (a handler that resets
  // the application).
  const std::shared_ptr<Headless::TClock> clock = FClock;
  const uint64_t target = ms > UINT64_MAX - clock->Now ? UINT64_MAX : clock->Now + ms;
  for (;;) {
    // Looked up afresh every time: ticks start, stop and free timers.
    auto next = clock->Timers.end();
    for (auto it = clock->Timers.begin(); it != clock->Timers.end(); ++it)
      // A due time pinned at the end of the clock's range never comes.
      if (it->second.Due <= target && it->second.Due != UINT64_MAX &&
          (next == clock->Timers.end() || it->second.Due < next->second.Due))
        next = it;
    if (next == clock->Timers.end()) break;
    Headless::TTimerEntry& entry = next->second;
    clock->Now = entry.Due;
    entry.Due = entry.Interval > UINT64_MAX - entry.Due ? UINT64_MAX : entry.Due + entry.Interval;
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
