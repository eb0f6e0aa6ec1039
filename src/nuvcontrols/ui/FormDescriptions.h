#pragma once
#include <stdexcept>
#include <string>

#include <nuvcontrols/Export.h>


namespace Nuv {

class TComponent;

/// When true, every form class other than TForm itself must have a form resource.
extern NUV_API bool RequireDerivedFormResource;

/// Raised when a form class that must have a description has none.
class NUV_API EResNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// "Form resource %s not found. ..." for the class.
NUV_API std::string FormResourceNotFoundMessage(const std::string& className);

/// The seam between a form and the form text, which sits above ui: ui holds no parser. A
/// form created through TApplication::CreateForm asks the installed reader to apply the
/// description of its class. The form-text layer installs its reader from
/// RegisterFormResource, which every description linked into a program calls, so the reader
/// is linked in whenever there is something to read, also from a static archive; a program
/// without descriptions installs none and its forms are resourceless.
/// The reader returns false when there is no description for className and throws what
/// reading throws (EReadError).
using TFormDescriptionReader = bool (*)(TComponent& root, const std::string& className);
NUV_API void SetFormDescriptionReader(TFormDescriptionReader reader);

}  // namespace Nuv
