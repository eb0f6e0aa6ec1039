// TControl: bounds, alignment, visibility, repaint requests, mouse handlers and the class table.
#include <nuvcontrols/ui/Control.h>

#include <algorithm>
#include <cmath>

#include <nuvcontrols/graphics/Accelerator.h>

#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/UIThread.h>
#include <nuvcontrols/ui/WinControl.h>
#include <nuvcontrols/ui/internal/Region.h>

namespace Nuv {

// Holds a control's place, looks and state, and turns each change into the repaint, layout,
// accessibility and event calls that follow from it. Setters store the value, then reach the form
// by walking up the parent chain, so work on an old place or parent has to happen before the
// fields change. Layout runs both ways: a parent moves its children through SetBounds, and a
// child's change makes its parent align again. Visible regions are cached per form and go stale
// when the form's geometry epoch moves on. Program handlers may free the control, so code running
// after one must check a guarded pointer first.
TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  FFont.OnChange = [this] {
    if (!FFontFromParent) FParentFont = false;
    TLMessage m{CM_FONTCHANGED};
    CMFontChanged(m);
  };
}

TControl::~TControl() {
  DestroyComponents();
  // The handler captures this, so it is cut off before the rest of the control is taken apart.
  FFont.OnChange = nullptr;
  // The form is found through the parent chain, so it must be told before the control leaves its
  // parent below.
  if (TCustomForm* form = GetParentForm(); form && form != this) form->ControlRemoving(this);
  if (FParent) {
    // Needs the parent link and the bounds still in place to find the form and the area to
    // repaint.
    Invalidate();
    TWinControl* parent = FParent;
    parent->RemoveControl(this);
    FParent = nullptr;
    // The remaining siblings take up the space this control leaves; a parent that is itself being
    // destroyed needs no new layout.
    if (FAlign != alNone && !parent->Destroying()) parent->ReAlign();
  }
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  NUV_CHECK_UI_THREAD("TControl::SetBounds", this);
  AWidth = std::max<int32_t>(0, AWidth);
  AHeight = std::max<int32_t>(0, AHeight);
  const bool sized = AWidth != FWidth || AHeight != FHeight;
  const bool moved = ALeft != FLeft || ATop != FTop;
  if (!sized && !moved) return;
  // Marks the old rectangle; the second call below marks the new one. With only one of them,
  // either a stale image would stay behind or the new place would not be painted.
  Invalidate();
  ChangeBounds(ALeft, ATop, AWidth, AHeight);
  // A move made by ApplyAnchors keeps the old base, so clamping and rounding do not add up over
  // several resizes. With both edges anchored, a width of 100 in a parent of 200 becomes 0 when
  // the parent shrinks to 50, and is 100 again once the parent is back at 200.
  if (!FAnchorPlacing) TakeAnchorBase();
  Invalidate();
  AccessibleChanged();
  // Re-aligning and Resize run a program's handlers, which may free this control.
  const TGuardedPtr<TControl> self(this);
  if (sized) {
    // The children are laid out before OnResize runs, so a handler finds them in their new places.
    if (auto* wc = dynamic_cast<TWinControl*>(this)) wc->ReAlign();
    if (!self) return;
    Resize();
    if (!self) return;
  }
  // An aligned control does not keep bounds of its own choosing: the parent lays it out again
  // together with its siblings.
  if (FAlign != alNone && FParent) FParent->ReAlign();
}

// Only stores the numbers and makes the cached regions stale. Clamping, repainting, the anchor
// base and events are left to the caller, as SetBounds does them.
void TControl::ChangeBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  GeometryChanged();
}

// A kept region belongs to one form's epochs: on another form (or a new form at the same
// address) the count may have any value.
void TControl::ForgetVisibleRegions() {
  // AcquireSurface compares this with a form that is not null, so null forces the region to be
  // worked out again.
  FVisibleForm = nullptr;
  if (TWinControl* wc = AsWinControl()) {
    wc->FWindowedRectsForm = nullptr;
    // The whole subtree moves to the other form along with this control, so each descendant's
    // cache has to go too.
    for (TControl* c : wc->FControls) c->ForgetVisibleRegions();
  }
}

