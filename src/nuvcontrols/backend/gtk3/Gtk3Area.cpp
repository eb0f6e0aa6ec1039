// The drawing area every GTK 3 place of a form shares: the back buffer shown, GDK's input
// on the area translated for the form.
#include <nuvcontrols/backend/gtk3/Gtk3Area.h>

#include <algorithm>
#include <cmath>

#include <nuvcontrols/backend/gtk3/Gtk3Cursors.h>
#include <nuvcontrols/backend/gtk3/Gtk3Keys.h>
#include <nuvcontrols/graphics/Arithmetic.h>
#include <nuvcontrols/graphics/Bitmap.h>

namespace Nuv {

namespace {

TGtk3AreaHost* Self(gpointer p) { return static_cast<TGtk3AreaHost*>(p); }

// A window that has drawn nothing for this long keeps its back buffer compact: the screen
// shows the picture, and the pixels come back for the next paint or for an expose. Long
// enough that a drag, an animation or a burst of clicks never pays for it.
constexpr gint64 kQuietUs = 1000 * 1000;

}  // namespace

TGtk3AreaHost::TGtk3AreaHost(TWindowEventSink& sink, const TBitmap& backBuffer)
    : FSink(sink), FBack(backBuffer) {
  FArea = NewAccessibleDrawingArea();
  FShared = TX11SharedPixels::Create(gtk_widget_get_display(FArea));
  // What assistive technology does to a control runs like input: the paint cycle follows.
  FAccessibility = std::make_unique<TGtk3Accessibility>(
      sink, FArea, [this](const std::function<void()>& operation) { Dispatch(operation); });
  gtk_widget_add_events(FArea, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK |
                                   GDK_BUTTON_RELEASE_MASK | GDK_ENTER_NOTIFY_MASK |
                                   GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK |
                                   GDK_SMOOTH_SCROLL_MASK);

  g_signal_connect(FArea, "draw", G_CALLBACK(HandleDraw), this);
  g_signal_connect(FArea, "size-allocate", G_CALLBACK(HandleSizeAllocate), this);
  g_signal_connect(FArea, "realize", G_CALLBACK(HandleRealize), this);
  g_signal_connect(FArea, "notify::scale-factor", G_CALLBACK(HandleScaleFactor), this);
  g_signal_connect(FArea, "motion-notify-event", G_CALLBACK(HandleMotion), this);
  g_signal_connect(FArea, "button-press-event", G_CALLBACK(HandleButton), this);
  g_signal_connect(FArea, "button-release-event", G_CALLBACK(HandleButton), this);
  g_signal_connect(FArea, "enter-notify-event", G_CALLBACK(HandleCrossing), this);
  g_signal_connect(FArea, "leave-notify-event", G_CALLBACK(HandleCrossing), this);
  g_signal_connect(FArea, "scroll-event", G_CALLBACK(HandleScroll), this);
}

TGtk3AreaHost::~TGtk3AreaHost() { Detach(); }

void TGtk3AreaHost::TakeKeysFrom(GtkWidget* widget) {
  FKeySource = widget;
  g_signal_connect(widget, "key-press-event", G_CALLBACK(HandleKey), this);
  g_signal_connect(widget, "key-release-event", G_CALLBACK(HandleKey), this);
  g_signal_connect(widget, "focus-in-event", G_CALLBACK(HandleFocus), this);
  g_signal_connect(widget, "focus-out-event", G_CALLBACK(HandleFocus), this);
}

void TGtk3AreaHost::Detach() {
  if (FIdleSource) g_source_remove(FIdleSource);
  FIdleSource = 0;
  if (FQuietSource) g_source_remove(FQuietSource);
  FQuietSource = 0;
  FAccessibility.reset();
  if (!FArea) return;
  g_signal_handlers_disconnect_by_data(FArea, this);
  if (FKeySource) g_signal_handlers_disconnect_by_data(FKeySource, this);
  FKeySource = nullptr;
}

void TGtk3AreaHost::AreaDestroyed() {
  if (FAccessibility) FAccessibility->AreaDestroyed();
  FArea = nullptr;
  FKeySource = nullptr;
  FCursors.clear();
}

// ---------------------------------------------------------------- host operations

void TGtk3AreaHost::Present(const TRect& rect) {
  if (!FArea || !gtk_widget_get_realized(FArea) || rect.IsEmpty()) return;
  gtk_widget_queue_draw_area(FArea, rect.Left, rect.Top, rect.Width(), rect.Height());
}

void TGtk3AreaHost::BackBufferResized() {
  if (FArea) gtk_widget_queue_draw(FArea);
}

int TGtk3AreaHost::DeviceScale() const {
  return FArea ? std::max(1, gtk_widget_get_scale_factor(FArea)) : 1;
}

void TGtk3AreaHost::SetCursor(TCursor cursor) {
  if (cursor == FCursor) return;
  FCursor = cursor;
  ApplyCursor();
}

void TGtk3AreaHost::RequestIdle() {
  if (FIdleSource) return;
  // Ahead of GTK's own redraw, so a repaint requested now is in the frame drawn next.
  FIdleSource = g_idle_add_full(G_PRIORITY_HIGH_IDLE + 10, HandleIdle, this, nullptr);
}

// ---------------------------------------------------------------- helpers

GdkCursor* TGtk3AreaHost::CursorFor(TCursor cursor) {
  auto it = FCursors.find(cursor);
  if (it != FCursors.end()) return it->second.get();
  GdkDisplay* display = gtk_widget_get_display(FArea);
  const char* name = Gtk3::CursorName(cursor);
  GdkCursor* made = name ? gdk_cursor_new_from_name(display, name)
                         : gdk_cursor_new_for_display(display, GDK_BLANK_CURSOR);
  // A name the cursor theme lacks leaves the default arrow (null inherits it).
  return FCursors.emplace(cursor, TCursorRef(made)).first->second.get();
}

void TGtk3AreaHost::ApplyCursor() {
  if (!FArea) return;
  GdkWindow* window = gtk_widget_get_window(FArea);
  if (!window) return;  // applied when the area is realized
  gdk_window_set_cursor(window, FCursor == crDefault ? nullptr : CursorFor(FCursor));
}

// ---------------------------------------------------------------- GTK signals

gboolean TGtk3AreaHost::HandleDraw(GtkWidget*, cairo_t* cr, gpointer p) {
  TGtk3AreaHost* self = Self(p);
  if (self->FBack.Empty()) return TRUE;
  self->NoteDrawn();
  if (PutOntoXlibTarget(cr, self->FBack, self->FShared.get())) return TRUE;
  cairo_surface_t* surface = self->FBack.Surface();
  if (!surface) return TRUE;
  // The layer writes the pixels directly: drop whatever copy cairo may keep of them. The
  // surface carries the back buffer's device scale, so at the window's own scale every
  // device pixel is copied as it is.
  cairo_surface_mark_dirty(surface);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, self->FBack.Width(), self->FBack.Height());
  cairo_fill(cr);
  cairo_restore(cr);
  return TRUE;
}

