// The harness form in a real window: options as HarnessForm.h lists them.
#include <cstdio>
#include <exception>
#include <string>

#include <nuvcontrols/ui/Application.h>
#include "tests/harness/ChooseBackend.h"
#include "tests/harness/HarnessForm.h"

// Reads the options, starts the chosen backend, builds the form and runs the application until its
// loop ends. The exit status tells the stages apart: 64 for bad arguments, 2 when the backend
// cannot start, 1 when the form cannot be built.
int main(int argc, char** argv) {
  Harness::THarnessOptions options;
  int next = 1;
  std::string backend;
  if (!Harness::TakeBackendOption(argc, argv, next, backend)) return 64;
  if (!Harness::ParseHarnessOptions(argc, argv, options, next)) return 64;
  // Both parsers share next, so anything short of argc is an argument neither of them took.
  if (next != argc) {
    std::fprintf(stderr, "nuv_harness_form: unknown argument %s\n", argv[next]);
    return 64;
  }
  try {
    Harness::InitializeBackend(backend);
  } catch (const Nuv::EInitFailed& e) {
    std::fprintf(stderr, "nuv_harness_form: %s\n", e.what());
    return 2;
  }
  Harness::THarnessForm* form = nullptr;
  try {
    Nuv::Application().CreateForm(form);
    form->Build(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nuv_harness_form: %s\n", e.what());
    return 1;
  }
  Nuv::Application().Run();
  Nuv::Application().Reset();
  return 0;
}
