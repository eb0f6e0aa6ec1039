#pragma once
#include <gtk/gtk.h>

#include <map>
#include <memory>

#include <nuvcontrols/ui/Backend.h>
#include <nuvcontrols/backend/gtk3/Gtk3Accessible.h>
#include <nuvcontrols/backend/gtk3/Gtk3DoubleClick.h>
#include <nuvcontrols/backend/gtk3/X11Present.h>

namespace Nuv {

// What every GTK 3 place of a form shares: one drawing area that shows the form's back
// buffer, whose accessible object holds the form's controls, and GDK's input on it
// translated into the layer's and handed to the sink; after each event the paint cycle
// runs, so what the input changed is on screen before the next one. The form paints at the
// area's scale factor, so that a high-density screen shows device pixels of its own; GDK's
// coordinates are the layer's client pixels at every scale. The area lies in a top-level
// window of its own (TGtk3Window) or in a container of the program's (TGtk3FormWidget).
class TGtk3AreaHost : public TWindowHost {
 public:
  ~TGtk3AreaHost() override;
  TGtk3AreaHost(const TGtk3AreaHost&) = delete;
  TGtk3AreaHost& operator=(const TGtk3AreaHost&) = delete;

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

  GtkWidget* Area() const { return FArea; }

 protected:
  TGtk3AreaHost(TWindowEventSink& sink, const TBitmap& backBuffer);

  // Keys and the keyboard focus come from widget: the window for a top-level form, the
  // area itself inside a program's window.
  void TakeKeysFrom(GtkWidget* widget);
  // Stops every signal and source of the area reaching this object (before a derived
  // class destroys its widgets).
  void Detach();
  // The area was destroyed with what held it: nothing is left to show the form in.
  void AreaDestroyed();
  // A press on the area is about to reach the form.
  virtual void PointerPressed() {}

  // Hands one input event to the sink, then runs the paint cycle, unless the event's
  // handling freed this host (a handler may free its own form).
  template <class Deliver>
  void Dispatch(Deliver&& deliver) {
    std::weak_ptr<char> alive = FAlive;
    deliver();
    if (alive.expired()) return;
    FSink.WindowIdle();
  }

  TWindowEventSink& FSink;
  const TBitmap& FBack;
  GtkWidget* FArea = nullptr;
  // The client size the area has or has been asked for; the layer's answer to a resize
  // repeats the new size, which must not turn into another resize request.
  int32_t FClientWidth = 0;
  int32_t FClientHeight = 0;
  std::shared_ptr<char> FAlive = std::make_shared<char>(0);

 private:
  struct TGObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
  };
  using TCursorRef = std::unique_ptr<GdkCursor, TGObjectUnref>;

  static gboolean HandleDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
  static void HandleSizeAllocate(GtkWidget* widget, GdkRectangle* allocation, gpointer self);
  static void HandleRealize(GtkWidget* widget, gpointer self);
  static void HandleScaleFactor(GObject* widget, GParamSpec* property, gpointer self);
  static gboolean HandleMotion(GtkWidget* widget, GdkEventMotion* event, gpointer self);
  static gboolean HandleButton(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean HandleCrossing(GtkWidget* widget, GdkEventCrossing* event, gpointer self);
  static gboolean HandleScroll(GtkWidget* widget, GdkEventScroll* event, gpointer self);
  static gboolean HandleKey(GtkWidget* widget, GdkEventKey* event, gpointer self);
  static gboolean HandleFocus(GtkWidget* widget, GdkEventFocus* event, gpointer self);
  static gboolean HandleIdle(gpointer self);
  static gboolean HandleQuiet(gpointer self);

  // A picture went to the window: the back buffer is kept compact once the window has
  // been quiet for a while.
  void NoteDrawn();

  void ApplyCursor();
  GdkCursor* CursorFor(TCursor cursor);

  GtkWidget* FKeySource = nullptr;
  guint FIdleSource = 0;
  guint FQuietSource = 0;
  gint64 FLastDrawn = 0;  // g_get_monotonic_time of the last picture put
  TCursor FCursor = crDefault;
  std::map<TCursor, TCursorRef> FCursors;
  Gtk3::TDoubleClickTracker FDoubleClick;
  // Part of a wheel unit left over from smooth scrolling.
  double FWheelRest = 0;
  std::unique_ptr<TGtk3Accessibility> FAccessibility;
  // The back buffer's memory where the server reads it directly; null elsewhere.
  std::shared_ptr<TX11SharedPixels> FShared;
};

}  // namespace Nuv
