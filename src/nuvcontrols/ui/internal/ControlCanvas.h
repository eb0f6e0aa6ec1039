#pragma once
#include <nuvcontrols/graphics/Canvas.h>

namespace Nuv {

class TControl;

/// The target of a control's canvas: the form's back buffer at the control's place, clipped
/// to the control's visible region (and, during a paint cycle, to the area being painted).
class TControlCanvasTarget : public TCanvasTarget {
 public:
  explicit TControlCanvasTarget(const TControl& control) : FControl(control) {}
  bool Acquire(TSurfaceView& view) override;
  void Changed(const TRect& surfaceRect) override;
  int DeviceScale() const override;

 private:
  const TControl& FControl;
};

}  // namespace Nuv
