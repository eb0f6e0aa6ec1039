// Applying a parsed description to a component through the class tables, checked in full
// before anything changes.
#include <algorithm>
#include <set>

#include <nuvcontrols/graphics/Color.h>
#include <nuvcontrols/input/CursorNames.h>
#include <nuvcontrols/streaming/FormParser.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/ClassInfo.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/FormFactory.h>

namespace Nuv {

EReadError::EReadError(int line, int column, const std::string& what)
    : std::runtime_error(std::to_string(line) + ":" + std::to_string(column) + ": " + what),
      FLine(line),
      FColumn(column),
      FMessage(what) {}

// The limit counts input bytes, not output: one escaped byte takes four characters, and the "...
// (N bytes)" suffix with the full input length comes on top. A backslash is doubled so that a
// literal \x0A in the text cannot be confused with an escaped line feed.
std::string MessageExcerpt(std::string_view text, size_t maxBytes) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  const bool cut = text.size() > maxBytes;
  const std::string_view shown = cut ? text.substr(0, maxBytes) : text;
  for (size_t i = 0; i < shown.size(); ++i) {
    const auto byte = static_cast<unsigned char>(shown[i]);
    if (byte < 0x20 || byte == 0x7F || byte == '\\') {
      // The high four bits pick the first digit and the low four the second: byte 0x1B gives
      // hex[1] and hex[11], shown as \x1B.
      out += byte == '\\' ? "\\\\" : std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
      continue;
    }
    if (byte >= 0x80) {
      // Whole UTF-8 characters pass; any other byte is shown by its value.
      const int len = byte >= 0xF0 && byte < 0xF5   ? 4
                      : byte >= 0xE0 && byte < 0xF0 ? 3
                      : byte >= 0xC2 && byte < 0xE0 ? 2
                                                    : 0;
      // The length is tested against the shortened text, not the full one, so a character split by
      // the cut is escaped too. With C3 A9 cut after one byte, i + 2 exceeds the size and the
      // output is \xC3. A length of 0 leaves whole false.
      bool whole = len > 0 && i + len <= shown.size();
      for (int k = 1; whole && k < len; ++k)
        whole = (static_cast<unsigned char>(shown[i + k]) & 0xC0) == 0x80;
      if (!whole) {
        out += std::string("\\x") + hex[byte >> 4] + hex[byte & 15];
        continue;
      }
      out.append(shown.substr(i, static_cast<size_t>(len)));
      // The loop's own ++i supplies the last step: for a three-byte character i moves by 2 here
      // and by 1 there.
      i += static_cast<size_t>(len) - 1;
      continue;
    }
    out += static_cast<char>(byte);
  }
  if (cut) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

namespace {

// Names and values from a description, as its error messages show them.
std::string Shown(std::string_view s) { return MessageExcerpt(s); }

using FormText::Fail;
using FormText::TObjectNode;
using FormText::TPropNode;
using FormText::TTextPos;
using FormText::TValueKind;
using FormText::TValueNode;

// A class is known once registered; saying how is the quickest help for a program that
// reads descriptions without having made the package's classes known.
std::string UnknownClassMessage(const std::string& name) {
  return "unknown class " + Shown(name) +
         " (not registered: call Nuv::RegisterAllClasses() before reading descriptions, or "
         "Nuv::RegisterClass(" + Shown(name) + "::StaticClassInfo()) for a class of your own)";
}

// A property line checked against the tables: where it goes and the value it gets.
struct TPlannedProp {
  std::vector<const TPropInfo*> Chain;  // Object properties leading to Target (Font in Font.Color)
  const TPropInfo* Target = nullptr;
  // Holds the value for the kinds written through SetOrd: the number itself, 0 or 1 for a boolean,
  // the index of an enum name, the bit mask of a set, a colour or a cursor.
  int64_t Ord = 0;
  // Points into the parsed tree, as MethodName does, so the tree must outlive the plan. For a
  // Component property this is the name of the component referred to, not a text value.
  const std::string* Str = nullptr;
  // Still null after checking an event line whose method was noted as missing; ObjectOf drops such
  // a line, so an event that reaches TApplier has a method.
  const TMethodInfo* Method = nullptr;
  const std::string* MethodName = nullptr;
};

// Mirrors one object block of the tree, with names already resolved to table entries. Node is
// borrowed from the tree. Field stays null for the top object, for an unnamed child and for a name
// the root's class has no field for.
struct TPlannedObject {
  const TObjectNode* Node = nullptr;
  const TClassInfo* Class = nullptr;
  const TFieldInfo* Field = nullptr;
  std::vector<TPlannedProp> Props;
  std::vector<TPlannedObject> Children;
};

// upTo is an inclusive index and is clamped to the path. For {"Font", "Color"}, 0 gives "Font",
// while 1 and the path's size both give "Font.Color".
std::string JoinPath(const TPropNode& p, size_t upTo) {
  std::string s;
  for (size_t i = 0; i <= upTo && i < p.Path.size(); ++i) {
    if (i) s += '.';
    s += p.Path[i];
  }
  return s;
}


// Checks a tree against the tables. By default the first error throws; with an error list
// every property and child is checked and each error recorded, a child whose class is
// wrong being skipped whole. With a note list, event lines naming methods the root's class
// does not have are noted and left out instead of failing.
class TValidator {
 public:
  // The two lists choose the mode: a null errors makes the first error throw, and a null unbound
  // makes a missing handler method an error instead of a note. Both are kept as pointers, so they
  // must live as long as the checking goes on.
  explicit TValidator(const TClassInfo& rootClass,
                      std::vector<TDescriptionMessage>* errors = nullptr,
                      std::vector<TDescriptionMessage>* unbound = nullptr)
      : FRoot(rootClass), FErrors(errors), FUnbound(unbound) {}

