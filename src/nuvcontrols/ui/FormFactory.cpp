// The registry of form factories, by form class name.
#include <nuvcontrols/ui/FormFactory.h>

#include <map>

#include <nuvcontrols/ui/Form.h>

namespace Nuv {

namespace {
struct TEntry {
  TFormFactory Create;
  TFormFieldLookup Fields;
};
// The map is a function-local static, built on the first call, so a registration made during
// static initialisation finds it ready whatever the order of the units.
std::map<std::string, TEntry>& Factories() {
  static std::map<std::string, TEntry> factories;
  return factories;
}
}  // namespace

bool RegisterFormFactory(const std::string& className, TFormFactory factory, TFormFieldLookup fields) {
  // Registering a name again replaces both its factory and its lookup. The constant true lets a
  // call initialise a static variable.
  Factories()[className] = TEntry{std::move(factory), std::move(fields)};
  return true;
}

TCustomForm* CreateRegisteredForm(const std::string& className, TApplication& app) {
  auto it = Factories().find(className);
  return it == Factories().end() ? nullptr : it->second.Create(app);
}

TControl* FindFormField(TCustomForm& form, const std::string& field) {
  auto it = Factories().find(form.ClassName());
  // The lookup is optional: a class registered without one gives null, just as an unregistered
  // class does.
  if (it == Factories().end() || !it->second.Fields) return nullptr;
  return it->second.Fields(form, field);
}

std::vector<std::string> RegisteredFormClasses() {
  std::vector<std::string> out;
  // Names come out in the map's sorted order, not in registration order.
  for (auto& [name, f] : Factories()) out.push_back(name);
  return out;
}

}  // namespace Nuv
