// The demonstration window (TfrmMain): the controls its creation handler builds,
// their handlers, and the form's class table and factory.
#include "demo/main.h"

#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/FormFactory.h>
#include <nuvcontrols/ui/OpenURL.h>

namespace Main {

TfrmMain* frmMain = nullptr;

namespace {
Nuv::TControl* FieldOf(Nuv::TCustomForm& form, const std::string& name) {
  auto& f = static_cast<TfrmMain&>(form);
  const std::pair<const char*, Nuv::TControl*> fields[] = {
      {"Label1", f.Label1},           {"NuvPanel1", f.NuvPanel1},
      {"NuvProgressBar1", f.NuvProgressBar1}, {"NuvProgressBar2", f.NuvProgressBar2},
      {"NuvTrackBar1", f.NuvTrackBar1},       {"NuvTrackBar2", f.NuvTrackBar2},
      {"NuvButton1", f.NuvButton1}};
  for (const auto& [n, c] : fields)
    if (name == n) return c;
  return nullptr;
}

// The class table too, so a description naming TfrmMain is checked against its methods
// before any form of it exists.
const bool kClassRegistered = (TfrmMain::StaticClassInfo(), true);
const bool kFactoryRegistered = Nuv::RegisterFormFactory(
    "TfrmMain",
    [](Nuv::TApplication& app) {
      app.CreateForm(frmMain);
      return static_cast<Nuv::TCustomForm*>(frmMain);
    },
    FieldOf);
}  // namespace

TfrmMain::TfrmMain(Nuv::TComponent* AOwner) : Nuv::TForm(AOwner) {}

void TfrmMain::FormCreate(Nuv::TObject* /*Sender*/) {
  // Owner and parent come from the form variable, which is already set at this point.
  NuvPanel1 = Nuv::CreateComponent<NuvPanel::TNuvPanel>(frmMain);
  NuvPanel1->SetParent(frmMain);
  NuvPanel1->SetAlign(Nuv::alClient);

  // Each control: bounds one at a time, then its properties in a fixed order, and its event
  // last, so no handler runs while the window is being built.
  NuvProgressBar1 = Nuv::CreateComponent<NuvProgressBar::TNuvProgressBar>(NuvPanel1);
  NuvProgressBar1->SetParent(NuvPanel1);
  NuvProgressBar1->SetLeft(32);
  NuvProgressBar1->SetTop(8);
  NuvProgressBar1->SetWidth(200);
  NuvProgressBar1->SetHeight(16);
  NuvProgressBar1->SetOrientation(Nuv::pbHorizontal);
  NuvProgressBar1->SetColorScheme(NuvProgressBar::csDesert);
  NuvProgressBar1->SetMax(100);
  NuvProgressBar1->SetMin(0);
  NuvProgressBar1->SetPosition(0);

  NuvProgressBar2 = Nuv::CreateComponent<NuvProgressBar::TNuvProgressBar>(NuvPanel1);
  NuvProgressBar2->SetParent(NuvPanel1);
  NuvProgressBar2->SetLeft(8);
  NuvProgressBar2->SetTop(8);
  NuvProgressBar2->SetWidth(17);
  NuvProgressBar2->SetHeight(169);
  NuvProgressBar2->SetColorScheme(NuvProgressBar::csDesert);
  NuvProgressBar2->SetMax(100);
  NuvProgressBar2->SetMin(0);
  NuvProgressBar2->SetPosition(0);
  NuvProgressBar2->SetStep(10);
  NuvProgressBar2->SetOrientation(Nuv::pbVertical);

  auto makeTrackBar = [this](int32_t top, void (TfrmMain::*onChange)(Nuv::TObject*)) {
    auto* bar = Nuv::CreateComponent<NuvTrackBar::TNuvTrackBar>(NuvPanel1);
    bar->SetParent(NuvPanel1);
    bar->SetLeft(32);
    bar->SetTop(top);
    bar->SetWidth(100);
    bar->SetHeight(28);
    bar->SetSmoothCorners(true);
    bar->SetColorScheme(NuvTrackBar::csDesert);
    bar->SetPosition(0);
    bar->SetMin(0);
    bar->SetMax(100);
    bar->SetFrequency(1);
    bar->SetTickStyle(Nuv::tsNone);
    bar->SetTickMarks(Nuv::tmBottomRight);
    bar->SetOrientation(Nuv::trHorizontal);
    bar->OnChange = [this, onChange](Nuv::TObject* sender) { (this->*onChange)(sender); };
    return bar;
  };
  NuvTrackBar1 = makeTrackBar(32, &TfrmMain::NuvTrackBar1Change);
  NuvTrackBar2 = makeTrackBar(64, &TfrmMain::NuvTrackBar2Change);

  NuvButton1 = Nuv::CreateComponent<NuvButton::TNuvButton>(NuvPanel1);
  NuvButton1->SetParent(NuvPanel1);
  NuvButton1->SetLeft(32);
  NuvButton1->SetTop(152);
  NuvButton1->SetWidth(180);
  NuvButton1->SetHeight(25);
  NuvButton1->SetColorScheme(NuvButton::csNeoDesert);
  NuvButton1->SetCaption("Change colour scheme");
  NuvButton1->OnClick = [this](Nuv::TObject* sender) { NuvButton1Click(sender); };

  Label1->SetParent(NuvPanel1);
}

void TfrmMain::NuvTrackBar1Change(Nuv::TObject* /*Sender*/) {
  NuvProgressBar1->SetPosition(NuvTrackBar1->Position());
}

void TfrmMain::NuvTrackBar2Change(Nuv::TObject* /*Sender*/) {
  NuvProgressBar2->SetPosition(NuvTrackBar2->Position());
}

void TfrmMain::NuvButton1Click(Nuv::TObject* /*Sender*/) {
  // The panel's scheme is the one record of where the cycle stands; csCustom (0) leads to 1.
  int n = static_cast<int>(NuvPanel1->ColorScheme()) + 1;
  if (n > 6) n = 1;
  NuvPanel1->SetColorScheme(static_cast<NuvPanel::TColorScheme>(n));
  NuvProgressBar1->SetColorScheme(static_cast<NuvProgressBar::TColorScheme>(n));
  NuvProgressBar2->SetColorScheme(static_cast<NuvProgressBar::TColorScheme>(n));
  NuvTrackBar1->SetColorScheme(static_cast<NuvTrackBar::TColorScheme>(n));
  NuvTrackBar2->SetColorScheme(static_cast<NuvTrackBar::TColorScheme>(n));
  NuvButton1->SetColorScheme(static_cast<NuvButton::TColorScheme>(n - 1));
}

void TfrmMain::Label1Click(Nuv::TObject* /*Sender*/) {
  // Nothing to report when no browser starts: the link just does nothing.
  (void)Nuv::OpenURL(Label1->Caption());
}

const Nuv::TClassInfo& TfrmMain::StaticClassInfo() {
  using T = TfrmMain;
  static const Nuv::TClassInfo info =
      Nuv::TClassBuilder<T>("TfrmMain", &Nuv::TForm::StaticClassInfo())
          .Field("Label1", &T::Label1, Nuv::TLabel::StaticClassInfo())
          .Method("FormCreate", &T::FormCreate)
          .Method("Label1Click", &T::Label1Click)
          .Build();
  static const bool registered = (Nuv::RegisterClass(info), true);
  (void)registered;
  return info;
}

}  // namespace Main
