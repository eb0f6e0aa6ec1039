#pragma once
#include <gtk/gtk.h>

#include <map>
#include <memory>

#include <nuvcontrols/ui/Backend.h>
#include <nuvcontrols/backend/gtk3/Gtk3Accessible.h>
#include <nuvcontrols/backend/gtk3/Gtk3DoubleClick.h>
#include <nuvcontrols/backend/gtk3/X11Present.h>

namespace Nuv {

// A form's window: a GtkWindow holding one drawing area that shows the form's back buffer.
// GDK's events are translated into the layer's and handed to the sink; after each one the
// paint cycle runs, so what the input changed is on screen before the next event. The form
// paints at the window's scale factor, so that a high-density screen shows device pixels of
// its own; GDK's coordinates are the layer's client pixels at every scale.
class TGtk3Window final : public TWindowHost {
 public:
  TGtk3Window(TWindowEventSink& sink, const TBitmap& backBuffer);
  ~TGtk3Window() override;
  TGtk3Window(const TGtk3Window&) = delete;
  TGtk3Window& operator=(const TGtk3Window&) = delete;

  void SetCaption(const std::string& caption) override;
  void SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) override;
  void Show() override;
  void Hide() override;
  void Present(const TRect& rect) override;
  void BackBufferResized() override;
  std::shared_ptr<TPixelStore> BackBufferStore() override { return FShared; }
  int DeviceScale() const override;
  void SetCursor(TCursor cursor) override;
  void RequestIdle() override;
  bool AccessibilityActive() const override { return FAccessibility && FAccessibility->Active(); }
  void AccessibleChanged(TControl& control) override { FAccessibility->Changed(control); }
  void AccessibleChildrenChanged(TControl& parent) override { FAccessibility->ChildrenChanged(parent); }
  void AccessibleRemoved(TControl& control) override { FAccessibility->Removed(control); }

 private:
  struct TGObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
  };
  using TCursorRef = std::unique_ptr<GdkCursor, TGObjectUnref>;

  static gboolean HandleDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static void HandleSizeAllocate(GtkWidget* widget, GdkRectangle* allocation, gpointer self);
  static void HandleRealize(GtkWidget* widget, gpointer self);
  static void HandleScaleFactor(GObject* widget, GParamSpec* property, gpointer self);
  static gboolean HandleDelete(GtkWidget* widget, GdkEvent* event, gpointer self);
  static void HandleDestroy(GtkWidget* widget, gpointer self);
  static gboolean HandleMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  static gboolean HandleButton(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean HandleCrossing(GtkWidget* widget, GdkEventCrossing* event, gpointer self);
  static gboolean HandleScroll(GtkWidget* widget, GdkEventScroll* event, gpointer self);
  static gboolean HandleKey(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static gboolean HandleFocus(GtkWidget* widget, GdkEventFocus* event, gpointer self);
  static gboolean HandleIdle(gpointer self);

  // Hands one input event to the sink, then runs the paint cycle, unless the event's
  // handling freed this window (a handler may free its own form).
  template <class Deliver>
  void Dispatch(Deliver&& deliver);
  void ApplyCursor();
  GdkCursor* CursorFor(TCursor cursor);

  TWindowEventSink& FSink;
  const TBitmap& FBack;
  GtkWidget* FWindow = nullptr;
  GtkWidget* FArea = nullptr;
  guint FIdleSource = 0;
  int32_t FLeft = 0;
  int32_t FTop = 0;
  // The client size the window has or has been asked for; the layer's answer to a resize
  // repeats the new size, which must not turn into another resize request.
  int32_t FClientWidth = 0;
  int32_t FClientHeight = 0;
  bool FPlaced = false;
  TCursor FCursor = crDefault;
  std::map<TCursor, TCursorRef> FCursors;
  Gtk3::TDoubleClickTracker FDoubleClick;
  /// Part of a wheel unit left over from smooth scrolling.
  double FWheelRest = 0;
  std::shared_ptr<char> FAlive = std::make_shared<char>(0);
  std::unique_ptr<TGtk3Accessibility> FAccessibility;
  // The back buffer's memory where the server reads it directly; null elsewhere.
  std::shared_ptr<TX11SharedPixels> FShared;
};

}  // namespace Nuv
