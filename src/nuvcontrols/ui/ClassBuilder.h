#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/graphics/Color.h>
#include <nuvcontrols/ui/ClassInfo.h>

namespace Nuv {

/// Builds the class table of a class T in the order of its published declarations:
/// properties (Integer, Boolean, Enum, Color, String, Event...) written through setters,
/// and for a form class the fields a description fills (Field) and the methods it binds to
/// events (Method).
template <class T>
class TClassBuilder {
 public:
  TClassBuilder(std::string name, const TClassInfo* parent) {
    FInfo.Name = std::move(name);
    FInfo.Parent = parent;
  }

  /// The class can be created by a form description.
  TClassBuilder& Creatable() {
    FInfo.Create = [](TComponent* owner) -> std::unique_ptr<TComponent> {
      return std::make_unique<T>(owner);
    };
    return *this;
  }
  /// The class lists every published property itself, inherited ones included.
  TClassBuilder& OwnList() {
    FInfo.InheritProps = false;
    return *this;
  }

  TClassBuilder& Integer(const std::string& name, std::function<int32_t(const T&)> get,
                         std::function<void(T&, int32_t)> set,
                         std::optional<int32_t> def = std::nullopt) {
    TPropInfo p = Base(name, TPropKind::Integer);
    p.GetOrd = [get](const TPersistent& o) -> int64_t { return get(static_cast<const T&>(o)); };
    p.SetOrd = [set](TPersistent& o, int64_t v) { set(static_cast<T&>(o), static_cast<int32_t>(v)); };
    if (def) p.DefaultOrd = *def;
    return Add(std::move(p));
  }

  TClassBuilder& Boolean(const std::string& name, std::function<bool(const T&)> get,
                         std::function<void(T&, bool)> set, std::optional<bool> def = std::nullopt) {
    TPropInfo p = Base(name, TPropKind::Boolean);
    p.EnumNames = {"False", "True"};
    p.GetOrd = [get](const TPersistent& o) -> int64_t { return get(static_cast<const T&>(o)) ? 1 : 0; };
    p.SetOrd = [set](TPersistent& o, int64_t v) { set(static_cast<T&>(o), v != 0); };
    if (def) p.DefaultOrd = *def ? 1 : 0;
    return Add(std::move(p));
  }

  template <class E>
  TClassBuilder& Enum(const std::string& name, std::function<E(const T&)> get,
                      std::function<void(T&, E)> set, std::vector<std::string> names,
                      std::optional<E> def = std::nullopt) {
    TPropInfo p = Base(name, TPropKind::Enum);
    p.EnumNames = std::move(names);
    p.GetOrd = [get](const TPersistent& o) -> int64_t {
      return static_cast<int64_t>(get(static_cast<const T&>(o)));
    };
    p.SetOrd = [set](TPersistent& o, int64_t v) { set(static_cast<T&>(o), static_cast<E>(v)); };
    if (def) p.DefaultOrd = static_cast<int64_t>(*def);
    return Add(std::move(p));
  }

  /// A set over an enumeration, as a bit mask (bit n for ordinal n).
  TClassBuilder& Set(const std::string& name, std::function<uint32_t(const T&)> get,
                     std::function<void(T&, uint32_t)> set, std::vector<std::string> names,
                     std::optional<uint32_t> def = std::nullopt) {
    TPropInfo p = Base(name, TPropKind::Set);
    p.EnumNames = std::move(names);
    p.GetOrd = [get](const TPersistent& o) -> int64_t { return get(static_cast<const T&>(o)); };
    p.SetOrd = [set](TPersistent& o, int64_t v) { set(static_cast<T&>(o), static_cast<uint32_t>(v)); };
    if (def) p.DefaultOrd = *def;
    return Add(std::move(p));
  }