// One increment makes the cached regions of the whole form stale, since a move can cover or
// uncover other controls. Nothing is recomputed here; AcquireSurface does that when a control next
// paints.
void TControl::GeometryChanged() {
  if (TCustomForm* form = GetParentForm()) ++form->FGeometryEpoch;
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  for (TWinControl* p = AParent; p; p = p->Parent())
    if (p == this) return;  // a control cannot go inside itself
  // Taken before FParent changes, because afterwards the chain leads to the new form or to none.
  TCustomForm* oldForm = GetParentForm();
  TWinControl* oldParent = FParent;
  if (oldParent) {
    // Must come before the control leaves its parent, while the old area can still be worked out.
    Invalidate();
    oldParent->RemoveControl(this);
  }
  FParent = AParent;
  // GetParentForm now follows the new chain, so this compares the old form with the new one; with
  // a null parent the control becomes the top of its own tree.
  if (oldForm != GetParentForm()) ForgetVisibleRegions();
  if (oldForm && oldForm != GetParentForm() && oldForm != this) oldForm->ControlRemoving(this);
  if (FParent) {
    FParent->InsertControl(this);
    // The distances that anchors keep are measured in the new parent's client area from here on.
    TakeAnchorBase();
    // Font and colour are taken over only now, as both are read from FParent.
    if (FParentFont) ParentFontChanged();
    if (FParentColor) ParentColorChanged();
    Invalidate();
  }
  // Both child lists are complete by this point, so whoever asks for the children sees the final
  // state.
  if (oldParent) oldParent->AccessibleChildrenChanged();
  if (FParent) FParent->AccessibleChildrenChanged();
  // The old parent closes the gap and the new one makes room; unaligned controls take no part in
  // either layout.
  if (oldParent && FAlign != alNone) oldParent->ReAlign();
  if (FParent && FAlign != alNone) FParent->ReAlign();
}

void TControl::SetParentComponent(TComponent* parent) {
  if (auto* wc = dynamic_cast<TWinControl*>(parent)) SetParent(wc);
}

void TControl::SetAnchors(TAnchors v) {
  FAnchors = v;
  TakeAnchorBase();
}

// Records the rectangle and the parent's client size that ApplyAnchors later computes from.
// Without a parent the size is 0, which ApplyAnchors takes as nothing to measure against yet.
void TControl::TakeAnchorBase() {
  FAnchorLeft = FLeft;
  FAnchorTop = FTop;
  FAnchorWidth = FWidth;
  FAnchorHeight = FHeight;
  FAnchorParentWidth = FParent ? FParent->ClientWidth() : 0;
  FAnchorParentHeight = FParent ? FParent->ClientHeight() : 0;
}

namespace {

// One axis of the anchor rule: the new position and extent along it.
void AnchorAxis(bool nearEdge, bool farEdge, int64_t base, int64_t extent, int64_t parentBase,
                int64_t parentNow, int64_t& pos, int64_t& size) {
  // The near edge alone keeps both values. Take base 10, extent 50 and a parent going from 200 to
  // 260, a delta of 60: with both edges the size becomes 110, with the far edge alone the position
  // becomes 70, and with neither the position becomes 21.
  pos = base;
  size = extent;
  const int64_t delta = parentNow - parentBase;
  if (nearEdge && farEdge) {
    size = std::max<int64_t>(0, extent + delta);
  } else if (farEdge) {
    pos = base + delta;
  } else if (!nearEdge) {
    // The centre keeps its place relative to the parent's extent, in half pixels.
    const double centre2 = static_cast<double>(2 * base + extent) * static_cast<double>(parentNow) /
                           static_cast<double>(parentBase);
    // centre2 is twice the centre, so the extent comes off before halving. In the example it is 70
    // * 260 / 200 = 91, and (91 - 50) / 2 = 20.5 rounds away from zero to 21. The division needs a
    // parentBase other than 0, which ApplyAnchors ensures by turning back for a parent without an
    // area.
    pos = static_cast<int64_t>(std::llround((centre2 - static_cast<double>(extent)) / 2.0));
  }
}

}  // namespace

