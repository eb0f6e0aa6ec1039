// The window's controls as ATK objects: the drawing area's own accessible, the object types
// of the controls (one per set of interfaces: component, plus action, value or both), and
// the mirror of the layer's accessible tree that announces its changes.
#include <nuvcontrols/backend/gtk3/Gtk3Accessible.h>

#include <gtk/gtk-a11y.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <nuvcontrols/ui/Control.h>
#include <nuvcontrols/ui/WinControl.h>

namespace Nuv {

// One control in the mirror of the accessible tree. Nodes are made lazily, when assistive
// technology or a relation first asks for them, and a control without a node has nothing to
// announce.
struct TGtk3Accessibility::TNode {
  TControl* Control = nullptr;
  // Referenced by the node; the root's is the drawing area's accessible, owned by GTK.
  AtkObject* Object = nullptr;
  // Null for the root alone, which is how the root is told apart below.
  TNode* Parent = nullptr;
  // Owned, in the order of AccessibleChildren; a child's position here is the index given to ATK.
  std::vector<std::unique_ptr<TNode>> Children;
  // False until the children are first asked for. Until then nobody has been told of them, so
  // changes among them are not announced.
  bool ChildrenKnown = false;
  // The description last announced, against which a new reading is compared.
  TAccessibleInfo Reported;
};

}  // namespace Nuv

namespace {

using Nuv::TAccessibleInfo;
using Nuv::TGtk3Accessibility;

// Key under which the drawing area's widget carries a pointer to its TGtk3Accessibility, so that
// the area's accessible can find it.
constexpr const char* kOwnerKey = "nuv-accessibility";

// ---------------------------------------------------------------- the controls' objects

struct NuvControlAccessible {
  // Must stay the first member: GObject treats a pointer to the instance as a pointer to its
  // parent type.
  AtkObject parent_instance;
  // Both cleared when the node goes: the object then reports itself defunct.
  TGtk3Accessibility* owner;
  // Not owned. It points back to the node that holds a reference to this object, and Forget clears
  // it when that node goes.
  TGtk3Accessibility::TNode* node;
  // The strings last handed out, which ATK's getters return without a copy.
  gchar* name;
  gchar* description;
  gchar* keybinding;
};
struct NuvControlAccessibleClass {
  AtkObjectClass parent_class;
};

// Declared ahead because the type definition below names it.
void nuv_control_accessible_component_init(AtkComponentIface* iface);
G_DEFINE_TYPE_WITH_CODE(NuvControlAccessible, nuv_control_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT,
                                              nuv_control_accessible_component_init))

NuvControlAccessible* Self(gpointer object) { return reinterpret_cast<NuvControlAccessible*>(object); }

// Reads the control afresh on each call, so the getters never answer from an old description.
// Returns false for an object whose node is gone; info then keeps its defaults.
bool Describe(NuvControlAccessible* self, TAccessibleInfo& info) {
  if (!self->node || !self->node->Control) return false;
  self->node->Control->DescribeForAssistiveTechnology(info);
  return true;
}

// Stores a copy of text in slot and returns it. The string handed out before from the same slot is
// freed, so a caller's pointer lasts only until the next call of that getter. Empty text gives
// null.
const gchar* Keep(gchar*& slot, const std::string& text) {
  g_free(slot);
  slot = text.empty() ? nullptr : g_strdup(text.c_str());
  return slot;
}

const gchar* ControlGetName(AtkObject* object) {
  NuvControlAccessible* self = Self(object);
  TAccessibleInfo info;
  if (!Describe(self, info)) return nullptr;
  return Keep(self->name, info.Name);
}

const gchar* ControlGetDescription(AtkObject* object) {
  NuvControlAccessible* self = Self(object);
  TAccessibleInfo info;
  if (!Describe(self, info)) return nullptr;
  return Keep(self->description, info.Description);
}

// An object whose node is gone has no children. Asking a live one builds the nodes of its direct
// children if they are not known yet.
gint ControlGetNChildren(AtkObject* object) {
  NuvControlAccessible* self = Self(object);
  return self->owner && self->node ? self->owner->ChildCount(self->node) : 0;
}

// The caller receives a reference of its own and must release it.
AtkObject* ControlRefChild(AtkObject* object, gint index) {
  NuvControlAccessible* self = Self(object);
  return self->owner && self->node ? self->owner->RefChild(self->node, index) : nullptr;
}

// Gives -1 when the node is gone, ATK's answer for an object without a parent.
gint ControlGetIndexInParent(AtkObject* object) {
  NuvControlAccessible* self = Self(object);
  return self->owner && self->node ? self->owner->IndexInParent(self->node) : -1;
}

// Ties one state of the layer to one or two ATK states, for example asEnabled to both ENABLED and
// SENSITIVE. ControlRefStateSet uses the table to list states and Reread uses it to announce
// flips, so both agree.
struct TStateMap {
  Nuv::TAccessibleState State;
  AtkStateType Atk[2];
};
// ATK_STATE_INVALID ends a shorter list. SHOWING is added apart: it also needs the window.
constexpr TStateMap kStates[] = {
    {Nuv::asEnabled, {ATK_STATE_ENABLED, ATK_STATE_SENSITIVE}},
    {Nuv::asVisible, {ATK_STATE_VISIBLE, ATK_STATE_INVALID}},
    {Nuv::asFocusable, {ATK_STATE_FOCUSABLE, ATK_STATE_INVALID}},
    {Nuv::asFocused, {ATK_STATE_FOCUSED, ATK_STATE_INVALID}},
    {Nuv::asPressed, {ATK_STATE_PRESSED, ATK_STATE_INVALID}},
    {Nuv::asDefault, {ATK_STATE_DEFAULT, ATK_STATE_INVALID}},
    {Nuv::asHorizontal, {ATK_STATE_HORIZONTAL, ATK_STATE_INVALID}},
    {Nuv::asVertical, {ATK_STATE_VERTICAL, ATK_STATE_INVALID}},
    {Nuv::asBusy, {ATK_STATE_BUSY, ATK_STATE_INDETERMINATE}},
};

