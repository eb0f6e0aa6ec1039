#include "platform/backend/gtk3/Gtk3Backend.h"

#include <gtk/gtk.h>

#include <cerrno>

#include "platform/backend/gtk3/Gtk3Window.h"

namespace Nuv {

namespace {

class TGtk3Backend final : public TBackend {
 public:
  std::string Name() const override { return "gtk3"; }
  std::unique_ptr<TWindowHost> CreateWindowHost(TWindowEventSink& sink,
                                                const TBitmap& backBuffer) override {
    return std::make_unique<TGtk3Window>(sink, backBuffer);
  }
  void Run() override { gtk_main(); }
  void Quit() override {
    if (gtk_main_level() > 0) gtk_main_quit();
  }
};

}  // namespace

std::unique_ptr<TBackend> CreateGtk3Backend(std::string& error) {
  // The program name names the windows' class for the window manager.
  if (!g_get_prgname()) g_set_prgname(program_invocation_short_name);
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = g_getenv("DISPLAY");
    error = std::string("cannot open display: ") + (display && *display ? display : "(unset)");
    return nullptr;
  }
  return std::make_unique<TGtk3Backend>();
}

}  // namespace Nuv
