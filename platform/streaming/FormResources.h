#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Nuv {

// When true, every form class other than TForm itself must have a form resource.
extern bool RequireDerivedFormResource;

class EResNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Form descriptions linked into the program, by form class name.
bool RegisterFormResource(std::string_view className, std::string_view text);
std::optional<std::string_view> FindFormResource(const std::string& className);
// "Form resource %s not found. ..." for the class.
std::string FormResourceNotFoundMessage(const std::string& className);

}  // namespace Nuv