  // Names already taken among root's components (made by its constructor).
  void Reserve(const TComponent& root) {
    for (int i = 0; i < root.ComponentCount(); ++i)
      if (!root.Components(i)->Name().empty()) FNames.insert(root.Components(i)->Name());
  }

  // The plan of a whole description: its objects, and every reference naming one of them.
  TPlannedObject Object(const TObjectNode& node, const TClassInfo& cls) {
    // The walk has to finish before the loop below, because it fills both FNames and FReferences.
    // A reference may therefore name an object that stands later in the text.
    TPlannedObject plan = ObjectOf(node, cls);
    for (const TReference& r : FReferences)
      Checked([&] {
        // The top object's name is compared separately because FNames takes in only the names of
        // children and those added by Reserve.
        if (!FNames.count(r.Value->Str) && r.Value->Str != node.Name)
          Fail(r.Value->Pos, "no component named " + Shown(r.Value->Str) + " for " + r.Path);
      });
    return plan;
  }

 private:
  // Calls itself through Child for nested objects. Each property and each child gets its own
  // Checked call, so with an error list one bad line costs that line and its neighbours are still
  // examined.
  TPlannedObject ObjectOf(const TObjectNode& node, const TClassInfo& cls) {
    TPlannedObject plan;
    plan.Node = &node;
    plan.Class = &cls;
    for (const TPropNode& p : node.Props)
      Checked([&] {
        TPlannedProp prop = Prop(p, cls);
        // A null Method on an event means it was noted as unbound. TApplier dereferences Method
        // without a test, so such a line must not enter the plan.
        if (prop.Target->Kind != TPropKind::Event || prop.Method) plan.Props.push_back(prop);
      });
    for (const auto& child : node.Children)
      Checked([&] { plan.Children.push_back(Child(*child)); });
    return plan;
  }

  template <class F>
  void Checked(F&& check) {
    // Without a list the exception simply leaves the validator. With one, an EReadError becomes an
    // entry and the caller carries on; exceptions of other types still pass through.
    if (!FErrors) return check();
    try {
      check();
    } catch (const EReadError& e) {
      FErrors->push_back({e.Line(), e.Column(), e.Message()});
    }
  }