void TGtk3AreaHost::HandleSizeAllocate(GtkWidget*, GdkRectangle* allocation, gpointer p) {
  TGtk3AreaHost* self = Self(p);
  const int32_t w = allocation->width, h = allocation->height;
  if (w == self->FClientWidth && h == self->FClientHeight) return;
  self->FClientWidth = w;
  self->FClientHeight = h;
  // The layer re-aligns and reallocates the back buffer; painting at once puts the new
  // layout into the frame GTK is about to draw.
  self->Dispatch([&] { self->FSink.WindowResized(w, h); });
}

void TGtk3AreaHost::HandleRealize(GtkWidget*, gpointer p) {
  TGtk3AreaHost* self = Self(p);
  self->ApplyCursor();
  // The monitor the window is realized on decides its scale.
  const int scale = self->DeviceScale();
  self->Dispatch([&] { self->FSink.WindowScaleChanged(scale); });
}

// The window moved to a monitor of another scale (or the screen's scale changed): the form
// repaints at the new one before GTK draws the next frame.
void TGtk3AreaHost::HandleScaleFactor(GObject*, GParamSpec*, gpointer p) {
  TGtk3AreaHost* self = Self(p);
  const int scale = self->DeviceScale();
  self->Dispatch([&] { self->FSink.WindowScaleChanged(scale); });
}

