#include "platform/backend/headless/HeadlessBackend.h"

#include <cstring>

namespace Nuv {

THeadlessWindow::THeadlessWindow(TWindowEventSink& sink, const TBitmap& backBuffer)
    : FSink(sink), FBack(backBuffer) {
  BackBufferResized();
}

void THeadlessWindow::SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) {
  FBounds = TRect{left, top, SaturateToInt32(int64_t{left} + clientWidth),
                  SaturateToInt32(int64_t{top} + clientHeight)};
}

void THeadlessWindow::BackBufferResized() {
  FFront.SetSize(FBack.Width(), FBack.Height());
  Present(TRect{0, 0, FBack.Width(), FBack.Height()});
}

void THeadlessWindow::Present(const TRect& rect) {
  TRect r = IntersectRect(rect, TRect{0, 0, std::min(FBack.Width(), FFront.Width()),
                                      std::min(FBack.Height(), FFront.Height())});
  if (r.IsEmpty()) return;
  uint32_t* to = FFront.ScanLine(r.Top) + r.Left;
  const uint32_t* from = FBack.ScanLine(r.Top) + r.Left;
  for (int32_t y = r.Top; y < r.Bottom;
       ++y, to += FFront.StridePixels(), from += FBack.StridePixels())
    std::memcpy(to, from, static_cast<size_t>(r.Width()) * sizeof(uint32_t));
  ++FPresentCount;
  FLastPresented = r;
}

std::unique_ptr<TWindowHost> THeadlessBackend::CreateWindowHost(TWindowEventSink& sink,
                                                                const TBitmap& backBuffer) {
  return std::make_unique<THeadlessWindow>(sink, backBuffer);
}

void THeadlessBackend::Run() {
  // No input source: the loop has nothing to wait for.
  FQuit = false;
}

}  // namespace Nuv