  // The class is settled before the name is taken, and the name before the nested objects are
  // walked. An object inside this one that repeats its name is thus reported at the inner, later
  // position.
  TPlannedObject Child(const TObjectNode& node) {
    const TClassInfo* cls = FindClass(node.ClassName);
    if (!cls) Fail(node.ClassPos, UnknownClassMessage(node.ClassName));
    if (!cls->Create) Fail(node.ClassPos, "class " + Shown(node.ClassName) + " cannot be created from a description");
    const TFieldInfo* field = nullptr;
    if (!node.Name.empty()) {
      // Names are unique across the whole description, not per parent, and the comparison is
      // case-sensitive: Button1 and button1 are two names.
      if (!FNames.insert(node.Name).second) Fail(node.NamePos, "duplicate name " + Shown(node.Name));
      // The field is looked up in the root's class at whatever depth the child stands, since a
      // nested component is still a field of the root and not of its parent.
      field = FRoot.FindField(node.Name);
      if (field && !cls->InheritsFrom(field->ClassName))
        Fail(node.ClassPos, "field " + Shown(node.Name) + " of " + FRoot.Name + " is a " +
                                field->ClassName + ", not a " + Shown(node.ClassName));
    }
    TPlannedObject plan = ObjectOf(node, *cls);
    plan.Field = field;
    return plan;
  }

  // Follows the path one class table at a time. For Font.Color, step 0 finds Font in cls, adds it
  // to Chain and moves on to Font's own class; step 1 finds Color there and makes it the Target.
  // The path needs at least one part, because Value dereferences Target.
  TPlannedProp Prop(const TPropNode& p, const TClassInfo& cls) {
    TPlannedProp plan;
    const TClassInfo* c = &cls;
    for (size_t i = 0; i < p.Path.size(); ++i) {
      const TPropInfo* info = c->FindProp(p.Path[i]);
      if (!info) Fail(p.PathPos[i], "unknown property " + Shown(JoinPath(p, i)) + " of " + c->Name);
      if (i + 1 == p.Path.size()) {
        plan.Target = info;
        break;
      }
      // The error points at the part after the dot, which is the one that cannot be resolved.
      if (info->Kind != TPropKind::Object || !info->ObjectClass || !info->GetObject)
        Fail(p.PathPos[i + 1], Shown(JoinPath(p, i)) + " has no sub-properties");
      plan.Chain.push_back(info);
      c = info->ObjectClass;
    }
    Value(p, plan);
    return plan;
  }

  // Both bounds are inclusive: with 0..100, the value 100 passes and 101 fails. IntOverflow is
  // tested as well because Int cannot be relied on for a literal that did not fit.
  static int64_t Ordinal(const TPropNode& p, const TPropInfo& info, int64_t lo, int64_t hi) {
    const TValueNode& v = p.Value;
    if (v.Kind != TValueKind::Integer) Fail(v.Pos, "integer expected for " + info.Name);
    if (v.IntOverflow || v.Int < lo || v.Int > hi)
      Fail(v.Pos, "integer out of range for " + info.Name + " (" + std::to_string(lo) + ".." +
                      std::to_string(hi) + ")");
    return v.Int;
  }

  // The position in EnumNames is the stored value, so reordering that table changes what a
  // description means. Matching is case-sensitive, unlike True and False. Set members are looked
  // up here too.
  static int64_t MemberIndex(const TPropInfo& info, const std::string& name, TTextPos pos) {
    for (size_t i = 0; i < info.EnumNames.size(); ++i)
      if (info.EnumNames[i] == name) return static_cast<int64_t>(i);
    Fail(pos, Shown(name) + " is not a value of " + info.Name);
  }

