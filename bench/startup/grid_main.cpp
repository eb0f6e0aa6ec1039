// The large window as a program of its own, for the start-up benchmark: 400 controls in one
// 1600 x 1000 form (bench/GridContent.h), beside the stock peer's nuv_gtk3_peer --grid.
#include <cstdio>
#include <exception>

#include "bench/GridContent.h"
#include <nuvcontrols/ui/Application.h>

int main() {
  try {
    Nuv::Application().Initialize();
    Nuv::TForm* form = nullptr;
    Nuv::Application().CreateForm(form, Nuv::Resourceless);
    form->SetCaption("400 controls");
    form->SetBounds(0, 0, 1600, 1000);
    NuvBench::FillGrid(*form);
    Nuv::Application().Run();
    Nuv::Application().Reset();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nuv_grid_program: %s\n", e.what());
    return 1;
  }
  return 0;
}
