#pragma once
#include <stdexcept>
#include <string>

#include <nuvcontrols/Export.h>


namespace Nuv {

class TComponent;

/// When true (the default), every form class other than TForm itself that
/// TApplication::CreateForm creates must have a form description linked into the program;
/// false makes every form without one resourceless, as a form created with Resourceless is.
extern NUV_API bool RequireDerivedFormResource;

/// Says that a form class built in code has no description: Application().CreateForm(form,
/// Nuv::Resourceless).
struct NUV_API TResourceless {};
inline constexpr TResourceless Resourceless{};

/// Raised when a form class that must have a description has none.
class NUV_API EResNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// What CreateForm says of a form class without a description: its name, what to link and
/// how to say that the form is built in code.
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
