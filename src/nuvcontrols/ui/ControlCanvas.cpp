// A control's own canvas and its target: the control's place in the form's back buffer.
#include <nuvcontrols/ui/ControlCanvas.h>

#include <nuvcontrols/ui/Control.h>
#include <nuvcontrols/ui/internal/ControlCanvas.h>

namespace Nuv {

bool TControlCanvasTarget::Acquire(TSurfaceView& view) { return FControl.AcquireSurface(view); }

void TControlCanvasTarget::Changed(const TRect& surfaceRect) { FControl.SurfaceChanged(surfaceRect); }

int TControlCanvasTarget::DeviceScale() const { return FControl.DeviceScale(); }

TControlCanvas::TControlCanvas(const TControl& control)
    : FTarget(std::make_unique<TControlCanvasTarget>(control)), FCanvas(FTarget.get()) {}

TControlCanvas::~TControlCanvas() = default;

}  // namespace Nuv
