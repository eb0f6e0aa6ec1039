// The hello window read from its form description, with its handlers bound by name.
#include <cstdio>
#include <exception>

#include "HelloForm.h"
#include <nuvcontrols/nuvcontrols.h>

TfrmHello* frmHello = nullptr;

int main() {
  Nuv::RegisterAllClasses();  // the classes the description names
  try {
    Nuv::Application().Initialize();
    Nuv::Application().CreateForm(frmHello);  // reads the linked description
  } catch (const std::exception& e) {  // no display, or a faulty description
    std::fprintf(stderr, "hello_form: %s\n", e.what());
    return 2;
  }
  Nuv::Application().Run();
  Nuv::Application().Reset();
  return 0;
}
