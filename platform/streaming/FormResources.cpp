#include "platform/streaming/FormResources.h"

#include <map>

namespace Nuv {

bool RequireDerivedFormResource = false;

namespace {
// Filled by static initialisers of the generated resource files, hence a function-local
// static: it exists before the first of them runs.
std::map<std::string, std::string, std::less<>>& Resources() {
  static std::map<std::string, std::string, std::less<>> resources;
  return resources;
}
}  // namespace

// The first registration of a class wins, so views handed out never dangle.
bool RegisterFormResource(std::string_view className, std::string_view text) {
  return Resources().emplace(std::string(className), std::string(text)).second;
}

std::optional<std::string_view> FindFormResource(const std::string& className) {
  auto it = Resources().find(className);
  if (it == Resources().end()) return std::nullopt;
  return std::string_view(it->second);
}

std::string FormResourceNotFoundMessage(const std::string& className) {
  return "Form resource " + className +
         " not found. For resourceless forms CreateNew constructor must be used. See the global "
         "variable RequireDerivedFormResource";
}

}  // namespace Nuv
