// A form as a widget of a GTK program's own window.
#include <nuvcontrols/backend/gtk3/Gtk3FormWidget.h>

#include <algorithm>

#include <nuvcontrols/backend/gtk3/Gtk3.h>
#include <nuvcontrols/backend/gtk3/Gtk3Backend.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Form.h>

namespace Nuv {

namespace {

TGtk3FormWidget* Self(gpointer p) { return static_cast<TGtk3FormWidget*>(p); }

}  // namespace

TGtk3FormWidget::TGtk3FormWidget(TWindowEventSink& sink, const TBitmap& backBuffer)
    : TGtk3AreaHost(sink, backBuffer) {
  FOwned = GTK_WIDGET(g_object_ref_sink(FArea));
  gtk_widget_set_can_focus(FArea, TRUE);
  gtk_widget_add_events(FArea, GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK | GDK_FOCUS_CHANGE_MASK);
  TakeKeysFrom(FArea);
  g_signal_connect(FArea, "focus", G_CALLBACK(HandleFocusMove), this);
  g_signal_connect(FArea, "destroy", G_CALLBACK(HandleDestroy), this);
}

TGtk3FormWidget::~TGtk3FormWidget() {
  Detach();
  if (!FOwned) return;
  // Out of the program's container, which lays out its other widgets anew.
  if (FArea && !Gtk3DisplayLost()) gtk_widget_destroy(FArea);
  FArea = nullptr;
  g_object_unref(FOwned);
}

// ---------------------------------------------------------------- host operations

void TGtk3FormWidget::SetBounds(int32_t, int32_t, int32_t clientWidth, int32_t clientHeight) {
  // The place is the container's; the size is the form's wish, and the least the widget
  // takes. The layer's answer to an allocation repeats it and asks for nothing.
  if (clientWidth == FClientWidth && clientHeight == FClientHeight) return;
  FClientWidth = clientWidth;
  FClientHeight = clientHeight;
  if (!FArea) return;
  gtk_widget_set_size_request(FArea, std::max(1, clientWidth), std::max(1, clientHeight));
  // Given more room than it asks for, the widget is allocated again and the form follows.
  gtk_widget_queue_resize(FArea);
}

void TGtk3FormWidget::Show() {
  if (FArea) gtk_widget_show(FArea);
}

void TGtk3FormWidget::Hide() {
  if (FArea) gtk_widget_hide(FArea);
}

bool TGtk3FormWidget::PassFocus(bool forward) {
  if (!FArea) return false;
  GtkWidget* top = gtk_widget_get_toplevel(FArea);
  if (!GTK_IS_WINDOW(top)) return false;
  // The window's own Tab step: past this widget (whose focus handler lets the focus go
  // while it holds it) to the next in the window's focus chain.
  g_signal_emit_by_name(top, "move-focus", forward ? GTK_DIR_TAB_FORWARD : GTK_DIR_TAB_BACKWARD);
  return true;
}

void TGtk3FormWidget::PointerPressed() {
  // A click puts the keyboard focus into the form, as into any focusable widget.
  if (FArea && !gtk_widget_has_focus(FArea)) gtk_widget_grab_focus(FArea);
}

// ---------------------------------------------------------------- GTK signals

// GTK moves the focus through the window: the form's own Tab steps stay inside it, so a
// step that reaches the widget while it has the focus leaves it; one from outside enters at
// the first control in tab order (the last, backwards), unless no control takes the focus.
gboolean TGtk3FormWidget::HandleFocusMove(GtkWidget* widget, GtkDirectionType direction, gpointer p) {
  TGtk3FormWidget* self = Self(p);
  // Passing the focus on, GTK's own handler must not run: it would take the focus.
  const auto passOn = [widget] {
    g_signal_stop_emission_by_name(widget, "focus");
    return FALSE;
  };
  if (gtk_widget_has_focus(widget) || !gtk_widget_is_sensitive(widget)) return passOn();
  const bool forward = direction != GTK_DIR_TAB_BACKWARD && direction != GTK_DIR_UP &&
                       direction != GTK_DIR_LEFT;
  std::weak_ptr<char> alive = self->FAlive;
  const bool takes = self->FSink.WindowFocusArriving(forward);
  if (alive.expired()) return FALSE;
  if (!takes) return passOn();
  gtk_widget_grab_focus(widget);
  return TRUE;
}

void TGtk3FormWidget::HandleDestroy(GtkWidget*, gpointer p) {
  // The program destroyed the widget or its window: the form lives on without a window.
  TGtk3FormWidget* self = Self(p);
  self->Detach();
  self->AreaDestroyed();
  // Frees this host.
  self->FSink.WindowDestroyed();
}

// ---------------------------------------------------------------- the program's calls

GtkWidget* Gtk3::FormWidget(TCustomForm& form) {
  TBackend* backend = Application().Backend();
  if (!backend || backend->Name() != "gtk3")
    throw EInvalidOperation(
        "Nuv::Gtk3::FormWidget before Application().Initialize(Nuv::Gtk3::CreateBackend()): "
        "initialise the application with the GTK 3 backend first, at the start of the program.");
  if (auto* host = dynamic_cast<TGtk3FormWidget*>(form.WindowHost()); host && host->Area())
    return host->Area();
  form.ShowEmbedded([](TWindowEventSink& sink, const TBitmap& back) {
    return std::make_unique<TGtk3FormWidget>(sink, back);
  });
  auto* host = dynamic_cast<TGtk3FormWidget*>(form.WindowHost());
  return host ? host->Area() : nullptr;
}

}  // namespace Nuv
