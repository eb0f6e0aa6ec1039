/*
 * Builds the form's controls in code and wires them with two handlers, handing back pointers to
 * the parts a host may need.
 */
#include "examples/hosted_form/HostedForm.h"

using namespace Nuv;

namespace {

template <class T>
T* Add(TWinControl* parent, int x, int y, int w, int h, TAnchors anchors) {
  T* c = CreateComponent<T>(parent);  // owned, and freed, by its parent
  c->SetParent(parent);
  c->SetBounds(x, y, w, h);
  c->SetAnchors(anchors);
  return c;
}

}  // namespace

THostedForm CreateHostedForm() {
  THostedForm f;
  Application().CreateForm(f.Form);
  f.Form->SetClientWidth(280);  // the size the window's widget asks for
  f.Form->SetClientHeight(130);
  auto* panel = Add<NuvPanel::TNuvPanel>(f.Form, 0, 0, 280, 130, AnchorsTopLeft);
  panel->SetAlign(alClient);
  panel->SetColorScheme(NuvPanel::csDesert);
  // Holding both left and right edges makes the width follow the panel: 20 + 240 in a width of 280
  // leaves a margin of 20 on each side.
  const TAnchors stretch = AnchorsTopLeft | akRight;
  auto* bar = f.Bar = Add<NuvProgressBar::TNuvProgressBar>(panel, 20, 12, 240, 16, stretch);
  bar->SetColorScheme(NuvProgressBar::csDesert);
  auto* track = f.Track = Add<NuvTrackBar::TNuvTrackBar>(panel, 20, 36, 240, 28, stretch);
  track->SetMax(100);
  track->SetColorScheme(NuvTrackBar::csDesert);
  // The handlers copy the control pointers, not f, which is a local gone by the time they run.
  track->OnChange = [=](TObject*) { bar->SetPosition(track->Position()); };
  auto* button = f.Scheme = Add<NuvButton::TNuvButton>(panel, 20, 72, 240, 25, stretch);
  button->SetCaption("Next colour scheme");
  button->OnClick = [=](TObject*) {
    // The panel's scheme alone decides the next one, so the controls fall into step at each click:
    // 3 gives 4 and the button 3, while 6 wraps to 1 and the button 0.
    const int n = panel->ColorScheme() % 6 + 1;  // panel, bar, track: 1..6; button: 0..5
    panel->SetColorScheme(static_cast<NuvPanel::TColorScheme>(n));
    bar->SetColorScheme(static_cast<NuvProgressBar::TColorScheme>(n));
    track->SetColorScheme(static_cast<NuvTrackBar::TColorScheme>(n));
    button->SetColorScheme(static_cast<NuvButton::TColorScheme>(n - 1));
  };
  auto* label = Add<TLabel>(panel, 20, 104, 240, 18, stretch);
  label->SetAlignment(taCenter);
  label->SetCaption("Drag the thumb or click");
  return f;
}
