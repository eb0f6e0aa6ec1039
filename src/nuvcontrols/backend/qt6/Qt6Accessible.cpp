// The layer's accessible descriptions as Qt's accessible interfaces, which Qt's own AT-SPI
// bridge shows to assistive technology.
#include <nuvcontrols/backend/qt6/internal/Qt6Accessible.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QWidget>
#include <QWindow>
#include <vector>

#include <algorithm>

#include <nuvcontrols/ui/WinControl.h>

namespace Nuv::Qt6 {

namespace {

// A role without a case of its own is told to Qt as StaticText, as arLabel is, so a new role in
// the layer is read as plain text until it gets a line here.
QAccessible::Role RoleOf(TAccessibleRole role) {
  switch (role) {
    case arLink: return QAccessible::Link;
    case arPanel: return QAccessible::Pane;
    case arPushButton: return QAccessible::Button;
    case arProgressBar: return QAccessible::ProgressBar;
    case arSlider: return QAccessible::Slider;
    case arLabel:
    default: return QAccessible::StaticText;
  }
}

// Disabled, invisible and offscreen are the layer's flags turned round: a control with just
// asEnabled and asVisible sets no flag at all. Flush translates the same flags once more for its
// change events, so a flag added here needs its line there too.
QAccessible::State StateOf(TAccessibleStates s) {
  QAccessible::State q;
  q.disabled = !(s & asEnabled);
  q.invisible = !(s & asVisible);
  q.offscreen = !(s & asVisible);
  q.focusable = s.Contains(asFocusable);
  q.focused = s.Contains(asFocused);
  q.pressed = s.Contains(asPressed);
  q.defaultButton = s.Contains(asDefault);
  q.busy = s.Contains(asBusy);
  return q;
}

// The list is gathered anew on each call, so an index holds only until the control tree changes.
std::vector<TControl*> ChildrenOf(const TControl& c) {
  std::vector<TControl*> out;
  c.AccessibleChildren(out);
  return out;
}

// A control's or a window's children as Qt asks for them: by index, by interface and by point.
QAccessibleInterface* ChildInterface(TQt6Accessibility& owner, const std::vector<TControl*>& c,
                                     int index) {
  // An index of -1 or of size() gives null; for a good one the owner makes the child's interface
  // if it has none yet.
  return index >= 0 && index < static_cast<int>(c.size()) ? owner.InterfaceFor(c[index]) : nullptr;
}
// Comparing pointers works because a control keeps one interface for as long as it is registered.
// The search may itself register the controls it passes on the way.
int IndexOfChildInterface(TQt6Accessibility& owner, const std::vector<TControl*>& c,
                          const QAccessibleInterface* child) {
  for (size_t i = 0; i < c.size(); ++i)
    if (owner.InterfaceFor(c[i]) == child) return static_cast<int>(i);
  return -1;
}
// The point is in screen coordinates, as rect() is. Direct children only are tried; a caller goes
// deeper by asking the child it gets.
QAccessibleInterface* ChildInterfaceAt(const QAccessibleInterface& parent, int x, int y) {
  for (int i = 0; i < parent.childCount(); ++i)
    if (QAccessibleInterface* c = parent.child(i); c && c->rect().contains(x, y)) return c;
  return nullptr;
}

const QString kClick = QStringLiteral("click");

}  // namespace

// One control, for as long as it is in the window.
class TControlAccessible final : public QAccessibleInterface,
                                 public QAccessibleActionInterface,
                                 public QAccessibleValueInterface {
 public:
  TControlAccessible(TQt6Accessibility& owner, TControl& control) : FOwner(&owner), FControl(&control) {}
  // Cuts the interface off from its control before Qt deletes it. From then on isValid() is false,
  // parent and children are null and Info() is a default description, so a late question reaches
  // no freed control.
  void Forget() { FControl = nullptr; }

  bool isValid() const override { return FControl != nullptr; }
  // A control is no QObject, so Qt cannot look its interface up by object; InterfaceFor registers
  // it by id instead.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FOwner->Widget()->window()->windowHandle(); }
  QAccessibleInterface* parent() const override {
    if (!FControl) return nullptr;
    TControl* p = FControl->Parent();
    // A control directly on the form has the window's interface as its parent, since that is the
    // one that lists the form's children. Both directions must agree or a client walking the tree
    // gets lost.
    if (!p || p == &FOwner->Form()) return FOwner->Root();
    return FOwner->InterfaceFor(p);
  }
  QAccessibleInterface* child(int index) const override {
    if (!FControl) return nullptr;
    return ChildInterface(*FOwner, ChildrenOf(*FControl), index);
  }
  int childCount() const override { return FControl ? static_cast<int>(ChildrenOf(*FControl).size()) : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!FControl) return -1;
    return IndexOfChildInterface(*FOwner, ChildrenOf(*FControl), child);
  }
  QAccessibleInterface* childAt(int x, int y) const override { return ChildInterfaceAt(*this, x, y); }
  QString text(QAccessible::Text t) const override {
    const TAccessibleInfo i = Info();
    if (t == QAccessible::Name) return QString::fromStdString(i.Name);
    if (t == QAccessible::Description) return QString::fromStdString(i.Description);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const TRect b = Info().Bounds;
    // Bounds are taken as the widget's coordinates and mapped to the screen at each call, so a
    // moved window needs no update here.
    const QPoint origin = FOwner->Widget()->mapToGlobal(QPoint(b.Left, b.Top));
    return QRect(origin, QSize(b.Width(), b.Height()));
  }
  QAccessible::Role role() const override { return RoleOf(Info().Role); }
  QAccessible::State state() const override { return StateOf(Info().States); }
  // Qt's pairs read "the first is <relation> of this one": a control's label is its Label
  // (the bridge's labelled-by), a label's control is Labelled by it (label-for).
  QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> out;
    const TAccessibleInfo i = Info();
    const std::pair<TControl*, QAccessible::Relation> related[] = {
        {i.LabelledBy, QAccessible::Label}, {i.LabelFor, QAccessible::Labelled}};
    // match is a set of flags, so one call may ask for both relations. A control that is absent,
    // in another window or not shown adds no pair.
    for (const auto& [control, relation] : related)
      if (control && (match & relation))
        if (QAccessibleInterface* other = FOwner->InterfaceInWindow(control))
          out.append({other, relation});
    return out;
  }
  // The cast to the wanted base comes before the result turns into void*: each base lies at its
  // own address inside the object, and a bare this would point to the wrong one. The answer
  // follows the present description, so it can change during the control's life.
  void* interface_cast(QAccessible::InterfaceType type) override {
    const TAccessibleInfo i = Info();
    if (type == QAccessible::ActionInterface && i.Clickable)
      return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::ValueInterface && i.HasValue)
      return static_cast<QAccessibleValueInterface*>(this);
    return nullptr;
  }

  // ---- action: the layer's click, run like input
  QStringList actionNames() const override { return Info().Clickable ? QStringList{kClick} : QStringList{}; }
  QString localizedActionName(const QString& name) const override { return name; }
  QString localizedActionDescription(const QString&) const override { return {}; }
  void doAction(const QString& name) override {
    if (name != kClick || !FControl) return;
    // The click may remove controls and this interface with them, so the lambda holds the control
    // rather than this, and no member is touched after Run.
    TControl* c = FControl;
    FOwner->Run([c] { c->AccessibleClick(); });
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name != kClick) return {};
    const std::string k = Info().KeyBinding;
    // A binding of "s" gives "<Alt>s". Without one the list still has an entry for the action, an
    // empty string; an unknown action gives an empty list.
    return {k.empty() ? QString() : QStringLiteral("<Alt>") + QString::fromStdString(k)};
  }

  // ---- value: the range of the description, set through the control's setter
  QVariant currentValue() const override { return Info().Current; }
  void setCurrentValue(const QVariant& value) override {
    if (!FControl || !Info().ValueSettable) return;
    TControl* c = FControl;
    // Converting a double outside the int32_t range is undefined, so it is clamped first:
    // 3000000000 becomes 2147483647. A fraction is cut towards zero, 2.9 to 2.
    const int32_t v = static_cast<int32_t>(std::clamp(value.toDouble(), -2147483648.0, 2147483647.0));
    FOwner->Run([c, v] { c->AccessibleSetValue(v); });
  }
  QVariant maximumValue() const override { return Info().Maximum; }
  QVariant minimumValue() const override { return Info().Minimum; }
  QVariant minimumStepSize() const override { return Info().Increment; }

  // Asks the control afresh every time and keeps nothing, so Qt's questions get the present state.
  // Flush compares this with the copy in FAnnounced to find what changed.
  TAccessibleInfo Info() const {
    TAccessibleInfo i;
    if (FControl) FControl->DescribeForAssistiveTechnology(i);
    return i;
  }

 private:
  TQt6Accessibility* FOwner;
  TControl* FControl;
};