  // Checks that the property can be written and that the value's form suits its kind, then fills
  // the matching part of the plan: Ord, Str, or Method with MethodName. No component is touched.
  void Value(const TPropNode& p, TPlannedProp& plan) {
    const TPropInfo& info = *plan.Target;
    const TValueNode& v = p.Value;
    const std::string path = Shown(JoinPath(p, p.Path.size()));
    // Object is left out of the test for a missing setter so that it reaches its own case below,
    // whose message tells how to write sub-properties.
    const bool ordinal = info.Kind != TPropKind::String && info.Kind != TPropKind::Event &&
                         info.Kind != TPropKind::Object && info.Kind != TPropKind::Component;
    if ((ordinal && !info.SetOrd) || (info.Kind == TPropKind::String && !info.SetStr) ||
        (info.Kind == TPropKind::Event && !info.SetEvent) ||
        (info.Kind == TPropKind::Component && !info.SetRef))
      Fail(p.PathPos.back(), "property " + path + " cannot be written");
    switch (info.Kind) {
      case TPropKind::Integer:
        plan.Ord = Ordinal(p, info, info.MinValue, info.MaxValue);
        return;
      case TPropKind::Boolean:
        if (v.Kind == TValueKind::Ident && FormText::SameText(v.Str, "True")) plan.Ord = 1;
        else if (v.Kind == TValueKind::Ident && FormText::SameText(v.Str, "False")) plan.Ord = 0;
        else Fail(v.Pos, "True or False expected for " + path);
        return;
      case TPropKind::Enum:
        if (v.Kind != TValueKind::Ident) Fail(v.Pos, "identifier expected for " + path);
        plan.Ord = MemberIndex(info, v.Str, v.Pos);
        return;
      case TPropKind::Set: {
        if (v.Kind != TValueKind::Set) Fail(v.Pos, "set expected for " + path);
        // Member i sets bit i: if fsBold and fsItalic are at positions 0 and 1, [fsBold, fsItalic]
        // gives 1 | 2 = 3. An empty set gives 0, and a repeated member changes nothing.
        uint32_t mask = 0;
        for (const auto& item : v.Items) {
          const int64_t bit = MemberIndex(info, item.Name, item.Pos);
          // The mask has 32 bits, and shifting a 32-bit value by 32 or more is undefined, so this
          // test must come before the shift.
          if (bit >= 32) Fail(item.Pos, Shown(item.Name) + " cannot be stored in " + path);
          mask |= uint32_t{1} << bit;
        }
        plan.Ord = mask;
        return;
      }
      case TPropKind::Color:
        if (v.Kind == TValueKind::Ident) {
          const auto c = IdentToColor(v.Str);
          if (!c) Fail(v.Pos, "unknown colour " + Shown(v.Str));
          plan.Ord = *c;
        } else {
          // Either a signed value or the 32-bit pattern as the writer's $XXXXXXXX.
          const int64_t bits = Ordinal(p, info, INT32_MIN, UINT32_MAX);
          // Going through uint32_t makes both spellings meet in one value: $FF000005 is read as
          // 4278190085 and stored as -16777211, the same as when -16777211 is written directly.
          plan.Ord = static_cast<int32_t>(static_cast<uint32_t>(bits));
        }
        return;
      case TPropKind::Cursor:
        if (v.Kind == TValueKind::Ident) {
          const auto c = IdentToCursor(v.Str);
          if (!c) Fail(v.Pos, "unknown cursor " + Shown(v.Str));
          plan.Ord = *c;
        } else {
          plan.Ord = Ordinal(p, info, INT16_MIN, INT16_MAX);
        }
        return;
      case TPropKind::String:
        if (v.Kind != TValueKind::String) Fail(v.Pos, "string expected for " + path);
        plan.Str = &v.Str;
        return;
      case TPropKind::Component:
        if (v.Kind != TValueKind::Ident) Fail(v.Pos, "component name expected for " + path);
        plan.Str = &v.Str;
        // Whether the name exists cannot be decided yet, as its object may come later; Object goes
        // through these entries once the whole tree has been walked.
        FReferences.push_back({&v, path});
        return;
      case TPropKind::Event: {
        // TApplier records a binding under the event's name alone on the component, which leaves
        // no place for the path of an event inside a sub-object.
        if (!plan.Chain.empty()) Fail(p.PathPos.back(), "events of " + path + " are not stored");
        if (v.Kind != TValueKind::Ident) Fail(v.Pos, "method name expected for " + path);
        // Handlers are searched in the root's class even when the event belongs to a child. A
        // method entry without Bind counts as missing.
        const TMethodInfo* m = FRoot.FindMethod(v.Str);
        if ((!m || !m->Bind) && FUnbound) {
          FUnbound->push_back({v.Pos.Line, v.Pos.Column,
                               path + " = " + Shown(v.Str) + " is left unbound: this program has no "
                               "method " + Shown(v.Str) + " to bind it to (its form class is not "
                               "linked in)"});
          return;
        }
        if (!m || !m->Bind) Fail(v.Pos, "method " + Shown(v.Str) + " not found in " + FRoot.Name);
        // This stays an error even with a note list: only a missing method is excused, not one of
        // the wrong kind.
        if (m->Kind != info.EventKind)
          Fail(v.Pos, "method " + Shown(v.Str) + " does not fit event " + path);
        plan.Method = m;
        plan.MethodName = &v.Str;
        return;
      }
      case TPropKind::Object:
        Fail(p.PathPos.back(), path + " takes sub-properties (" + path + ".Name = ...)");
    }
  }