// Builds on the parent class's set, whose reference passes to the caller, and adds what the
// control describes right now.
AtkStateSet* ControlRefStateSet(AtkObject* object) {
  NuvControlAccessible* self = Self(object);
  AtkStateSet* set = ATK_OBJECT_CLASS(nuv_control_accessible_parent_class)->ref_state_set(object);
  TAccessibleInfo info;
  if (!self->owner || !Describe(self, info)) {
    // Clients may hold the object longer than its control lives; this state tells them to let go
    // of it.
    atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
    return set;
  }
  for (const TStateMap& m : kStates) {
    if (!(info.States & m.State)) continue;
    for (AtkStateType s : m.Atk)
      if (s != ATK_STATE_INVALID) atk_state_set_add_state(set, s);
  }
  // A visible control is showing only while the drawing area is mapped, hence the second
  // condition.
  if ((info.States & Nuv::asVisible) && self->owner->Showing(*self->node))
    atk_state_set_add_state(set, ATK_STATE_SHOWING);
  return set;
}

// Adds the label relations in both directions. ObjectOf may build nodes on the way to the other
// control, so a relation can be given before a client has walked to that part of the tree.
AtkRelationSet* ControlRefRelationSet(AtkObject* object) {
  NuvControlAccessible* self = Self(object);
  AtkRelationSet* set = ATK_OBJECT_CLASS(nuv_control_accessible_parent_class)->ref_relation_set(object);
  TAccessibleInfo info;
  if (!self->owner || !Describe(self, info)) return set;
  const std::pair<Nuv::TControl*, AtkRelationType> related[] = {
      {info.LabelledBy, ATK_RELATION_LABELLED_BY}, {info.LabelFor, ATK_RELATION_LABEL_FOR}};
  for (const auto& [control, type] : related) {
    // Null when there is no related control or it has no place in this window's tree; the relation
    // is then left out.
    AtkObject* other = control ? self->owner->ObjectOf(*control) : nullptr;
    // The set may already hold this target from an earlier call, and it should be listed once.
    if (other && !atk_relation_set_contains_target(set, type, other))
      atk_relation_set_add_relation_by_type(set, type, other);
  }
  return set;
}

// Frees the strings kept for the getters. The parent's finalize comes last because it releases the
// instance itself.
void ControlFinalize(GObject* object) {
  NuvControlAccessible* self = Self(object);
  g_free(self->name);
  g_free(self->description);
  g_free(self->keybinding);
  G_OBJECT_CLASS(nuv_control_accessible_parent_class)->finalize(object);
}

// Replaces the queries whose answers depend on the control. The role and the parent are not
// overridden: MakeNode sets them on the object once.
void nuv_control_accessible_class_init(NuvControlAccessibleClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = ControlFinalize;
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = ControlGetName;
  atk->get_description = ControlGetDescription;
  atk->get_n_children = ControlGetNChildren;
  atk->ref_child = ControlRefChild;
  atk->get_index_in_parent = ControlGetIndexInParent;
  atk->ref_state_set = ControlRefStateSet;
  atk->ref_relation_set = ControlRefRelationSet;
}

// GObject hands over zeroed memory, so owner and node start null and the object counts as defunct
// until MakeNode fills them in.
void nuv_control_accessible_init(NuvControlAccessible*) {}

void ControlGetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                       AtkCoordType coords) {
  NuvControlAccessible* self = Self(component);
  *x = *y = *width = *height = 0;
  // Extents may return without writing, so the zeros set above are the answer for a defunct object
  // or an area without a window.
  if (self->owner && self->node) self->owner->Extents(*self->node, coords, x, y, width, height);
}

AtkLayer ControlGetLayer(AtkComponent*) { return ATK_LAYER_WIDGET; }

gboolean ControlGrabFocus(AtkComponent* component) {
  NuvControlAccessible* self = Self(component);
  if (!self->owner || !self->node) return FALSE;
  // Moving the focus can run program code that drops the node and its reference; this one keeps
  // the object alive until the call is over.
  g_object_ref(self);
  const bool done = self->owner->Focus(*self->node);
  g_object_unref(self);
  return done;
}

void nuv_control_accessible_component_init(AtkComponentIface* iface) {
  iface->get_extents = ControlGetExtents;
  iface->get_layer = ControlGetLayer;
  iface->grab_focus = ControlGrabFocus;
}

// ---- action ----

gint ActionCount(AtkAction* action) {
  TAccessibleInfo info;
  // Describe comes first in the condition, since info.Clickable means something only when it
  // succeeded.
  return Describe(Self(action), info) && info.Clickable ? 1 : 0;
}

gboolean ActionDo(AtkAction* action, gint index) {
  NuvControlAccessible* self = Self(action);
  // There is a single action, the click at index 0.
  if (index != 0 || !self->owner || !self->node) return FALSE;
  // The click may close the window and take this object's node along.
  g_object_ref(self);
  const bool done = self->owner->Click(*self->node);
  g_object_unref(self);
  return done;
}

const gchar* ActionName(AtkAction*, gint index) { return index == 0 ? "click" : nullptr; }

