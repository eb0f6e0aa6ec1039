#pragma once
// Every class a form description may name, made known to the class registry up front: a
// class registers itself on its table's first use, which a fuzzed description alone would
// never cause.
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include "demo/main.h"
#include <nuvcontrols/ui/CustomPanel.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/GraphicControl.h>
#include <nuvcontrols/ui/Label.h>
#include <nuvcontrols/controls/NuvTrackBar.h>
#include <nuvcontrols/controls/NuvButton.h>

namespace NuvFuzz {

inline void RegisterAllClasses() {
  (void)Nuv::TComponent::StaticClassInfo();
  (void)Nuv::TControl::StaticClassInfo();
  (void)Nuv::TWinControl::StaticClassInfo();
  (void)Nuv::TCustomControl::StaticClassInfo();
  (void)Nuv::TGraphicControl::StaticClassInfo();
  (void)Nuv::TCustomPanel::StaticClassInfo();
  (void)Nuv::TCustomForm::StaticClassInfo();
  (void)Nuv::TForm::StaticClassInfo();
  (void)Nuv::TLabel::StaticClassInfo();
  (void)NuvPanel::TNuvPanel::StaticClassInfo();
  (void)NuvProgressBar::TNuvProgressBar::StaticClassInfo();
  (void)NuvTrackBar::TNuvTrackBar::StaticClassInfo();
  (void)NuvButton::TNuvButton::StaticClassInfo();
  (void)Main::TfrmMain::StaticClassInfo();
}

}  // namespace NuvFuzz