  struct TReference {
    const TValueNode* Value;
    std::string Path;
  };
  const TClassInfo& FRoot;
  std::vector<TDescriptionMessage>* FErrors;
  std::vector<TDescriptionMessage>* FUnbound;
  std::set<std::string> FNames;
  std::vector<TReference> FReferences;
};

// Applies a checked tree. Everything that can be wrong with the text is already known;
// what remains are exceptions from the components themselves, after which the children
// made so far are freed again.
class TApplier {
 public:
  explicit TApplier(TComponent& root) : FRoot(root) {}

  void Run(const TPlannedObject& top) {
    try {
      // Loading is switched on before the first value is set and stays on until values, references
      // and events are all in place. The children get the same treatment as they are made.
      FRoot.SetLoading(true);
      if (!top.Node->Name.empty()) FRoot.SetName(top.Node->Name);
      Props(FRoot, &FRoot, top);
      Children(&FRoot, top);
      // References may name components read after them: resolved once all are made.
      for (const TPendingReference& r : FReferences) {
        // The root is compared by its current name, which the description may have just changed,
        // so this must come after SetName above.
        TComponent* c = *r.Name == FRoot.Name() ? &FRoot : FRoot.FindComponent(*r.Name);
        r.Info->SetRef(*r.Target, c);
      }
      // Events are bound once every value is in place: a setter that fires an event (a
      // resize, a track bar's Position) must not run a handler of the root on a half-read
      // form (the demo's FormCreate bound to OnResize found Label1 not yet read).
      for (const TPendingEvent& e : FEvents) {
        e.Info->SetEvent(*e.Target, e.Handler);
        e.Component->EventBindings()[e.Info->Name] = *e.MethodName;
      }
      FRoot.SetLoading(false);
      // The flag is cleared on the root and all the children before the first CallLoaded, so code
      // run from there meets no component of this description still marked as loading. Children
      // are then called in creation order, parents before their own children, and the root last.
      for (TComponent* c : FCreated) c->SetLoading(false);
      for (TComponent* c : FCreated) CallLoaded(*c);
      CallLoaded(FRoot);
    } catch (...) {
      // Fields are set to null before the components go, so none is left pointing at a destroyed
      // one. Destroying in reverse creation order removes nested components ahead of their
      // parents. Property values already set on the root are not restored.
      for (const TFieldInfo* f : FAssigned) f->Assign(FRoot, nullptr);
      for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) FRoot.DestroyComponent(*it);
      FRoot.SetLoading(false);
      throw;
    }
  }

 private:
  void Children(TComponent* parent, const TPlannedObject& plan) {
    for (const TPlannedObject& child : plan.Children) {
      // Every component is inserted into the root, however deep it is nested; the nesting itself
      // is expressed by SetParentComponent.
      TComponent* c = FRoot.InsertComponent(child.Class->Create(&FRoot));
      // Recorded at once, before the name, parent or properties are set, so that an exception from
      // one of those steps still finds the component in the rollback list.
      FCreated.push_back(c);
      c->SetLoading(true);
      c->SetName(child.Node->Name);
      c->SetParentComponent(parent);
      Props(*c, c, child);
      // Only an assignment that reports success is remembered, and only those fields are cleared
      // again on failure.
      if (child.Field && child.Field->Assign(FRoot, c)) FAssigned.push_back(child.Field);
      Children(c, child);
    }
  }

