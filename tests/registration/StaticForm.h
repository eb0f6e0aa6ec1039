#pragma once
#include <nuvcontrols/ui/Form.h>

// A form class whose unit and description sit in a static library.
class TfrmStatic : public Nuv::TForm {
 public:
  explicit TfrmStatic(Nuv::TComponent* owner);
  static const Nuv::TClassInfo& StaticClassInfo();
  const Nuv::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};
