// TGraphicControl: a windowless control drawn on its parent's surface.
#include <nuvcontrols/ui/GraphicControl.h>

#include <nuvcontrols/ui/ClassBuilder.h>

namespace Nuv {

TGraphicControl::TGraphicControl(TComponent* AOwner) : TSelfPaintingControl<TControl>(AOwner) {}

const TClassInfo& TGraphicControl::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TGraphicControl>("TGraphicControl", &TControl::StaticClassInfo()).Build();
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

}  // namespace Nuv
