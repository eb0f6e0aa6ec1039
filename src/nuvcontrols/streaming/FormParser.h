#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/streaming/FormStream.h>

// The syntax of a form description, before any class table is consulted. The reader checks
// the tree against the tables and only then applies it, so parsing never touches a
// component.
namespace Nuv::FormText {

/// A line and column in a description (1-based), for error messages.
struct NUV_API TTextPos {
  int Line = 1;
  int Column = 1;
};

[[noreturn]] void Fail(TTextPos pos, const std::string& what);

enum class TValueKind : uint8_t { Integer, String, Ident, Set };

/// One member of a set value ([fsBold, fsItalic]) and where it stands.
struct NUV_API TSetItem {
  std::string Name;
  TTextPos Pos;
};

/// A property value as written: integer, string, identifier, set or list.
struct NUV_API TValueNode {
  TValueKind Kind = TValueKind::Integer;
  TTextPos Pos;
  int64_t Int = 0;
  bool IntOverflow = false;  // the literal does not fit any property's range
  std::string Str;           // String text or identifier
  std::vector<TSetItem> Items;
};

/// One property line: the dotted name path (Font.Color) and its value.
struct NUV_API TPropNode {
  std::vector<std::string> Path;  // "Font.Color" is {"Font", "Color"}
  std::vector<TTextPos> PathPos;
  TValueNode Value;
};

/// One object block: name, class, properties and child objects.
struct NUV_API TObjectNode {
  std::string Name;  // empty for "object TClass"
  std::string ClassName;
  TTextPos Pos;  // of the "object" keyword
  TTextPos NamePos;
  TTextPos ClassPos;
  std::vector<TPropNode> Props;
  std::vector<std::unique_ptr<TObjectNode>> Children;
};

/// Parses the whole text; the size, depth, object count and string length limits are
/// enforced here. Throws EReadError.
NUV_API std::unique_ptr<TObjectNode> ParseFormText(std::string_view text, const TReadLimits& limits);

/// Parses as ParseFormText for a check that reports every error: an error inside an object's
/// body is added to errors and the parse goes on at the next line that can start a property,
/// an object or an 'end' (the property is left out); an error that ends the parse (in an
/// object's header, a limit, a missing 'end') is added last. Returns what was read, null when
/// no object was; errors come in the order of the text.
NUV_API std::unique_ptr<TObjectNode> ParseFormTextForCheck(std::string_view text, const TReadLimits& limits,
                                                           std::vector<EReadError>& errors);

/// Equal but for the case of ASCII letters (keywords and booleans are read that way).
NUV_API bool SameText(std::string_view a, std::string_view b);

}  // namespace Nuv::FormText
