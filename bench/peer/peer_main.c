/* The stock GTK 3 peer as a program: its window at the demonstration's place and size, or
 * with --grid the large window's 400 stock widgets at 1600 x 1000. */
#include <string.h>

#include "PeerWindow.h"

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  const gboolean grid = argc == 2 && strcmp(argv[1], "--grid") == 0;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Stock GTK 3 peer");
  if (grid) {
    GtkWidget* scale = NULL;
    GtkWidget* bar = NULL;
    gtk_window_set_default_size(GTK_WINDOW(window), 1600, 1000);
    nuv_peer_fill_grid(window, 85, &scale, &bar);
  } else {
    gtk_window_move(GTK_WINDOW(window), 480, 145);
    gtk_window_set_default_size(GTK_WINDOW(window), 267, 205);
    nuv_peer_fill(window);
  }
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
