#include "demo/main.h"

#include "platform/streaming/ClassBuilder.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormFactory.h"
#include "platform/ui/OpenURL.h"

namespace Main {

TfrmMain* frmMain = nullptr;

namespace {
const bool kFactoryRegistered = Nuv::RegisterFormFactory("TfrmMain", [](Nuv::TApplication& app) {
  app.CreateForm(frmMain);
  return static_cast<Nuv::TCustomForm*>(frmMain);
});
}  // namespace

TfrmMain::TfrmMain(Nuv::TComponent* AOwner) : Nuv::TForm(AOwner) {}

void TfrmMain::FormCreate(Nuv::TObject* /*Sender*/) {
  // Owner and parent come from the form variable, which is already set at this point.
  NuvPanel1 = Nuv::CreateComponent<NuvPanel::TNuvPanel>(frmMain);
  NuvPanel1->SetParent(frmMain);
  NuvPanel1->SetAlign(Nuv::alClient);

  Label1->SetParent(NuvPanel1);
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