// States the accelerator in GTK's notation, from the first character of KeyBinding alone: "S"
// becomes the key value of s and comes out as "<Alt>s". Null when the control has none.
const gchar* ActionKeybinding(AtkAction* action, gint index) {
  NuvControlAccessible* self = Self(action);
  TAccessibleInfo info;
  if (index != 0 || !Describe(self, info) || info.KeyBinding.empty()) return nullptr;
  // As GTK's own buttons state their mnemonics.
  const guint key = gdk_keyval_to_lower(gdk_unicode_to_keyval(g_utf8_get_char(info.KeyBinding.c_str())));
  gchar* name = gtk_accelerator_name(key, GDK_MOD1_MASK);
  // Copied so that GTK's string can be freed before the text moves into the object's slot.
  const std::string text = name ? name : "";
  g_free(name);
  return Keep(self->keybinding, text);
}

void ActionInit(AtkActionIface* iface) {
  iface->get_n_actions = ActionCount;
  iface->do_action = ActionDo;
  iface->get_name = ActionName;
  // The localized name is the same untranslated word.
  iface->get_localized_name = ActionName;
  iface->get_keybinding = ActionKeybinding;
}

// ---- value ----

bool SetValueFrom(AtkValue* value, double v) {
  // Shared by the new and the old setter of AtkValue. Rounds to the nearest whole number, halves
  // away from zero, so 2.5 sets 3 and -2.5 sets -3; the result tells whether the control took the
  // value.
  NuvControlAccessible* self = Self(value);
  // NaN must be refused here: clamp would let it through, and converting it to an integer has no
  // defined result.
  if (!self->owner || !self->node || !std::isfinite(v)) return false;
  // Both limits are exact as doubles, so clamping first keeps the conversion in range: 3e9 becomes
  // 2147483647.
  constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  const auto n = static_cast<int32_t>(std::llround(std::clamp(v, lo, hi)));
  // Setting the value can run program code that drops this object's node, as with a click.
  g_object_ref(self);
  const bool done = self->owner->SetValue(*self->node, n);
  g_object_unref(self);
  return done;
}

void ValueAndText(AtkValue* value, gdouble* current, gchar** text) {
  TAccessibleInfo info;
  *current = Describe(Self(value), info) ? info.Current : 0;
  // The caller may pass null for text. No text form is offered, so a client has the number alone.
  if (text) *text = nullptr;
}

// The caller owns the returned range and frees it.
AtkRange* ValueRange(AtkValue* value) {
  TAccessibleInfo info;
  // A defunct object answers quietly with an empty range: the bridge reads the limits of
  // whatever it gets, and a null range costs a critical warning for each of them.
  if (!Describe(Self(value), info)) return atk_range_new(0, 0, nullptr);
  return atk_range_new(info.Minimum, info.Maximum, nullptr);
}

gdouble ValueIncrement(AtkValue* value) {
  TAccessibleInfo info;
  return Describe(Self(value), info) ? info.Increment : 1.0;
}

// This setter has no result to return, so a refused value goes unreported here.
void ValueSet(AtkValue* value, gdouble v) { SetValueFrom(value, v); }

void ReturnDouble(GValue* out, double v) {
  *out = G_VALUE_INIT;
  // g_value_init accepts only a zeroed GValue, hence the reset above it.
  g_value_init(out, G_TYPE_DOUBLE);
  g_value_set_double(out, v);
}

// This and the next four functions serve AtkValue's older interface, which passes numbers in a
// GValue; they give the same answers and the same fallbacks as the functions above.
void ValueCurrentOld(AtkValue* value, GValue* out) {
  TAccessibleInfo info;
  ReturnDouble(out, Describe(Self(value), info) ? info.Current : 0);
}

void ValueMinimumOld(AtkValue* value, GValue* out) {
  TAccessibleInfo info;
  ReturnDouble(out, Describe(Self(value), info) ? info.Minimum : 0);
}

void ValueMaximumOld(AtkValue* value, GValue* out) {
  TAccessibleInfo info;
  ReturnDouble(out, Describe(Self(value), info) ? info.Maximum : 0);
}

void ValueIncrementOld(AtkValue* value, GValue* out) {
  TAccessibleInfo info;
  ReturnDouble(out, Describe(Self(value), info) ? info.Increment : 1.0);
}

gboolean ValueSetOld(AtkValue* value, const GValue* in) {
  // The client may send an integer or another numeric type; the transform turns it into a double.
  // If it cannot, ok is false and the zero left in d is not used.
  GValue d = G_VALUE_INIT;
  g_value_init(&d, G_TYPE_DOUBLE);
  const bool ok = g_value_transform(in, &d);
  const double v = g_value_get_double(&d);
  g_value_unset(&d);
  return ok && SetValueFrom(value, v);
}

// Fills in both generations of the interface, so a client gets the same value whichever it calls.
void ValueInit(AtkValueIface* iface) {
  iface->get_value_and_text = ValueAndText;
  iface->get_range = ValueRange;
  iface->get_increment = ValueIncrement;
  iface->set_value = ValueSet;
  iface->get_current_value = ValueCurrentOld;
  iface->get_minimum_value = ValueMinimumOld;
  iface->get_maximum_value = ValueMaximumOld;
  iface->get_minimum_increment = ValueIncrementOld;
  iface->set_current_value = ValueSetOld;
}

// Subtypes, so that an object offers only the interfaces its control has.
struct NuvActionAccessible {
  // The subtypes add no fields, so Self can treat each of them as a NuvControlAccessible.
  NuvControlAccessible parent_instance;
};
struct NuvActionAccessibleClass {
  NuvControlAccessibleClass parent_class;
};
G_DEFINE_TYPE_WITH_CODE(NuvActionAccessible, nuv_action_accessible, nuv_control_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ActionInit))
void nuv_action_accessible_class_init(NuvActionAccessibleClass*) {}
void nuv_action_accessible_init(NuvActionAccessible*) {}

