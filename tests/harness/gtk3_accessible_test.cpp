// The GTK backend's ATK objects read in this process under a private X server: the mirror of
// the layer's tree through structure changes, what it announces, the click and value
// operations, and the objects assistive technology still holds when their controls go.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvTrackBar.h>
#include <nuvcontrols/backend/gtk3/Gtk3Backend.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/Label.h>

using namespace Nuv;

namespace {

// Checks the accessible objects from the reader's side, through ATK calls and signals, while
// changing the controls from the program's side. A test shows the fixture's form, fetches objects
// by child index, has the recorder watch some of them, then pumps the loop and empties the log so
// that start-up noise is gone. It then changes a control, pumps again, since announcements come
// from the loop and not from the setter, and compares the log line by line. The recorder's
// references keep objects readable after their controls are destroyed.
std::string Name(gpointer object) {
  const gchar* name = atk_object_get_name(ATK_OBJECT(object));
  return name ? name : "";
}

std::string Role(gpointer object) { return atk_role_get_name(atk_object_get_role(ATK_OBJECT(object))); }

// ATK hands out a state set with a reference for the caller, so it is released here. The answer is
// a snapshot; ask again after pumping to see a change.
bool Has(AtkObject* object, AtkStateType state) {
  AtkStateSet* set = atk_object_ref_state_set(object);
  const bool has = atk_state_set_contains_state(set, state);
  g_object_unref(set);
  return has;
}

// Returns a borrowed pointer, or null when there is no child at the index. A test that reads the
// object after its control goes must hold it itself, through Watch or g_object_ref.
AtkObject* Child(AtkObject* parent, int index) {
  AtkObject* child = atk_object_ref_accessible_child(parent, index);
  if (child) g_object_unref(child);  // the tree keeps its own reference
  return child;
}

// Records the announcements of the objects it watches, holding each as a screen reader
// would hold the objects it was told about.
class TRecorder {
 public:
  // Handlers are disconnected before the reference is dropped: they carry this recorder as their
  // data, and an object that lives on would otherwise call into a destroyed recorder.
  ~TRecorder() {
    for (AtkObject* o : FWatched) {
      g_signal_handlers_disconnect_by_data(o, this);
      g_object_unref(o);
    }
  }
  // Gives back its argument so a lookup can be wrapped in the call. Watching the same object twice
  // would connect the handlers twice and log its announcements twice.
  AtkObject* Watch(AtkObject* o) {
    FWatched.push_back(ATK_OBJECT(g_object_ref(o)));
    g_signal_connect(o, "children-changed", G_CALLBACK(Children), this);
    g_signal_connect(o, "property-change", G_CALLBACK(Property), this);
    g_signal_connect(o, "state-change", G_CALLBACK(State), this);
    return o;
  }
  // Moving the vector out leaves the log empty, so a call returns just the lines since the
  // previous one. A call whose result is dropped serves to clear the log.
  std::vector<std::string> Take() { return std::move(FLog); }

