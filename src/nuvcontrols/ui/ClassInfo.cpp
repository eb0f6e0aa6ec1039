// The class registry and the lookup of published properties and events by name.
#include <nuvcontrols/ui/ClassInfo.h>

#include <algorithm>
#include <map>

namespace Nuv {

// Answers lookups by name in class tables and keeps the process-wide map from class name to table.
// Property lookup runs over the flattened list, which stops climbing at a class that has
// InheritProps off, while method, field and ancestry lookups follow the Parent links to the root
// whatever that flag says. The results are pointers into the tables themselves, so a table must
// stay in place, with its vectors unchanged, while they are in use.
std::vector<const TPropInfo*> TClassInfo::AllProps() const {
  std::vector<const TPropInfo*> out;
  if (InheritProps && Parent) out = Parent->AllProps();
  for (const TPropInfo& p : Props) out.push_back(&p);
  return out;
}

const TPropInfo* TClassInfo::FindProp(const std::string& name) const {
  for (const TPropInfo* p : AllProps())
    if (p->Name == name) return p;
  return nullptr;
}

const TPropInfo* TClassInfo::FindCatalogue(const std::string& name) const {
  for (const TPropInfo& p : Catalogue)
    if (p.Name == name) return &p;
  return nullptr;
}

bool TClassInfo::IsUnprovided(const std::string& name) const {
  return std::find(Unprovided.begin(), Unprovided.end(), name) != Unprovided.end();
}

// The search starts at this class, so a method here hides one of the same name in an ancestor.
const TMethodInfo* TClassInfo::FindMethod(const std::string& name) const {
  for (const TClassInfo* c = this; c; c = c->Parent)
    for (const TMethodInfo& m : c->Methods)
      if (m.Name == name) return &m;
  return nullptr;
}

const TFieldInfo* TClassInfo::FindField(const std::string& name) const {
  for (const TClassInfo* c = this; c; c = c->Parent)
    for (const TFieldInfo& f : c->Fields)
      if (f.Name == name) return &f;
  return nullptr;
}

bool TClassInfo::InheritsFrom(const std::string& className) const {
  for (const TClassInfo* c = this; c; c = c->Parent)
    if (c->Name == className) return true;
  return false;
}

namespace {
// The registry is the one process-wide table the streaming system needs: class names in
// descriptions must resolve to factories.
std::map<std::string, const TClassInfo*>& Registry() {
  // Built on the first call, so a class registered during static initialisation finds the map
  // ready.
  static std::map<std::string, const TClassInfo*> registry;
  return registry;
}
}  // namespace

// Stores the address of info, so the table must outlive its use; a second table with the same name
// replaces the first.
void RegisterClass(const TClassInfo& info) { Registry()[info.Name] = &info; }

const TClassInfo* FindClass(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

std::vector<const TClassInfo*> RegisteredClasses() {
  std::vector<const TClassInfo*> out;
  for (auto& [n, c] : Registry()) out.push_back(c);
  return out;
}

}  // namespace Nuv
