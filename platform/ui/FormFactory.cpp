/*
 * Keeps form factories in one map by class name: registering fills it, creating looks a name up
 * and calls what it finds, and listing gives the names in the map's sorted order.
 */
#include "platform/ui/FormFactory.h"

#include <map>

namespace Nuv {

namespace {
std::map<std::string, TFormFactory>& Factories() {
  // Built on first use, so registrations made during static initialisation find it ready.
  static std::map<std::string, TFormFactory> factories;
  return factories;
}
}  // namespace

bool RegisterFormFactory(const std::string& className, TFormFactory factory) {
  // A second registration under the same name replaces the first.
  Factories()[className] = std::move(factory);
  return true;
}

TCustomForm* CreateRegisteredForm(const std::string& className, TApplication& app) {
  auto it = Factories().find(className);
  return it == Factories().end() ? nullptr : it->second(app);
}

std::vector<std::string> RegisteredFormClasses() {
  std::vector<std::string> out;
  for (auto& [name, f] : Factories()) out.push_back(name);
  return out;
}

}  // namespace Nuv