 private:
  static void Children(AtkObject* o, guint index, gpointer child, gpointer self) {
    // The signal's detail, "add" or "remove", is not among the handler's arguments; it is read
    // from the emission in progress. A line then looks like "panel remove 1 push button ''", the
    // index being the child's place in its parent.
    const GSignalInvocationHint* hint = g_signal_get_invocation_hint(o);
    static_cast<TRecorder*>(self)->FLog.push_back(
        Role(o) + " " + g_quark_to_string(hint->detail) + " " + std::to_string(index) + " " +
        Role(child) + " '" + Name(child) + "'");
  }
  static void Property(AtkObject* o, AtkPropertyValues* v, gpointer self) {
    const std::string name = v->property_name;
    // Other properties are dropped to keep the expected lists short. The line ends with the
    // object's name whichever property changed, so a new description on the button logs 'Stop',
    // and a new value on the unnamed slider logs ''.
    if (name != "accessible-name" && name != "accessible-value" && name != "accessible-description")
      return;
    static_cast<TRecorder*>(self)->FLog.push_back(Role(o) + " " + name + " '" + Name(o) + "'");
  }
  static void State(AtkObject* o, gchar* name, gboolean on, gpointer self) {
    static_cast<TRecorder*>(self)->FLog.push_back(Role(o) + " " + name + (on ? " on" : " off"));
  }
  std::vector<AtkObject*> FWatched;
  std::vector<std::string> FLog;
};

// The critical warnings and warnings GLib, ATK and GTK log while it lives.
class TWarnings {
 public:
  TWarnings() {
    // GLib passes a message to the default handler when its domain has no handler of its own, so
    // Atk is given one explicitly and the default covers the other domains.
    FHandler = g_log_set_handler("Atk", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                                 &Log, this);
    FDefault = g_log_set_default_handler(&Log, this);
  }
  ~TWarnings() {
    // Both handlers hold a pointer to this object, so they must be gone before it is. The same
    // pointer is why copying is deleted.
    g_log_remove_handler("Atk", FHandler);
    g_log_set_default_handler(FDefault, nullptr);
  }
  TWarnings(const TWarnings&) = delete;
  TWarnings& operator=(const TWarnings&) = delete;
  std::vector<std::string> Take() { return std::move(FSaid); }

 private:
  static void Log(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer self) {
    // The default handler receives every level, so debug and info messages are filtered out here;
    // the Atk handler is already registered for these two levels.
    if (!(level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING))) return;
    static_cast<TWarnings*>(self)->FSaid.push_back(std::string(domain ? domain : "") + ": " + message);
  }
  guint FHandler = 0;
  GLogFunc FDefault = nullptr;
  std::vector<std::string> FSaid;
};

// One form per test: a panel holding a link label and a button, and a track bar beside the panel.
// In the accessible tree that makes panel 0 and slider 1 under the drawing area, and link 0 and
// button 1 under the panel. The form owns the controls, so the raw pointers dangle once it is
// reset.
class Gtk3Accessible : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name makes the title distinct, which is how Show() picks this window out of the
    // toplevels.
    title = std::string("nuv accessible ") +
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
    form = std::make_unique<TForm>(nullptr);
    form->SetCaption(title);
    form->SetBounds(40, 40, 300, 200);
    panel = Make<NuvPanel::TNuvPanel>(form.get());
    panel->SetBounds(0, 0, 300, 150);
    panel->SetCaption("Box");
    button = Make<NuvButton::TNuvButton>(panel);
    button->SetBounds(10, 10, 100, 25);
    button->SetCaption("&Go");
    button->SetTabStop(true);
    link = Make<TLabel>(panel);
    link->SetBounds(10, 100, 200, 20);
    link->SetCaption("https://example.org/");
    // The hand cursor and the click handler together make the label a link; the tests below take
    // away one or the other and expect a plain label.
    link->SetCursor(crHandPoint);
    link->OnClick = [this](TObject*) { ++linkClicks; };
    bar = Make<NuvTrackBar::TNuvTrackBar>(form.get());
    bar->SetBounds(10, 160, 100, 28);
    bar->SetMax(100);
  }
  void TearDown() override {
    // The recorder goes first, so tearing down the form is not recorded. The last Pump lets work
    // left by the closing window run now and not in the next test.
    recorder.reset();
    form.reset();
    Pump();
  }
  template <class T>
  T* Make(TWinControl* parent) {
    // The owner is the form whatever the parent: the parent decides the place in the tree, the
    // owner the lifetime. That is why a button inside the panel is destroyed through the form.
    T* c = CreateComponent<T>(form.get());
    c->SetParent(parent);
    return c;
  }
  // Runs the main loop for a while, or until done says so.
  static bool Pump(const std::function<bool()>& done = nullptr, double seconds = 0.1) {
    // With a condition, returns true as soon as it holds and false when time runs out. Without
    // one, it runs for the whole time and returns true, which gives late or duplicate
    // announcements a chance to show up.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      // Handles what is pending without blocking, so the condition is tested after the events are
      // dealt with, and at least once even if the time is already up.
      while (g_main_context_iteration(nullptr, FALSE)) {
      }
      if (done && done()) return true;
      if (std::chrono::steady_clock::now() >= end) return !done;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Shows the form and returns its drawing area's accessible.
  AtkObject* Show() {
    form->Show();
    GtkWidget* area = nullptr;
    // The toplevels are listed anew on each try because the window may not be mapped yet. The
    // drawing area is the window's single child; the wait ends when it is realized too, or after
    // five seconds.
    Pump([&] {
      GList* all = gtk_window_list_toplevels();
      for (GList* l = all; l; l = l->next)
        if (title == gtk_window_get_title(GTK_WINDOW(l->data)) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
          area = gtk_bin_get_child(GTK_BIN(l->data));
      g_list_free(all);
      return area && gtk_widget_get_realized(area);
    }, 5);
    // ADD_FAILURE does not stop the test, so callers must still check the result for null.
    if (!area) ADD_FAILURE() << "no window " << title;
    return area ? gtk_widget_get_accessible(area) : nullptr;
  }

  std::string title;
  std::unique_ptr<TForm> form;
  NuvPanel::TNuvPanel* panel = nullptr;
  NuvButton::TNuvButton* button = nullptr;
  TLabel* link = nullptr;
  NuvTrackBar::TNuvTrackBar* bar = nullptr;
  int linkClicks = 0;
  std::unique_ptr<TRecorder> recorder = std::make_unique<TRecorder>();
};

}  // namespace