struct NuvValueAccessible {
  NuvControlAccessible parent_instance;
};
struct NuvValueAccessibleClass {
  NuvControlAccessibleClass parent_class;
};
G_DEFINE_TYPE_WITH_CODE(NuvValueAccessible, nuv_value_accessible, nuv_control_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_VALUE, ValueInit))
void nuv_value_accessible_class_init(NuvValueAccessibleClass*) {}
void nuv_value_accessible_init(NuvValueAccessible*) {}

struct NuvValueActionAccessible {
  NuvControlAccessible parent_instance;
};
struct NuvValueActionAccessibleClass {
  NuvControlAccessibleClass parent_class;
};
// Derives from the plain control type and not from one of the two above, so it names both
// interfaces itself.
G_DEFINE_TYPE_WITH_CODE(NuvValueActionAccessible, nuv_value_action_accessible,
                        nuv_control_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_VALUE, ValueInit)
                            G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ActionInit))
void nuv_value_action_accessible_class_init(NuvValueActionAccessibleClass*) {}
void nuv_value_action_accessible_init(NuvValueActionAccessible*) {}

// Picks the type from HasValue and Clickable. A GObject cannot change its type afterwards, which
// is why Reread has the object replaced when either flag flips.
GType ObjectType(const TAccessibleInfo& info) {
  if (info.HasValue)
    return info.Clickable ? nuv_value_action_accessible_get_type() : nuv_value_accessible_get_type();
  return info.Clickable ? nuv_action_accessible_get_type() : nuv_control_accessible_get_type();
}

AtkRole RoleOf(Nuv::TAccessibleRole role) {
  switch (role) {
    case Nuv::arLink: return ATK_ROLE_LINK;
    case Nuv::arPanel: return ATK_ROLE_PANEL;
    case Nuv::arPushButton: return ATK_ROLE_PUSH_BUTTON;
    case Nuv::arProgressBar: return ATK_ROLE_PROGRESS_BAR;
    case Nuv::arSlider: return ATK_ROLE_SLIDER;
    // Leaves the switch for the return below, which also answers for a value outside the
    // enumeration.
    case Nuv::arLabel: break;
  }
  return ATK_ROLE_LABEL;
}

// ---------------------------------------------------------------- the drawing area

struct NuvAreaAccessible {
  // The root of the tree. Deriving from GTK's widget accessible keeps its answers for the widget
  // itself; only the children are supplied here.
  GtkWidgetAccessible parent_instance;
};
struct NuvAreaAccessibleClass {
  GtkWidgetAccessibleClass parent_class;
};
G_DEFINE_TYPE(NuvAreaAccessible, nuv_area_accessible, GTK_TYPE_WIDGET_ACCESSIBLE)

TGtk3Accessibility* AreaOwner(AtkObject* object) {
  GtkWidget* widget = gtk_accessible_get_widget(GTK_ACCESSIBLE(object));
  return widget ? static_cast<TGtk3Accessibility*>(g_object_get_data(G_OBJECT(widget), kOwnerKey))
                : nullptr;
}

gint AreaGetNChildren(AtkObject* object) {
  TGtk3Accessibility* owner = AreaOwner(object);
  // A null node stands for the root, which ChildCount and RefChild create when needed.
  return owner ? owner->ChildCount(nullptr) : 0;
}

AtkObject* AreaRefChild(AtkObject* object, gint index) {
  TGtk3Accessibility* owner = AreaOwner(object);
  return owner ? owner->RefChild(nullptr, index) : nullptr;
}

void nuv_area_accessible_class_init(NuvAreaAccessibleClass* klass) {
  ATK_OBJECT_CLASS(klass)->get_n_children = AreaGetNChildren;
  ATK_OBJECT_CLASS(klass)->ref_child = AreaRefChild;
}
void nuv_area_accessible_init(NuvAreaAccessible*) {}

struct NuvDrawingArea {
  // A drawing area type of its own, because GTK chooses the accessible type per widget class and
  // not per widget.
  GtkDrawingArea parent_instance;
};
struct NuvDrawingAreaClass {
  GtkDrawingAreaClass parent_class;
};
G_DEFINE_TYPE(NuvDrawingArea, nuv_drawing_area, GTK_TYPE_DRAWING_AREA)

void nuv_drawing_area_class_init(NuvDrawingAreaClass* klass) {
  gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), nuv_area_accessible_get_type());
  gtk_widget_class_set_accessible_role(GTK_WIDGET_CLASS(klass), ATK_ROLE_DRAWING_AREA);
}
void nuv_drawing_area_init(NuvDrawingArea*) {}

}  // namespace