void TControl::ApplyAnchors(int32_t parentWidth, int32_t parentHeight) {
  const bool left = FAnchors.Contains(akLeft), right = FAnchors.Contains(akRight);
  const bool top = FAnchors.Contains(akTop), bottom = FAnchors.Contains(akBottom);
  // A parent without an area yet, or one still being read, had no size to keep distances
  // to: the control's place now is the one its anchors keep.
  const bool unsized = FAnchorParentWidth <= 0 || FAnchorParentHeight <= 0;
  // Anchored top and left, a control stays where it is, so refreshing the base is enough. FParent
  // is used without a check: call this only on a control that has a parent.
  if (FAnchors == AnchorsTopLeft || unsized || LoadingState() || FParent->LoadingState()) {
    TakeAnchorBase();
    return;
  }
  int64_t l, t, w, h;
  AnchorAxis(left, right, FAnchorLeft, FAnchorWidth, FAnchorParentWidth, parentWidth, l, w);
  AnchorAxis(top, bottom, FAnchorTop, FAnchorHeight, FAnchorParentHeight, parentHeight, t, h);
  // The move runs OnResize, which may free this control.
  struct TPlacing {
    // Guarded because the destructor below runs after SetBounds, when the control may be gone and
    // its flag must not be written.
    TGuardedPtr<TControl> Self;
    explicit TPlacing(TControl* c) : Self(c) { c->FAnchorPlacing = true; }
    ~TPlacing() {
      if (Self) Self->FAnchorPlacing = false;
    }
  } placing(this);
  SetBounds(SaturateToInt32(l), SaturateToInt32(t), SaturateToInt32(w), SaturateToInt32(h));
}

// The parent aligns even when v is alNone, since the siblings then take the space this control
// gives up.
void TControl::SetAlign(TAlign v) {
  FAlign = v;
  if (FParent) FParent->ReAlign();
}

void TControl::SetVisible(bool v) {
  if (FVisible == v) return;
  // Invalidate ignores a control that is not visible, so hiding marks the area before the flag
  // changes and showing marks it after.
  if (!v) Invalidate();
  FVisible = v;
  GeometryChanged();
  if (v) Invalidate();
  // Runs once FVisible is already false, so a form that checks IsVisible sees the control as
  // hidden.
  if (TCustomForm* form = GetParentForm(); form && !v && form != this) form->FocusLeaving(this);
  if (FParent && FAlign != alNone) FParent->ReAlign();
  if (FParent) FParent->AccessibleChildrenChanged();
  TLMessage m{CM_VISIBLECHANGED};
  CMVisibleChanged(m);
}

// A visible control inside a hidden parent counts as hidden; the walk includes the topmost
// control, normally the form.
bool TControl::IsVisible() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FVisible) return false;
  return true;
}

// The repaint comes from CMEnabledChanged, so an override of that handler has to invalidate or
// call the base one.
void TControl::SetEnabled(bool v) {
  if (FEnabled == v) return;
  FEnabled = v;
  if (TCustomForm* form = GetParentForm(); form && !v && form != this) form->FocusLeaving(this);
  AccessibleChanged();
  TLMessage m{CM_ENABLEDCHANGED};
  CMEnabledChanged(m);
}

bool TControl::IsEnabled() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FEnabled) return false;
  return true;
}

// Equal text is not filtered out: each call reports the change and runs CMTextChanged, which
// repaints.
void TControl::SetCaption(const std::string& v) {
  FCaption = v;
  AccessibleChanged();
  TLMessage m{CM_TEXTCHANGED};
  CMTextChanged(m);
}

