// A form's GTK 3 top-level window around its drawing area.
#include <nuvcontrols/backend/gtk3/Gtk3Window.h>

#include <algorithm>

#include <nuvcontrols/backend/gtk3/Gtk3Backend.h>

namespace Nuv {

namespace {

TGtk3Window* Self(gpointer p) { return static_cast<TGtk3Window*>(p); }

}  // namespace

TGtk3Window::TGtk3Window(TWindowEventSink& sink, const TBitmap& backBuffer)
    : TGtk3AreaHost(sink, backBuffer) {
  FWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_container_add(GTK_CONTAINER(FWindow), FArea);
  // Keys are taken on the window itself and never passed on, so every key (Tab, F10,
  // Return) reaches the layer and GTK does no focus navigation or mnemonics of its own.
  TakeKeysFrom(FWindow);
  g_signal_connect(FWindow, "delete-event", G_CALLBACK(HandleDelete), this);
  g_signal_connect(FWindow, "destroy", G_CALLBACK(HandleDestroy), this);
}

TGtk3Window::~TGtk3Window() {
  Detach();
  if (FWindow) {
    g_signal_handlers_disconnect_by_data(FWindow, this);
    // Without a display, destroying the window would ask the X server: the program ends
    // right after, so the widgets are left to it.
    if (!Gtk3DisplayLost()) gtk_widget_destroy(FWindow);
  }
  FArea = nullptr;
}

// ---------------------------------------------------------------- host operations

void TGtk3Window::SetCaption(const std::string& caption) {
  if (FWindow) gtk_window_set_title(GTK_WINDOW(FWindow), caption.c_str());
}

void TGtk3Window::SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) {
  const bool moved = left != FLeft || top != FTop;
  const bool sized = clientWidth != FClientWidth || clientHeight != FClientHeight;
  FLeft = left;
  FTop = top;
  FClientWidth = clientWidth;
  FClientHeight = clientHeight;
  if (!FWindow) return;
  if (moved || !FPlaced) gtk_window_move(GTK_WINDOW(FWindow), left, top);
  // Without client-side decorations the window's size is its client size.
  if (sized || !FPlaced)
    gtk_window_resize(GTK_WINDOW(FWindow), std::max(1, clientWidth), std::max(1, clientHeight));
}

void TGtk3Window::Show() {
  if (!FWindow) return;
  // Placed before it is mapped, the window appears exactly there.
  gtk_window_move(GTK_WINDOW(FWindow), FLeft, FTop);
  gtk_window_resize(GTK_WINDOW(FWindow), std::max(1, FClientWidth), std::max(1, FClientHeight));
  FPlaced = true;
  gtk_widget_show_all(FWindow);
  // Now mapped, the window takes the keyboard focus explicitly. Without a window manager
  // the X focus would otherwise follow the pointer, and keys would be lost once it left.
  gtk_window_present(GTK_WINDOW(FWindow));
}

void TGtk3Window::Hide() {
  if (FWindow) gtk_widget_hide(FWindow);
}

// ---------------------------------------------------------------- GTK signals

gboolean TGtk3Window::HandleDelete(GtkWidget*, GdkEvent*, gpointer p) {
  TGtk3Window* self = Self(p);
  // The layer decides: closing the main form ends the event loop.
  self->Dispatch([&] { self->FSink.WindowCloseRequested(); });
  return TRUE;
}

void TGtk3Window::HandleDestroy(GtkWidget*, gpointer p) {
  // Destroyed from outside (the X window went away): nothing is left to show the form in.
  TGtk3Window* self = Self(p);
  self->AreaDestroyed();
  self->FWindow = nullptr;
  self->FSink.WindowCloseRequested();
}

}  // namespace Nuv
