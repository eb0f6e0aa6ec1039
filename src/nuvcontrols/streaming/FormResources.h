#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/FormDescriptions.h>

namespace Nuv {

/// Form descriptions linked into the program, by form class name. Registering one also
/// installs the reader that applies them to forms as they are created.
NUV_API bool RegisterFormResource(std::string_view className, std::string_view text);
NUV_API std::optional<std::string_view> FindFormResource(const std::string& className);

}  // namespace Nuv