TEST_F(Gtk3Accessible, TreeIsBuiltWhenAskedForAndMirrorsTheLayer) {
  AtkObject* area = Show();
  ASSERT_TRUE(area);
  // This has to come before the first child count, since that count is the question that builds
  // the tree.
  EXPECT_FALSE(form->WindowHost()->AccessibilityActive()) << "nothing built before anyone asks";
  ASSERT_EQ(atk_object_get_n_accessible_children(area), 2);
  EXPECT_TRUE(form->WindowHost()->AccessibilityActive());
  AtkObject* p = Child(area, 0);
  EXPECT_EQ(Role(p) + " '" + Name(p) + "'", "panel 'Box'");
  EXPECT_EQ(Role(Child(area, 1)), "slider");
  ASSERT_EQ(atk_object_get_n_accessible_children(p), 2);
  AtkObject* l = Child(p, 0);  // windowless first, as painted
  AtkObject* b = Child(p, 1);
  EXPECT_EQ(Role(l) + " '" + Name(l) + "'", "link 'https://example.org/'");
  EXPECT_EQ(Role(b) + " '" + Name(b) + "'", "push button 'Go'");
  EXPECT_EQ(atk_object_get_parent(b), p);
  EXPECT_EQ(atk_object_get_parent(p), area);
  EXPECT_EQ(atk_object_get_index_in_parent(b), 1);
  EXPECT_STREQ(atk_action_get_name(ATK_ACTION(b), 0), "click");
  // The ampersand in "&Go" gives both results: the name without it, and Alt+g as the key.
  EXPECT_STREQ(atk_action_get_keybinding(ATK_ACTION(b), 0), "<Alt>g");
  EXPECT_FALSE(ATK_IS_VALUE(b));
  EXPECT_TRUE(ATK_IS_VALUE(Child(area, 1)));
  EXPECT_FALSE(ATK_IS_ACTION(Child(area, 1)));
  gint x, y, w, h;
  atk_component_get_extents(ATK_COMPONENT(b), &x, &y, &w, &h, ATK_XY_WINDOW);
  EXPECT_EQ((std::vector<gint>{x, y, w, h}), (std::vector<gint>{10, 10, 100, 25}));
  // Relative to the panel here, to the window for the button above. The panel sits at 0, 0, so
  // both sets of numbers equal the controls' own bounds.
  atk_component_get_extents(ATK_COMPONENT(l), &x, &y, &w, &h, ATK_XY_PARENT);
  EXPECT_EQ((std::vector<gint>{x, y, w, h}), (std::vector<gint>{10, 100, 200, 20}));
  gint sx, sy;
  atk_component_get_extents(ATK_COMPONENT(b), &sx, &sy, &w, &h, ATK_XY_SCREEN);
  // The form's origin of 40 plus the button's 10 inside it. The hit test below adds 5 more, a
  // point well inside the 100 by 25 button.
  EXPECT_EQ((std::vector<gint>{sx, sy}), (std::vector<gint>{40 + 10, 40 + 10}));
  // Hit testing finds the control under a screen point.
  AtkObject* hit = atk_component_ref_accessible_at_point(ATK_COMPONENT(p), sx + 5, sy + 5, ATK_XY_SCREEN);
  EXPECT_EQ(hit, b);
  if (hit) g_object_unref(hit);
}

