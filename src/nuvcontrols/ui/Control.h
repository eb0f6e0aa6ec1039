#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Canvas.h>
#include <nuvcontrols/graphics/Color.h>
#include <nuvcontrols/graphics/GraphicsObjects.h>
#include <nuvcontrols/graphics/Types.h>
#include <nuvcontrols/input/Cursors.h>
#include <nuvcontrols/input/Messages.h>
#include <nuvcontrols/ui/Accessible.h>
#include <nuvcontrols/ui/Component.h>
#include <nuvcontrols/ui/Events.h>
#include <nuvcontrols/ui/FontPersistent.h>

namespace Nuv {

class TWinControl;
class TCustomForm;
class TControl;

enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

/// The parent edges a control may keep its distance to.
enum TAnchorKind : uint8_t { akTop, akLeft, akRight, akBottom };
/// A set of TAnchorKind (bit n for kind n): `{akRight, akBottom}`, `akRight | akBottom`.
using TAnchors = TSet<TAnchorKind, uint8_t>;
/// Joining two TAnchorKind kinds gives this set.
template <>
struct TSetOf<TAnchorKind> {
  using Type = TAnchors;
};
/// The anchors of a control that has not been given any.
constexpr TAnchors AnchorsTopLeft{akTop, akLeft};

/// A control's OnClick: a TNotifyEvent that tells its control when it is set or cleared,
/// since whether a control has one is part of what assistive technology is told of it (a
/// click action; a label with the hand cursor is a link). Assigned, tested and called as
/// the handler it holds.
class NUV_API TClickEvent {
 public:
  /// The handler type a form description binds.
  using HandlerType = TNotifyEvent;
  explicit TClickEvent(TControl& owner) : FOwner(owner) {}
  TClickEvent(const TClickEvent&) = delete;
  TClickEvent& operator=(TNotifyEvent handler);
  /// Takes the other control's handler, not its owner.
  TClickEvent& operator=(const TClickEvent& other) { return *this = other.FHandler; }
  explicit operator bool() const { return static_cast<bool>(FHandler); }
  /// Calls a copy of the handler, which lives until it returns even when the handler frees
  /// the control and with it this event.
  void operator()(TObject* Sender) const {
    const TNotifyEvent handler = FHandler;
    handler(Sender);
  }
  /// The handler itself, to keep or pass on.
  const TNotifyEvent& Handler() const { return FHandler; }

 private:
  TControl& FOwner;
  TNotifyEvent FHandler;
};

/// A visible element with bounds inside its parent. Windowless by itself; TWinControl adds
/// children and focus.
class NUV_API TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  // ---- bounds (in the parent's client coordinates) ----
  /// Left edge, in the parent's client coordinates.
  int32_t Left() const { return FLeft; }
  /// Top edge, in the parent's client coordinates.
  int32_t Top() const { return FTop; }
  /// Width in pixels (negative values count as 0).
  int32_t Width() const { return FWidth; }
  /// Height in pixels (negative values count as 0).
  int32_t Height() const { return FHeight; }
  void SetLeft(int32_t v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int32_t v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int32_t v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int32_t v) { SetBounds(FLeft, FTop, FWidth, v); }
  /// Negative sizes count as 0. Moves invalidate the old and new places, a change of size
  /// re-aligns the children and calls Resize.
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  TRect BoundsRect() const {
    return TRect{FLeft, FTop, SaturateToInt32(int64_t{FLeft} + FWidth),
                 SaturateToInt32(int64_t{FTop} + FHeight)};
  }
  /// No control of this layer has a non-client frame: the client area is the whole control.
  virtual int32_t ClientWidth() const { return FWidth; }
  /// Client area height; the whole control's height in this layer.
  virtual int32_t ClientHeight() const { return FHeight; }
  void SetClientWidth(int32_t v) { SetWidth(v + (FWidth - ClientWidth())); }
  void SetClientHeight(int32_t v) { SetHeight(v + (FHeight - ClientHeight())); }
  TRect ClientRect() const { return TRect{0, 0, ClientWidth(), ClientHeight()}; }

  /// The control that hosts this one: where it is drawn and which control passes it input.
  /// Null: not shown anywhere.
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  void SetParentComponent(TComponent* parent) override;