  TClassBuilder& Color(const std::string& name, std::function<TGraphicsColor(const T&)> get,
                       std::function<void(T&, TGraphicsColor)> set,
                       std::optional<TGraphicsColor> def = std::nullopt) {
    TPropInfo p = Base(name, TPropKind::Color);
    p.GetOrd = [get](const TPersistent& o) -> int64_t { return get(static_cast<const T&>(o)); };
    p.SetOrd = [set](TPersistent& o, int64_t v) {
      set(static_cast<T&>(o), static_cast<TGraphicsColor>(static_cast<uint32_t>(v)));
    };
    if (def) p.DefaultOrd = *def;
    return Add(std::move(p));
  }

  TClassBuilder& Cursor(const std::string& name, std::function<int16_t(const T&)> get,
                        std::function<void(T&, int16_t)> set, std::optional<int16_t> def = 0) {
    TPropInfo p = Base(name, TPropKind::Cursor);
    p.GetOrd = [get](const TPersistent& o) -> int64_t { return get(static_cast<const T&>(o)); };
    p.SetOrd = [set](TPersistent& o, int64_t v) { set(static_cast<T&>(o), static_cast<int16_t>(v)); };
    if (def) p.DefaultOrd = *def;
    return Add(std::move(p));
  }

  TClassBuilder& String(const std::string& name, std::function<std::string(const T&)> get,
                        std::function<void(T&, const std::string&)> set,
                        std::optional<std::string> def = std::nullopt) {
    TPropInfo p = Base(name, TPropKind::String);
    p.GetStr = [get](const TPersistent& o) { return get(static_cast<const T&>(o)); };
    p.SetStr = [set](TPersistent& o, const std::string& v) { set(static_cast<T&>(o), v); };
    p.DefaultStr = std::move(def);
    return Add(std::move(p));
  }

  /// A reference to another component C of the description, written as its name; none (null)
  /// is not stored. A description naming a component that is not a C is refused.
  template <class C>
  TClassBuilder& Reference(const std::string& name, std::function<C*(const T&)> get,
                           std::function<void(T&, C*)> set) {
    TPropInfo p = Base(name, TPropKind::Component);
    p.GetStr = [get](const TPersistent& o) {
      const C* c = get(static_cast<const T&>(o));
      return c ? c->Name() : std::string();
    };
    p.DefaultStr = std::string();
    p.SetRef = [set, name](TPersistent& o, TComponent* c) {
      C* typed = dynamic_cast<C*>(c);
      if (c && !typed) throw std::invalid_argument(c->Name() + " cannot be the " + name);
      set(static_cast<T&>(o), typed);
    };
    return Add(std::move(p));
  }

  /// A nested persistent (Font): written as Name.SubProperty lines.
  template <class Sub>
  TClassBuilder& Object(const std::string& name, std::function<Sub&(T&)> get,
                        const TClassInfo& subClass) {
    TPropInfo p = Base(name, TPropKind::Object);
    p.ObjectClass = &subClass;
    p.GetObject = [get](TPersistent& o) -> TPersistent* { return &get(static_cast<T&>(o)); };
    return Add(std::move(p));
  }

  /// An event stored in a std::function member of T.
  template <class Ev, class B>
  TClassBuilder& Event(const std::string& name, Ev B::*member) {
    static_assert(std::is_base_of_v<B, T>);
    TPropInfo p = Base(name, TPropKind::Event);
    using H = typename THandlerOf<Ev>::Type;
    p.EventKind = KindOf<H>();
    p.SetEvent = [member](TPersistent& o, const TEventHandler& h) {
      static_cast<T&>(o).*member = std::get<H>(h);
    };
    return Add(std::move(p));
  }

  /// Publishes again a property an ancestor offers in its catalogue (or publishes).
  TClassBuilder& Publish(std::initializer_list<const char*> names) {
    for (const char* n : names) PublishOne(n);
    return *this;
  }

  /// Changes the stored default of the property published last.
  TClassBuilder& WithDefault(int64_t value) {
    FInfo.Props.back().DefaultOrd = value;
    return *this;
  }

  /// The property added last is written exactly when pred holds (see TPropInfo::Stored).
  TClassBuilder& StoredWhen(std::function<bool(const T&)> pred) {
    TPropInfo& p = (FToCatalogue ? FInfo.Catalogue : FInfo.Props).back();
    p.Stored = [pred](const TPersistent& o) { return pred(static_cast<const T&>(o)); };
    return *this;
  }

