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

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {}

TComponent::~TComponent() {
  FComponentState |= csDestroying;
  DestroyComponents();
}

void TComponent::DestroyComponents() {
  // Newest first, so later components, which may refer to earlier ones, go first.
  while (!FComponents.empty()) {
    std::unique_ptr<TComponent> last = std::move(FComponents.back());
    FComponents.pop_back();
    Notification(last.get());
    last.reset();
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
  for (const auto& c : FComponents)
    if (c->FName == name) return c.get();
  return nullptr;
}

void TComponent::SetDesigning(bool v) {
  if (v) FComponentState |= csDesigning;
  else FComponentState &= static_cast<uint8_t>(~csDesigning);
}

void TComponent::SetLoading(bool v) {
  if (v) FComponentState |= csLoading;
  else FComponentState &= static_cast<uint8_t>(~csLoading);
}

TComponent* TComponent::InsertComponent(std::unique_ptr<TComponent> c) {
  TComponent* raw = c.get();
  raw->FOwner = this;
  FComponents.push_back(std::move(c));
  return raw;
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* c) {
  auto it = std::find_if(FComponents.begin(), FComponents.end(),
                         [c](const std::unique_ptr<TComponent>& p) { return p.get() == c; });
  if (it == FComponents.end()) return nullptr;
  std::unique_ptr<TComponent> out = std::move(*it);
  FComponents.erase(it);
  out->FOwner = nullptr;
  Notification(c);
  return out;
}

void TComponent::DestroyComponent(TComponent* c) { RemoveComponent(c).reset(); }

}  // namespace Nuv
