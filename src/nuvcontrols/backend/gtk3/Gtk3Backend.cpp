// The GTK 3 window system: opening the display, the windows' theme, the event loop.
#include <nuvcontrols/backend/gtk3/Gtk3Backend.h>

#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>

// Generated from theme/plain-theme.gresource.xml.
extern "C" void nuv_gtk3_plain_theme_register_resource(void);

#include <nuvcontrols/backend/gtk3/Gtk3.h>
#include <nuvcontrols/backend/gtk3/Gtk3URL.h>
#include <nuvcontrols/backend/gtk3/Gtk3Window.h>
#include <nuvcontrols/ui/Application.h>

// After the project's headers: Xlib defines macros (KeyPress, ...) that clash with their names.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace Nuv {

namespace {

class TGtk3Timer;
// The timers a backend started that still run; a timer may outlive its backend.
using TTimerSet = std::set<TGtk3Timer*>;

// One GLib timeout source on the default main context.
class TGtk3Timer final : public TTimerSource {
 public:
  TGtk3Timer(std::weak_ptr<TTimerSet> set, uint32_t intervalMs, std::function<void()> onTick)
      : FSet(std::move(set)), FSource(g_timeout_source_new(intervalMs)) {
    // GLib holds the callback data until the dispatch that runs it has returned, so a tick
    // that frees this timer does not free the function running it.
    g_source_set_callback(FSource, Tick, new std::function<void()>(std::move(onTick)), Free);
    g_source_attach(FSource, nullptr);
    if (auto s = FSet.lock()) s->insert(this);
  }
  ~TGtk3Timer() override {
    if (auto s = FSet.lock()) s->erase(this);
    Stop();
  }
  TGtk3Timer(const TGtk3Timer&) = delete;
  TGtk3Timer& operator=(const TGtk3Timer&) = delete;

  void Stop() {
    if (!FSource) return;
    g_source_destroy(FSource);
    g_source_unref(FSource);
    FSource = nullptr;
  }

 private:
  static gboolean Tick(gpointer fn) {
    (*static_cast<std::function<void()>*>(fn))();
    return G_SOURCE_CONTINUE;
  }
  static void Free(gpointer fn) { delete static_cast<std::function<void()>*>(fn); }

  std::weak_ptr<TTimerSet> FSet;
  GSource* FSource;
};

// The loop's wake-up: a source that is ready once Wake sets its ready time, from any thread
// (GLib takes the context's lock and wakes the loop for it).
struct TWakeSource {
  GSource Base;
  std::function<void()>* Handler;
};

class TGtk3Backend final : public TBackend {
 public:
  TGtk3Backend() {
    static GSourceFuncs funcs = {nullptr, nullptr, DispatchWake, nullptr, nullptr, nullptr};
    FWake = g_source_new(&funcs, sizeof(TWakeSource));
    reinterpret_cast<TWakeSource*>(FWake)->Handler = &FWakeHandler;
    g_source_set_ready_time(FWake, -1);
    g_source_attach(FWake, nullptr);
  }
  ~TGtk3Backend() override {
    for (TGtk3Timer* t : *FTimers) t->Stop();
    g_source_destroy(FWake);
    g_source_unref(FWake);
  }
  TGtk3Backend(const TGtk3Backend&) = delete;
  TGtk3Backend& operator=(const TGtk3Backend&) = delete;

  std::string Name() const override { return "gtk3"; }
  std::unique_ptr<TWindowHost> CreateWindowHost(TWindowEventSink& sink,
                                                const TBitmap& backBuffer) override {
    return std::make_unique<TGtk3Window>(sink, backBuffer);
  }
  void Run() override { gtk_main(); }
  void Quit() override {
    if (gtk_main_level() > 0) gtk_main_quit();
  }
  std::unique_ptr<TTimerSource> StartTimer(uint32_t intervalMs,
                                           std::function<void()> onTick) override {
    return std::make_unique<TGtk3Timer>(FTimers, std::max<uint32_t>(1, intervalMs),
                                        std::move(onTick));
  }
  void SetWakeHandler(std::function<void()> handler) override { FWakeHandler = std::move(handler); }
  void Wake() override { g_source_set_ready_time(FWake, 0); }
  bool OpenURL(const std::string& url, std::string& error) override {
    return Gtk3::OpenURL(url, error);
  }

 private:
  static gboolean DispatchWake(GSource* source, GSourceFunc, gpointer) {
    g_source_set_ready_time(source, -1);
    std::function<void()>& handler = *reinterpret_cast<TWakeSource*>(source)->Handler;
    if (handler) handler();
    return G_SOURCE_CONTINUE;
  }

  std::shared_ptr<TTimerSet> FTimers = std::make_shared<TTimerSet>();
  std::function<void()> FWakeHandler;
  GSource* FWake = nullptr;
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

// Xlib calls its I/O error handler without any data of ours, and the handler may not
// return: what it needs is kept here, set once when the display opens.
struct TDisplayState {
  std::string Name;
  bool Lost = false;
};
TDisplayState& DisplayState() {
  static TDisplayState state;
  return state;
}

// The connection to the X server is gone (the server ended, or the connection broke). GTK
// would end the program at once; instead the forms are freed first (their windows see that
// the display is gone and leave GTK's objects alone), then one line says what happened.
int OnDisplayLost(Display*) {
  TDisplayState& state = DisplayState();
  if (state.Lost) _exit(kDisplayLostStatus);  // something freed below still asked the display
  state.Lost = true;
  Application().Reset();
  std::fprintf(stderr, "%s: lost the connection to the display %s\n",
               g_get_prgname() ? g_get_prgname() : "program", state.Name.c_str());
  std::fflush(stderr);
  std::exit(kDisplayLostStatus);
}

}  // namespace

bool Gtk3DisplayLost() { return DisplayState().Lost; }

namespace {
bool OpenDisplay(std::string& error) {
  // The program name names the windows' class for the window manager.
  if (!g_get_prgname()) g_set_prgname(program_invocation_short_name);
  if (gtk_init_check(nullptr, nullptr)) return true;
  const char* display = g_getenv("DISPLAY");
  error = std::string("cannot open display: ") + (display && *display ? display : "(unset)");
  return false;
}
}  // namespace

std::unique_ptr<TBackend> CreateGtk3Backend(std::string& error) {
  if (!OpenDisplay(error)) return nullptr;
  GdkDisplay* display = gdk_display_get_default();
  if (GDK_IS_X11_DISPLAY(display)) {
    DisplayState().Name = gdk_display_get_name(display);
    XSetIOErrorHandler(&OnDisplayLost);
  }
  MakeSettingsWithPlainTheme();
  return std::make_unique<TGtk3Backend>();
}

// The program's GTK: its widgets are themed as the program and the desktop say, and what
// happens when the display goes away is the program's to decide.
std::unique_ptr<TBackend> Gtk3::CreateBackend() {
  std::string error;
  if (!OpenDisplay(error)) throw EInitFailed(error);
  return std::make_unique<TGtk3Backend>();
}

}  // namespace Nuv
