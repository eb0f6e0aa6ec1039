/*
 * Connects a canvas to a control by forwarding surface requests and change reports, and takes the
 * scale from the parent form, or 1 without one.
 */
#include "platform/ui/ControlCanvas.h"

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"

namespace Nuv {

bool TControlCanvasTarget::Acquire(TSurfaceView& view) { return FControl.AcquireSurface(view); }

void TControlCanvasTarget::Changed(const TRect& surfaceRect) { FControl.SurfaceChanged(surfaceRect); }

int TControlCanvasTarget::DeviceScale() const {
  const TCustomForm* form = FControl.GetParentForm();
  return form ? form->BackBuffer().DeviceScale() : 1;
}

}  // namespace Nuv
