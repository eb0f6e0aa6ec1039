// TPersistent and TComponent: ownership, names, loading state and the class table.
#include <nuvcontrols/ui/Component.h>

#include <algorithm>

#include <nuvcontrols/ui/ClassBuilder.h>

namespace Nuv {

const std::string& TPersistent::ClassName() const { return ClassInfo().Name; }

bool TPersistent::InheritsFrom(const std::string& className) const {
  return ClassInfo().InheritsFrom(className);
}

void CallLoaded(TComponent& c) { c.Loaded(); }

void RequireOwner(const TComponent* owner, const char* call, const TClassInfo& cls) {
  if (owner) return;
  throw ENoOwner(std::string(call) + "<" + cls.Name + ">(nullptr): the component needs an owner " +
                 "that frees it; pass its form or another component, or make it with " +
                 "std::make_unique<" + cls.Name + ">(nullptr) to own it yourself.");
}

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  // First: from here on every guarded pointer to this component reads null.
  FAlive.reset();
  FComponentState |= csDestroying;
  DestroyComponents();
  LeaveOwner();
}

void TComponent::LeaveOwner() {
  if (!FOwner) return;
  TComponent* owner = FOwner;
  FOwner = nullptr;
  // From the back: the newest components are the ones freed most often.
  auto& list = owner->FComponents;
  auto it = std::find(list.rbegin(), list.rend(), this);
  if (it == list.rend()) return;
  list.erase(std::next(it).base());
  owner->Notification(this);
}

void TComponent::DestroyComponents() {
  // Newest first, so later components, which may refer to earlier ones, go first. Each
  // leaves the list before it is freed, so what its destructor runs sees it gone.
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    FComponents.pop_back();
    last->FOwner = nullptr;
    Notification(last);
    delete last;
  }
}

const TClassInfo& TComponent::StaticClassInfo() {
  static const TClassInfo info = TClassBuilder<TComponent>("TComponent", nullptr).Build();
  static const bool registered = (RegisterClass(info), true);
  (void)registered;
  return info;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  if (name.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (c->FName == name) return c;
  return nullptr;
}

void TComponent::SetDesigning(bool v) {
  if (v) FComponentState.Include(csDesigning);
  else FComponentState.Exclude(csDesigning);
}

void TComponent::SetLoading(bool v) {
  if (v) FComponentState.Include(csLoading);
  else FComponentState.Exclude(csLoading);
}

TComponent* TComponent::InsertComponent(std::unique_ptr<TComponent> c) {
  if (!c) return nullptr;
  TComponent* raw = c.release();
  if (raw->FOwner == this) return raw;  // constructed with this owner: already listed
  raw->LeaveOwner();
  raw->FOwner = this;
  FComponents.push_back(raw);
  return raw;
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* c) {
  if (!c || c->FOwner != this) return nullptr;
  c->LeaveOwner();
  return std::unique_ptr<TComponent>(c);
}

void TComponent::DestroyComponent(TComponent* c) { RemoveComponent(c).reset(); }

}  // namespace Nuv
