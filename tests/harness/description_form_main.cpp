// A form description file in a real window, the classes it names created from the registry:
//   nuv_description_form [--backend gtk3|qt6] FILE
// What a person writing a form by hand sees, and what the accessibility harness reads the
// new controls' properties from without a program of its own for each form.
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nuvcontrols/controls/NuvControls.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Form.h>
#include "tests/harness/ChooseBackend.h"

int main(int argc, char** argv) {
  int next = 1;
  std::string backend;
  if (!Harness::TakeBackendOption(argc, argv, next, backend)) return 64;
  if (next + 1 != argc) {
    std::fprintf(stderr, "usage: nuv_description_form [--backend gtk3|qt6] FILE\n");
    return 64;
  }
  const std::string path = argv[next];
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "nuv_description_form: cannot read %s\n", path.c_str());
    return 66;
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    Harness::InitializeBackend(backend);
  } catch (const Nuv::EInitFailed& e) {
    std::fprintf(stderr, "nuv_description_form: %s\n", e.what());
    return 2;
  }
  Nuv::RegisterAllClasses();
  Nuv::TForm* form = nullptr;
  try {
    Nuv::Application().CreateForm(form);
    std::vector<Nuv::TDescriptionMessage> notes;
    Nuv::ReadDescriptionIntoForm(*form, text.str(), notes);
    for (const Nuv::TDescriptionMessage& m : notes)
      std::fprintf(stderr, "%s:%d:%d: note: %s\n", path.c_str(), m.Line, m.Column, m.Text.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), e.what());
    return 1;
  }
  Nuv::Application().Run();
  Nuv::Application().Reset();
  return 0;
}