// Turning this off leaves the font as it is; turning it on replaces it with the parent's at once
// if there is a parent.
void TControl::SetParentFont(bool v) {
  FParentFont = v;
  if (v) ParentFontChanged();
}

void TControl::ParentFontChanged() {
  if (!FParentFont || !FParent) return;
  // The OnChange handler set in the constructor reads this flag. Without it, a font copied from
  // the parent would pass for one set on this control, and FParentFont would be cleared.
  FFontFromParent = true;
  FFont.Assign(FParent->Font());
  FFontFromParent = false;
}

void TControl::SetColor(TGraphicsColor v) {
  // Compared, unlike the controls' own setters: painting code assigns Color on every paint.
  if (FColor == v && !FParentColor) return;
  // Reached also when the colour is equal but was taken from the parent: setting it explicitly
  // makes it the control's own.
  FColor = v;
  FParentColor = false;
  Invalidate();
  // Each child decides in ParentColorChanged whether it follows; those with a colour of their own
  // stay as they are.
  if (auto* wc = dynamic_cast<TWinControl*>(this))
    for (int i = 0; i < wc->ControlCount(); ++i) wc->Controls(i)->ParentColorChanged();
}

void TControl::SetParentColor(bool v) {
  FParentColor = v;
  if (v) ParentColorChanged();
}

void TControl::ParentColorChanged() {
  if (!FParentColor || !FParent) return;
  // Written to the field directly, because SetColor would clear FParentColor and end the
  // following.
  FColor = FParent->Color();
  Invalidate();
}

void TControl::SetCursor(TCursor v) {
  FCursor = v;
  AccessibleChanged();  // a label with a hand cursor is a link
  if (TCustomForm* form = GetParentForm()) form->CursorChanged(this);
}

void TControl::Invalidate() {
  // Every change of a control that shows comes through here: the one place a call from
  // another thread is caught before it reaches the window.
  NUV_CHECK_UI_THREAD("TControl::Invalidate", this);
  TCustomForm* form = GetParentForm();
  // Callers that hide, move or detach a control depend on this: once it is hidden or off the form,
  // its area can no longer be marked from here.
  if (!form || !IsVisible()) return;
  form->InvalidateFormRect(FormRect());
}

void TControl::Repaint() {
  NUV_CHECK_UI_THREAD("TControl::Repaint", this);
  TCustomForm* form = GetParentForm();
  if (!form || !IsVisible()) return;
  form->InvalidateFormRect(FormRect());
  // Has the form handle its painting within this call, where Invalidate only marks the area.
  form->ProcessPaint();
}

const TControl* TControl::TopParent() const {
  const TControl* c = this;
  while (c->FParent) c = c->FParent;
  return c;
}

// Asks only the topmost control, so a form placed inside another gives way to the outer one. The
// result is null while the tree is not in a form, and callers must check for that.
TCustomForm* TControl::GetParentForm() const {
  return TopParent()->AsForm();
}

// The loop ends before the topmost control, whose own position is not an offset inside the form. A
// button at 10,20 in a panel at 100,50 on the form gives 110,70. The sums are 64-bit, so deep
// nesting cannot overflow before they are saturated.
TPoint TControl::ClientOrigin() const {
  int64_t x = 0, y = 0;
  for (const TControl* c = this; c->FParent; c = c->FParent) {
    x += c->FLeft;
    y += c->FTop;
  }
  return TPoint{SaturateToInt32(x), SaturateToInt32(y)};
}

// Right and bottom are origin plus size: the button at 110,70 with a size of 75 by 25 gives
// 110,70,185,95.
TRect TControl::FormRect() const {
  TPoint o = ClientOrigin();
  return TRect{o.X, o.Y, SaturateToInt32(int64_t{o.X} + FWidth),
               SaturateToInt32(int64_t{o.Y} + FHeight)};
}

bool TControl::HandleAllocated() const {
  TCustomForm* form = GetParentForm();
  return form && form->WindowCreated();
}

