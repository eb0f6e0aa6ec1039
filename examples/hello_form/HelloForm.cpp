// The hello window's handlers and its class table.
#include "HelloForm.h"

#include <nuvcontrols/nuvcontrols.h>

void TfrmHello::TrackChange(Nuv::TObject*) { Bar->SetPosition(Track->Position()); }

void TfrmHello::NextSchemeClick(Nuv::TObject*) {
  // Schemes 1..6 of the panel, bar and track bar match the button's 0..5.
  const int n = Panel->ColorScheme() % 6 + 1;
  Panel->SetColorScheme(static_cast<NuvPanel::TColorScheme>(n));
  Bar->SetColorScheme(static_cast<NuvProgressBar::TColorScheme>(n));
  Track->SetColorScheme(static_cast<NuvTrackBar::TColorScheme>(n));
  NextScheme->SetColorScheme(static_cast<NuvButton::TColorScheme>(n - 1));
}

// What the description may refer to by name: the fields it fills and the handlers it binds.
const Nuv::TClassInfo& TfrmHello::StaticClassInfo() {
  using T = TfrmHello;
  static const Nuv::TClassInfo info =
      Nuv::TClassBuilder<T>("TfrmHello", &Nuv::TForm::StaticClassInfo())
          .Field("Panel", &T::Panel, NuvPanel::TNuvPanel::StaticClassInfo())
          .Field("Bar", &T::Bar, NuvProgressBar::TNuvProgressBar::StaticClassInfo())
          .Field("Track", &T::Track, NuvTrackBar::TNuvTrackBar::StaticClassInfo())
          .Field("NextScheme", &T::NextScheme, NuvButton::TNuvButton::StaticClassInfo())
          .Field("Hint", &T::Hint, Nuv::TLabel::StaticClassInfo())
          .Method("TrackChange", &T::TrackChange)
          .Method("NextSchemeClick", &T::NextSchemeClick)
          .Build();
  static const bool registered = (Nuv::RegisterClass(info), true);
  (void)registered;
  return info;
}
