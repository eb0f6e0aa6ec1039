// The hello window from its form description, in a Qt 6 window: the program chooses the
// window system when it initialises and links NuvControls::Qt6 (or nuvcontrols-qt6.pc).
#include <cstdio>
#include <exception>

#include "../hello_form/HelloForm.h"
#include <nuvcontrols/backend/qt6/Qt6.h>
#include <nuvcontrols/nuvcontrols.h>

TfrmHello* frmHello = nullptr;

int main() {
  Nuv::RegisterAllClasses();  // the classes the description names
  try {
    Nuv::Application().Initialize(Nuv::Qt6::CreateBackend());
    Nuv::Application().CreateForm(frmHello);  // reads the linked description
  } catch (const std::exception& e) {  // no display, or a faulty description
    std::fprintf(stderr, "qt6_hello_form: %s\n", e.what());
    return 2;
  }
  Nuv::Application().Run();
  Nuv::Application().Reset();
  return 0;
}