// Each base operation fires its event through CallEvent: the handler may free the control.
void TControl::Click() { CallEvent(OnClick.Handler(), this); }
void TControl::DblClick() { CallEvent(OnDblClick, this); }
void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  CallEvent(OnMouseDown, this, Button, Shift, X, Y);
}
void TControl::MouseMove(TShiftState Shift, int32_t X, int32_t Y) {
  CallEvent(OnMouseMove, this, Shift, X, Y);
}
bool TControl::DoMouseWheel(TShiftState, int32_t, int32_t, int32_t) { return false; }

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  CallEvent(OnMouseUp, this, Button, Shift, X, Y);
}
void TControl::Resize() { CallEvent(OnResize, this); }

void TControl::CMMouseEnter(TLMessage&) { CallEvent(OnMouseEnter, this); }
void TControl::CMMouseLeave(TLMessage&) { CallEvent(OnMouseLeave, this); }
// The setters rely on these base handlers for their repaint; an override that does not call them
// must invalidate itself.
void TControl::CMEnabledChanged(TLMessage&) { Invalidate(); }
void TControl::CMFontChanged(TLMessage&) { Invalidate(); }
void TControl::CMTextChanged(TLMessage&) { Invalidate(); }
// Nothing to repaint here, because SetVisible has already marked the area on the proper side of
// the change.
void TControl::CMVisibleChanged(TLMessage&) {}

// ---------------------------------------------------------------- accessibility

void TControl::DescribeAccessible(TAccessibleInfo& info) const {
  info.Role = arLabel;
  info.Name = FCaption;
  info.Description = FHint;
  info.States = {};
  if (IsEnabled()) info.States |= asEnabled;
  // Visible within its window: whether the window itself is shown is the backend's to say.
  bool visible = true;
  for (const TControl* c = this; c->FParent; c = c->FParent) visible = visible && c->FVisible;
  if (visible) info.States |= asVisible;
  // Offered only while a handler is set, which is why TClickEvent reports it when that changes.
  info.Clickable = static_cast<bool>(OnClick);
  info.Bounds = FormRect();
}

void TControl::AccessibleChildren(std::vector<TControl*>& out) const {
  // Replaces whatever the caller's vector held; a control that cannot have children leaves it
  // empty.
  out.clear();
  const TWinControl* wc = AsWinControl();
  if (!wc) return;
  // Windowless children lie beneath windowed ones, as they are painted.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < wc->ControlCount(); ++i) {
      TControl* c = wc->Controls(i);
      // The first pass takes the windowless children and the second the windowed ones, each in
      // child order. Windowless A, windowed B and windowless C come out as A, C, B.
      if (c->IsWindowed() == (pass == 1) && c->Visible()) out.push_back(c);
    }
}

void TControl::DescribeForAssistiveTechnology(TAccessibleInfo& info) const {
  // Later steps win: the control describes itself, a label fills in the name only if it is still
  // empty, and the texts set explicitly replace both when they are not empty.
  DescribeAccessible(info);
  // Null once the label has been freed, so a label may go before the control it names.
  if (const TControl* label = FLabelledBy.Get()) {
    info.LabelledBy = const_cast<TControl*>(label);
    if (info.Name.empty()) info.Name = StripAccelerators(label->Caption()).Text;
  }
  if (!FAccessibleName.empty()) info.Name = FAccessibleName;
  if (!FAccessibleDescription.empty()) info.Description = FAccessibleDescription;
}

void TControl::SetAccessibleName(const std::string& v) {
  FAccessibleName = v;
  AccessibleChanged();
}

void TControl::SetAccessibleDescription(const std::string& v) {
  FAccessibleDescription = v;
  AccessibleChanged();
}

bool TControl::AccessibleClick() {
  TAccessibleInfo info;
  DescribeForAssistiveTechnology(info);
  // Decides by the same description that is handed out, so a click it does not offer is refused
  // here too.
  if (!info.Clickable || !IsEnabled() || !IsVisible()) return false;
  // A handler run from here may free the control, so no member is used after it.
  DoAccessibleClick();
  return true;
}

