/*
 * Shows a form in a GTK window of its own, remembers its bounds even without that window, and
 * passes close requests to the form's sink.
 */
#pragma once
#include <gtk/gtk.h>

#include <nuvcontrols/backend/gtk3/Gtk3Area.h>

namespace Nuv {

// A form's top-level window: a GtkWindow holding the form's drawing area.
class TGtk3Window final : public TGtk3AreaHost {
 public:
  TGtk3Window(TWindowEventSink& sink, const TBitmap& backBuffer);
  ~TGtk3Window() override;

  void SetCaption(const std::string& caption) override;
  void SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) override;
  void Show() override;
  void Hide() override;

 private:
  static gboolean HandleDelete(GtkWidget* widget, GdkEvent* event, gpointer self);
  static void HandleDestroy(GtkWidget* widget, gpointer self);

  GtkWidget* FWindow = nullptr;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  // Set by Show; until then SetBounds moves and resizes even when nothing changed.
  bool FPlaced = false;
};

}  // namespace Nuv
