// The window system Application().Initialize() opens when the program names none: the one a
// linked window system's library registered as it was loaded.
#include <atomic>

#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Backend.h>

namespace Nuv {

namespace {
// Written while the program's libraries are loaded (static initialisation), read from then
// on; atomic so that a library loaded later (dlopen) on another thread is safe too.
std::atomic<TBackendOpener> DefaultOpener{nullptr};
}  // namespace

void SetDefaultBackend(TBackendOpener opener) {
  if (!opener) throw EInvalidOperation("SetDefaultBackend needs a window system's opener, not null");
  TBackendOpener expected = nullptr;
  if (DefaultOpener.compare_exchange_strong(expected, opener) || expected == opener) return;
  throw EInvalidOperation(
      "SetDefaultBackend called for a second window system: the program links two backends "
      "that each make themselves the default. Link one, or pass the backend to "
      "Application().Initialize.");
}

std::unique_ptr<TBackend> CreateDefaultBackend(std::string& error) {
  if (TBackendOpener opener = DefaultOpener.load()) return opener(error);
  error =
      "no window system backend was linked into this program: link NuvControls::NuvControls "
      "(pkg-config nuvcontrols) for GTK 3, or pass a backend to Application().Initialize";
  return nullptr;
}

}  // namespace Nuv