bool TControl::AccessibleSetValue(int32_t value) {
  TAccessibleInfo info;
  DescribeForAssistiveTechnology(info);
  // Only checks that a value can be set at present; the number itself goes on to
  // DoAccessibleSetValue without a range check.
  if (!info.HasValue || !info.ValueSettable || !IsEnabled() || !IsVisible()) return false;
  DoAccessibleSetValue(value);
  return true;
}

bool TControl::AccessibleFocus() {
  TWinControl* wc = AsWinControl();
  TAccessibleInfo info;
  DescribeForAssistiveTechnology(info);
  // A control with no window side cannot take focus, and one that has it must both describe itself
  // as focusable and be able to take focus now.
  if (!wc || !(info.States & asFocusable) || !wc->CanFocus()) return false;
  wc->SetFocus();
  return true;
}

TClickEvent& TClickEvent::operator=(TNotifyEvent handler) {
  // Read before the move below overwrites the handler. Replacing one handler with another reports
  // nothing, since only going between empty and set changes what is offered.
  const bool had = static_cast<bool>(FHandler);
  FHandler = std::move(handler);
  if (had != static_cast<bool>(FHandler)) FOwner.AccessibleChanged();  // the click action, a link
  return *this;
}

void TControl::AccessibleChanged() {
  if (TCustomForm* form = GetParentForm()) form->AccessibleChanged(*this);
}

void TControl::AccessibleChildrenChanged() {
  if (TCustomForm* form = GetParentForm()) form->AccessibleChildrenChanged(*this);
}

bool TControl::AcquireSurface(TSurfaceView& view) const {
  // Every drawing on a control's canvas starts here, painting at once included.
  NUV_CHECK_UI_THREAD("painting", this);
  TCustomForm* form = GetParentForm();
  if (!form || !IsVisible()) return false;
  const TBitmap& buffer = form->BackBuffer();
  if (buffer.Empty() || !buffer.Surface()) return false;
  // The region is kept until the form or its epoch differs. One cached at epoch 7 serves every
  // paint until a move or a visibility change makes the epoch 8.
  if (FVisibleForm != form || FVisibleEpoch != form->FGeometryEpoch) {
    const uint64_t epoch = form->FGeometryEpoch;
    FVisibleRects =
        VisibleRegion(*this, [&](const TWinControl& p) -> const std::vector<TRect>& {
          // This second cache sits on the parent, so siblings painted in the same epoch share one
          // list instead of each building it again. It must be keyed by form and epoch just like
          // the region.
          if (p.FWindowedRectsForm != form || p.FWindowedRectsEpoch != epoch) {
            p.FWindowedRects = WindowedFormRects(p);
            p.FWindowedRectsForm = form;
            p.FWindowedRectsEpoch = epoch;
          }
          return p.FWindowedRects;
        }).Rects();
    FVisibleForm = form;
    FVisibleEpoch = epoch;
  }
  // The view may be reused by the caller, so clips from an earlier call are dropped.
  view.Clip.clear();
  const TRect& area = form->PaintArea();
  for (const TRect& r : FVisibleRects) {
    // An empty paint area means no limit. Otherwise a visible rectangle 0,0,100,50 with the area
    // 80,0,200,50 leaves 80,0,100,50 to draw in.
    const TRect clipped = area.IsEmpty() ? r : IntersectRect(r, area);
    if (!clipped.IsEmpty()) view.Clip.push_back(clipped);
  }
  // Wholly covered, or outside the area being painted: the caller must not draw, and Surface,
  // origin and scale have not been filled in.
  if (view.Clip.empty()) return false;
  TPoint o = ClientOrigin();
  view.Surface = buffer.Surface();
  view.OriginX = o.X;
  view.OriginY = o.Y;
  view.Scale = buffer.DeviceScale();
  return true;
}

