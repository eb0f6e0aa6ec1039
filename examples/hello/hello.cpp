// A first window built in code: a track bar driving a progress bar, a button that moves
// every control to the next colour scheme, and a label, on a panel that fills the window.
#include <nuvcontrols/nuvcontrols.h>

using namespace Nuv;

int main() {
  Application().Initialize();  // GTK 3; throws EInitFailed when there is no display
  TForm* form = nullptr;
  Application().CreateForm(form);  // the first form created is the main form
  form->SetCaption("Hello NuvControls");
  form->SetBounds(200, 150, 240, 130);

  // Each control is owned, and freed, by its parent, and placed at x, y, width, height.
  auto* panel = CreateControl<NuvPanel::TNuvPanel>(form, 0, 0, 240, 130);
  panel->SetAlign(alClient);
  panel->SetColorScheme(NuvPanel::csDesert);
  auto* bar = CreateControl<NuvProgressBar::TNuvProgressBar>(panel, 20, 12, 200, 16);
  bar->SetColorScheme(NuvProgressBar::csDesert);
  auto* track = CreateControl<NuvTrackBar::TNuvTrackBar>(panel, 20, 36, 200, 28);
  track->SetMax(100);
  track->SetColorScheme(NuvTrackBar::csDesert);
  track->OnChange = [=](TObject*) { bar->SetPosition(track->Position()); };
  auto* button = CreateControl<NuvButton::TNuvButton>(panel, 20, 72, 200, 25);
  button->SetCaption("Next colour scheme");
  button->OnClick = [=](TObject*) {
    const int n = panel->ColorScheme() % 6 + 1;  // panel, bar, track: 1..6; button: 0..5
    panel->SetColorScheme(static_cast<NuvPanel::TColorScheme>(n));
    bar->SetColorScheme(static_cast<NuvProgressBar::TColorScheme>(n));
    track->SetColorScheme(static_cast<NuvTrackBar::TColorScheme>(n));
    button->SetColorScheme(static_cast<NuvButton::TColorScheme>(n - 1));
  };
  auto* label = CreateControl<TLabel>(panel, 20, 104, 200, 18);
  label->SetAlignment(taCenter);
  label->SetCaption("Drag the thumb or click");

  Application().Run();  // until the window is closed
  Application().Reset();
}
