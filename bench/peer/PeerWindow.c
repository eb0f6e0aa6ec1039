/* The stock GTK 3 peer's content: stock widgets at the demonstration's places, one style
 * sheet of six gradient classes, and the button's handler that cycles them. */
#include "PeerWindow.h"

#include <stdio.h>

/* Fills a caller's empty GTK toplevel, either with a small window whose gradient background
   changes on a button click or with a fixed grid of 400 widgets. The current scheme number lives
   as object data on the box, and the box is recorded on the toplevel, so the click handler and the
   later query share state without global variables. The small window has to be filled before the
   query, which otherwise finds no box and answers 0. */
enum { kSchemes = 6 };

static const char kCss[] =
    ".nuv-peer-box.scheme1 { background-image: linear-gradient(to bottom, #f0e0c0, #c0a070); }\n"
    ".nuv-peer-box.scheme2 { background-image: linear-gradient(to bottom, #d0e0f8, #6080c0); }\n"
    ".nuv-peer-box.scheme3 { background-image: linear-gradient(to bottom, #e0f8d0, #60a040); }\n"
    ".nuv-peer-box.scheme4 { background-image: linear-gradient(to bottom, #f8d0d0, #c04040); }\n"
    ".nuv-peer-box.scheme5 { background-image: linear-gradient(to bottom, #f0f0f0, #808080); }\n"
    ".nuv-peer-box.scheme6 { background-image: linear-gradient(to bottom, #f8f0c0, #c0a000); }\n"
    ".nuv-peer-link { color: #ff0000; }\n";

static const char kSchemeKey[] = "nuv-peer-scheme";
static const char kBoxKey[] = "nuv-peer-box";

/* The stored number tells which old class to remove, so it is overwritten only after the swap;
   without the removal several scheme classes would stay on the box together. A box with no stored
   number reads as 0, taken as no class worn yet, which is why schemes count from 1. */
static void set_scheme(GtkWidget* box, int scheme) {
  char name[16];
  GtkStyleContext* style = gtk_widget_get_style_context(box);
  int old = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(box), kSchemeKey));
  if (old) {
    snprintf(name, sizeof name, "scheme%d", old);
    gtk_style_context_remove_class(style, name);
  }
  snprintf(name, sizeof name, "scheme%d", scheme);
  gtk_style_context_add_class(style, name);
  g_object_set_data(G_OBJECT(box), kSchemeKey, GINT_TO_POINTER(scheme));
}

static void on_clicked(GtkButton* button, gpointer box) {
  (void)button;
  int scheme = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(box), kSchemeKey));
  /* Taking the remainder before adding 1 keeps the result within 1 to 6: 3 gives 4, and 6 gives 0
     + 1 = 1. */
  set_scheme(GTK_WIDGET(box), scheme % kSchemes + 1);
}

static void put(GtkFixed* fixed, GtkWidget* child, int x, int y, int w, int h) {
  gtk_widget_set_size_request(child, w, h);
  gtk_fixed_put(fixed, child, x, y);
}

GtkWidget* nuv_peer_fill(GtkWidget* toplevel) {
  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css, kCss, -1, NULL);
  gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(toplevel),
                                            GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  /* The screen keeps its own reference to the provider, so the styles stay in force after this one
     is dropped. */
  g_object_unref(css);

  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_style_context_add_class(gtk_widget_get_style_context(box), "nuv-peer-box");
  set_scheme(box, 1);
  /* A plain pointer that holds no reference: the box stays alive because the toplevel contains it. */
  g_object_set_data(G_OBJECT(toplevel), kBoxKey, box);
  gtk_container_add(GTK_CONTAINER(toplevel), box);

  GtkWidget* fixed = gtk_fixed_new();
  gtk_box_pack_start(GTK_BOX(box), fixed, TRUE, TRUE, 0);

  GtkWidget* vertical = gtk_progress_bar_new();
  gtk_orientable_set_orientation(GTK_ORIENTABLE(vertical), GTK_ORIENTATION_VERTICAL);
  gtk_progress_bar_set_inverted(GTK_PROGRESS_BAR(vertical), TRUE);
  put(GTK_FIXED(fixed), vertical, 8, 8, 17, 169);
  put(GTK_FIXED(fixed), gtk_progress_bar_new(), 32, 8, 200, 16);
  for (int i = 0; i < 2; ++i) {
    GtkWidget* scale = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, 0, 100, 1);
    gtk_scale_set_draw_value(GTK_SCALE(scale), FALSE);
    put(GTK_FIXED(fixed), scale, 32, 32 + 32 * i, 100, 28);
  }
  GtkWidget* button = gtk_button_new_with_label("Change colour scheme");
  g_signal_connect(button, "clicked", G_CALLBACK(on_clicked), box);
  put(GTK_FIXED(fixed), button, 32, 152, 180, 25);

  GtkWidget* link = gtk_label_new(NULL);
  gtk_label_set_markup(GTK_LABEL(link),
                       "<a href=\"https://example.org/nuvcontrols\">https://example.org/nuvcontrols</a>");
  gtk_style_context_add_class(gtk_widget_get_style_context(link), "nuv-peer-link");
  gtk_widget_set_size_request(link, -1, 22);
  gtk_box_pack_end(GTK_BOX(box), link, FALSE, FALSE, 0);
  return button;
}

int nuv_peer_scheme(GtkWidget* toplevel) {
  GtkWidget* box = g_object_get_data(G_OBJECT(toplevel), kBoxKey);
  return box ? GPOINTER_TO_INT(g_object_get_data(G_OBJECT(box), kSchemeKey)) : 0;
}

/* The captions count is used as a divisor and must not be 0. The two widgets handed back belong to
   the grid, so the caller must not unref them. */
void nuv_peer_fill_grid(GtkWidget* toplevel, int captions, GtkWidget** scale, GtkWidget** bar) {
  GtkWidget* fixed = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(toplevel), fixed);
  *scale = NULL;
  *bar = NULL;
  for (int i = 0; i < 400; ++i) {
    /* Widget 45 sits in column 5, row 2, so x = 404, y = 104 and n = 11 % captions. With 85
       captions, widget 340 is the first whose n starts again at 0. */
    const int x = (i % 20) * 80 + 4, y = (i / 20) * 50 + 4, n = i / 4 % captions;
    char caption[32];
    switch (i % 4) {
      case 0:
        snprintf(caption, sizeof caption, "Button %d", n);
        put(GTK_FIXED(fixed), gtk_button_new_with_label(caption), x, y, 72, 25);
        break;
      case 1:
        snprintf(caption, sizeof caption, "Panel %d", n);
        put(GTK_FIXED(fixed), gtk_frame_new(caption), x, y, 72, 40);
        break;
      case 2: {
        GtkWidget* p = gtk_progress_bar_new();
        /* The divisor is a double because integer division would give 0 for every n; n = 84 gives
           0.84. */
        gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(p), (n % 100) / 100.0);
        put(GTK_FIXED(fixed), p, x, y, 72, 16);
        if (!*bar) *bar = p;
        break;
      }
      default: {
        GtkWidget* s = gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, 0, 100, 1);
        gtk_scale_set_draw_value(GTK_SCALE(s), FALSE);
        gtk_range_set_value(GTK_RANGE(s), n % 100);
        put(GTK_FIXED(fixed), s, x, y, 72, 28);
        if (!*scale) *scale = s;
        break;
      }
    }
  }
}
