#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/Events.h>

namespace Nuv {

struct TClassInfo;

/// The root of every class with a class table: gives its class name and table.
class NUV_API TObject {
 public:
  virtual ~TObject() = default;
};

/// Something with published properties: the form reader and writer walk its class table.
class NUV_API TPersistent : public TObject {
 public:
  virtual const TClassInfo& ClassInfo() const = 0;
  const std::string& ClassName() const;
  bool InheritsFrom(const std::string& className) const;
};

enum TComponentStateFlag : uint8_t {
  csLoading = 1 << 0, csDesigning = 1 << 1, csDestroying = 1 << 2,
};

/// Owns the components created with it as owner and frees them with itself, newest first.
class NUV_API TComponent : public TPersistent {
 public:
  /// Creates a TComponent that AOwner owns and frees (null: the caller owns it).
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  /// The class table: published properties, fields and methods; first use registers
  /// the class for form descriptions.
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TComponent* Owner() const { return FOwner; }
  /// The component's name, unique among the components of its owner; a form
  /// description fills the owner's field of that name.
  ///@{
  const std::string& Name() const { return FName; }
  void SetName(const std::string& v) { FName = v; }
  ///@}
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int i) const { return FComponents[static_cast<size_t>(i)].get(); }
  TComponent* FindComponent(const std::string& name) const;

  uint8_t ComponentState() const { return FComponentState; }
  /// Set on components shown in a form designer (no event runs then).
  bool Designing() const { return (FComponentState & csDesigning) != 0; }
  bool Destroying() const { return (FComponentState & csDestroying) != 0; }
  bool LoadingState() const { return (FComponentState & csLoading) != 0; }
  void SetDesigning(bool v);
  void SetLoading(bool v);

  /// Takes ownership of a component made for this owner; returns the raw pointer.
  TComponent* InsertComponent(std::unique_ptr<TComponent> c);
  /// Hands an owned component back (for moving it elsewhere or freeing it early).
  std::unique_ptr<TComponent> RemoveComponent(TComponent* c);
  /// Frees an owned component now.
  void DestroyComponent(TComponent* c);
  /// Frees every owned component, newest first. Derived destructors call it while the
  /// object is still whole, so owned children can detach themselves cleanly.
  void DestroyComponents();

  /// Names of the methods bound to this component's events by a form description
  /// (event property name → method name), kept so a writer can store them again.
  std::map<std::string, std::string>& EventBindings() { return FEventBindings; }
  const std::map<std::string, std::string>& EventBindings() const { return FEventBindings; }

  /// Streaming hooks: where a child read from a description is placed, and which children a
  /// writer stores under this component (those owned by root, in order).
  virtual void SetParentComponent(TComponent* parent) { (void)parent; }
  virtual std::vector<TComponent*> StreamedChildren(const TComponent& root) const {
    (void)root;
    return {};
  }

  /// Called when a component this one refers to is being freed.
  virtual void Notification(TComponent* AComponent) { (void)AComponent; }

 protected:
  /// Called once after a form description has set all properties.
  virtual void Loaded() {}
  friend void CallLoaded(TComponent& c);

 private:
  TComponent* FOwner;
  std::string FName;
  std::vector<std::unique_ptr<TComponent>> FComponents;
  std::map<std::string, std::string> FEventBindings;
  uint8_t FComponentState = 0;
};

/// Lets the form reader finish a component it has filled in.
NUV_API void CallLoaded(TComponent& c);

/// Creates a T owned by owner (which must not be null) and returns it.
template <class T, class... Args>
T* CreateComponent(TComponent* owner, Args&&... args) {
  auto c = std::make_unique<T>(owner, std::forward<Args>(args)...);
  T* raw = c.get();
  owner->InsertComponent(std::move(c));
  return raw;
}

}  // namespace Nuv