TEST_F(Gtk3Accessible, AnnouncesWhatChangedOnceAndNothingElse) {
  AtkObject* area = Show();
  ASSERT_TRUE(area);
  // Focus arriving late would add its own lines to the log, so recording starts after the form is
  // active.
  ASSERT_TRUE(Pump([&] { return form->Active(); }, 5)) << "the window never got the focus";
  AtkObject* p = recorder->Watch(Child(area, 0));
  AtkObject* s = recorder->Watch(Child(area, 1));
  AtkObject* b = recorder->Watch(Child(p, 1));
  Pump();
  recorder->Take();

  bar->SetPosition(30);
  // Setting the caption twice before the loop runs must still give one line. The slider was
  // changed first yet is reported last, as the order is the tree's and not that of the calls.
  button->SetCaption("&Stop");
  button->SetCaption("&Stop");
  button->SetHint("Stops it");
  bar->SetPosition(30);  // the same value again: nothing new to say
  Pump();
  // In tree order: the panel's button before the slider that follows the panel.
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"push button accessible-name 'Stop'",
                                                        "push button accessible-description 'Stop'",
                                                        "slider accessible-value ''"}));
  // The log shows the name even for a description or a value, so the new contents are read from
  // the objects.
  EXPECT_STREQ(atk_object_get_description(b), "Stops it");
  gdouble v = 0;
  atk_value_get_value_and_text(ATK_VALUE(s), &v, nullptr);
  EXPECT_EQ(v, 30);

  // Disabling the panel disables what is inside it.
  panel->SetEnabled(false);
  Pump();
  // The focus may not stay inside it either.
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"panel enabled off", "panel sensitive off",
                                                        "push button enabled off",
                                                        "push button sensitive off",
                                                        "push button focused off"}));
  EXPECT_FALSE(Has(b, ATK_STATE_ENABLED));
  panel->SetEnabled(true);
  // Made the default in the same round as the panel is enabled, so the "default on" line follows
  // the two enabled ones. No "focused on" is expected: enabling the panel does not bring the focus
  // back to the button.
  button->SetDefault(true);
  Pump();
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"panel enabled on", "panel sensitive on",
                                                        "push button enabled on",
                                                        "push button sensitive on",
                                                        "push button default on"}));
}

