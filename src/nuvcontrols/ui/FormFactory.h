#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nuvcontrols/Export.h>


namespace Nuv {

class TApplication;
class TCustomForm;
class TControl;

/// Forms are created through the application's CreateForm with their own form variable; a
/// form unit registers how, so tools can build any form by its class name.
using TFormFactory = std::function<TCustomForm*(TApplication&)>;
/// Finds a control of the form by the name of the form's field that holds it, for controls
/// created in code (which have no component name).
using TFormFieldLookup = std::function<TControl*(TCustomForm&, const std::string& field)>;
NUV_API bool RegisterFormFactory(const std::string& className, TFormFactory factory,
                         TFormFieldLookup fields = nullptr);
/// Null when no form of that class is registered. Exceptions of the form's creation go on.
NUV_API TCustomForm* CreateRegisteredForm(const std::string& className, TApplication& app);
NUV_API std::vector<std::string> RegisteredFormClasses();
/// The control a form keeps in a field of that name; null when there is none.
NUV_API TControl* FindFormField(TCustomForm& form, const std::string& field);

}  // namespace Nuv
