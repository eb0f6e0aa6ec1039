#pragma once
#include <optional>
#include <string_view>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/input/Cursors.h>

namespace Nuv {

/// The cursor identifiers a form description may use (crDefault, crHandPoint, ...).
NUV_API std::optional<TCursor> IdentToCursor(std::string_view ident);
/// The identifier of a standard cursor; none for other values, which are written as numbers.
NUV_API std::optional<std::string_view> CursorToIdent(TCursor cursor);

}  // namespace Nuv
