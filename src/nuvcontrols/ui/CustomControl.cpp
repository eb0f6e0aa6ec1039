// TCustomControl: a windowed control with a canvas of its own.
#include <nuvcontrols/ui/CustomControl.h>

#include <nuvcontrols/ui/ClassBuilder.h>

namespace Nuv {

TCustomControl::TCustomControl(TComponent* AOwner) : TSelfPaintingControl<TWinControl>(AOwner) {}

const TClassInfo& TCustomControl::StaticClassInfo() {
  static const TClassInfo info =
      TClassBuilder<TCustomControl>("TCustomControl", &TWinControl::StaticClassInfo()).Build();
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

}  // namespace Nuv