namespace Nuv {

// Returns a widget with a floating reference, as GTK constructors do; the container it is added to
// takes that over. The class above is meant for this widget: a plain GtkDrawingArea would not list
// the controls.
GtkWidget* NewAccessibleDrawingArea() {
  return GTK_WIDGET(g_object_new(nuv_drawing_area_get_type(), nullptr));
}

// ---------------------------------------------------------------- the mirror

TGtk3Accessibility::TGtk3Accessibility(TWindowEventSink& sink, GtkWidget* area, TRunner run)
    : FSink(sink), FArea(area), FRun(std::move(run)) {
  // Lets AreaOwner find this object. The widget does not own it, so AreaDestroyed has to clear the
  // pointer.
  g_object_set_data(G_OBJECT(FArea), kOwnerKey, this);
  // After GTK's own handlers, which set and clear the mapped flag read here.
  g_signal_connect_after(FArea, "map", G_CALLBACK(HandleMapping), this);
  g_signal_connect_after(FArea, "unmap", G_CALLBACK(HandleMapping), this);
}

TGtk3Accessibility::~TGtk3Accessibility() {
  AreaDestroyed();
  // The idle source holds a plain pointer to this object and must not outlive it.
  if (FFlushSource) g_source_remove(FFlushSource);
}

// Cuts the mirror off from the widget and makes the controls' objects defunct without announcing
// anything. It may be called before the destructor, which calls it again; the second time there is
// nothing left to release.
void TGtk3Accessibility::AreaDestroyed() {
  if (FArea) {
    g_signal_handlers_disconnect_by_data(FArea, this);
    g_object_set_data(G_OBJECT(FArea), kOwnerKey, nullptr);
  }
  FArea = nullptr;
  // These removals will not be announced any more, but each holds two references.
  for (TRemoval& r : FPendingRemovals) {
    g_object_unref(r.Parent);
    g_object_unref(r.Child);
  }
  FPendingRemovals.clear();
  if (FRoot) {
    // Only the children are passed to Forget: the root's object belongs to GTK and is not a
    // NuvControlAccessible, which Forget takes for granted.
    for (auto& child : FRoot->Children) Forget(*child);
    FRoot.reset();
  }
  // Forget has taken out the children's entries; the root's own is still there.
  FNodes.clear();
  FPendingChanged.clear();
  FPendingChildren.clear();
}

// Finds the object of a control, building the missing nodes from the form down. The pointer is
// borrowed, not referenced. For a button on a panel, path holds button then panel, and the walk
// below goes through it backwards: panel first, then button.
AtkObject* TGtk3Accessibility::ObjectOf(TControl& control) {
  if (TNode* node = Node(&control)) return node->Object;
  const TControl* form = &FSink.WindowAccessibleRoot();
  std::vector<TControl*> path;  // the control and its parents below the form
  for (TControl* c = &control; c != form; c = c->Parent()) {
    // Ran out of parents without meeting the form: the control is not in this window.
    if (!c) return nullptr;
    path.push_back(c);
  }
  EnsureRoot();
  TNode* node = FRoot.get();
  for (auto it = path.rbegin(); node && it != path.rend(); ++it) {
    EnsureChildren(*node);
    // Null when the parent does not list this control among its accessible children; the walk then
    // stops and the answer is null.
    node = Node(*it);
  }
  return node ? node->Object : nullptr;
}

// Looks up only and never builds, so a null answer can mean that nobody has asked for the control
// yet.
TGtk3Accessibility::TNode* TGtk3Accessibility::Node(TControl* control) const {
  auto it = FNodes.find(control);
  return it == FNodes.end() ? nullptr : it->second;
}

void TGtk3Accessibility::EnsureRoot() {
  // After AreaDestroyed there is no widget to take an object from, so no root is made again.
  if (FRoot || !FArea) return;
  FRoot = std::make_unique<TNode>();
  FRoot->Control = &FSink.WindowAccessibleRoot();
  // Borrowed from GTK. Reported stays empty for the root, as Reread skips nodes without a parent.
  FRoot->Object = gtk_widget_get_accessible(FArea);
  FNodes[FRoot->Control] = FRoot.get();
}

// Makes the node and its object and enters it in FNodes. Putting it into the parent's Children is
// left to the caller, which knows the place.
std::unique_ptr<TGtk3Accessibility::TNode> TGtk3Accessibility::MakeNode(TControl& control,
                                                                       TNode& parent) {
  auto node = std::make_unique<TNode>();
  node->Control = &control;
  node->Parent = &parent;
  // This first description decides the object's type and role, and is the baseline for later
  // comparisons.
  control.DescribeForAssistiveTechnology(node->Reported);
  node->Object = ATK_OBJECT(g_object_new(ObjectType(node->Reported), nullptr));
  NuvControlAccessible* self = Self(node->Object);
  // From here on the object answers for the control; before, it would have called itself defunct.
  self->owner = this;
  self->node = node.get();
  node->Object->role = RoleOf(node->Reported.Role);
  atk_object_set_parent(node->Object, parent.Object);
  FNodes[&control] = node.get();
  return node;
}

// Reads the child list once; later changes come through ChildrenChanged and Flush. A control that
// already has a node is passed over, since FNodes holds one node per control.
void TGtk3Accessibility::EnsureChildren(TNode& node) {
  if (node.ChildrenKnown || !node.Control) return;
  node.ChildrenKnown = true;
  std::vector<TControl*> controls;
  node.Control->AccessibleChildren(controls);
  for (TControl* c : controls)
    if (!Node(c)) node.Children.push_back(MakeNode(*c, node));
}

int TGtk3Accessibility::ChildCount(TNode* node) {
  if (!node) {
    EnsureRoot();
    node = FRoot.get();
    if (!node) return 0;
  }
  EnsureChildren(*node);
  return static_cast<int>(node->Children.size());
}

AtkObject* TGtk3Accessibility::RefChild(TNode* node, int index) {
  if (!node) {
    EnsureRoot();
    node = FRoot.get();
    if (!node) return nullptr;
  }
  EnsureChildren(*node);
  if (index < 0 || static_cast<size_t>(index) >= node->Children.size()) return nullptr;
  // The node keeps its own reference; the added one goes to the caller.
  return ATK_OBJECT(g_object_ref(node->Children[static_cast<size_t>(index)]->Object));
}

// Searches the siblings, so the index is right after any insertion or removal. The root gives -1.
int TGtk3Accessibility::IndexInParent(const TNode* node) const {
  if (!node || !node->Parent) return -1;
  const auto& siblings = node->Parent->Children;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == node) return static_cast<int>(i);
  return -1;
}

