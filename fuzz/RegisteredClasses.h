#pragma once
// Every class a form description may name, made known to the class registry up front: a
// class registers itself on its table's first use, which a fuzzed description alone would
// never cause.
#include "controls/NuvPanel.h"
#include "controls/NuvProgressBar.h"
#include "demo/main.h"
#include "platform/ui/CustomPanel.h"
#include "platform/ui/Form.h"
#include "platform/ui/GraphicControl.h"
#include "platform/ui/Label.h"
#if __has_include("controls/NuvTrackBar.h")
#include "controls/NuvTrackBar.h"
#define NUV_FUZZ_HAVE_TRACKBAR 1
#endif
#if __has_include("controls/NuvButton.h")
#include "controls/NuvButton.h"
#define NUV_FUZZ_HAVE_BUTTON 1
#endif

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
#ifdef NUV_FUZZ_HAVE_TRACKBAR
  (void)NuvTrackBar::TNuvTrackBar::StaticClassInfo();
#endif
#ifdef NUV_FUZZ_HAVE_BUTTON
  (void)NuvButton::TNuvButton::StaticClassInfo();
#endif
  (void)Main::TfrmMain::StaticClassInfo();
}

}  // namespace NuvFuzz
