// Forms from description files for the snapshot tool: the registered form of the class when
// there is one, a plain form otherwise.
#include "tools/SnapshotDescription.h"

#include "platform/streaming/FormResources.h"
#include "platform/ui/FormFactory.h"

namespace Snapshot {

using namespace Nuv;

namespace {

// The description to read in place of the one linked in, for the one form being created.
// The reader seam takes a plain function, hence the tool-wide slot.
struct TReplacement {
  std::string ClassName;
  const std::string* Text = nullptr;
};
TReplacement gReplacement;

bool ReadReplacement(TComponent& root, const std::string& className) {
  if (gReplacement.Text && className == gReplacement.ClassName) {
    ReadComponentFromText(root, *gReplacement.Text);
    return true;
  }
  std::optional<std::string_view> linked = FindFormResource(className);
  if (!linked) return false;
  ReadComponentFromText(root, *linked);
  return true;
}

}  // namespace

TCustomForm* CreateFormFromDescription(const std::string& text,
                                       std::vector<TDescriptionMessage>& notes) {
  const std::string className = DescriptionClassName(text);
  const std::vector<std::string> forms = RegisteredFormClasses();
  if (std::find(forms.begin(), forms.end(), className) != forms.end()) {
    gReplacement = TReplacement{className, &text};
    SetFormDescriptionReader(&ReadReplacement);
    struct TRestore {
      ~TRestore() { gReplacement = TReplacement{}; }
    } restore;
    return CreateRegisteredForm(className, Application());
  }
  TForm* form = nullptr;
  Application().CreateForm(form);
  try {
    ReadDescriptionIntoForm(*form, text, notes);
  } catch (...) {
    Application().DestroyComponent(form);
    throw;
  }
  return form;
}

std::string Located(const std::string& file, const TDescriptionMessage& m, bool note) {
  return file + ":" + std::to_string(m.Line) + ":" + std::to_string(m.Column) + ": " +
         (note ? "note: " : "") + m.Text;
}

}  // namespace Snapshot
