#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/ClassInfo.h>

namespace Nuv {

/// Component palette: per page, the classes registered on it, in registration order.
NUV_API void RegisterComponents(const std::string& page, std::initializer_list<const TClassInfo*> classes);
NUV_API std::vector<const TClassInfo*> PaletteClasses(const std::string& page);
NUV_API std::vector<std::string> PalettePages();

}  // namespace Nuv