// Turns the control's bounds in the form into the asked coordinates. With a control at (50, 45)
// and the area's window at (100, 80) on the screen, the screen position is (150, 125). If the
// top-level window starts at (90, 50), the window position is (60, 75). Relative to a parent at
// (30, 40) it is (20, 5). On an early return the outputs are left as they were.
void TGtk3Accessibility::Extents(const TNode& node, AtkCoordType coords, gint* x, gint* y,
                                 gint* w, gint* h) const {
  if (!node.Control || !FArea) return;
  GdkWindow* window = gtk_widget_get_window(FArea);
  if (!window) return;
  TAccessibleInfo info;
  node.Control->DescribeForAssistiveTechnology(info);
  // The drawing area's window is the form's client area: form coordinates start at its origin.
  gint ox = 0, oy = 0;
  if (coords == ATK_XY_SCREEN || coords == ATK_XY_WINDOW) {
    gdk_window_get_origin(window, &ox, &oy);
    if (coords == ATK_XY_WINDOW) {
      gint tx = 0, ty = 0;
      // Taking the top-level's origin from the area's leaves the area's offset within its window.
      gdk_window_get_origin(gdk_window_get_toplevel(window), &tx, &ty);
      ox -= tx;
      oy -= ty;
    }
  } else if (node.Parent && node.Parent != FRoot.get() && node.Parent->Control) {
    TAccessibleInfo parent;
    node.Parent->Control->DescribeForAssistiveTechnology(parent);
    // The parent's bounds are form coordinates too, so subtracting its corner is enough. Direct
    // children of the form skip this and keep an offset of zero.
    ox = -parent.Bounds.Left;
    oy = -parent.Bounds.Top;
  }
  *x = SaturateToInt32(int64_t{ox} + info.Bounds.Left);
  *y = SaturateToInt32(int64_t{oy} + info.Bounds.Top);
  *w = info.Bounds.Width();
  *h = info.Bounds.Height();
}

// Speaks for the window alone; callers check the control's own asVisible themselves.
bool TGtk3Accessibility::Showing(const TNode&) const { return FArea && gtk_widget_get_mapped(FArea); }

// Runs the control's click through the runner given to the constructor. Control and result are
// locals, so nothing of the node is read after the click. If the runner does not call the
// function, the answer is false.
bool TGtk3Accessibility::Click(TNode& node) {
  TControl* control = node.Control;
  if (!control) return false;
  bool done = false;
  // A copy: the click may close the window, and this object with it.
  TRunner run = FRun;
  run([&] { done = control->AccessibleClick(); });
  return done;
}

bool TGtk3Accessibility::SetValue(TNode& node, int32_t value) {
  TControl* control = node.Control;
  if (!control) return false;
  bool done = false;
  // Copied for the same reason as in Click: a handler of the new value may close the window.
  TRunner run = FRun;
  run([&] { done = control->AccessibleSetValue(value); });
  return done;
}

bool TGtk3Accessibility::Focus(TNode& node) {
  TControl* control = node.Control;
  if (!control || !FArea) return false;
  // As GTK's own widgets do: the window comes to the front to take the keyboard focus.
  GtkWidget* window = gtk_widget_get_toplevel(FArea);
  bool done = false;
  TRunner run = FRun;
  run([&] { done = control->AccessibleFocus(); });
  // Nothing is raised when the control refused the focus or the window is active already. For an
  // area not yet in a window, GTK returns the topmost widget, which the type check rules out.
  if (done && GTK_IS_WINDOW(window) && !gtk_window_is_active(GTK_WINDOW(window)))
    gtk_window_present(GTK_WINDOW(window));
  return done;
}

// ---------------------------------------------------------------- changes