gboolean TGtk3AreaHost::HandleMotion(GtkWidget*, GdkEventMotion* e, gpointer p) {
  TGtk3AreaHost* self = Self(p);
  const int32_t x = FloorToInt32(e->x), y = FloorToInt32(e->y);
  const TShiftState shift = Gtk3::ModifierStateToShiftState(e->state);
  self->Dispatch([&] { self->FSink.WindowMouseMove(x, y, shift); });
  return TRUE;
}

gboolean TGtk3AreaHost::HandleButton(GtkWidget* widget, GdkEventButton* e, gpointer p) {
  TGtk3AreaHost* self = Self(p);
  // The press before a 2BUTTON (3BUTTON) event has been marked already.
  if (e->type != GDK_BUTTON_PRESS && e->type != GDK_BUTTON_RELEASE) return TRUE;
  TMouseButton button;
  guint mask;
  switch (e->button) {
    case 1: button = mbLeft; mask = GDK_BUTTON1_MASK; break;
    case 2: button = mbMiddle; mask = GDK_BUTTON2_MASK; break;
    case 3: button = mbRight; mask = GDK_BUTTON3_MASK; break;
    default: return FALSE;
  }
  const bool down = e->type == GDK_BUTTON_PRESS;
  const int32_t x = FloorToInt32(e->x), y = FloorToInt32(e->y);
  // GDK's state is the one before the event; the layer's has the button while it is held.
  TShiftState shift = Gtk3::ModifierStateToShiftState(down ? (e->state | mask) : (e->state & ~mask));
  if (down) {
    // Taking the focus first may run a handler that frees the form, and this host with it.
    std::weak_ptr<char> alive = self->FAlive;
    self->PointerPressed();
    if (alive.expired()) return TRUE;
    gint time = 400, distance = 5;
    g_object_get(gtk_widget_get_settings(widget), "gtk-double-click-time", &time,
                 "gtk-double-click-distance", &distance, nullptr);
    if (self->FDoubleClick.Press(e->button, e->time, x, y, static_cast<uint32_t>(std::max(0, time)),
                                 distance))
      shift |= ssDouble;
  }
  self->Dispatch([&] { self->FSink.WindowMouseButton(down, button, x, y, shift); });
  return TRUE;
}

gboolean TGtk3AreaHost::HandleCrossing(GtkWidget*, GdkEventCrossing* e, gpointer p) {
  TGtk3AreaHost* self = Self(p);
  if (e->type == GDK_ENTER_NOTIFY) {
    const int32_t x = FloorToInt32(e->x), y = FloorToInt32(e->y);
    const TShiftState shift = Gtk3::ModifierStateToShiftState(e->state);
    self->Dispatch([&] { self->FSink.WindowMouseMove(x, y, shift); });
  } else {
    // A release outside after a press inside brings a second leave (mode UNGRAB); the
    // layer takes a repeated leave as a no-op.
    self->Dispatch([&] { self->FSink.WindowPointerLeft(); });
  }
  return TRUE;
}

