#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/Component.h>
#include <nuvcontrols/ui/Events.h>

namespace Nuv {

/// Component: a reference to another component of the same description, stored as its name
/// and resolved once every component is read.
enum class TPropKind : uint8_t {
  Integer, Boolean, Enum, Set, Color, String, Cursor, Event, Object, Component
};

/// Index of an event kind in TEventHandler.
enum class TEventKind : uint8_t { Notify = 0, Mouse = 1, MouseMove = 2, Key = 3, KeyPress = 4 };

struct TClassInfo;

/// One published property. Ordinal kinds (Integer, Boolean, Enum, Set, Color, Cursor) read
/// and write through GetOrd/SetOrd; String through GetStr/SetStr; Object exposes a nested
/// persistent (such as Font) whose own table is ObjectClass; Event binds a handler.
struct NUV_API TPropInfo {
  std::string Name;
  TPropKind Kind = TPropKind::Integer;
  std::vector<std::string> EnumNames;  // Enum and Set members, by ordinal
  int64_t MinValue = INT32_MIN;        // accepted range for Integer
  int64_t MaxValue = INT32_MAX;
  std::function<int64_t(const TPersistent&)> GetOrd;
  std::function<void(TPersistent&, int64_t)> SetOrd;
  std::function<std::string(const TPersistent&)> GetStr;
  std::function<void(TPersistent&, const std::string&)> SetStr;
  /// Component: GetStr gives the referenced component's name ("" for none); SetRef sets it.
  std::function<void(TPersistent&, TComponent*)> SetRef;
  std::function<TPersistent*(TPersistent&)> GetObject;
  const TClassInfo* ObjectClass = nullptr;
  TEventKind EventKind = TEventKind::Notify;
  std::function<void(TPersistent&, const TEventHandler&)> SetEvent;
  /// Stored default: a value equal to it is not written. None means always written.
  std::optional<int64_t> DefaultOrd;
  std::optional<std::string> DefaultStr;
  /// When set, decides alone whether the property is written, whatever its default; a nested
  /// object is then written with every one of its properties. For values a reader does not
  /// start from the default of (a control's font and colour follow its parent's until set).
  std::function<bool(const TPersistent&)> Stored;
};

/// A published method of a form class, bound to an event by name.
struct NUV_API TMethodInfo {
  std::string Name;
  TEventKind Kind = TEventKind::Notify;
  std::function<TEventHandler(TPersistent& root)> Bind;
};

/// A published field of a form class: a child created by the description is stored in it.
struct NUV_API TFieldInfo {
  std::string Name;
  std::string ClassName;
  /// Stores value in the field; false when it is of the wrong class. Null clears the field.
  std::function<bool(TPersistent& root, TComponent* value)> Assign;
};

/// The class table of one class: its name, parent, factory, published properties, and the
/// fields and methods a form description may name.
struct NUV_API TClassInfo {
  std::string Name;
  const TClassInfo* Parent = nullptr;
  /// Null for classes that a description cannot create (abstract bases, forms).
  std::function<std::unique_ptr<TComponent>(TComponent* owner)> Create;
  /// Published properties in declaration order. When InheritProps is true the parent's
  /// list comes first; classes that publish their own selection of inherited properties
  /// list them themselves and set it false.
  std::vector<TPropInfo> Props;
  bool InheritProps = true;
  /// Properties a derived class may publish again by name (not streamed here).
  std::vector<TPropInfo> Catalogue;
  /// Names of platform properties this layer does not provide (docking, drag and drop,
  /// popup menus, help context, actions, bi-di): publishing them is silently skipped.
  std::vector<std::string> Unprovided;
  std::vector<TMethodInfo> Methods;
  std::vector<TFieldInfo> Fields;

  /// The full published list, base class first where inherited.
  std::vector<const TPropInfo*> AllProps() const;
  const TPropInfo* FindProp(const std::string& name) const;
  const TPropInfo* FindCatalogue(const std::string& name) const;
  bool IsUnprovided(const std::string& name) const;
  const TMethodInfo* FindMethod(const std::string& name) const;
  const TFieldInfo* FindField(const std::string& name) const;
  bool InheritsFrom(const std::string& className) const;
};

/// The class registry: class name → class table. A class is registered by its table's
/// first use; RegisterClass makes it known ahead of that.
NUV_API void RegisterClass(const TClassInfo& info);
NUV_API const TClassInfo* FindClass(const std::string& name);
NUV_API std::vector<const TClassInfo*> RegisteredClasses();

}  // namespace Nuv