namespace {

// The window: Qt's own accessible for a top-level widget (or a program's widget holding a
// form inside its window), whose children are the form's.
class TWindowAccessible final : public QAccessibleWidget {
 public:
  TWindowAccessible(QWidget* widget, TQt6Accessibility& owner)
      : QAccessibleWidget(widget, QAccessible::Window), FOwner(owner) {
    // The window's interface is made on demand, so this is where the owner learns that the tree is
    // being read.
    FOwner.Activate();
  }
  // The program's widget is laid out inside its window, wherever it was made.
  QAccessible::Role role() const override {
    return widget()->isWindow() ? QAccessible::Window : QAccessible::Client;
  }
  // QAccessibleWidget would count child QWidgets. The form's controls are none, so the count,
  // child, index and point lookups are all replaced, and must go on using the same list.
  int childCount() const override { return static_cast<int>(ChildrenOf(FOwner.Form()).size()); }
  QAccessibleInterface* child(int index) const override {
    return ChildInterface(FOwner, ChildrenOf(FOwner.Form()), index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return IndexOfChildInterface(FOwner, ChildrenOf(FOwner.Form()), child);
  }
  QAccessibleInterface* childAt(int x, int y) const override { return ChildInterfaceAt(*this, x, y); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->isWindow()) return widget()->windowTitle();
    return QAccessibleWidget::text(t);
  }