TEST_F(Gtk3Accessible, HidingTheWindowStopsItsControlsShowing) {
  AtkObject* area = Show();
  ASSERT_TRUE(area);
  AtkObject* p = Child(area, 0);
  AtkObject* b = recorder->Watch(Child(p, 1));
  Pump();
  recorder->Take();
  EXPECT_TRUE(Has(b, ATK_STATE_SHOWING));
  // Only what is about showing: the focus leaves and comes back with the window too.
  auto showing = [&] {
    // Take() empties the whole log, so the focus lines filtered out here are gone for later checks
    // as well.
    std::vector<std::string> out;
    for (const std::string& line : recorder->Take())
      if (line.find("showing") != std::string::npos || line.find("visible") != std::string::npos)
        out.push_back(line);
    return out;
  };
  form->Hide();
  ASSERT_TRUE(Pump([&] { return !Has(b, ATK_STATE_SHOWING); }, 5));
  // A further round after the state has changed, so a second announcement of the same change would
  // be caught.
  Pump();
  EXPECT_EQ(showing(), std::vector<std::string>{"push button showing off"});
  EXPECT_TRUE(Has(b, ATK_STATE_VISIBLE)) << "still visible within its window";
  form->Show();
  ASSERT_TRUE(Pump([&] { return Has(b, ATK_STATE_SHOWING); }, 5));
  Pump();
  EXPECT_EQ(showing(), std::vector<std::string>{"push button showing on"});
}

TEST_F(Gtk3Accessible, FocusLeavesOneControlBeforeItReachesTheNext) {
  auto* second = Make<NuvButton::TNuvButton>(panel);
  second->SetBounds(120, 10, 100, 25);
  second->SetCaption("Other");
  second->SetTabStop(true);
  AtkObject* area = Show();
  ASSERT_TRUE(area);
  ASSERT_TRUE(Pump([&] { return form->Active(); }, 5)) << "the window never got the focus";
  AtkObject* p = Child(area, 0);
  AtkObject* first = recorder->Watch(Child(p, 1));
  AtkObject* other = recorder->Watch(Child(p, 2));
  form->SetActiveControl(button);
  Pump();
  recorder->Take();
  EXPECT_TRUE(Has(first, ATK_STATE_FOCUSED));
  second->SetFocus();
  Pump();
  // Both buttons have the same role and the lines carry no name, so the log proves the order
  // alone. The state checks below tell which button lost the focus and which gained it.
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"push button focused off",
                                                        "push button focused on"}));
  EXPECT_FALSE(Has(first, ATK_STATE_FOCUSED));
  EXPECT_TRUE(Has(other, ATK_STATE_FOCUSED));

  // A reader moves the focus itself: to a tab stop only.
  EXPECT_TRUE(atk_component_grab_focus(ATK_COMPONENT(first)));
  // Checked without pumping: the request moves the layer's focus at once, and only the
  // announcement waits for the loop.
  EXPECT_EQ(form->ActiveControl(), button);
  EXPECT_FALSE(atk_component_grab_focus(ATK_COMPONENT(Child(area, 1))));
  EXPECT_EQ(form->ActiveControl(), button);
  Pump();
  // One pair of lines for two requests: the one the slider refused left no trace.
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"push button focused off",
                                                        "push button focused on"}));
}

TEST_F(Gtk3Accessible, HiddenShownAndMovedControlsLeaveAndJoinTheTree) {
  AtkObject* area = Show();
  ASSERT_TRUE(area);
  AtkObject* root = recorder->Watch(area);
  AtkObject* p = recorder->Watch(Child(area, 0));
  AtkObject* before = recorder->Watch(Child(p, 1));
  Pump();
  recorder->Take();

  button->SetVisible(false);
  Pump();
  // The name is empty because the object is already cut off from its control when the removal is
  // announced.
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"panel remove 1 push button ''"}));
  EXPECT_TRUE(Has(before, ATK_STATE_DEFUNCT));
  EXPECT_EQ(atk_object_get_n_accessible_children(p), 1);

  button->SetVisible(true);
  Pump();
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"panel add 1 push button 'Go'"}));
  AtkObject* after = Child(p, 1);
  // The comparison means something because the recorder still holds the old object, so its address
  // cannot have been reused for the new one.
  EXPECT_NE(after, before);
  EXPECT_FALSE(Has(after, ATK_STATE_DEFUNCT));

  button->SetParent(form.get());
  Pump();
  // Removal from the old parent comes before the addition to the new one. Index 2 follows the
  // panel at 0 and the slider at 1.
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"panel remove 1 push button ''",
                                                        "drawing area add 2 push button 'Go'"}));
  EXPECT_EQ(atk_object_get_n_accessible_children(root), 3);

  // A label that takes the hand cursor only now becomes a link: a new object.
  link->SetCursor(crDefault);
  Pump();
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"panel remove 0 link ''",
                                                        "panel add 0 label 'https://example.org/'"}));
  EXPECT_EQ(Role(Child(p, 0)), "label");
  EXPECT_EQ(atk_action_get_n_actions(ATK_ACTION(Child(p, 0))), 1) << "clickable all the same";
}

