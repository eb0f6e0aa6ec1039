#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/Set.h>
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

/// What a component is going through: being read, shown in a designer, being freed.
enum TComponentStateKind : uint8_t { csLoading, csDesigning, csDestroying };
/// A set of TComponentStateKind (bit n for kind n).
using TComponentState = TSet<TComponentStateKind, uint8_t>;
/// Joining two TComponentStateKind kinds gives this set.
template <>
struct TSetOf<TComponentStateKind> {
  using Type = TComponentState;
};

template <class T>
class TGuardedPtr;

/// Owns the components created with it as owner and frees them with itself, newest first.
///
/// A component constructed with an owner is in that owner's list at once, however it was
/// made (CreateComponent, new, std::make_unique), and the owner frees it with itself. It may
/// be freed earlier by any path: delete, a std::unique_ptr that ends first, DestroyComponent;
/// it then leaves its owner (and a control its parent and form) on the way. A unique_ptr
/// that holds a component with an owner must end before that owner does, or the owner frees
/// it first. A component made with no owner belongs to whoever made it.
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
  TComponent* Components(int i) const { return FComponents[static_cast<size_t>(i)]; }
  TComponent* FindComponent(const std::string& name) const;

  TComponentState ComponentState() const { return FComponentState; }
  /// Set on components shown in a form designer (no event runs then).
  bool Designing() const { return FComponentState.Contains(csDesigning); }
  bool Destroying() const { return FComponentState.Contains(csDestroying); }
  bool LoadingState() const { return FComponentState.Contains(csLoading); }
  void SetDesigning(bool v);
  void SetLoading(bool v);

  /// Takes ownership of a component (one made with no owner, or owned elsewhere, which
  /// its old owner forgets; one made for this owner is listed already); returns it.
  TComponent* InsertComponent(std::unique_ptr<TComponent> c);
  /// Hands an owned component back (for moving it elsewhere or freeing it early); null
  /// when c is not owned by this component.
  std::unique_ptr<TComponent> RemoveComponent(TComponent* c);
  /// Frees an owned component now (nothing when c is not owned by this component).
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

  /// Called when a component this one owns leaves it (freed, or handed to another owner).
  virtual void Notification(TComponent* AComponent) { (void)AComponent; }

 protected:
  /// Calls an event handler of this component (a copy of it, so a handler that frees the
  /// component, and with it the event it was stored in, keeps running on a live function)
  /// and says whether the component outlived the call. Every place the layer calls into a
  /// program's code goes through here or holds a TGuardedPtr across the call.
  template <class Handler, class... Args>
  bool CallEvent(const Handler& handler, Args&&... args);

  /// Called once after a form description has set all properties.
  virtual void Loaded() {}
  friend void CallLoaded(TComponent& c);

 private:
  template <class T>
  friend class TGuardedPtr;
  void LeaveOwner();
  TComponent* FOwner;
  // Expires when the component is freed: what every TGuardedPtr to it watches.
  std::shared_ptr<const bool> FAlive = std::make_shared<const bool>(true);
  std::string FName;
  std::vector<TComponent*> FComponents;
  std::map<std::string, std::string> FEventBindings;
  TComponentState FComponentState;
};

/// Lets the form reader finish a component it has filled in.
NUV_API void CallLoaded(TComponent& c);

/// A pointer to a component that turns null once the component is freed, by whatever path
/// (a guarded pointer, as a program keeps one to a control a handler may free). Made and
/// read on the UI thread; a copy may be taken and passed on from any thread.
template <class T>
class TGuardedPtr {
 public:
  TGuardedPtr() = default;
  /// Watches c (null: watches nothing).
  TGuardedPtr(T* c) : FPtr(c) {  // NOLINT: converts like the raw pointer it guards
    if (c) FAlive = static_cast<const TComponent*>(c)->FAlive;
  }
  /// From a guarded pointer to a derived class.
  template <class U>
  TGuardedPtr(const TGuardedPtr<U>& other)  // NOLINT
      : FPtr(other.FPtr), FAlive(other.FAlive) {}
  /// The component, or null once it was freed.
  T* Get() const { return FAlive.expired() ? nullptr : FPtr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  /// True while the component lives.
  explicit operator bool() const { return !FAlive.expired(); }

 private:
  template <class U>
  friend class TGuardedPtr;
  T* FPtr = nullptr;
  std::weak_ptr<const bool> FAlive;
};

template <class Handler, class... Args>
bool TComponent::CallEvent(const Handler& handler, Args&&... args) {
  if (!handler) return true;
  const TGuardedPtr<TComponent> self(this);
  const auto call = handler;
  call(std::forward<Args>(args)...);
  return static_cast<bool>(self);
}

/// Thrown for a component given an owner that must have one, with a message saying which.
class NUV_API ENoOwner : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

/// Throws ENoOwner when owner is null, naming the call (call<class>) that needs one.
NUV_API void RequireOwner(const TComponent* owner, const char* call, const TClassInfo& cls);

/// Creates a T owned by owner and returns it; the owner frees it (or DestroyComponent, or
/// delete, earlier). Throws ENoOwner when owner is null: a component without an owner is
/// made with new or std::make_unique and belongs to the caller.
template <class T, class... Args>
T* CreateComponent(TComponent* owner, Args&&... args) {
  RequireOwner(owner, "CreateComponent", T::StaticClassInfo());
  return new T(owner, std::forward<Args>(args)...);
}

}  // namespace Nuv
