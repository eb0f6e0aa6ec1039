#pragma once
// The package as a whole: one include for the four controls and the one call that makes
// every class of the package known to the form-description reader.
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvGraphics.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/controls/NuvTrackBar.h>
#include <nuvcontrols/Export.h>

namespace Nuv {

/// Registers every class of the package that a form description may name: the four
/// controls and the layer's own creatable classes (TForm, TLabel, TTimer). Call it once before
/// reading descriptions; calling it again does nothing more. It places nothing on the
/// component palette (each control unit's Register() does that).
NUV_API void RegisterAllClasses();

}  // namespace Nuv
