#pragma once
// The package as a whole: one include for the four controls and the one call that makes
// every class of the package known to the form-description reader.
#include "controls/NuvButton.h"
#include "controls/NuvGraphics.h"
#include "controls/NuvPanel.h"
#include "controls/NuvProgressBar.h"
#include "controls/NuvTrackBar.h"
#include "platform/Export.h"

namespace Nuv {

/// Registers every class of the package that a form description may name: the four
/// controls and the layer's own creatable classes (TForm, TLabel, TTimer). Call it once before
/// reading descriptions; calling it again does nothing more. It places nothing on the
/// component palette (each control unit's Register() does that).
NUV_API void RegisterAllClasses();

}  // namespace Nuv
