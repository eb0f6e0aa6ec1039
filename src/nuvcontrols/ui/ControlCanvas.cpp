// The canvas target of a control: its place in the form's back buffer.
#include <nuvcontrols/ui/internal/ControlCanvas.h>

#include <nuvcontrols/ui/Control.h>

namespace Nuv {

bool TControlCanvasTarget::Acquire(TSurfaceView& view) { return FControl.AcquireSurface(view); }

void TControlCanvasTarget::Changed(const TRect& surfaceRect) { FControl.SurfaceChanged(surfaceRect); }

int TControlCanvasTarget::DeviceScale() const { return FControl.DeviceScale(); }

}  // namespace Nuv