void TControl::SurfaceChanged(const TRect& formRect) const {
  if (TCustomForm* form = GetParentForm()) form->PresentRect(formRect);
}

const TClassInfo& TControl::StaticClassInfo() {
  using T = TControl;
  // Order matters in this chain. The four bounds are published; everything after ToCatalogue is
  // only on offer for derived classes to publish by name. StoredWhen applies to the entry just
  // before it, so moving a line changes which property it governs. The names given for Anchors
  // follow the bit order, and its setter keeps only the low four bits.
  static const TClassInfo info =
      TClassBuilder<T>("TControl", &TComponent::StaticClassInfo())
          .Integer("Left", &T::Left, &T::SetLeft)
          .Integer("Height", &T::Height, &T::SetHeight)
          .Integer("Top", &T::Top, &T::SetTop)
          .Integer("Width", &T::Width, &T::SetWidth)
          .ToCatalogue()
          .Enum<TAlign>("Align", &T::Align, &T::SetAlign,
                        {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"},
                        alNone)
          .Set("Anchors", [](const T& c) -> uint32_t { return c.Anchors().ToBits(); },
               [](T& c, uint32_t v) { c.SetAnchors(TAnchors::FromBits(static_cast<uint8_t>(v & 0x0F))); },
               {"akTop", "akLeft", "akRight", "akBottom"}, AnchorsTopLeft.ToBits())
          .String("Caption", [](const T& c) { return c.Caption(); }, &T::SetCaption, "")
          .Color("Color", &T::Color, &T::SetColor, clDefault)
          // Colour and font follow the parent's until set: stored only then, and in full.
          .StoredWhen([](const T& c) { return !c.ParentColor(); })
          .Cursor("Cursor", &T::Cursor, &T::SetCursor, crDefault)
          .Boolean("Enabled", &T::Enabled, &T::SetEnabled, true)
          .Object<TFontPersistent>("Font", &T::FontPersistent, TFontPersistent::StaticClassInfo())
          .StoredWhen([](const T& c) { return !c.ParentFont(); })
          .String("Hint", [](const T& c) { return c.Hint(); }, &T::SetHint, "")
          .Boolean("ParentColor", &T::ParentColor, &T::SetParentColor, true)
          .Boolean("ParentFont", &T::ParentFont, &T::SetParentFont, true)
          .Boolean("ParentShowHint", &T::ParentShowHint, &T::SetParentShowHint, true)
          .Boolean("ShowHint", &T::ShowHint, &T::SetShowHint, false)
          .Integer("Tag", [](const T& c) { return static_cast<int32_t>(c.Tag()); },
                   [](T& c, int32_t v) { c.SetTag(v); }, 0)
          .Boolean("Visible", &T::Visible, &T::SetVisible, true)
          .Event("OnClick", &T::OnClick)
          .Event("OnDblClick", &T::OnDblClick)
          .Event("OnMouseDown", &T::OnMouseDown)
          .Event("OnMouseEnter", &T::OnMouseEnter)
          .Event("OnMouseLeave", &T::OnMouseLeave)
          .Event("OnMouseMove", &T::OnMouseMove)
          .Event("OnMouseUp", &T::OnMouseUp)
          .Event("OnResize", &T::OnResize)
          .Unprovided({"Action", "BiDiMode", "ParentBiDiMode", "Constraints", "DragCursor",
                       "DragKind", "DragMode", "HelpContext", "PopupMenu", "DockSite",
                       "UseDockManager", "BorderWidth", "OnConstrainedResize", "OnDockDrop",
                       "OnDockOver", "OnDragDrop", "OnDragOver", "OnEndDock", "OnEndDrag",
                       "OnGetSiteInfo", "OnStartDock", "OnStartDrag", "OnUnDock"})
          .Build();
  // Runs once, after the table is complete. The registry keeps the table's address, which stays
  // valid because info is static.
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

}  // namespace Nuv
