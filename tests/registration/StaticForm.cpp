// The form unit of the static library: nothing in it refers to its linked description.
#include "tests/registration/StaticForm.h"

#include <nuvcontrols/ui/ClassBuilder.h>

TfrmStatic::TfrmStatic(Nuv::TComponent* owner) : Nuv::TForm(owner) {}

const Nuv::TClassInfo& TfrmStatic::StaticClassInfo() {
  static const Nuv::TClassInfo info =
      Nuv::TClassBuilder<TfrmStatic>("TfrmStatic", &Nuv::TForm::StaticClassInfo()).Build();
  static const bool registered = (Nuv::RegisterClass(info), true);
  (void)registered;
  return info;
}