gboolean TGtk3AreaHost::HandleScroll(GtkWidget*, GdkEventScroll* e, gpointer p) {
  TGtk3AreaHost* self = Self(p);
  double delta = 0;
  switch (e->direction) {
    // GDK's smooth deltas count notches downwards; the layer's count them upwards.
    case GDK_SCROLL_SMOOTH: delta = -e->delta_y * WHEEL_DELTA; break;
    case GDK_SCROLL_UP: delta = WHEEL_DELTA; break;
    case GDK_SCROLL_DOWN: delta = -WHEEL_DELTA; break;
    default: return FALSE;
  }
  // A wheel on a device with smooth scrolling reports each notch twice: smoothly, and as an
  // emulated discrete step, which is left out.
  if (e->direction != GDK_SCROLL_SMOOTH && gdk_event_get_pointer_emulated(reinterpret_cast<GdkEvent*>(e)))
    return TRUE;
  // Whole units go on; the rest of a smooth delta waits for the next one.
  self->FWheelRest = std::clamp(self->FWheelRest + delta, -1e9, 1e9);
  const int32_t d = static_cast<int32_t>(std::trunc(self->FWheelRest));
  self->FWheelRest -= d;
  if (d == 0) return TRUE;
  const int32_t x = FloorToInt32(e->x), y = FloorToInt32(e->y);
  const TShiftState shift = Gtk3::ModifierStateToShiftState(e->state);
  self->Dispatch([&] { self->FSink.WindowMouseWheel(x, y, d, shift); });
  return TRUE;
}

gboolean TGtk3AreaHost::HandleKey(GtkWidget* widget, GdkEventKey* e, gpointer p) {
  TGtk3AreaHost* self = Self(p);
  const bool down = e->type == GDK_KEY_PRESS;
  guint base = 0;
  if (!gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gtk_widget_get_display(widget)),
                                           e->hardware_keycode, static_cast<GdkModifierType>(0),
                                           e->group, &base, nullptr, nullptr, nullptr))
    base = 0;
  const uint16_t vk = Gtk3::KeyvalToVirtualKey(e->keyval, base);
  const TShiftState shift = Gtk3::ModifierStateToShiftState(e->state);
  const uint32_t ch = down ? Gtk3::KeyPressCharacter(gdk_keyval_to_unicode(e->keyval), shift) : 0;
  std::weak_ptr<char> alive = self->FAlive;
  if (vk) self->FSink.WindowKey(down, vk, shift);
  if (alive.expired()) return TRUE;
  if (ch) self->FSink.WindowChar(ch, shift);
  if (alive.expired()) return TRUE;
  self->FSink.WindowIdle();
  return TRUE;
}

gboolean TGtk3AreaHost::HandleFocus(GtkWidget*, GdkEventFocus* e, gpointer p) {
  TGtk3AreaHost* self = Self(p);
  const bool in = e->in != 0;
  self->Dispatch([&] { self->FSink.WindowFocus(in); });
  // GTK keeps its own note of the focus.
  return FALSE;
}

void TGtk3AreaHost::NoteDrawn() {
  FLastDrawn = g_get_monotonic_time();
  if (!FQuietSource) FQuietSource = g_timeout_add(static_cast<guint>(kQuietUs / 1000), HandleQuiet, this);
}

gboolean TGtk3AreaHost::HandleQuiet(gpointer p) {
  TGtk3AreaHost* self = Self(p);
  self->FQuietSource = 0;
  const gint64 left = self->FLastDrawn + kQuietUs - g_get_monotonic_time();
  if (left > 0) {
    self->FQuietSource = g_timeout_add(static_cast<guint>(left / 1000 + 1), HandleQuiet, self);
  } else if (self->FBack.Compact() && self->FShared) {
    // No resize is under way: the memory goes back to the system at once.
    self->FShared->DropSpareNow();
  }
  return G_SOURCE_REMOVE;
}

gboolean TGtk3AreaHost::HandleIdle(gpointer p) {
  TGtk3AreaHost* self = Self(p);
  self->FIdleSource = 0;
  self->FSink.WindowIdle();
  return G_SOURCE_REMOVE;
}

}  // namespace Nuv