namespace {
template <class T>
void AddOnce(std::vector<T>& list, T item) {
  // Keeps the order of the first reports, and one entry however often a control reports.
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void Erase(std::vector<T>& list, T item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

// Notes the control only. What changed is found in Flush by comparing descriptions, so many
// reports before the next flush end in one announcement per difference.
void TGtk3Accessibility::Changed(TControl& control) {
  if (!Node(&control)) return;
  AddOnce(FPendingChanged, &control);
  ScheduleFlush();
}

void TGtk3Accessibility::ChildrenChanged(TControl& parent) {
  TNode* node = Node(&parent);
  if (!node || !node->ChildrenKnown) return;
  // Nodes of departed children go at once, since their controls may not live until the flush. New
  // children can wait for it.
  DropMissingChildren(*node);
  AddOnce(FPendingChildren, &parent);
  ScheduleFlush();
}

// Takes the control and everything below it out of the mirror at once. The root is left alone: it
// goes with the area.
void TGtk3Accessibility::Removed(TControl& control) {
  TNode* node = Node(&control);
  if (!node || !node->Parent) return;
  const int index = IndexInParent(node);
  if (index >= 0) Drop(*node->Parent, static_cast<size_t>(index));
}

void TGtk3Accessibility::DropMissingChildren(TNode& node) {
  std::vector<TControl*> controls;
  node.Control->AccessibleChildren(controls);
  // From the back, so that dropping one child leaves the indices still to be visited unchanged.
  for (size_t i = node.Children.size(); i-- > 0;)
    if (std::find(controls.begin(), controls.end(), node.Children[i]->Control) == controls.end())
      Drop(node, i);
}

// Detaches a child at once and leaves the announcement to Flush. The index is that of the list at
// this moment: dropping C and then A from A, B, C records 2 and then 0, which is right when
// replayed in the same order.
void TGtk3Accessibility::Drop(TNode& parent, size_t index) {
  std::unique_ptr<TNode> node = std::move(parent.Children[index]);
  parent.Children.erase(parent.Children.begin() + static_cast<std::ptrdiff_t>(index));
  // Both references are taken before Forget releases the node's own, so the signal can still name
  // the objects.
  FPendingRemovals.push_back(TRemoval{ATK_OBJECT(g_object_ref(parent.Object)),
                                      ATK_OBJECT(g_object_ref(node->Object)),
                                      static_cast<int>(index)});
  Forget(*node);
  ScheduleFlush();
}

// Makes a node and all below it defunct and removes every trace of their controls. Not for the
// root, whose object is of another type.
void TGtk3Accessibility::Forget(TNode& node) {
  for (auto& child : node.Children) Forget(*child);
  node.Children.clear();
  FNodes.erase(node.Control);
  // A control that is going must not be read by a later flush.
  Erase(FPendingChanged, node.Control);
  Erase(FPendingChildren, node.Control);
  NuvControlAccessible* self = Self(node.Object);
  // Cleared before the reference is released, because a client may keep the object and go on
  // asking it.
  self->owner = nullptr;
  self->node = nullptr;
  g_object_unref(node.Object);
  node.Object = nullptr;
  node.Control = nullptr;
}

void TGtk3Accessibility::HandleMapping(GtkWidget* area, gpointer self) {
  auto* a = static_cast<TGtk3Accessibility*>(self);
  // Without a root no client has looked at the tree yet, and there is nobody to tell.
  if (a->FRoot) a->AnnounceShowing(*a->FRoot, gtk_widget_get_mapped(area));
}

// Goes by the states last reported and not by a new reading, so it agrees with what clients were
// told before.
void TGtk3Accessibility::AnnounceShowing(TNode& node, bool showing) {
  for (auto& child : node.Children) {
    if (child->Reported.States & asVisible)
      atk_object_notify_state_change(child->Object, ATK_STATE_SHOWING, showing);
    AnnounceShowing(*child, showing);
  }
}

void TGtk3Accessibility::ScheduleFlush() {
  // One pending flush serves all reports that arrive before it runs.
  if (FFlushSource) return;
  // After the paint cycle's idle: announcements describe what is on screen.
  FFlushSource = g_idle_add_full(G_PRIORITY_HIGH_IDLE + 30, HandleFlush, this, nullptr);
}

gboolean TGtk3Accessibility::HandleFlush(gpointer self) {
  auto* a = static_cast<TGtk3Accessibility*>(self);
  // Cleared first, so that changes reported during the flush, and the replacements it makes
  // itself, can schedule another.
  a->FFlushSource = 0;
  a->Flush();
  return G_SOURCE_REMOVE;
}

void TGtk3Accessibility::Flush() {
  // Structure first, so that state and value announcements name objects in the tree.
  std::vector<TControl*> parents = std::move(FPendingChildren);
  // A moved-from vector has no promised content, so it is emptied explicitly before new entries
  // arrive.
  FPendingChildren.clear();
  struct TAddition {
    AtkObject* Parent;
    AtkObject* Child;
    int Index;
  };
  std::vector<TAddition> additions;
  // Children that stay but change places (a new tab order): each leaves its old index and
  // takes its new one among those that stay, between the removals and the additions so that
  // every index is one of the list as it is at that moment.
  struct TMove {
    AtkObject* Parent;
    AtkObject* Child;
    int From;
    int To;
  };
  std::vector<TMove> moves;
  for (TControl* p : parents) {
    // Looked up again because work on an earlier parent may have dropped this one.
    TNode* node = Node(p);
    if (!node || !node->ChildrenKnown) continue;
    // The list may have changed again since the report.
    DropMissingChildren(*node);
    // The order clients know, less the children just dropped: the starting point for working out
    // the moves.
    std::vector<AtkObject*> keptBefore;
    for (const auto& n : node->Children) keptBefore.push_back(n->Object);
    std::vector<TControl*> controls;
    node->Control->AccessibleChildren(controls);
    std::vector<std::unique_ptr<TNode>> children;
    std::vector<bool> added;
    for (TControl* c : controls) {
      // A child that stays keeps its node and object, so references held by clients stay good.
      // Entries already moved out are null, hence the test of n.
      auto it = std::find_if(node->Children.begin(), node->Children.end(),
                             [&](const auto& n) { return n && n->Control == c; });
      added.push_back(it == node->Children.end());
      if (it != node->Children.end()) {
        children.push_back(std::move(*it));
        continue;
      }
      // Still placed elsewhere in the tree: its old place is given up first.
      if (TNode* old = Node(c); old && old->Parent) Drop(*old->Parent, static_cast<size_t>(IndexInParent(old)));
      children.push_back(MakeNode(*c, *node));
      additions.push_back(TAddition{node->Object, children.back()->Object,
                                    static_cast<int>(children.size() - 1)});
    }
    // The same objects in their new order, without the added ones.
    std::vector<AtkObject*> staying;
    for (size_t i = 0; i < children.size(); ++i)
      if (!added[i]) staying.push_back(children[i]->Object);
    std::vector<AtkObject*> order = std::move(keptBefore);
    // Replays the reordering on a copy, one move at a time. From A, B, C to C, A, B, place 0 wants
    // C, found at 2, so a move from 2 to 0 is noted. The copy then reads C, A, B and the other
    // places match, so one move is enough.
    for (size_t i = 0; i < staying.size() && i < order.size(); ++i) {
      if (order[i] == staying[i]) continue;
      // Places before i are settled, so the search starts at i.
      const auto from = std::find(order.begin() + static_cast<std::ptrdiff_t>(i), order.end(), staying[i]);
      // Held: a later parent of this walk may still drop the child before it is announced.
      moves.push_back(TMove{ATK_OBJECT(g_object_ref(node->Object)), ATK_OBJECT(g_object_ref(staying[i])),
                            static_cast<int>(from - order.begin()), static_cast<int>(i)});
      order.erase(from);
      order.insert(order.begin() + static_cast<std::ptrdiff_t>(i), staying[i]);
    }
    node->Children = std::move(children);
  }
  // Taken only after the loop, which adds removals of its own through Drop.
  std::vector<TRemoval> removals = std::move(FPendingRemovals);
  FPendingRemovals.clear();
  for (TRemoval& r : removals) {
    g_signal_emit_by_name(r.Parent, "children-changed::remove", r.Index, r.Child);
    g_object_unref(r.Parent);
    g_object_unref(r.Child);
  }
  for (const TMove& m : moves) {
    // The signal knows adding and removing only, so a move is told as one after the other.
    g_signal_emit_by_name(m.Parent, "children-changed::remove", m.From, m.Child);
    g_signal_emit_by_name(m.Parent, "children-changed::add", m.To, m.Child);
    g_object_unref(m.Parent);
    g_object_unref(m.Child);
  }
  // Indices are those of the finished list, and rise within a parent. With A, B becoming X, A, Y,
  // B, X goes in at 0 and then Y at 2, each correct at its moment.
  for (const TAddition& a : additions)
    g_signal_emit_by_name(a.Parent, "children-changed::add", a.Index, a.Child);

  // Taken after the structural work, whose drops have removed departed controls from this list.
  std::vector<TControl*> changed = std::move(FPendingChanged);
  FPendingChanged.clear();
  std::vector<AtkObject*> focused;
  std::vector<TControl*> replaced;
  // In tree order, a container before what it holds, whatever order the reports came in.
  if (!changed.empty() && FRoot) Reread(*FRoot, changed, false, focused, replaced);
  // The focus leaves one control before it reaches the next.
  for (AtkObject* object : focused) atk_object_notify_state_change(object, ATK_STATE_FOCUSED, TRUE);
  // Dropping waits until here because Reread walks the very lists that Drop shortens. Drop
  // schedules another flush, and with the parent noted as pending, that flush makes a new object
  // of the right type and announces it.
  for (TControl* c : replaced) {
    TNode* node = Node(c);
    if (!node || !node->Parent) continue;
    TNode& parent = *node->Parent;
    Drop(parent, static_cast<size_t>(IndexInParent(node)));
    AddOnce(FPendingChildren, parent.Control);
  }
}

// Walks the tree, compares each affected control with what was last reported and announces the
// differences. Once a changed control is met, inside stays true for everything below it, so
// disabling a panel also has its buttons read again. Newly focused objects and those needing
// replacement are handed back to Flush.
void TGtk3Accessibility::Reread(TNode& node, const std::vector<TControl*>& changed, bool inside,
                                std::vector<AtkObject*>& focused, std::vector<TControl*>& replaced) {
  // What a control describes may follow from its parents (enabled, visible, its place).
  inside = inside || std::find(changed.begin(), changed.end(), node.Control) != changed.end();
  // The root is skipped: its object is GTK's and has no earlier description here.
  if (inside && node.Parent) {
    TAccessibleInfo now;
    node.Control->DescribeForAssistiveTechnology(now);
    // A reference into the node, valid for comparing only until Reported is overwritten below.
    const TAccessibleInfo& was = node.Reported;
    if (now.Role != was.Role || now.Clickable != was.Clickable || now.HasValue != was.HasValue) {
      // Another kind of object: replaced once the walk is over.
      replaced.push_back(node.Control);
      // Its children need no reading: they go with it, and new nodes start from a fresh
      // description.
      return;
    }
    AtkObject* object = node.Object;
    if (now.Name != was.Name) g_object_notify(G_OBJECT(object), "accessible-name");
    if (now.Description != was.Description) g_object_notify(G_OBJECT(object), "accessible-description");
    // The states in exactly one of the two readings: from enabled and focused to enabled and
    // pressed, that is focused and pressed.
    const TAccessibleStates flipped = now.States ^ was.States;
    for (const TStateMap& m : kStates) {
      if (!(flipped & m.State)) continue;
      const bool on = now.States.Contains(m.State);
      // A gained focus is held back for Flush, while a lost one is announced right here.
      if (m.State == asFocused && on) {
        focused.push_back(object);
        continue;
      }
      for (AtkStateType s : m.Atk)
        if (s != ATK_STATE_INVALID) atk_object_notify_state_change(object, s, on);
      // While the area is unmapped nothing is showing either way; HandleMapping announces it when
      // the area appears.
      if (m.State == asVisible && Showing(node)) atk_object_notify_state_change(object, ATK_STATE_SHOWING, on);
    }
    if (now.HasValue && (now.Current != was.Current || now.Minimum != was.Minimum ||
                         now.Maximum != was.Maximum))
      g_object_notify(G_OBJECT(object), "accessible-value");
    const bool moved = now.Bounds != was.Bounds;
    node.Reported = std::move(now);
    if (moved) {
      // Starts zeroed because Extents writes nothing while the area has no window.
      AtkRectangle r{};
      Extents(node, ATK_XY_SCREEN, &r.x, &r.y, &r.width, &r.height);
      g_signal_emit_by_name(object, "bounds-changed", &r);
    }
  }
  // Unchanged controls are passed through as well, since a changed one may lie below them.
  for (auto& child : node.Children) Reread(*child, changed, inside, focused, replaced);
}

}  // namespace Nuv