TEST_F(Gtk3Accessible, ClickHandlerAssignedLaterMakesALabelALinkAndBack) {
  AtkObject* area = Show();
  ASSERT_TRUE(area);
  AtkObject* p = recorder->Watch(Child(area, 0));
  ASSERT_EQ(Role(Child(p, 0)), "link");
  Pump();
  recorder->Take();

  link->OnClick = nullptr;
  Pump();
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"panel remove 0 link ''",
                                                        "panel add 0 label 'https://example.org/'"}));
  // Without a handler there is nothing to click, unlike a label that lost just its hand cursor and
  // keeps its one action.
  EXPECT_EQ(atk_action_get_n_actions(ATK_ACTION(Child(p, 0))), 0);

  // Adds ten where the first handler added one, so the count of 10 shows that this handler ran,
  // and ran once.
  link->OnClick = [this](TObject*) { linkClicks += 10; };
  Pump();
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"panel remove 0 label ''",
                                                        "panel add 0 link 'https://example.org/'"}));
  ASSERT_EQ(Role(Child(p, 0)), "link");
  EXPECT_TRUE(atk_action_do_action(ATK_ACTION(Child(p, 0)), 0));
  Pump([&] { return linkClicks == 10; }, 2);
  EXPECT_EQ(linkClicks, 10);

  // Another handler in place of one: the same link, nothing to announce.
  link->OnClick = [this](TObject*) { ++linkClicks; };
  Pump();
  EXPECT_EQ(recorder->Take(), std::vector<std::string>{});
}

TEST_F(Gtk3Accessible, ChildMovedInTheTabOrderIsAnnouncedInItsNewPlace) {
  auto* second = Make<NuvButton::TNuvButton>(panel);
  second->SetBounds(120, 10, 100, 25);
  second->SetCaption("Stop");
  AtkObject* area = Show();
  ASSERT_TRUE(area);
  AtkObject* p = recorder->Watch(Child(area, 0));
  // The second button was made after the first, so it stands at 2, behind the link and "Go".
  AtkObject* moved = Child(p, 2);
  ASSERT_EQ(Name(moved), "Stop");
  Pump();
  recorder->Take();

  second->SetTabOrder(0);
  Pump();
  // Tab order 0 becomes index 1 because the windowless link stays at 0. The removal still carries
  // the name 'Stop', since the object survives the move, whereas hiding a control leaves an empty
  // name.
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"panel remove 2 push button 'Stop'",
                                                        "panel add 1 push button 'Stop'"}));
  EXPECT_EQ(Child(p, 1), moved) << "the same object, in its new place";
  EXPECT_EQ(Name(Child(p, 2)), "Go");

  second->SetTabOrder(0);  // already there
  Pump();
  EXPECT_EQ(recorder->Take(), std::vector<std::string>{});
}

