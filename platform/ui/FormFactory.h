#pragma once
#include <functional>
#include <string>
#include <vector>

namespace Nuv {

class TApplication;
class TCustomForm;

// Forms are created through the application's CreateForm with their own form variable; a
// form unit registers how, so tools can build any form by its class name.
using TFormFactory = std::function<TCustomForm*(TApplication&)>;
bool RegisterFormFactory(const std::string& className, TFormFactory factory);
// Null when no form of that class is registered. Exceptions of the form's creation go on.
TCustomForm* CreateRegisteredForm(const std::string& className, TApplication& app);
std::vector<std::string> RegisteredFormClasses();

}  // namespace Nuv
