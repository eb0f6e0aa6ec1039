// Forms from description files for the snapshot tool: the registered form of the class when
// there is one, a plain form holding the one control described, or a plain form read from it.
#include "tools/SnapshotDescription.h"

#include <algorithm>
#include <stdexcept>

#include <nuvcontrols/streaming/FormResources.h>
#include <nuvcontrols/ui/ClassInfo.h>
#include <nuvcontrols/ui/FormFactory.h>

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

// A description of one control (a control's own file, or one cut out of a form) is shown as
// it is placed: on a plain form whose client area ends where the control does. The form is
// sized before the control joins it, so its anchors measure from the final edges.
void HostControl(TForm& form, std::unique_ptr<TComponent> top) {
  auto* control = dynamic_cast<TControl*>(top.get());
  if (!control)
    throw std::runtime_error("the top object " + top->Name() + ": " + top->ClassName() +
                             " is neither a form nor a control, so there is nothing to show");
  form.SetClientWidth(std::max(control->Left(), 0) + control->Width());
  form.SetClientHeight(std::max(control->Top(), 0) + control->Height());
  form.InsertComponent(std::move(top));
  control->SetParent(&form);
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
    const TClassInfo* cls = FindClass(className);
    if (cls && cls->Create && !cls->InheritsFrom("TCustomForm"))
      HostControl(*form, CreateComponentFromText(text, form));
    else
      ReadDescriptionIntoForm(*form, text, notes);
  } catch (...) {
    Application().DestroyComponent(form);
    throw;
  }
  return form;
}

std::string Located(const std::string& file, const TDescriptionMessage& m, bool note) {
  // The file's name escaped as script bytes are: a newline or an escape sequence in it must
  // not split the one line or reach the terminal.
  return MessageExcerpt(file, 256) + ":" + std::to_string(m.Line) + ":" + std::to_string(m.Column) + ": " +
         (note ? "note: " : "") + m.Text;
}

}  // namespace Snapshot
