// A GTK 3 program's own window with a NuvControls form inside it: a menu bar and a text
// entry of GTK's, and below them the form of examples/hosted_form (a track bar driving a
// progress bar, a colour scheme button and a label). GTK runs the loop.
#include <gtk/gtk.h>

#include <nuvcontrols/backend/gtk3/Gtk3.h>
#include <nuvcontrols/nuvcontrols.h>
#include "examples/hosted_form/HostedForm.h"

using namespace Nuv;

// A menu bar with File > Quit (Ctrl+Q), which works wherever the focus is.
GtkWidget* MakeMenuBar(GtkWidget* window) {
  GtkAccelGroup* accel = gtk_accel_group_new();
  gtk_window_add_accel_group(GTK_WINDOW(window), accel);
  GtkWidget* menu = gtk_menu_new();
  GtkWidget* quit = gtk_menu_item_new_with_mnemonic("_Quit");
  gtk_widget_add_accelerator(quit, "activate", accel, GDK_KEY_q, GDK_CONTROL_MASK,
                             GTK_ACCEL_VISIBLE);
  g_signal_connect_swapped(quit, "activate", G_CALLBACK(gtk_widget_destroy), window);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), quit);
  GtkWidget* file = gtk_menu_item_new_with_mnemonic("_File");
  gtk_menu_item_set_submenu(GTK_MENU_ITEM(file), menu);
  GtkWidget* bar = gtk_menu_bar_new();
  gtk_menu_shell_append(GTK_MENU_SHELL(bar), file);
  return bar;
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  Application().Initialize(Gtk3::CreateBackend());  // GTK's loop runs the library's too

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "NuvControls in a GTK window");
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  gtk_box_pack_start(GTK_BOX(box), MakeMenuBar(window), FALSE, FALSE, 0);
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_placeholder_text(GTK_ENTRY(entry), "A GTK entry");
  gtk_box_pack_start(GTK_BOX(box), entry, FALSE, FALSE, 4);
  // The form as a widget: it asks for the form's size and takes the room the window gives.
  THostedForm form = CreateHostedForm();
  gtk_box_pack_start(GTK_BOX(box), Gtk3::FormWidget(*form.Form), TRUE, TRUE, 0);

  gtk_widget_show_all(window);
  gtk_main();
  Application().Reset();  // frees the form
}
