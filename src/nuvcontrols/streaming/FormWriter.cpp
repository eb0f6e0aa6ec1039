// Writing a component and its children as description text, in table order.
#include <nuvcontrols/graphics/Color.h>
#include <nuvcontrols/input/CursorNames.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/streaming/internal/StringQuoting.h>
#include <nuvcontrols/ui/ClassInfo.h>

namespace Nuv {

// Walks the bytes once, closing the quoted run before a control byte and reopening it at the next
// printable one. The bytes a, newline, newline, b, ' come out as 'a'#10#10'b'''.
std::string QuoteString(const std::string& s, TTabQuoting tabs) {
  if (s.empty()) return "''";
  std::string out;
  out.reserve(s.size() + 2);
  // True while out ends inside a quoted run, so quotes are written only where the kind of byte
  // changes.
  bool open = false;
  for (char c : s) {
    // Unsigned, because where char is signed a UTF-8 byte above 0x7F would be negative and pass
    // for a control byte.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 || byte == 0x7F) && !(c == '\t' && tabs == TTabQuoting::Raw)) {
      if (open) out += '\'';
      open = false;
      out += '#';
      out += std::to_string(byte);
      continue;
    }
    if (!open) out += '\'';
    open = true;
    out += c;
    if (c == '\'') out += '\'';
  }
  if (open) out += '\'';
  return out;
}

namespace {

// Values without a name leave the switch by break and are written as plain numbers.
std::string OrdinalText(const TPropInfo& p, int64_t v) {
  switch (p.Kind) {
    case TPropKind::Boolean:
      return v ? "True" : "False";
    case TPropKind::Enum:
      if (v >= 0 && static_cast<uint64_t>(v) < p.EnumNames.size())
        return p.EnumNames[static_cast<size_t>(v)];
      break;
    case TPropKind::Set: {
      std::string out = "[";
      // Bit i stands for EnumNames[i], so 5 (binary 101) lists names 0 and 2.
      for (size_t i = 0; i < p.EnumNames.size() && i < 32; ++i)
        if ((static_cast<uint64_t>(v) >> i) & 1u) {
          if (out.size() > 1) out += ", ";
          out += p.EnumNames[i];
        }
      return out + "]";
    }
    case TPropKind::Color:
      return ColorToString(static_cast<TGraphicsColor>(static_cast<uint32_t>(v)));
    case TPropKind::Cursor:
      // Checked before the cast, so a value outside the 16-bit range is written as a number.
      if (v >= INT16_MIN && v <= INT16_MAX)
        if (auto name = CursorToIdent(static_cast<TCursor>(v))) return std::string(*name);
      break;
    default:
      break;
  }
  return std::to_string(v);
}

class TWriter {
 public:
  explicit TWriter(const TComponent& root) : FRoot(root) {}

  // Recurses once per nesting level, writing a component's properties before its children. FRoot,
  // not the immediate parent, is passed to StreamedChildren at each level.
  void Object(const TComponent& c, size_t depth) {
    const std::string indent(depth * 2, ' ');
    FOut += indent + "object ";
    if (!c.Name().empty()) FOut += c.Name() + ": ";
    FOut += c.ClassName() + "\n";
    // The getters of nested objects take a mutable owner but do not change it.
    Props(const_cast<TComponent&>(c), c.ClassInfo(), &c, "", indent + "  ", false);
    for (const TComponent* child : c.StreamedChildren(FRoot))
      if (child) Object(*child, depth + 1);
    FOut += indent + "end\n";
  }

  std::string Take() { return std::move(FOut); }

 private:
  // full: every property is written, defaults included (a nested object stored in full).
  void Props(TPersistent& obj, const TClassInfo& cls, const TComponent* comp,
             const std::string& prefix, const std::string& indent, bool full) {
    for (const TPropInfo* p : cls.AllProps()) {
      // A Stored function that says yes settles the matter, so the default comparisons below are
      // skipped. Stored can still leave a property out when full is set.
      const bool decided = full || p->Stored;
      if (p->Stored && !p->Stored(obj)) continue;
      std::string value;
      switch (p->Kind) {
        case TPropKind::Object: {
          TPersistent* sub = p->GetObject && p->ObjectClass ? p->GetObject(obj) : nullptr;
          // Nested objects get no block of their own: property B of object A becomes a line "A.B =
          // ...". Passing decided on as full keeps defaults inside an object whose own Stored
          // asked for it. The null comp makes nested events be skipped.
          if (sub) Props(*sub, *p->ObjectClass, nullptr, prefix + p->Name + ".", indent, decided);
          continue;
        }
        case TPropKind::Event: {
          if (!comp) continue;
          // Bindings are looked up by property name and give the text written after the equals
          // sign, unquoted; an unbound event gets no line.
          auto it = comp->EventBindings().find(p->Name);
          if (it == comp->EventBindings().end()) continue;
          value = it->second;
          break;
        }
        case TPropKind::Component: {
          // A name, as an identifier; a component without one cannot be referred to.
          if (!p->GetStr) continue;
          value = p->GetStr(obj);
          if (value.empty()) continue;
          break;
        }
        case TPropKind::String: {
          if (!p->GetStr) continue;
          const std::string s = p->GetStr(obj);
          if (!decided && p->DefaultStr && s == *p->DefaultStr) continue;
          value = QuoteString(s);
          break;
        }
        default: {
          if (!p->GetOrd) continue;
          const int64_t v = p->GetOrd(obj);
          // Without a DefaultOrd there is nothing to compare with, so the value is written even
          // when it is zero.
          if (!decided && p->DefaultOrd && v == *p->DefaultOrd) continue;
          value = OrdinalText(*p, v);
        }
      }
      FOut += indent + prefix + p->Name + " = " + value + "\n";
    }
  }

  const TComponent& FRoot;
  std::string FOut;
};

}  // namespace

std::string WriteComponentToText(const TComponent& root) {
  TWriter w(root);
  w.Object(root, 0);
  return w.Take();
}

}  // namespace Nuv
