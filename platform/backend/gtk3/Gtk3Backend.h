#pragma once
#include <memory>
#include <string>

#include "platform/backend/Backend.h"

namespace Nuv {

// Opens the default display through GTK 3. Returns null with error set to
// "cannot open display: <name>" when there is none.
std::unique_ptr<TBackend> CreateGtk3Backend(std::string& error);

}  // namespace Nuv
