#pragma once
#include <memory>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/graphics/Bitmap.h"

namespace Nuv {

// A window without a display: it keeps what has been presented in a front buffer of its own,
// so tests and tools see exactly what a screen would show, at the window's device scale.
class THeadlessWindow : public TWindowHost {
 public:
  THeadlessWindow(TWindowEventSink& sink, const TBitmap& backBuffer, int deviceScale = 1);

  void SetCaption(const std::string& caption) override { FCaption = caption; }
  void SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) override;
  void Show() override { FVisible = true; }
  void Hide() override { FVisible = false; }
  void Present(const TRect& rect) override;
  void BackBufferResized() override;
  int DeviceScale() const override { return FScale; }
  // As if the window had moved to a monitor of another scale: the form is told.
  void SetDeviceScale(int scale);
  void SetCursor(TCursor cursor) override { FCursor = cursor; }
  void RequestIdle() override { FIdleRequested = true; }

  TWindowEventSink& Sink() { return FSink; }
  const TBitmap& Presented() const { return FFront; }
  const std::string& Caption() const { return FCaption; }
  TRect Bounds() const { return FBounds; }
  bool Visible() const { return FVisible; }
  TCursor Cursor() const { return FCursor; }
  bool IdleRequested() const { return FIdleRequested; }
  void ClearIdleRequest() { FIdleRequested = false; }
  uint64_t PresentCount() const { return FPresentCount; }
  TRect LastPresented() const { return FLastPresented; }

 private:
  TWindowEventSink& FSink;
  const TBitmap& FBack;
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

class THeadlessBackend : public TBackend {
 public:
  // Windows show deviceScale x deviceScale device pixels per client pixel (1 .. 4).
  explicit THeadlessBackend(int deviceScale = 1);
  std::string Name() const override { return "headless"; }
  int DeviceScale() const { return FScale; }
  std::unique_ptr<TWindowHost> CreateWindowHost(TWindowEventSink& sink,
                                                const TBitmap& backBuffer) override;
  // There is no input source: the loop paints what is pending and returns.
  void Run() override;
  void Quit() override { FQuit = true; }
  bool QuitRequested() const { return FQuit; }

 private:
  bool FQuit = false;
  int FScale;
};

}  // namespace Nuv
