// TWinControl: children, z-order, hit tests, focus, Tab order and key messages.
#include <nuvcontrols/ui/WinControl.h>

#include <algorithm>

#include <nuvcontrols/ui/ClassBuilder.h>
#include <nuvcontrols/ui/Form.h>

namespace Nuv {

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  DestroyComponents();
  // Children owned elsewhere stay alive: they lose their parent and leave the form, which
  // must forget them first (hover, capture, focus) or it keeps pointers it can no longer
  // clear when they are freed later.
  TCustomForm* form = GetParentForm();
  for (TControl* c : FControls) {
    if (form && form != this) form->ControlRemoving(c);
    c->FParent = nullptr;
  }
  FControls.clear();
  FWindowed.clear();
  if (form && form != this) GeometryChanged();
}

void TWinControl::InsertControl(TControl* c) {
  FControls.push_back(c);
  ++FControlsGeneration;
  if (c->IsWindowed()) FWindowed.push_back(c);
  GeometryChanged();
}

void TWinControl::RemoveControl(TControl* c) {
  ++FControlsGeneration;
  FControls.erase(std::remove(FControls.begin(), FControls.end(), c), FControls.end());
  FWindowed.erase(std::remove(FWindowed.begin(), FWindowed.end(), c), FWindowed.end());
  GeometryChanged();
}

TControl* TWinControl::ControlAtPos(int32_t X, int32_t Y) {
  // Windowed children lie above windowless ones; later ones above earlier ones.
  for (int pass = 0; pass < 2; ++pass) {
    const bool windowed = pass == 0;
    for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
      TControl* c = *it;
      if (c->IsWindowed() != windowed || !c->Visible()) continue;
      if (!c->BoundsRect().Contains(X, Y)) continue;
      if (auto* wc = dynamic_cast<TWinControl*>(c)) return wc->ControlAtPos(X - c->Left(), Y - c->Top());
      return c;
    }
  }
  return this;
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  int order = 0;
  for (int i = 0; i < Parent()->ControlCount(); ++i) {
    TControl* c = Parent()->Controls(i);
    if (c == this) return order;
    if (c->IsWindowed()) ++order;
  }
  return -1;
}

void TWinControl::SetTabOrder(int v) {
  TWinControl* p = Parent();
  if (!p || v < 0) return;
  // Tab order follows the order of windowed children; move this one to place v among them.
  auto& list = p->FControls;
  list.erase(std::remove(list.begin(), list.end(), static_cast<TControl*>(this)), list.end());
  int seen = 0;
  auto it = list.begin();
  for (; it != list.end(); ++it) {
    if (!(*it)->IsWindowed()) continue;
    if (seen == v) break;
    ++seen;
  }
  list.insert(it, this);
  p->FWindowed.clear();
  for (TControl* c : list)
    if (c->IsWindowed()) p->FWindowed.push_back(c);
  GeometryChanged();
  Invalidate();
  p->AccessibleChildrenChanged();
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
  for (TControl* c : FControls) {
    auto* wc = dynamic_cast<TWinControl*>(c);
    if (!wc) continue;
    if (wc->TabStop() && wc->CanFocus()) list.push_back(wc);
    wc->GetTabOrderList(list);
  }
}

bool TWinControl::CanFocus() const {
  TCustomForm* form = GetParentForm();
  if (!form || form == this) return false;
  for (const TControl* c = this; c && c != form; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return true;
}

void TWinControl::SetFocus() {
  TCustomForm* form = GetParentForm();
  if (form && CanFocus()) form->SetActiveControl(this);
}

void TWinControl::DescribeAccessible(TAccessibleInfo& info) const {
  TControl::DescribeAccessible(info);
  info.Role = arPanel;
  if (FTabStop) info.States |= asFocusable;
  if (Focused()) info.States |= asFocused;
}

bool TWinControl::Focused() const {
  TCustomForm* form = GetParentForm();
  return form && form->Active() && form->ActiveControl() == this;
}

std::vector<TComponent*> TWinControl::StreamedChildren(const TComponent& root) const {
  std::vector<TComponent*> out;
  for (TControl* c : FControls)
    if (c->Owner() == &root) out.push_back(c);
  return out;
}

void TWinControl::ChangeBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  TControl::ChangeBounds(ALeft, ATop, AWidth, AHeight);
}