  /// Narrows the accepted range of the Integer property added last; a description with a
  /// value outside it is rejected.
  TClassBuilder& WithRange(int64_t minValue, int64_t maxValue) {
    TPropInfo& p = (FToCatalogue ? FInfo.Catalogue : FInfo.Props).back();
    p.MinValue = minValue;
    p.MaxValue = maxValue;
    return *this;
  }

  /// Adds to the catalogue instead of the published list.
  TClassBuilder& ToCatalogue() {
    FToCatalogue = true;
    return *this;
  }
  TClassBuilder& ToPublished() {
    FToCatalogue = false;
    return *this;
  }
  TClassBuilder& Unprovided(std::initializer_list<const char*> names) {
    for (const char* n : names) FInfo.Unprovided.emplace_back(n);
    return *this;
  }

  TClassBuilder& Method(const std::string& name, void (T::*m)(TObject*)) {
    TMethodInfo mi;
    mi.Name = name;
    mi.Kind = TEventKind::Notify;
    mi.Bind = [m](TPersistent& root) -> TEventHandler {
      T* self = &static_cast<T&>(root);
      return TNotifyEvent([self, m](TObject* sender) { (self->*m)(sender); });
    };
    FInfo.Methods.push_back(std::move(mi));
    return *this;
  }

  template <class F, class B>
  TClassBuilder& Field(const std::string& name, F* B::*member, const TClassInfo& fieldClass) {
    static_assert(std::is_base_of_v<B, T>);
    TFieldInfo fi;
    fi.Name = name;
    fi.ClassName = fieldClass.Name;
    /// A null value clears the field (a reader undoing a failed load).
    fi.Assign = [member](TPersistent& root, TComponent* value) {
      if (!value) {
        static_cast<T&>(root).*member = nullptr;
        return true;
      }
      F* typed = dynamic_cast<F*>(value);
      if (!typed) return false;
      static_cast<T&>(root).*member = typed;
      return true;
    };
    FInfo.Fields.push_back(std::move(fi));
    return *this;
  }

  TClassInfo Build() { return std::move(FInfo); }

 private:
  /// The handler an event member holds: itself, or what a member that reports its
  /// assignments (TClickEvent) wraps.
  template <class Ev>
  struct THandlerOf {
    using Type = Ev;
  };
  template <class Ev>
    requires requires { typename Ev::HandlerType; }
  struct THandlerOf<Ev> {
    using Type = typename Ev::HandlerType;
  };
  template <class Ev>
  static constexpr TEventKind KindOf() {
    if constexpr (std::is_same_v<Ev, TNotifyEvent>) return TEventKind::Notify;
    else if constexpr (std::is_same_v<Ev, TMouseEvent>) return TEventKind::Mouse;
    else if constexpr (std::is_same_v<Ev, TMouseMoveEvent>) return TEventKind::MouseMove;
    else if constexpr (std::is_same_v<Ev, TKeyEvent>) return TEventKind::Key;
    else return TEventKind::KeyPress;
  }
  TPropInfo Base(const std::string& name, TPropKind kind) {
    TPropInfo p;
    p.Name = name;
    p.Kind = kind;
    return p;
  }
  TClassBuilder& Add(TPropInfo p) {
    (FToCatalogue ? FInfo.Catalogue : FInfo.Props).push_back(std::move(p));
    return *this;
  }
  void PublishOne(const std::string& name) {
    for (const TClassInfo* c = FInfo.Parent; c; c = c->Parent) {
      if (const TPropInfo* p = c->FindCatalogue(name)) {
        FInfo.Props.push_back(*p);
        return;
      }
      for (const TPropInfo& p : c->Props)
        if (p.Name == name) {
          FInfo.Props.push_back(p);
          return;
        }
      if (c->IsUnprovided(name)) return;
    }
    throw std::logic_error("class " + FInfo.Name + " publishes unknown property " + name);
  }

  TClassInfo FInfo;
  bool FToCatalogue = false;
};

}  // namespace Nuv
