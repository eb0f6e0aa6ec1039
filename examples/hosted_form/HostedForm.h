#pragma once
// The form the host examples put into their toolkit's window, built in code: a track bar
// driving a progress bar, a button that moves every control to the next colour scheme, and
// a label, on a panel that fills the form. The bars, the button and the label stretch with
// the width the window gives the form.
#include <nuvcontrols/nuvcontrols.h>

struct THostedForm {
  Nuv::TForm* Form = nullptr;
  NuvTrackBar::TNuvTrackBar* Track = nullptr;
  NuvProgressBar::TNuvProgressBar* Bar = nullptr;
  NuvButton::TNuvButton* Scheme = nullptr;
};

// Created through Application().CreateForm, which owns it.
THostedForm CreateHostedForm();
