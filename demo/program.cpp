// The demonstration program's entry point.
#include <cstdio>
#include <exception>

#include "demo/main.h"
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/FormDescriptions.h>

int main() {
  Nuv::RequireDerivedFormResource = true;
  try {
    Nuv::Application().Initialize();
  } catch (const Nuv::EInitFailed& e) {
    std::fprintf(stderr, "nuv_demo: %s\n", e.what());
    return 2;
  }
  try {
    Nuv::Application().CreateForm(Main::frmMain);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nuv_demo: %s\n", e.what());
    return 1;
  }
  Nuv::Application().Run();
  Nuv::Application().Reset();
  return 0;
}
