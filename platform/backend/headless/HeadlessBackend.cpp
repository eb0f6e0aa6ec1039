// The headless window system: windows without a display that keep what was presented.
#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Nuv {

THeadlessWindow::THeadlessWindow(TWindowEventSink& sink, const TBitmap& backBuffer,
                                 int deviceScale)
    : FSink(sink), FBack(backBuffer), FScale(std::clamp(deviceScale, 1, TBitmap::MaxDeviceScale)) {
  BackBufferResized();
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
  for (int32_t y = d.Top; y < d.Bottom;
       ++y, to += FFront.StridePixels(), from += FBack.StridePixels())
    CopyRow(to, from, d.Width(), streaming);
#if defined(__SSE2__)
  if (streaming) _mm_sfence();
#endif
  ++FPresentCount;
  FLastPresented = r;
}

THeadlessBackend::THeadlessBackend(int deviceScale)
    : FScale(std::clamp(deviceScale, 1, TBitmap::MaxDeviceScale)) {}

std::unique_ptr<TWindowHost> THeadlessBackend::CreateWindowHost(TWindowEventSink& sink,
                                                                const TBitmap& backBuffer) {
  return std::make_unique<THeadlessWindow>(sink, backBuffer, FScale);
}

void THeadlessBackend::Run() {
  // No input source: the loop has nothing to wait for.
  FQuit = false;
}

}  // namespace Nuv