 private:
  TQt6Accessibility& FOwner;
};

}  // namespace

QAccessibleInterface* NewWindowAccessible(QWidget* widget, TQt6Accessibility& accessibility) {
  return new TWindowAccessible(widget, accessibility);
}

TQt6Accessibility::TQt6Accessibility(TWindowEventSink& sink, QWidget* widget,
                                     std::function<void(const std::function<void()>&)> operation)
    : FSink(sink), FWidget(widget), FOperation(std::move(operation)) {}

TQt6Accessibility::~TQt6Accessibility() {
  for (auto& [control, id] : FIds) {
    // FIds holds ids of TControlAccessible objects alone, as InterfaceFor is what fills it, so the
    // cast holds. Forget comes first because the id no longer leads to the object after the
    // deletion.
    static_cast<TControlAccessible*>(QAccessible::accessibleInterface(id))->Forget();
    QAccessible::deleteAccessibleInterface(id);
  }
}

QAccessibleInterface* TQt6Accessibility::Root() { return QAccessible::queryAccessibleInterface(FWidget); }

QAccessibleInterface* TQt6Accessibility::InterfaceFor(TControl* control) {
  if (!control) return nullptr;
  // Qt owns the registered interface; FIds remembers its id, so a second request returns the same
  // object.
  if (auto it = FIds.find(control); it != FIds.end()) return QAccessible::accessibleInterface(it->second);
  auto* made = new TControlAccessible(*this, *control);
  FIds[control] = QAccessible::registerAccessibleInterface(made);
  // What the control says now counts as already announced, so the first Flush reports later
  // changes only.
  FAnnounced[control] = made->Info();
  return made;
}

QAccessibleInterface* TQt6Accessibility::InterfaceInWindow(TControl* control) {
  // A control of another window has its interface there, or none while it is not shown.
  if (control == &Form()) return Root();
  // Walks up to the form. Running out of parents means another window, and a hidden ancestor hides
  // the control: a visible label on a hidden panel gives null. A null control ends at the first
  // step.
  for (const TControl* c = control; c != &Form(); c = c->Parent())
    if (!c || !c->Visible()) return nullptr;
  return InterfaceFor(control);
}

// Only leaves a mark; the control is read in Flush, so many changes before it cost one comparison.
void TQt6Accessibility::Changed(TControl& control) {
  if (!FActive) return;
  FMarked.insert(&control);
}

void TQt6Accessibility::ChildrenChanged(TControl& parent) {
  if (!FActive) return;
  FReordered.insert(&parent);
  // The parent is marked as well because Flush returns at once when FMarked is empty, which would
  // leave the reorder waiting.
  FMarked.insert(&parent);
}