  // obj and comp are the same object seen two ways: paths start at obj, while comp is kept for
  // events, whose names are recorded on the component.
  void Props(TPersistent& obj, TComponent* comp, const TPlannedObject& plan) {
    for (const TPlannedProp& p : plan.Props) {
      TPersistent* target = &obj;
      for (const TPropInfo* step : p.Chain) {
        target = step->GetObject(*target);
        if (!target) break;
      }
      // A sub-object that does not exist at this moment makes the line be skipped without an
      // error; the class tables could not tell this in advance.
      if (!target) continue;
      const TPropInfo& info = *p.Target;
      switch (info.Kind) {
        case TPropKind::String:
          info.SetStr(*target, *p.Str);
          break;
        case TPropKind::Component:
          // The target is already resolved here, but the component it refers to may not have been
          // made yet, so SetRef waits until Run has created the whole tree.
          FReferences.push_back({target, &info, p.Str});
          break;
        case TPropKind::Event: {
          TEventHandler handler = p.Method->Bind(FRoot);
          // The handler's index must equal the event's kind; one that differs is dropped and the
          // event stays unbound.
          if (handler.index() != static_cast<size_t>(info.EventKind)) break;
          FEvents.push_back({target, &info, std::move(handler), p.MethodName, comp});
          break;
        }
        case TPropKind::Object:
          break;
        default:
          // Integer, Boolean, Enum, Set, Color and Cursor all end here, each already reduced to
          // one number by the validator.
          info.SetOrd(*target, p.Ord);
      }
    }
  }

  struct TPendingEvent {
    TPersistent* Target;
    const TPropInfo* Info;
    TEventHandler Handler;
    const std::string* MethodName;
    TComponent* Component;
  };

  struct TPendingReference {
    TPersistent* Target;
    const TPropInfo* Info;
    const std::string* Name;
  };
  TComponent& FRoot;
  std::vector<TPendingReference> FReferences;
  // In creation order, so a parent stands before its children; both the CallLoaded pass and the
  // rollback depend on that.
  std::vector<TComponent*> FCreated;
  std::vector<const TFieldInfo*> FAssigned;
  std::vector<TPendingEvent> FEvents;
};

// Covers the whole tree, not just the first level. It does after creation what Reserve does
// beforehand when the component already exists.
void CheckNamesFree(const TComponent& root, const TObjectNode& node) {
  for (const auto& child : node.Children) {
    if (root.FindComponent(child->Name)) Fail(child->NamePos, "duplicate name " + Shown(child->Name));
    CheckNamesFree(root, *child);
  }
}

}  // namespace

// The class named in the text must be exactly the root's own class; a base class is refused as
// well. Parsing and checking both end before Run starts, so an error in the text leaves the root
// unchanged.
void ReadComponentFromText(TComponent& root, std::string_view text, const TReadLimits& limits) {
  const auto tree = FormText::ParseFormText(text, limits);
  const TClassInfo& cls = root.ClassInfo();
  if (tree->ClassName != cls.Name)
    Fail(tree->ClassPos, "description of " + Shown(tree->ClassName) + " read into " + cls.Name);
  TValidator check(cls);
  check.Reserve(root);
  const TPlannedObject plan = check.Object(*tree, cls);
  TApplier(root).Run(plan);
}

// The text is checked before the component is made, so a description with errors in it creates
// nothing. If a name collides or Run throws, the unique_ptr destroys the new component on the way
// out.
std::unique_ptr<TComponent> CreateComponentFromText(std::string_view text, TComponent* owner,
                                                    const TReadLimits& limits) {
  const auto tree = FormText::ParseFormText(text, limits);
  const TClassInfo* cls = FindClass(tree->ClassName);
  if (!cls) Fail(tree->ClassPos, UnknownClassMessage(tree->ClassName));
  if (!cls->Create) Fail(tree->ClassPos, "class " + Shown(tree->ClassName) + " cannot be created from a description");
  // The validator may be a temporary: the plan points into the tree and the class tables, not into
  // the validator.
  const TPlannedObject plan = TValidator(*cls).Object(*tree, *cls);
  std::unique_ptr<TComponent> top = cls->Create(owner);
  // The constructor may have made named components of its own; the description's must not
  // collide with them.
  CheckNamesFree(*top, *tree);
  TApplier(*top).Run(plan);
  return top;
}

