// The component palette: pages and the classes registered on each.
#include <nuvcontrols/ui/Palette.h>

#include <algorithm>
#include <utility>

namespace Nuv {

namespace {
// Pages in the order they were first used, each with its classes in registration order.
std::vector<std::pair<std::string, std::vector<const TClassInfo*>>>& Pages() {
  static std::vector<std::pair<std::string, std::vector<const TClassInfo*>>> pages;
  return pages;
}

std::vector<const TClassInfo*>* FindPage(const std::string& page) {
  for (auto& [name, classes] : Pages())
    if (name == page) return &classes;
  return nullptr;
}
}  // namespace

// A palette class is also one a description may name, so it is registered as a class too.
void RegisterComponents(const std::string& page, std::initializer_list<const TClassInfo*> classes) {
  std::vector<const TClassInfo*>* list = FindPage(page);
  if (!list) {
    Pages().emplace_back(page, std::vector<const TClassInfo*>{});
    list = &Pages().back().second;
  }
  for (const TClassInfo* c : classes) {
    if (!c) continue;
    RegisterClass(*c);
    if (std::find(list->begin(), list->end(), c) == list->end()) list->push_back(c);
  }
}

std::vector<const TClassInfo*> PaletteClasses(const std::string& page) {
  const std::vector<const TClassInfo*>* list = FindPage(page);
  return list ? *list : std::vector<const TClassInfo*>{};
}

std::vector<std::string> PalettePages() {
  std::vector<std::string> out;
  for (const auto& [name, classes] : Pages()) out.push_back(name);
  return out;
}

}  // namespace Nuv
