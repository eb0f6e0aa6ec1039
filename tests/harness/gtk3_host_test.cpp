// Forms inside a GTK program's own window, in this process under a private X server: the
// widget's size request and allocation, the window's focus chain through the form, keys
// only while the focus is inside, the form freed first or the window destroyed first, and
// the library's timers and queue in the program's own GTK loop. Keys go through GTK's own
// dispatch (gtk_main_do_event on the window), as the X server's would. Any GTK warning
// fails the run.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nuvcontrols/backend/gtk3/Gtk3.h>
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/Timer.h>

using namespace Nuv;

namespace {

// Runs the main loop for a while, or until done says so.
bool Pump(const std::function<bool()>& done = nullptr, double seconds = 0.2) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    if (done && done()) return true;
    if (std::chrono::steady_clock::now() >= end) return !done;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// A program's window: a vertical box holding an entry, the form's widget and a second entry.
class Gtk3Host : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetClientWidth(200);
    form->SetClientHeight(100);
    panel = Make<NuvPanel::TNuvPanel>(form.get(), 0, 0, 200, 100);
    panel->SetAlign(alClient);
    first = Make<NuvButton::TNuvButton>(panel, 10, 10, 80, 25);
    first->SetCaption("&Go");
    first->OnClick = [this](TObject*) { ++goClicks; };
    last = Make<NuvButton::TNuvButton>(panel, 110, 60, 80, 25);
    last->SetAnchors(akRight | akBottom);
    last->SetDefault(true);
    last->OnClick = [this](TObject*) { ++defaultClicks; };
    window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_ref(window);  // kept until TearDown, also once destroyed
    box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    before = gtk_entry_new();
    after = gtk_entry_new();
    gtk_box_pack_start(GTK_BOX(box), before, FALSE, FALSE, 0);
    widget = Gtk3::FormWidget(*form);
    gtk_box_pack_start(GTK_BOX(box), widget, TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(box), after, FALSE, FALSE, 0);
    gtk_widget_show_all(window);
    gtk_window_present(GTK_WINDOW(window));
    ASSERT_TRUE(Pump([&] { return gtk_widget_get_mapped(widget) && gtk_window_is_active(GTK_WINDOW(window)); }, 3));
  }
  void TearDown() override {
    form.reset();
    gtk_widget_destroy(window);
    g_object_unref(window);
    Pump();
  }
  template <class T>
  T* Make(TWinControl* parent, int x, int y, int w, int h) {
    T* c = CreateComponent<T>(form.get());
    c->SetParent(parent);
    c->SetBounds(x, y, w, h);
    if (auto* b = dynamic_cast<NuvButton::TNuvButton*>(c)) b->SetTabStop(true);
    return c;
  }
  // A key pressed and released on the window, through GTK's dispatch.
  void Key(guint keyval, GdkModifierType state = static_cast<GdkModifierType>(0)) {
    GdkKeymapKey* keys = nullptr;
    gint n = 0;
    gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()),
                                      keyval == GDK_KEY_ISO_Left_Tab ? GDK_KEY_Tab : keyval, &keys, &n);
    const guint16 code = n > 0 ? static_cast<guint16>(keys[0].keycode) : 0;
    g_free(keys);
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
      GdkEvent* e = gdk_event_new(type);
      e->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
      e->key.send_event = TRUE;
      e->key.time = GDK_CURRENT_TIME;
      e->key.state = state;
      e->key.keyval = keyval;
      e->key.hardware_keycode = code;
      gdk_event_set_device(e, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
      gtk_main_do_event(e);
      gdk_event_free(e);
    }
    Pump(nullptr, 0.02);
  }
  GtkWidget* Focus() const { return gtk_window_get_focus(GTK_WINDOW(window)); }
  GtkAllocation Allocation() const {
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    return a;
  }

  std::unique_ptr<TForm> form;
  NuvPanel::TNuvPanel* panel = nullptr;
  NuvButton::TNuvButton* first = nullptr;
  NuvButton::TNuvButton* last = nullptr;
  int goClicks = 0;
  int defaultClicks = 0;
  GtkWidget* window = nullptr;
  GtkWidget* box = nullptr;
  GtkWidget* before = nullptr;
  GtkWidget* after = nullptr;
  GtkWidget* widget = nullptr;
};

}  // namespace

