#pragma once
#include <vector>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/Control.h>

namespace Nuv {

class TWinControl;

/// Focus messages name the control on the other side of the change.
struct NUV_API TLMSetFocus {
  uint32_t Msg = LM_SETFOCUS;
  TWinControl* FocusedWnd = nullptr;  // the control that lost the focus
  intptr_t Result = 0;
};

/// Sent to the control losing the focus.
struct NUV_API TLMKillFocus {
  uint32_t Msg = LM_KILLFOCUS;
  TWinControl* FocusedWnd = nullptr;  // the control that gets the focus
  intptr_t Result = 0;
};

/// A control that can hold children and take the keyboard focus. Windowed controls lie above
/// windowless siblings and clip their parent's drawing.
class NUV_API TWinControl : public TControl {
 public:
  /// Creates a TWinControl that AOwner owns and frees (null: the caller owns it).
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  bool IsWindowed() const override { return true; }

  /// Children in z-order (first is lowest). Windowless children are painted first.
  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int i) const { return FControls[static_cast<size_t>(i)]; }
  /// The windowed ones among them, in the same order: what lies above a windowless child.
  const std::vector<TControl*>& WindowedControls() const { return FWindowed; }
  /// Deepest visible child (or the control itself) at a point of this control's client
  /// area; disabled controls count, since they still get enter and leave.
  TControl* ControlAtPos(int32_t X, int32_t Y);

  /// Whether Tab stops at this control.
  ///@{
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool v) { FTabStop = v; }
  ///@}
  /// Position in the parent's tab order (0 first).
  ///@{
  int TabOrder() const;
  void SetTabOrder(int v);
  ///@}
  /// This control's focusable children in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;

  /// On a form, and the control and each parent below the form visible and enabled.
  virtual bool CanFocus() const;
  /// Gives this control the keyboard focus when it can take it.
  void SetFocus();
  bool Focused() const;

  std::vector<TComponent*> StreamedChildren(const TComponent& root) const override;
  /// Lays out the aligned children in this control's client area.
  void ReAlign();

  /// Fires when the control gets the keyboard focus.
  TNotifyEvent OnEnter;
  /// Fires when the control loses the keyboard focus.
  TNotifyEvent OnExit;
  /// Fires on a key press while the control has the focus (Key may be set to 0 to stop it).
  TKeyEvent OnKeyDown;
  /// Fires on a key release while the control has the focus.
  TKeyEvent OnKeyUp;
  /// Fires for each character typed while the control has the focus.
  TKeyPressEvent OnKeyPress;

  // ---- key and focus messages ----
  virtual void LMSetFocus(TLMSetFocus& Message);
  virtual void LMKillFocus(TLMKillFocus& Message);
  virtual void LMKeyDown(TLMKey& Message);
  virtual void LMKeyUp(TLMKey& Message);
  virtual void LMChar(TLMKey& Message);
  /// Whether characters typed while focused are this control's own (else they are offered
  /// to the form as dialog characters).
  virtual bool WantsChars() const { return false; }

  /// Fired by the form when the focus moves from one control to another.
  virtual void DoEnter();
  virtual void DoExit();
  /// Run by the form before the key messages; a handler that sets Key to 0 consumes it.
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char& Key);
  void CMFontChanged(TLMessage& Message) override;
  /// A panel, focusable when it is a tab stop, focused while it holds the focus.
  void DescribeAccessible(TAccessibleInfo& info) const override;

 protected:
  void ChangeBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  virtual void AlignControls(TRect& rect);

 private:
  friend class TControl;
  TWinControl* AsWinControl() const override { return const_cast<TWinControl*>(this); }
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);
  /// Whether c, one of the children when FControlsGeneration was generation, still is.
  bool StillChild(TControl* c, uint64_t generation) const;
  std::vector<TControl*> FControls;
  uint64_t FControlsGeneration = 0;  // counts changes of FControls
  // Kept beside FControls so that clipping a child to the windowed ones above it costs
  // their number, not the number of all children (thousands of labels on one panel).
  std::vector<TControl*> FWindowed;
  // Their form rectangles as of a form's geometry epoch: every child cut against the
  // windowed ones above it asks for the same list.
  mutable std::vector<TRect> FWindowedRects;
  mutable const TCustomForm* FWindowedRectsForm = nullptr;
  mutable uint64_t FWindowedRectsEpoch = 0;
  bool FTabStop = false;
  bool FAligning = false;
  bool FRealignPending = false;
};

/// Creates a T that parent owns, shows it on parent and places it at (x, y) with size w x h
/// in the parent's client coordinates: the one call for a control built in code. The parent
/// frees it with itself (DestroyComponent or delete free it earlier); a control read from a
/// form description is owned by its form instead. Throws ENoOwner when parent is null.
template <class T>
T* CreateControl(TWinControl* parent, int32_t x, int32_t y, int32_t w, int32_t h) {
  RequireOwner(parent, "CreateControl", T::StaticClassInfo());
  T* c = new T(parent);
  c->SetParent(parent);
  c->SetBounds(x, y, w, h);
  return c;
}

}  // namespace Nuv
