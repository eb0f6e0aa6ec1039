// A GTK 3 program whose main form is freed while the loop runs, from queued work or from a
// timer's tick: Run() returns and the program ends, as it does when the window is closed.
//   nuv_end_of_life queue|timer
#include <cstdio>
#include <cstring>
#include <exception>

#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/Timer.h>

int main(int argc, char** argv) {
  const bool queue = argc == 2 && !std::strcmp(argv[1], "queue");
  const bool timer = argc == 2 && !std::strcmp(argv[1], "timer");
  if (!queue && !timer) {
    std::fprintf(stderr, "usage: nuv_end_of_life queue|timer\n");
    return 64;
  }
  try {
    Nuv::Application().Initialize();
  } catch (const Nuv::EInitFailed& e) {
    std::fprintf(stderr, "nuv_end_of_life: %s\n", e.what());
    return 2;
  }
  Nuv::TForm* form = nullptr;
  Nuv::Application().CreateForm(form, Nuv::Resourceless);
  form->SetCaption("NuvControls end of life");
  form->SetBounds(100, 100, 200, 120);
  if (queue) {
    // Queued before the loop starts, run from inside it once the window is shown.
    Nuv::Application().Queue([form] { Nuv::Application().DestroyComponent(form); });
  } else {
    auto* t = Nuv::CreateComponent<Nuv::TTimer>(form);
    t->SetInterval(50);
    // The tick frees the form, and the timer with it, from inside the timer's own call.
    t->OnTimer = [form](Nuv::TObject*) { Nuv::Application().DestroyComponent(form); };
    t->SetEnabled(true);
  }
  try {
    Nuv::Application().Run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "nuv_end_of_life: %s\n", e.what());
    return 1;
  }
  if (Nuv::Application().MainForm()) {
    std::fprintf(stderr, "nuv_end_of_life: Run() returned with the main form still there\n");
    return 1;
  }
  Nuv::Application().Reset();
  return 0;
}