void TWinControl::ReAlign() {
  if (FAligning) return;
  // A child's resize runs a program's handlers, which may free children, this control or
  // its form: each is looked at only while it lives.
  const TGuardedPtr<TWinControl> self(this);
  FAligning = true;
  TRect r = ClientRect();
  AlignControls(r);
  if (!self) return;
  // Then the anchored ones, against the whole client area; an aligned control has no
  // anchors of its own.
  const std::vector<TControl*> children = FControls;
  const uint64_t generation = FControlsGeneration;
  for (TControl* c : children) {
    if (!StillChild(c, generation)) continue;
    if (c->Align() == alNone) c->ApplyAnchors(ClientWidth(), ClientHeight());
    if (!self) return;
  }
  FAligning = false;
}

bool TWinControl::StillChild(TControl* c, uint64_t generation) const {
  // Children come and go only through InsertControl and RemoveControl, which count: while
  // the count stands, every child copied before is still one.
  return generation == FControlsGeneration ||
         std::find(FControls.begin(), FControls.end(), c) != FControls.end();
}

void TWinControl::AlignControls(TRect& rect) {
  static constexpr TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
  // In 64 bits: aligned children may have any 32-bit size, so the space left can run far
  // beyond the 32-bit range; what reaches a child is pinned to it.
  int64_t left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
  const TGuardedPtr<TWinControl> self(this);
  for (TAlign a : order) {
    // Copied: aligning a child runs a program's handlers, which may free children or this.
    const std::vector<TControl*> children = FControls;
    const uint64_t generation = FControlsGeneration;
    for (TControl* c : children) {
      if (!self) return;
      if (!StillChild(c, generation) || c->Align() != a || !c->Visible()) continue;
      const int32_t w = SaturateToInt32(std::max<int64_t>(0, right - left));
      const int32_t h = SaturateToInt32(std::max<int64_t>(0, bottom - top));
      const int32_t l = SaturateToInt32(left), t = SaturateToInt32(top);
      // The child's resize may free it: then what it took is what it was given.
      const TGuardedPtr<TControl> child(c);
      const int32_t cw = c->Width(), ch = c->Height();
      switch (a) {
        case alTop:
          c->SetBounds(l, t, w, ch);
          top += child ? child->Height() : ch;
          break;
        case alBottom:
          c->SetBounds(l, SaturateToInt32(bottom - ch), w, ch);
          bottom -= child ? child->Height() : ch;
          break;
        case alLeft:
          c->SetBounds(l, t, cw, h);
          left += child ? child->Width() : cw;
          break;
        case alRight:
          c->SetBounds(SaturateToInt32(right - cw), t, cw, h);
          right -= child ? child->Width() : cw;
          break;
        default:
          c->SetBounds(l, t, w, h);
          break;
      }
    }
  }
  rect = TRect{SaturateToInt32(left), SaturateToInt32(top), SaturateToInt32(right),
               SaturateToInt32(bottom)};
}

// The focus and key messages have no default handling of their own: the events are fired
// by the form before the messages (OnKeyDown, OnKeyUp, OnKeyPress) or around them (OnEnter,
// OnExit), so a control that does not pass a message on still keeps its events.
void TWinControl::LMSetFocus(TLMSetFocus&) {}
void TWinControl::LMKillFocus(TLMKillFocus&) {}
void TWinControl::LMKeyDown(TLMKey&) {}
void TWinControl::LMKeyUp(TLMKey&) {}
void TWinControl::LMChar(TLMKey&) {}
void TWinControl::DoEnter() { CallEvent(OnEnter, this); }
void TWinControl::DoExit() { CallEvent(OnExit, this); }
void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) { CallEvent(OnKeyDown, this, Key, Shift); }
void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) { CallEvent(OnKeyUp, this, Key, Shift); }
void TWinControl::KeyPress(char& Key) { CallEvent(OnKeyPress, this, Key); }

void TWinControl::CMFontChanged(TLMessage& Message) {
  TControl::CMFontChanged(Message);
  for (TControl* c : FControls) c->ParentFontChanged();
}

const TClassInfo& TWinControl::StaticClassInfo() {
  using T = TWinControl;
  static const TClassInfo info =
      TClassBuilder<T>("TWinControl", &TControl::StaticClassInfo())
          .ToCatalogue()
          .Integer("TabOrder", &T::TabOrder, &T::SetTabOrder)
          .Boolean("TabStop", &T::TabStop, &T::SetTabStop, false)
          .Event("OnEnter", &T::OnEnter)
          .Event("OnExit", &T::OnExit)
          .Event("OnKeyDown", &T::OnKeyDown)
          .Event("OnKeyPress", &T::OnKeyPress)
          .Event("OnKeyUp", &T::OnKeyUp)
          .Build();
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

}  // namespace Nuv
