#pragma once
#include <gtk/gtk.h>

#include <nuvcontrols/backend/gtk3/Gtk3Area.h>

namespace Nuv {

// A form inside a GTK program's own window: the drawing area is the widget the program packs
// into its container (Gtk3::FormWidget). It asks for the form's client size, and the size it
// is given is the form's, so the form's Align and anchors act; it takes part in the
// window's focus chain, and takes keys only while it has the focus, so the program's own
// shortcuts and default widget work everywhere else.
class TGtk3FormWidget final : public TGtk3AreaHost {
 public:
  TGtk3FormWidget(TWindowEventSink& sink, const TBitmap& backBuffer);
  ~TGtk3FormWidget() override;

  void SetCaption(const std::string& caption) override { (void)caption; }
  void SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) override;
  void Show() override;
  void Hide() override;
  bool PassFocus(bool forward) override;

 private:
  void PointerPressed() override;
  static gboolean HandleFocusMove(GtkWidget* widget, GtkDirectionType direction, gpointer self);
  static void HandleDestroy(GtkWidget* widget, gpointer self);

  // The widget's own reference, so that it lives until the form lets it go even when the
  // program never packs it.
  GtkWidget* FOwned = nullptr;
};

}  // namespace Nuv