TEST_F(Gtk3Host, TheWidgetAsksForTheFormsSizeAndTheFormTakesTheSizeItIsGiven) {
  GtkRequisition minimum, natural;
  gtk_widget_get_preferred_size(widget, &minimum, &natural);
  EXPECT_EQ(minimum.width, 200);
  EXPECT_EQ(minimum.height, 100);
  EXPECT_EQ(Allocation().width, 200);
  EXPECT_EQ(form->ClientWidth(), 200);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(Gtk3::FormWidget(*form), widget) << "the form's one widget while it lives";

  // The window grows: the form follows its widget, the anchored button keeps its margins.
  gtk_window_resize(GTK_WINDOW(window), 360, 400);
  ASSERT_TRUE(Pump([&] { return Allocation().width == 360; }, 3));
  const GtkAllocation a = Allocation();
  EXPECT_EQ(form->ClientWidth(), a.width);
  EXPECT_EQ(form->ClientHeight(), a.height);
  EXPECT_GT(a.height, 100);
  EXPECT_EQ(last->Left(), a.width - 90);
  EXPECT_EQ(last->Top(), a.height - 40);
  EXPECT_EQ(form->BackBuffer().Width(), a.width);

  // The program sets the form's size: the widget asks for it, and the window's room stays
  // the form's.
  form->SetClientWidth(250);
  form->SetClientHeight(120);
  Pump();
  gtk_widget_get_preferred_size(widget, &minimum, &natural);
  EXPECT_EQ(minimum.width, 250);
  EXPECT_EQ(minimum.height, 120);
  EXPECT_EQ(form->ClientWidth(), Allocation().width);
  EXPECT_EQ(form->ClientHeight(), Allocation().height);
}

TEST_F(Gtk3Host, TabGoesThroughTheFormInTheWindowsFocusChainBothWays) {
  gtk_widget_grab_focus(before);
  Pump();
  Key(GDK_KEY_Tab);
  EXPECT_EQ(Focus(), widget);
  EXPECT_TRUE(form->Active());
  EXPECT_EQ(form->ActiveControl(), first);
  Key(GDK_KEY_Tab);
  EXPECT_EQ(form->ActiveControl(), last);
  Key(GDK_KEY_Tab);
  EXPECT_EQ(Focus(), after) << "Tab from the form's last control leaves it";
  EXPECT_FALSE(form->Active());

  Key(GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK);
  EXPECT_EQ(Focus(), widget);
  EXPECT_EQ(form->ActiveControl(), last) << "Shift+Tab comes in at the last control";
  Key(GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK);
  EXPECT_EQ(form->ActiveControl(), first);
  Key(GDK_KEY_ISO_Left_Tab, GDK_SHIFT_MASK);
  EXPECT_EQ(Focus(), before);

  // A form without a control that takes the focus is passed by.
  first->SetTabStop(false);
  last->SetTabStop(false);
  Key(GDK_KEY_Tab);
  EXPECT_EQ(Focus(), after);
}

TEST_F(Gtk3Host, DialogKeysAndAcceleratorsReachTheFormOnlyWhileTheFocusIsInside) {
  gtk_widget_grab_focus(before);
  Pump();
  Key(GDK_KEY_Return);
  Key(GDK_KEY_g, GDK_MOD1_MASK);
  EXPECT_EQ(defaultClicks, 0);
  EXPECT_EQ(goClicks, 0);
  Key(GDK_KEY_Tab);
  ASSERT_EQ(Focus(), widget);
  Key(GDK_KEY_g, GDK_MOD1_MASK);
  EXPECT_EQ(goClicks, 1);
  Key(GDK_KEY_Tab);  // onto the default button
  Key(GDK_KEY_Return);
  EXPECT_EQ(defaultClicks, 1);
}

TEST_F(Gtk3Host, FreeingTheFormTakesItsWidgetOutOfTheWindow) {
  GList* children = gtk_container_get_children(GTK_CONTAINER(box));
  EXPECT_EQ(g_list_length(children), 3u);
  g_list_free(children);
  form.reset();
  Pump();
  children = gtk_container_get_children(GTK_CONTAINER(box));
  EXPECT_EQ(g_list_length(children), 2u);
  g_list_free(children);
  // The rest of the window goes on working.
  Key(GDK_KEY_Tab);
  EXPECT_TRUE(Focus() == before || Focus() == after);
}

TEST_F(Gtk3Host, AHandlerMayFreeTheFormFromItsOwnKey) {
  last->OnClick = [this](TObject*) { form.reset(); };
  gtk_widget_grab_focus(before);
  Pump();
  Key(GDK_KEY_Tab);
  Key(GDK_KEY_Tab);
  ASSERT_EQ(form->ActiveControl(), last);
  Key(GDK_KEY_Return);
  EXPECT_FALSE(form);
  GList* children = gtk_container_get_children(GTK_CONTAINER(box));
  EXPECT_EQ(g_list_length(children), 2u);
  g_list_free(children);
}

TEST_F(Gtk3Host, DestroyingTheWindowFirstLeavesTheFormUsableForAnotherWindow) {
  Key(GDK_KEY_Tab);
  gtk_widget_destroy(window);
  Pump();
  EXPECT_FALSE(form->WindowCreated());
  EXPECT_FALSE(form->Active());
  // Still a form: its controls change and it can be shown in another window.
  first->SetCaption("Again");
  GtkWidget* other = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* again = Gtk3::FormWidget(*form);
  ASSERT_NE(again, nullptr);
  gtk_container_add(GTK_CONTAINER(other), again);
  gtk_widget_show_all(other);
  EXPECT_TRUE(Pump([&] { return gtk_widget_get_mapped(again); }, 3));
  EXPECT_TRUE(form->WindowCreated());
  EXPECT_EQ(form->ClientWidth(), 200);
  gtk_widget_destroy(other);
  Pump();
  EXPECT_FALSE(form->WindowCreated());
}

