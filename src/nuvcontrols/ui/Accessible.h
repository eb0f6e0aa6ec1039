#pragma once
#include <cstdint>
#include <string>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/Set.h>
#include <nuvcontrols/graphics/Types.h>

namespace Nuv {

class TControl;

/// What a control is to assistive technology (a screen reader): the layer's own terms, which
/// a backend maps onto its platform's accessibility interface.
enum TAccessibleRole : uint8_t {
  arLabel,        // text, or a windowless control without a role of its own
  arLink,         // a label that opens something when clicked
  arPanel,        // a container
  arPushButton,
  arProgressBar,
  arSlider,
};

/// The states of TAccessibleInfo.
enum TAccessibleState : uint8_t {
  asEnabled,     // the control and every parent are enabled
  asVisible,     // the control and every parent below the form are visible
  asFocusable,   // a tab stop
  asFocused,     // holds the keyboard focus of the active window
  asPressed,     // a button held down
  asDefault,     // the button Return clicks
  asHorizontal,  // a bar's orientation
  asVertical,
  asBusy,        // working on something of unknown length (a busy bar)
};
/// A set of TAccessibleState (bit n for state n).
using TAccessibleStates = TSet<TAccessibleState, uint32_t>;
/// Joining two TAccessibleState kinds gives this set.
template <>
struct TSetOf<TAccessibleState> {
  using Type = TAccessibleStates;
};

/// One control's description, read whenever assistive technology asks and compared with
/// the last one reported to tell what changed.
struct NUV_API TAccessibleInfo {
  TAccessibleRole Role = arLabel;
  std::string Name;
  std::string Description;
  TAccessibleStates States;
  /// The character that clicks the control with Alt (UTF-8), empty when there is none.
  std::string KeyBinding;
  /// A "click" action, carried out by TControl::AccessibleClick.
  bool Clickable = false;
  /// A value within a range; settable through TControl::AccessibleSetValue.
  bool HasValue = false;
  bool ValueSettable = false;
  int32_t Minimum = 0;
  int32_t Maximum = 0;
  int32_t Current = 0;
  /// The smallest step of the value (a slider's line size).
  int32_t Increment = 1;
  /// The label that names this control (labelled-by), and the control a label names
  /// (label-for); null when there is none.
  TControl* LabelledBy = nullptr;
  TControl* LabelFor = nullptr;
  /// The control's rectangle in form coordinates.
  TRect Bounds{};

  bool operator==(const TAccessibleInfo&) const = default;
};

}  // namespace Nuv
