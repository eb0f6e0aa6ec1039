#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/ui/ClassInfo.h"

namespace Nuv {

/// Component palette: per page, the classes registered on it, in registration order.
void RegisterComponents(const std::string& page, std::initializer_list<const TClassInfo*> classes);
std::vector<const TClassInfo*> PaletteClasses(const std::string& page);
std::vector<std::string> PalettePages();

}  // namespace Nuv
