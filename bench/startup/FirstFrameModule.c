/* A GTK 3 module for the start-up benchmark, loaded into a program through GTK_MODULES:
 * it ends the process right after the first frame of its first toplevel window is on the
 * X server, so any GTK 3 program is timed from outside without a switch of its own.
 *
 * NUV_FIRST_FRAME_SIZE=WxH also gives that window this client size at (0, 0) just before
 * it is first shown, the way a window manager would place it, so a program can be measured
 * at a size its own description does not have. NUV_FIRST_FRAME_REPORT=PATH has the size of
 * the window as drawn written to that file, so the benchmark can check it got what it asked. */
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static GtkWidget* watched;
static gboolean drawn;

/* The frame's pixels have been handed to X by the end of its paint phase; the round trip
 * makes sure the server has put them on the window before the process goes. */
static void on_after_paint(GdkFrameClock* clock, gpointer window) {
  (void)clock;
  if (!drawn) return;
  GdkWindow* gdk = gtk_widget_get_window(GTK_WIDGET(window));
  XSync(GDK_WINDOW_XDISPLAY(gdk), False);
  const char* report = g_getenv("NUV_FIRST_FRAME_REPORT");
  FILE* f = report && *report ? fopen(report, "w") : NULL;
  if (f) {
    fprintf(f, "%dx%d\n", gdk_window_get_width(gdk), gdk_window_get_height(gdk));
    fclose(f);
  }
  _exit(0);
}

static gboolean on_draw(GtkWidget* window, cairo_t* cr, gpointer data) {
  (void)window, (void)cr, (void)data;
  drawn = TRUE;
  return FALSE;
}

/* Realized inside its first show, before it is sized and mapped: a new size given now is
 * the size the window is mapped with. */
static gboolean on_realize(GSignalInvocationHint* hint, guint n, const GValue* params, gpointer data) {
  (void)hint, (void)n, (void)data;
  GtkWidget* widget = g_value_get_object(&params[0]);
  if (watched || !GTK_IS_WINDOW(widget) || !gtk_widget_is_toplevel(widget)) return TRUE;
  watched = widget;
  int w, h;
  const char* size = g_getenv("NUV_FIRST_FRAME_SIZE");
  if (size && sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
    gtk_window_move(GTK_WINDOW(widget), 0, 0);
    gtk_window_resize(GTK_WINDOW(widget), w, h);
  }
  /* Drawing the toplevel draws everything in it; after its own handler, all is drawn. */
  g_signal_connect_after(widget, "draw", G_CALLBACK(on_draw), NULL);
  GdkFrameClock* clock = gdk_window_get_frame_clock(gtk_widget_get_window(widget));
  g_signal_connect(clock, "after-paint", G_CALLBACK(on_after_paint), widget);
  return FALSE; /* one window is enough */
}

G_MODULE_EXPORT void gtk_module_init(gint* argc, gchar*** argv) {
  (void)argc, (void)argv;
  /* The class is made on first use; its signals exist from then on. */
  g_type_class_unref(g_type_class_ref(GTK_TYPE_WIDGET));
  g_signal_add_emission_hook(g_signal_lookup("realize", GTK_TYPE_WIDGET), 0, on_realize, NULL, NULL);
}
