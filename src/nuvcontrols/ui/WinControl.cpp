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
  FAligning = true;
  TRect r = ClientRect();
  AlignControls(r);
  // Then the anchored ones, against the whole client area; an aligned control has no
  // anchors of its own.
  // Copied: an anchored child's resize may run user code that adds or removes children.
  const std::vector<TControl*> children = FControls;
  const uint64_t generation = FControlsGeneration;
  for (TControl* c : children) {
    if (generation != FControlsGeneration &&
        std::find(FControls.begin(), FControls.end(), c) == FControls.end())
      continue;
    if (c->Align() == alNone) c->ApplyAnchors(ClientWidth(), ClientHeight());
  }
  FAligning = false;
}

void TWinControl::AlignControls(TRect& rect) {
  static constexpr TAlign order[] = {alTop, alBottom, alLeft, alRight, alClient};
  // In 64 bits: aligned children may have any 32-bit size, so the space left can run far
  // beyond the 32-bit range; what reaches a child is pinned to it.
  int64_t left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
  for (TAlign a : order) {
    // Copy: aligning a child may run user code that adds or removes children.
    std::vector<TControl*> children = FControls;
    for (TControl* c : children) {
      if (c->Align() != a || !c->Visible()) continue;
      const int32_t w = SaturateToInt32(std::max<int64_t>(0, right - left));
      const int32_t h = SaturateToInt32(std::max<int64_t>(0, bottom - top));
      const int32_t l = SaturateToInt32(left), t = SaturateToInt32(top);
      switch (a) {
        case alTop:
          c->SetBounds(l, t, w, c->Height());
          top += c->Height();
          break;
        case alBottom:
          c->SetBounds(l, SaturateToInt32(bottom - c->Height()), w, c->Height());
          bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(l, t, c->Width(), h);
          left += c->Width();
          break;
        case alRight:
          c->SetBounds(SaturateToInt32(right - c->Width()), t, c->Width(), h);
          right -= c->Width();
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
void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}
void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}
void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}
void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}
void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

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