  /// Placement inside the parent: none, or docked to an edge or the whole client area.
  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign v);
  /// The parent edges the control keeps its distance to when the parent is resized: left and
  /// right (or top and bottom) together stretch it, neither keeps its relative centre. The
  /// distances are those when the control was last placed; an aligned control ignores them.
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors v);

  /// Whether the control is shown (see IsVisible for the parents too).
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  /// Visible itself and every parent up to the form.
  bool IsVisible() const;
  /// Whether the control takes input; a disabled control gets no mouse or key messages.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  /// Enabled itself and every parent.
  bool IsEnabled() const;

  /// The control's text: a button's caption, a label's line, a form's title.
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& v);

  TFont& Font() { return FFont; }
  /// The text font; changing it through SetFont clears ParentFont.
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& v) { FFont.Assign(v); }
  /// True while the control uses its parent's font.
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool v);
  /// Background colour; setting it clears ParentColor.
  TGraphicsColor Color() const { return FColor; }
  virtual void SetColor(TGraphicsColor v);
  /// True while the control uses its parent's colour.
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool v);

  /// The pointer shape over the control.
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor v);
  /// Tooltip text (stored; the layer shows no tooltips).
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& v) {
    FHint = v;
    AccessibleChanged();  // the accessible description
  }
  /// Whether the hint would be shown (stored).
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool v) { FShowHint = v; }
  /// True while ShowHint follows the parent (stored).
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool v) { FParentShowHint = v; }
  /// A number of the program's own; the layer never reads it.
  intptr_t Tag() const { return FTag; }
  void SetTag(intptr_t v) { FTag = v; }

  // ---- repainting ----
  /// Request a repaint: the control's area is painted in the next paint cycle.
  virtual void Invalidate();
  /// Paint now: runs the paint handler at the control's place (see TCustomControl).
  void Repaint();

  // ---- geometry helpers ----
  TCustomForm* GetParentForm() const;
  /// Top of the parent chain (the control itself when it has no parent).
  const TControl* TopParent() const;
  TPoint ClientOrigin() const;  // client (0, 0) in form coordinates
  TRect FormRect() const;        // the control's rectangle in form coordinates
  virtual bool IsWindowed() const { return false; }
  /// True when the control is on a form whose window exists.
  bool HandleAllocated() const;

  // ---- events ----
  /// Fires when the control is clicked (press and release inside, or Space/Return on a button).
  TClickEvent OnClick{*this};
  /// Fires on a double click.
  TNotifyEvent OnDblClick;
  /// Fires after the control's size changed.
  TNotifyEvent OnResize;
  /// Fires when the pointer enters the control.
  TNotifyEvent OnMouseEnter;
  /// Fires when the pointer leaves the control.
  TNotifyEvent OnMouseLeave;
  /// Fires on a mouse button press, with the button, modifiers and client position.
  TMouseEvent OnMouseDown;
  /// Fires on a mouse button release, with the button, modifiers and client position.
  TMouseEvent OnMouseUp;
  /// Fires on pointer moves over the control (and outside it while a button is held).
  TMouseMoveEvent OnMouseMove;

  // ---- overridable operations; each base version fires its event ----
  virtual void Paint() {}
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseMove(TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void Resize();
  /// The wheel turned over the control (WheelDelta in WHEEL_DELTA units per notch, positive
  /// away from the user; X, Y in client coordinates). Returns whether the control used it;
  /// the base uses none, so the parent is offered it next.
  virtual bool DoMouseWheel(TShiftState Shift, int32_t WheelDelta, int32_t X, int32_t Y);

  // ---- notifications, overridable, chain to the base to keep the platform's handling ----
  virtual void CMMouseEnter(TLMessage& Message);
  virtual void CMMouseLeave(TLMessage& Message);
  virtual void CMEnabledChanged(TLMessage& Message);
  virtual void CMFontChanged(TLMessage& Message);
  virtual void CMTextChanged(TLMessage& Message);
  virtual void CMVisibleChanged(TLMessage& Message);
  virtual void CMDialogKey(TLMKey& Message) { (void)Message; }
  virtual void CMDialogChar(TLMKey& Message) { (void)Message; }

  // ---- accessibility ----
  /// What assistive technology is told of this control. The base describes a label named by
  /// the caption, in the control's place, enabled and visible as the control is, with a
  /// click action while OnClick is set; windowed controls, labels and the controls of a
  /// program chain to it and state their own role, states and value.
  virtual void DescribeAccessible(TAccessibleInfo& info) const;
  /// What assistive technology is told, and what the backends read: DescribeAccessible,
  /// then the label that names the control (its text as the name when the control has none
  /// of its own), then AccessibleName and AccessibleDescription where a program set them.
  void DescribeForAssistiveTechnology(TAccessibleInfo& info) const;
  ///@{
  /// The name assistive technology reads, in place of the one the control describes (its
  /// caption, or the text of a label naming it); "" (the default) keeps that one.
  const std::string& AccessibleName() const { return FAccessibleName; }
  void SetAccessibleName(const std::string& v);
  ///@}
  ///@{
  /// The description assistive technology reads, in place of Hint (or a bar's text);
  /// "" (the default) keeps that one.
  const std::string& AccessibleDescription() const { return FAccessibleDescription; }
  void SetAccessibleDescription(const std::string& v);
  ///@}
  /// The label whose FocusControl this control is (TLabel::SetFocusControl), or null.
  TControl* LabelledBy() const { return FLabelledBy.Get(); }
  /// The children assistive technology sees: the visible ones, in z-order.
  void AccessibleChildren(std::vector<TControl*>& out) const;
  /// Assistive technology's click and value assignment, refused (false) unless the control
  /// describes them and is enabled and visible, as for a user's input. They run through the
  /// control's own operations (Click, the value's setter), with all that these do.
  bool AccessibleClick();
  bool AccessibleSetValue(int32_t value);
  /// Assistive technology moves the keyboard focus here: refused unless the control is
  /// focusable and can take the focus now (SetFocus).
  bool AccessibleFocus();

  /// The painting surface for this control's canvas, clipped to what of it is visible.
  /// Also used by the paint cycle; empty when the control is not on a form.
  bool AcquireSurface(TSurfaceView& view) const;
  /// Called when an operation on this control's canvas changed pixels of the form.
  void SurfaceChanged(const TRect& formRect) const;
  /// Device pixels per client pixel of the window the control shows in; 1 off a form.
  int DeviceScale() const { return TopParent()->WindowDeviceScale(); }

 protected:
  /// Answered by the top of the parent chain (a form: its window's scale).
  virtual int WindowDeviceScale() const { return 1; }
  /// The setter of Color and the parent-font machinery without notifications.
  void ParentFontChanged();
  void ParentColorChanged();
  virtual void ChangeBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  /// Reports that what DescribeAccessible says may have changed; costs nothing while no
  /// assistive technology reads the window.
  void AccessibleChanged();
  void AccessibleChildrenChanged();
  /// What AccessibleClick and AccessibleSetValue run once they are allowed.
  virtual void DoAccessibleClick() { Click(); }
  virtual void DoAccessibleSetValue(int32_t value) { (void)value; }

 private:
  friend class TWinControl;
  friend class TCustomForm;
  friend class TClickEvent;
  friend class TLabel;
  std::string FAccessibleName;
  std::string FAccessibleDescription;
  TGuardedPtr<TControl> FLabelledBy;
  /// What this control is, asked on every paint and canvas operation: a virtual call where
  /// dynamic_cast took a tenth of a click's repaint.
  virtual TCustomForm* AsForm() const { return nullptr; }
  virtual TWinControl* AsWinControl() const { return nullptr; }
  /// Remembers the bounds and the parent's client size the anchors hold the control to.
  void TakeAnchorBase();
  /// The parent's client area has this size now: moves and sizes the control as its
  /// anchors say.
  void ApplyAnchors(int32_t parentWidth, int32_t parentHeight);
  /// Something that decides what of the controls shows on their form changed: bounds,
  /// visibility, a child added or removed, the stacking order. Every control of the form
  /// works its visible region out again at its next drawing.
  void GeometryChanged();
  void ForgetVisibleRegions();
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  TWinControl* FParent = nullptr;
  TAlign FAlign = alNone;
  TAnchors FAnchors = AnchorsTopLeft;
  /// Bounds and parent client size when last placed.
  int32_t FAnchorLeft = 0;
  int32_t FAnchorTop = 0;
  int32_t FAnchorWidth = 0;
  int32_t FAnchorHeight = 0;
  int32_t FAnchorParentWidth = 0;
  int32_t FAnchorParentHeight = 0;
  bool FAnchorPlacing = false;  // the anchors themselves are moving the control
  /// The visible region (form coordinates) as last worked out, on the form it was worked
  /// out for at its geometry epoch then: asked on every canvas operation, it changes only
  /// with the form's geometry.
  mutable std::vector<TRect> FVisibleRects;
  mutable const TCustomForm* FVisibleForm = nullptr;
  mutable uint64_t FVisibleEpoch = 0;
  bool FVisible = true;
  bool FEnabled = true;
  bool FParentFont = true;
  bool FParentColor = true;
  bool FShowHint = false;
  bool FParentShowHint = true;
  bool FFontFromParent = false;  // guard: font copied from the parent, not a user write
  std::string FCaption;
  TFont FFont;
  TFontPersistent FFontPersistent{FFont};
  TGraphicsColor FColor = clDefault;
  TCursor FCursor = crDefault;
  std::string FHint;
  intptr_t FTag = 0;

 public:
  /// For the streaming table.
  TFontPersistent& FontPersistent() { return FFontPersistent; }
};

}  // namespace Nuv
