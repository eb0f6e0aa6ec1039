// Run under a display by harness.py: once the layer has opened GTK 3, the screen's theme is
// the backend's empty one (a window's background has no colour, where every stock theme
// paints one) and the process's GTK_THEME is what it was given.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <nuvcontrols/ui/Application.h>

int main() {
  const char* given = std::getenv("GTK_THEME");
  const std::string before = given ? given : "(unset)";
  try {
    Nuv::Application().Initialize();
  } catch (const Nuv::EInitFailed& e) {
    std::fprintf(stderr, "nuv_gtk3_theme_check: %s\n", e.what());
    return 2;
  }
  int failures = 0;
  const char* now = std::getenv("GTK_THEME");
  const std::string after = now ? now : "(unset)";
  if (after != before) {
    std::printf("GTK_THEME is %s after opening the display, was %s\n", after.c_str(), before.c_str());
    ++failures;
  }
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GdkRGBA* background = nullptr;
  gtk_style_context_get(gtk_widget_get_style_context(window), GTK_STATE_FLAG_NORMAL,
                        "background-color", &background, nullptr);
  if (!background || background->alpha != 0) {
    std::printf("a window's background is rgba(%g, %g, %g, %g): a theme was loaded\n",
                background ? background->red : -1, background ? background->green : -1,
                background ? background->blue : -1, background ? background->alpha : -1);
    ++failures;
  }
  gdk_rgba_free(background);
  gtk_widget_destroy(window);
  Nuv::Application().Reset();
  return failures ? 1 : 0;
}