void TQt6Accessibility::Removed(TControl& control) {
  // The control and every registered one inside it.
  for (auto it = FIds.begin(); it != FIds.end();) {
    bool inside = false;
    // Goes up the Parent links, so the control and its contents must still be joined when this is
    // called; otherwise the inner ones are not found.
    for (const TControl* c = it->first; c; c = c->Parent())
      if (c == &control) inside = true;
    if (!inside) {
      ++it;
      continue;
    }
    auto* iface = static_cast<TControlAccessible*>(QAccessible::accessibleInterface(it->second));
    // The event goes out while the interface is registered and can still describe its control;
    // only then is it cut off and deleted.
    QAccessibleEvent gone(iface, QAccessible::ObjectDestroyed);
    QAccessible::updateAccessibility(&gone);
    iface->Forget();
    QAccessible::deleteAccessibleInterface(it->second);
    // No set may keep the address: a new control made at the same place would inherit the old
    // one's marks and announced state.
    FAnnounced.erase(it->first);
    FMarked.erase(it->first);
    FReordered.erase(it->first);
    it = FIds.erase(it);
  }
}

void TQt6Accessibility::Flush() {
  if (FMarked.empty()) return;
  std::set<TControl*> marked;
  // The marks move to local sets, so one made while the events go out waits for the next Flush and
  // does not disturb this one.
  marked.swap(FMarked);
  std::set<TControl*> reordered;
  reordered.swap(FReordered);
  // A mark stands for the control and what it holds: every registered one inside it.
  std::vector<TControl*> read;
  // Collects the controls first, so that FIds is not being walked while events are sent.
  // Unregistered controls are left out, as no client has been given them.
  for (auto& [control, id] : FIds)
    for (const TControl* c = control; c; c = c->Parent())
      if (marked.count(const_cast<TControl*>(c))) {
        read.push_back(control);
        break;
      }
  QAccessibleInterface* focusGained = nullptr;
  for (TControl* control : read) {
    auto* iface = static_cast<TControlAccessible*>(QAccessible::accessibleInterface(FIds[control]));
    const TAccessibleInfo now = iface->Info();
    TAccessibleInfo& was = FAnnounced[control];
    if (now.Name != was.Name) {
      QAccessibleEvent e(iface, QAccessible::NameChanged);
      QAccessible::updateAccessibility(&e);
    }
    if (now.Description != was.Description) {
      QAccessibleEvent e(iface, QAccessible::DescriptionChanged);
      QAccessible::updateAccessibility(&e);
    }
    if (now.States != was.States) {
      // The exclusive or keeps the flags that differ. From enabled to enabled and focused, only
      // focused is set in changed: it names what flipped, and the new value is read from state().
      const TAccessibleStates d = now.States ^ was.States;
      QAccessible::State changed;
      changed.disabled = d.Contains(asEnabled);
      changed.invisible = changed.offscreen = d.Contains(asVisible);
      changed.focusable = d.Contains(asFocusable);
      changed.focused = d.Contains(asFocused);
      changed.pressed = d.Contains(asPressed);
      changed.defaultButton = d.Contains(asDefault);
      changed.busy = d.Contains(asBusy);
      QAccessibleStateChangeEvent e(iface, changed);
      QAccessible::updateAccessibility(&e);
      if ((d & asFocused) && (now.States & asFocused)) focusGained = iface;
    }
    // A control that has just gained a value is announced even if Current is the same number as
    // before, for example 0 both times.
    if (now.HasValue && (now.Current != was.Current || !was.HasValue)) {
      QAccessibleValueChangeEvent e(iface, now.Current);
      QAccessible::updateAccessibility(&e);
    }
    if (now.Bounds != was.Bounds) {
      QAccessibleEvent e(iface, QAccessible::LocationChanged);
      QAccessible::updateAccessibility(&e);
    }
    was = now;
  }
  // A parent other than the form that has no interface is skipped rather than given one just for
  // the event. The form is not in FIds; the window's interface speaks for it.
  for (TControl* parent : reordered) {
    QAccessibleInterface* iface =
        parent == &Form() ? Root() : (FIds.count(parent) ? InterfaceFor(parent) : nullptr);
    if (!iface) continue;
    QAccessibleEvent e(iface, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&e);
  }
  // The focus leaves before it arrives.
  if (focusGained) {
    QAccessibleEvent e(focusGained, QAccessible::Focus);
    QAccessible::updateAccessibility(&e);
  }
}

}  // namespace Nuv::Qt6