// A relation may point where no reader has looked yet: a label on the form naming a button
// inside the panel, read before the panel's children are.
TEST_F(Gtk3Accessible, ALabelsRelationReachesAControlNotYetInTheTree) {
  auto* label = Make<TLabel>(form.get());
  label->SetBounds(120, 160, 60, 20);
  label->SetCaption("&Start");
  label->SetFocusControl(button);
  AtkObject* area = Show();
  ASSERT_TRUE(area);
  ASSERT_EQ(atk_object_get_n_accessible_children(area), 3);
  AtkObject* l = Child(area, 0);  // windowless first
  ASSERT_EQ(Role(l) + " '" + Name(l) + "'", "label 'Start'");
  AtkRelationSet* relations = atk_object_ref_relation_set(l);
  AtkRelation* labelFor = atk_relation_set_get_relation_by_type(relations, ATK_RELATION_LABEL_FOR);
  ASSERT_NE(labelFor, nullptr) << "label-for the button inside the panel";
  GPtrArray* targets = atk_relation_get_target(labelFor);
  ASSERT_EQ(targets->len, 1u);
  AtkObject* target = ATK_OBJECT(g_ptr_array_index(targets, 0));
  // The relation and its target array belong to the set, so they are not read after this line. The
  // target object is used further on and relies on the tree to keep it.
  g_object_unref(relations);
  // The same object the panel gives when its children are read.
  AtkObject* p = Child(area, 1);
  ASSERT_EQ(Role(p), "panel");
  EXPECT_EQ(Child(p, 1), target);
  EXPECT_EQ(Name(target), "Go") << "its own caption comes before the label's text";
  // The button's side: labelled by the label.
  AtkRelationSet* back = atk_object_ref_relation_set(target);
  AtkRelation* by = atk_relation_set_get_relation_by_type(back, ATK_RELATION_LABELLED_BY);
  ASSERT_NE(by, nullptr);
  // Setting the focus control on the label alone gives both directions of the relation.
  EXPECT_EQ(ATK_OBJECT(g_ptr_array_index(atk_relation_get_target(by), 0)), l);
  g_object_unref(back);

  // Turned to the slider, which has no name of its own, the label names it; a new caption
  // renames it, and says so.
  label->SetFocusControl(bar);
  AtkObject* s = recorder->Watch(Child(area, 2));
  ASSERT_EQ(Role(s), "slider");
  EXPECT_EQ(Name(s), "Start");
  Pump();
  recorder->Take();
  label->SetCaption("&Volume");
  Pump();
  // The slider's name changed though nothing was set on the slider itself: "&Volume" loses its
  // ampersand and reaches it through the relation.
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"slider accessible-name 'Volume'"}));
}

TEST_F(Gtk3Accessible, ObjectsHeldAfterTheirControlsGoAreDefunct) {
  AtkObject* area = Show();
  ASSERT_TRUE(area);
  AtkObject* p = recorder->Watch(Child(area, 0));
  AtkObject* b = recorder->Watch(Child(p, 1));
  AtkObject* s = recorder->Watch(Child(area, 1));
  Pump();
  recorder->Take();
  // Destroys the control while the recorder holds its object. From here the object must answer by
  // itself: no name, no children, a refused action and an empty rectangle.
  form->DestroyComponent(button);
  Pump();
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"panel remove 1 push button ''"}));
  EXPECT_TRUE(Has(b, ATK_STATE_DEFUNCT));
  EXPECT_EQ(atk_object_get_name(b), nullptr);
  EXPECT_EQ(atk_object_get_n_accessible_children(b), 0);
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(b), 0));
  // Started at 1 so that the zeros below prove the call wrote them.
  gint x = 1, y = 1, w = 1, h = 1;
  atk_component_get_extents(ATK_COMPONENT(b), &x, &y, &w, &h, ATK_XY_SCREEN);
  EXPECT_EQ((std::vector<gint>{x, y, w, h}), (std::vector<gint>{0, 0, 0, 0}));

  // The whole window goes, while the reader still holds the slider.
  form.reset();
  Pump();
  EXPECT_TRUE(Has(s, ATK_STATE_DEFUNCT));
  {
    // Read as the AT-SPI bridge reads a value: range, limits, description, current value.
    TWarnings warnings;
    // The caller owns the range and frees it. Both limits are present and zero, so a reader that
    // asks for them without checking still gets a number.
    AtkRange* range = atk_value_get_range(ATK_VALUE(s));
    EXPECT_EQ(atk_range_get_lower_limit(range), 0);
    EXPECT_EQ(atk_range_get_upper_limit(range), 0);
    (void)atk_range_get_description(range);
    atk_range_free(range);
    gdouble current = 1;
    atk_value_get_value_and_text(ATK_VALUE(s), &current, nullptr);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(atk_value_get_increment(ATK_VALUE(s)), 1.0);
    EXPECT_EQ(warnings.Take(), std::vector<std::string>{}) << "a defunct slider answers quietly";
  }
  GValue three = G_VALUE_INIT;
  g_value_init(&three, G_TYPE_DOUBLE);
  g_value_set_double(&three, 3);
  // The interface's function is called directly because atk_value_set_value returns nothing, and
  // the refusal is what is being checked.
  EXPECT_FALSE(ATK_VALUE_GET_IFACE(s)->set_current_value(ATK_VALUE(s), &three));
  g_value_unset(&three);
}

