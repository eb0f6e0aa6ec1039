// The registry of form descriptions linked into the program, and the reader a form's
// creation uses to apply the one of its class.
#include <nuvcontrols/streaming/FormResources.h>

#include <map>

#include <nuvcontrols/streaming/FormStream.h>

namespace Nuv {

namespace {
// Filled by static initialisers of the generated resource files, hence a function-local
// static: it exists before the first of them runs.
std::map<std::string, std::string, std::less<>>& Resources() {
  static std::map<std::string, std::string, std::less<>> resources;
  return resources;
}

bool ReadRegisteredDescription(TComponent& root, const std::string& className) {
  std::optional<std::string_view> text = FindFormResource(className);
  if (!text) return false;
  ReadComponentFromText(root, *text);
  return true;
}
}  // namespace

// The first registration of a class wins, so views handed out never dangle.
bool RegisterFormResource(std::string_view className, std::string_view text) {
  SetFormDescriptionReader(&ReadRegisteredDescription);
  return Resources().emplace(std::string(className), std::string(text)).second;
}

std::optional<std::string_view> FindFormResource(const std::string& className) {
  auto it = Resources().find(className);
  if (it == Resources().end()) return std::nullopt;
  return std::string_view(it->second);
}

}  // namespace Nuv
