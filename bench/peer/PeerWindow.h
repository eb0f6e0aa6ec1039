#pragma once
/* The stock GTK 3 window the demonstration is measured against: the same content built from
 * stock widgets under the default theme, in C as a GTK 3 program would be written. */
#include <gtk/gtk.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Fills an empty toplevel (a GtkWindow, or a GtkOffscreenWindow for drawing without a
 * screen) with the content: a box whose CSS background is a gradient, two progress bars,
 * two scales, a button whose click moves the box to the next colour class, a link label.
 * Returns the button. */
GtkWidget* nuv_peer_fill(GtkWidget* toplevel);

/* Fills an empty toplevel with the large window's content: 400 stock widgets in a grid of
 * 80 x 50 cells, in turn a button, a framed box, a progress bar and a scale, captions
 * repeating every `captions` widgets of a kind. Gives the first scale and progress bar. */
void nuv_peer_fill_grid(GtkWidget* toplevel, int captions, GtkWidget** scale, GtkWidget** bar);

/* The colour class the box wears now, 1 to 6. */
int nuv_peer_scheme(GtkWidget* toplevel);

#ifdef __cplusplus
}
#endif