TEST_F(Gtk3Accessible, ActionsAndValuesRunThroughTheControls) {
  AtkObject* area = Show();
  ASSERT_TRUE(area);
  AtkObject* p = Child(area, 0);
  AtkObject* s = Child(area, 1);
  int changes = 0;
  bar->OnChange = [&](TObject*) { ++changes; };
  EXPECT_TRUE(atk_action_do_action(ATK_ACTION(Child(p, 0)), 0));
  EXPECT_EQ(linkClicks, 1);

  struct TCase {
    double value;
    bool accepted;
    int32_t stored;
  };
  // Fractions round to the nearest position, 42.6 to 43, and numbers beyond the range stop at its
  // ends, 100 and 0. NaN and infinity are refused, and the 0 expected there is what the case
  // before them left, so the order of the cases matters.
  const TCase cases[] = {{42, true, 42}, {42.6, true, 43}, {1e12, true, 100}, {-1e12, true, 0},
                         {NAN, false, 0}, {INFINITY, false, 0}};
  for (const TCase& k : cases) {
    GValue v = G_VALUE_INIT;
    g_value_init(&v, G_TYPE_DOUBLE);
    g_value_set_double(&v, k.value);
    EXPECT_EQ(ATK_VALUE_GET_IFACE(s)->set_current_value(ATK_VALUE(s), &v) != FALSE, k.accepted) << k.value;
    g_value_unset(&v);
    EXPECT_EQ(bar->Position(), k.stored) << k.value;
  }
  // The four accepted values each moved the bar, 0 to 42, 43, 100 and back to 0; the two refused
  // ones did not call the handler.
  EXPECT_EQ(changes, 4);
  bar->SetEnabled(false);
  atk_value_set_value(ATK_VALUE(s), 10);
  EXPECT_EQ(bar->Position(), 0) << "a disabled bar takes no value";

  // A click whose handler frees the window, and the object with it.
  AtkObject* b = ATK_OBJECT(g_object_ref(Child(p, 1)));
  // The handler destroys the form, and with it the button whose click is still running. The action
  // must report success without touching the control again on its way out.
  button->OnClick = [this](TObject*) { form.reset(); };
  EXPECT_TRUE(atk_action_do_action(ATK_ACTION(b), 0));
  EXPECT_FALSE(form);
  Pump();
  EXPECT_TRUE(Has(b, ATK_STATE_DEFUNCT));
  g_object_unref(b);
}

// The backend is created here and not by Application, so a failure such as a missing display
// prints its reason and ends with 1 before a test starts. Application then takes ownership of it,
// and Reset comes after the last test has freed its form.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string error;
  std::unique_ptr<TBackend> backend = CreateGtk3Backend(error);
  if (!backend) {
    fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  Application().Initialize(std::move(backend));
  const int result = RUN_ALL_TESTS();
  Application().Reset();
  return result;
}
