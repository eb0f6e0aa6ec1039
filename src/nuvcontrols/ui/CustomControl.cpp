// TCustomControl: a windowed control with a canvas of its own.
#include <nuvcontrols/ui/CustomControl.h>

#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/internal/ControlCanvas.h>

namespace Nuv {

TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner),
      FTarget(std::make_unique<TControlCanvasTarget>(*this)),
      FCanvas(std::make_unique<TCanvas>(FTarget.get())) {}

TCustomControl::~TCustomControl() = default;

const TClassInfo& TCustomControl::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TCustomControl>("TCustomControl", &TWinControl::StaticClassInfo()).Build();
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

}  // namespace Nuv
