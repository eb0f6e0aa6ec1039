// The GTK 3 window system: opening the display, the windows' theme, the event loop.
#include "platform/backend/gtk3/Gtk3Backend.h"

#include <gtk/gtk.h>

#include <cerrno>
#include <optional>
#include <string>

// Generated from theme/plain-theme.gresource.xml.
extern "C" void nuv_gtk3_plain_theme_register_resource(void);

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

// This backend's windows are one drawing area each that shows the form's back buffer, so no
// rule of a theme ever applies to what they show; GTK's default theme takes more than half
// of a program's start-up to parse. GTK reads the theme when the screen's settings are made
// (with the first window), taking GTK_THEME first and looking among the registered resources
// before the theme folders: the settings are made here with the library's empty theme
// named there. The process's own GTK_THEME is back in place before anything else runs, so
// the programs it starts see what it was given; a theme chosen later, while running (the
// desktop's setting changed), is loaded by GTK as usual.
void MakeSettingsWithPlainTheme() {
  static const bool registered = (nuv_gtk3_plain_theme_register_resource(), true);
  (void)registered;
  const gchar* given = g_getenv("GTK_THEME");
  const std::optional<std::string> saved = given ? std::optional<std::string>(given) : std::nullopt;
  g_setenv("GTK_THEME", "NuvControls-plain", TRUE);
  (void)gtk_settings_get_default();
  if (saved)
    g_setenv("GTK_THEME", saved->c_str(), TRUE);
  else
    g_unsetenv("GTK_THEME");
}

}  // namespace

std::unique_ptr<TBackend> CreateGtk3Backend(std::string& error) {
  // The program name names the windows' class for the window manager.
  if (!g_get_prgname()) g_set_prgname(program_invocation_short_name);
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = g_getenv("DISPLAY");
    error = std::string("cannot open display: ") + (display && *display ? display : "(unset)");
    return nullptr;
  }
  MakeSettingsWithPlainTheme();
  return std::make_unique<TGtk3Backend>();
}

}  // namespace Nuv
