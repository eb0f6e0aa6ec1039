// A first window built in code: a track bar driving a progress bar, a button that moves
// every control to the next colour scheme, and a label, on a panel that fills the window.
#include <cstdio>

#include "controls/NuvControls.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"

using namespace Nuv;

int main() {
  try {
    Application().Initialize();  // the GTK 3 window system; throws without a display
  } catch (const EInitFailed& e) {
    std::fprintf(stderr, "hello: %s\n", e.what());
    return 2;
  }
  TForm* form = nullptr;
  Application().CreateForm(form);  // the first form is the main form
  form->SetCaption("Hello NuvControls");
  form->SetBounds(200, 150, 240, 130);

  auto* panel = CreateComponent<NuvPanel::TNuvPanel>(form);
  panel->SetParent(form);
  panel->SetAlign(alClient);
  panel->SetColorScheme(NuvPanel::csDesert);

  auto* bar = CreateComponent<NuvProgressBar::TNuvProgressBar>(panel);
  bar->SetParent(panel);
  bar->SetBounds(20, 12, 200, 16);
  bar->SetColorScheme(NuvProgressBar::csDesert);

  auto* track = CreateComponent<NuvTrackBar::TNuvTrackBar>(panel);
  track->SetParent(panel);
  track->SetBounds(20, 36, 200, 28);
  track->SetMax(100);
  track->SetColorScheme(NuvTrackBar::csDesert);
  track->OnChange = [=](TObject*) { bar->SetPosition(track->Position()); };

  auto* button = CreateComponent<NuvButton::TNuvButton>(panel);
  button->SetParent(panel);
  button->SetBounds(20, 72, 200, 25);
  button->SetCaption("Next colour scheme");
  button->OnClick = [=](TObject*) {
    // Schemes 1..6 of the panel, bar and track bar match the button's 0..5.
    const int n = panel->ColorScheme() % 6 + 1;
    panel->SetColorScheme(static_cast<NuvPanel::TColorScheme>(n));
    bar->SetColorScheme(static_cast<NuvProgressBar::TColorScheme>(n));
    track->SetColorScheme(static_cast<NuvTrackBar::TColorScheme>(n));
    button->SetColorScheme(static_cast<NuvButton::TColorScheme>(n - 1));
  };

  auto* label = CreateComponent<TLabel>(panel);
  label->SetParent(panel);
  label->SetBounds(20, 104, 200, 18);
  label->SetAlignment(taCenter);
  label->SetCaption("Drag the thumb or click");

  Application().Run();  // until the window is closed
  Application().Reset();
  return 0;
}