namespace {

bool TextOrder(const TDescriptionMessage& a, const TDescriptionMessage& b) {
  return a.Line != b.Line ? a.Line < b.Line : a.Column < b.Column;
}

}  // namespace

// Creates no component. Syntax errors are collected first, then whatever could be parsed is
// checked against the tables, so one call can report both sorts. An empty result means no errors;
// notes are kept apart from them.
std::vector<TDescriptionMessage> CheckDescription(std::string_view text,
                                                  std::vector<TDescriptionMessage>* notes,
                                                  const TReadLimits& limits) {
  std::vector<TDescriptionMessage> errors;
  std::vector<EReadError> syntax;
  const std::unique_ptr<TObjectNode> tree = FormText::ParseFormTextForCheck(text, limits, syntax);
  for (const EReadError& e : syntax) errors.push_back({e.Line(), e.Column(), e.Message()});
  if (!tree) return errors;
  std::vector<TDescriptionMessage> localNotes;
  std::vector<TDescriptionMessage>& noted = notes ? *notes : localNotes;
  const TClassInfo* cls = FindClass(tree->ClassName);
  // A form class is accepted even without a Create function, whereas another class without one is
  // refused below.
  const bool known = cls && (cls->Create || cls->InheritsFrom("TCustomForm"));
  if (cls && !known) {
    errors.push_back({tree->ClassPos.Line, tree->ClassPos.Column,
                      "class " + tree->ClassName + " cannot be created from a description"});
    std::stable_sort(errors.begin(), errors.end(), TextOrder);
    return errors;
  }
  if (!known) {
    noted.push_back({tree->ClassPos.Line, tree->ClassPos.Column,
                     tree->ClassName + " is not a class of this program: checked as a TForm"});
    cls = &TForm::StaticClassInfo();
  }
  // A form class this program makes no form of (a plain TForm among them) is read into a
  // plain form, as ReadDescriptionIntoForm reads it: its handler names bind nothing there, so
  // they are notes, whether or not the class is linked in.
  const std::vector<std::string> forms = RegisteredFormClasses();
  const bool formOfItsOwn = !cls->InheritsFrom("TCustomForm") ||
                            std::find(forms.begin(), forms.end(), cls->Name) != forms.end();
  if (known && !formOfItsOwn) cls = &TForm::StaticClassInfo();
  // Missing handler methods are errors only when the class is known and, if it is a form,
  // registered as one. In the other cases the check runs against TForm and they become notes.
  TValidator(*cls, &errors, known && formOfItsOwn ? nullptr : &noted).Object(*tree, *cls);
  std::stable_sort(errors.begin(), errors.end(), TextOrder);
  // This sorts the caller's whole list, including entries it held before the call.
  std::stable_sort(noted.begin(), noted.end(), TextOrder);
  return errors;
}

// Unlike ReadComponentFromText, this does not compare the class named in the text with the form's
// own, and handlers the form lacks become notes. The notes are appended after Run succeeds, so a
// failed read leaves the caller's list as it was.
void ReadDescriptionIntoForm(TComponent& form, std::string_view text,
                             std::vector<TDescriptionMessage>& notes, const TReadLimits& limits) {
  const auto tree = FormText::ParseFormText(text, limits);
  const TClassInfo& cls = form.ClassInfo();
  std::vector<TDescriptionMessage> unbound;
  TValidator check(cls, nullptr, &unbound);
  check.Reserve(form);
  const TPlannedObject plan = check.Object(*tree, cls);
  TApplier(form).Run(plan);
  notes.insert(notes.end(), unbound.begin(), unbound.end());
}

// The whole text is parsed, so a syntax error or exceeded limit after the header throws here too.
// The class need not be registered.
std::string DescriptionClassName(std::string_view text, const TReadLimits& limits) {
  return FormText::ParseFormText(text, limits)->ClassName;
}

}  // namespace Nuv
