// A GTK 3 program's own window with a NuvControls form inside it: a menu bar and a text
// entry of GTK's, and below them a form with a track bar driving a progress bar, a button
// that moves every control to the next colour scheme, and a label. GTK runs the loop.
#include <gtk/gtk.h>

#include <nuvcontrols/backend/gtk3/Gtk3.h>
#include <nuvcontrols/nuvcontrols.h>

using namespace Nuv;

template <class T>
T* Add(TWinControl* parent, int x, int y, int w, int h, TAnchors anchors = AnchorsTopLeft) {
  T* c = CreateComponent<T>(parent);  // owned, and freed, by its parent
  c->SetParent(parent);
  c->SetBounds(x, y, w, h);
  c->SetAnchors(anchors);
  return c;
}

// The form: built in code, its size the size the widget asks for; the bars and the button
// stretch with the width the window gives it.
TForm* MakeForm() {
  TForm* form = nullptr;
  Application().CreateForm(form);
  form->SetClientWidth(280);
  form->SetClientHeight(130);
  auto* panel = Add<NuvPanel::TNuvPanel>(form, 0, 0, 280, 130);
  panel->SetAlign(alClient);
  panel->SetColorScheme(NuvPanel::csDesert);
  const TAnchors stretch = AnchorsTopLeft | (1u << akRight);
  auto* bar = Add<NuvProgressBar::TNuvProgressBar>(panel, 20, 12, 240, 16, stretch);
  bar->SetColorScheme(NuvProgressBar::csDesert);
  auto* track = Add<NuvTrackBar::TNuvTrackBar>(panel, 20, 36, 240, 28, stretch);
  track->SetMax(100);
  track->SetColorScheme(NuvTrackBar::csDesert);
  track->OnChange = [=](TObject*) { bar->SetPosition(track->Position()); };
  auto* button = Add<NuvButton::TNuvButton>(panel, 20, 72, 240, 25, stretch);
  button->SetCaption("Next colour scheme");
  button->OnClick = [=](TObject*) {
    const int n = panel->ColorScheme() % 6 + 1;  // panel, bar, track: 1..6; button: 0..5
    panel->SetColorScheme(static_cast<NuvPanel::TColorScheme>(n));
    bar->SetColorScheme(static_cast<NuvProgressBar::TColorScheme>(n));
    track->SetColorScheme(static_cast<NuvTrackBar::TColorScheme>(n));
    button->SetColorScheme(static_cast<NuvButton::TColorScheme>(n - 1));
  };
  auto* label = Add<TLabel>(panel, 20, 104, 240, 18, stretch);
  label->SetAlignment(taCenter);
  label->SetCaption("Drag the thumb or click");
  return form;
}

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
  // The form as a widget: it takes the room the window gives it.
  gtk_box_pack_start(GTK_BOX(box), Gtk3::FormWidget(*MakeForm()), TRUE, TRUE, 0);

  gtk_widget_show_all(window);
  gtk_main();
  Application().Reset();  // frees the form
}
