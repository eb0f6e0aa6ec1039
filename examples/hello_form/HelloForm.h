#pragma once
// The hello window as a form class of one's own: its controls and handlers are published
// by name in its class table, and its form description (hello_form.lfm, linked into the
// program by nuv_add_form_resource) creates the controls and binds the handlers.
#include <nuvcontrols/nuvcontrols.h>

class TfrmHello : public Nuv::TForm {
 public:
  using Nuv::TForm::TForm;

  static const Nuv::TClassInfo& StaticClassInfo();
  const Nuv::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Fields the description fills by the names of its objects.
  NuvPanel::TNuvPanel* Panel = nullptr;
  NuvProgressBar::TNuvProgressBar* Bar = nullptr;
  NuvTrackBar::TNuvTrackBar* Track = nullptr;
  NuvButton::TNuvButton* NextScheme = nullptr;
  Nuv::TLabel* Hint = nullptr;

  // Handlers the description names (OnChange = TrackChange, OnClick = NextSchemeClick).
  void TrackChange(Nuv::TObject* Sender);
  void NextSchemeClick(Nuv::TObject* Sender);
};
