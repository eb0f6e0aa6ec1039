// TGraphicControl: a windowless control drawn on its parent's surface.
#include <nuvcontrols/ui/GraphicControl.h>

#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/internal/ControlCanvas.h>

namespace Nuv {

TGraphicControl::TGraphicControl(TComponent* AOwner)
    : TControl(AOwner),
      FTarget(std::make_unique<TControlCanvasTarget>(*this)),
      FCanvas(std::make_unique<TCanvas>(FTarget.get())) {}

TGraphicControl::~TGraphicControl() = default;

const TClassInfo& TGraphicControl::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TGraphicControl>("TGraphicControl", &TControl::StaticClassInfo()).Build();
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

}  // namespace Nuv
