/* The stock GTK 3 peer as a program: its window at the demonstration's place and size. */
#include "PeerWindow.h"

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Stock GTK 3 peer");
  gtk_window_move(GTK_WINDOW(window), 480, 145);
  gtk_window_set_default_size(GTK_WINDOW(window), 267, 205);
  nuv_peer_fill(window);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
