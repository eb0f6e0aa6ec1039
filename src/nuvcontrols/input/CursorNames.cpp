// The identifiers of the standard cursors (crDefault, crHandPoint, ...) and back.
#include <nuvcontrols/input/CursorNames.h>

#include <array>
#include <utility>

namespace Nuv {

namespace {
// Maps cursor identifiers to values and back by linear search through one constant table, so both
// directions agree. The array size must be raised with each added row.
constexpr std::array<std::pair<std::string_view, TCursor>, 22> kCursorNames{{
    {"crDefault", crDefault},   {"crNone", crNone},         {"crArrow", crArrow},
    {"crCross", crCross},       {"crIBeam", crIBeam},       {"crSizeNESW", crSizeNESW},
    {"crSizeNS", crSizeNS},     {"crSizeNWSE", crSizeNWSE}, {"crSizeWE", crSizeWE},
    {"crUpArrow", crUpArrow},   {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
    {"crNoDrop", crNoDrop},     {"crHSplit", crHSplit},     {"crVSplit", crVSplit},
    {"crMultiDrag", crMultiDrag}, {"crSQLWait", crSQLWait}, {"crNo", crNo},
    {"crAppStart", crAppStart}, {"crHelp", crHelp},         {"crHandPoint", crHandPoint},
    {"crSizeAll", crSizeAll},
}};
}  // namespace

std::optional<TCursor> IdentToCursor(std::string_view ident) {
  // The comparison is exact, including case: "crArrow" is found, while "crarrow" or an empty ident
  // falls through to nullopt.
  for (const auto& [name, value] : kCursorNames)
    if (name == ident) return value;
  return std::nullopt;
}

std::optional<std::string_view> CursorToIdent(TCursor cursor) {
  // If two rows shared a value, the earlier name would win. The returned view points at a string
  // literal, so it stays valid for the whole run.
  for (const auto& [name, value] : kCursorNames)
    if (value == cursor) return name;
  return std::nullopt;
}

}  // namespace Nuv
