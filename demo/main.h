#pragma once
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/controls/NuvTrackBar.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/Label.h>

// The demonstration window's unit. Its namespace is Main, since a namespace called main
// would clash with the program entry.
namespace Main {

class TfrmMain : public Nuv::TForm {
 public:
  explicit TfrmMain(Nuv::TComponent* AOwner);

  static const Nuv::TClassInfo& StaticClassInfo();
  const Nuv::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // Published: bound by name from the form description.
  Nuv::TLabel* Label1 = nullptr;
  void FormCreate(Nuv::TObject* Sender);
  void Label1Click(Nuv::TObject* Sender);

  // Created in FormCreate.
  NuvPanel::TNuvPanel* NuvPanel1 = nullptr;
  NuvProgressBar::TNuvProgressBar* NuvProgressBar1 = nullptr;
  NuvProgressBar::TNuvProgressBar* NuvProgressBar2 = nullptr;
  NuvTrackBar::TNuvTrackBar* NuvTrackBar1 = nullptr;
  NuvTrackBar::TNuvTrackBar* NuvTrackBar2 = nullptr;
  NuvButton::TNuvButton* NuvButton1 = nullptr;

  // Attached in code.
  void NuvTrackBar1Change(Nuv::TObject* Sender);
  void NuvTrackBar2Change(Nuv::TObject* Sender);
  void NuvButton1Click(Nuv::TObject* Sender);
};

// The one demonstration window; set before its creation handler runs.
extern TfrmMain* frmMain;

}  // namespace Main