TEST_F(Gtk3Host, TimersAndQueuedWorkRunInTheProgramsOwnLoop) {
  int ticks = 0;
  bool queued = false;
  TTimer timer(nullptr);
  timer.SetInterval(5);
  timer.OnTimer = [&](TObject*) {
    if (++ticks == 3 && queued) gtk_main_quit();
  };
  std::thread worker([&] {
    Application().Queue([&] {
      queued = true;
      if (ticks >= 3) gtk_main_quit();
    });
  });
  bool timedOut = false;
  const guint guard = g_timeout_add(3000, [](gpointer flag) -> gboolean {
    *static_cast<bool*>(flag) = true;
    gtk_main_quit();
    return G_SOURCE_REMOVE;
  }, &timedOut);
  gtk_main();
  worker.join();
  if (!timedOut) g_source_remove(guard);
  EXPECT_FALSE(timedOut);
  EXPECT_GE(ticks, 3);
  EXPECT_TRUE(queued);
}

namespace {

// The form's place as the X server shows it, one 0x00RRGGBB word a pixel.
std::vector<uint32_t> OnScreen(GtkWidget* widget) {
  GdkWindow* w = gtk_widget_get_window(widget);
  const int width = gtk_widget_get_allocated_width(widget), height = gtk_widget_get_allocated_height(widget);
  GdkPixbuf* shot = gdk_pixbuf_get_from_window(w, 0, 0, width, height);
  std::vector<uint32_t> out;
  if (!shot) return out;
  const int stride = gdk_pixbuf_get_rowstride(shot), channels = gdk_pixbuf_get_n_channels(shot);
  const guchar* p = gdk_pixbuf_get_pixels(shot);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const guchar* q = p + y * stride + x * channels;
      out.push_back(uint32_t{q[0]} << 16 | uint32_t{q[1]} << 8 | q[2]);
    }
  g_object_unref(shot);
  return out;
}

// System V shared memory this process has mapped (where the server reads pictures from).
int SharedSegments() {
  std::ifstream maps("/proc/self/maps");
  int n = 0;
  for (std::string line; std::getline(maps, line);) n += line.find("/SYSV") != std::string::npos;
  return n;
}

}  // namespace

// A window that has drawn nothing for a while keeps its picture compact and gives the
// pixel memory back; the screen still shows the picture, and when the window system asks
// for a part of it again the very same pixels come back.
TEST_F(Gtk3Host, AQuietFormKeepsItsPictureCompactAndShowsItAgainWhenAsked) {
  ASSERT_TRUE(Pump([&] { return !form->BackBuffer().Empty(); }, 3));
  Pump();
  const std::vector<uint32_t> shown = OnScreen(widget);
  ASSERT_FALSE(shown.empty());
  const int segments = SharedSegments();  // one is the picture's where the server has MIT-SHM
  ASSERT_TRUE(Pump([&] { return form->BackBuffer().Compacted(); }, 4))
      << "the picture of a quiet window keeps its pixels";
  if (segments > 0) {
    EXPECT_EQ(SharedSegments(), segments - 1) << "the picture's shared segment is still mapped";
  }
  EXPECT_EQ(OnScreen(widget), shown);

  // The window system asks for a part of the picture again (an expose comes this way).
  const GdkRectangle part{20, 15, 120, 60};
  gdk_window_invalidate_rect(gtk_widget_get_window(widget), &part, TRUE);
  Pump();
  EXPECT_FALSE(form->BackBuffer().Compacted());
  EXPECT_EQ(OnScreen(widget), shown);

  // Input after the quiet draws on the whole picture.
  ASSERT_TRUE(Pump([&] { return form->BackBuffer().Compacted(); }, 4));
  first->SetCaption("Again");
  Pump();
  EXPECT_NE(OnScreen(widget), shown);
  first->SetCaption("&Go");
  Pump();
  EXPECT_EQ(OnScreen(widget), shown);
}

TEST(Gtk3HostMisuse, AFormWidgetBeforeTheGtkBackendIsRefusedWithWhatToDo) {
  Application().Reset();
  TForm form(nullptr);
  try {
    Gtk3::FormWidget(form);
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidOperation& e) {
    EXPECT_STREQ(e.what(),
                 "Nuv::Gtk3::FormWidget before Application().Initialize(Nuv::Gtk3::CreateBackend()): "
                 "initialise the application with the GTK 3 backend first, at the start of the program.");
  }
  EXPECT_FALSE(form.WindowCreated());
  Application().Initialize(Gtk3::CreateBackend());
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  gtk_init(&argc, &argv);
  // A warning of GTK's is a fault of the widget's.
  g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
  Application().Initialize(Gtk3::CreateBackend());
  const int result = RUN_ALL_TESTS();
  Application().Reset();
  return result;
}
