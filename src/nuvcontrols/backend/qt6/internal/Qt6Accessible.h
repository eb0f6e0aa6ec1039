#pragma once
#include <functional>
#include <map>
#include <set>

#include <nuvcontrols/ui/Accessible.h>
#include <nuvcontrols/ui/Backend.h>

class QAccessibleInterface;
class QWidget;

namespace Nuv::Qt6 {

class TControlAccessible;

// Assistive technology's view of one window through Qt: the window's widget gets an
// accessible of its own whose children are interfaces made from the layer's descriptions
// (TControl::DescribeForAssistiveTechnology), built when Qt's bridge first asks for them. A report of
// the layer only marks a control; the next flush (after the paint cycle) reads the marked
// ones again and announces what differs from what was announced last. A control that leaves
// the window is taken out at once, so no interface ever reads a control that is gone.
class TQt6Accessibility {
 public:
  // operation runs what a reader does to a control like input: the paint cycle after it.
  TQt6Accessibility(TWindowEventSink& sink, QWidget* widget,
                    std::function<void(const std::function<void()>&)> operation);
  ~TQt6Accessibility();
  TQt6Accessibility(const TQt6Accessibility&) = delete;
  TQt6Accessibility& operator=(const TQt6Accessibility&) = delete;

  bool Active() const { return FActive; }
  void Changed(TControl& control);
  void ChildrenChanged(TControl& parent);
  void Removed(TControl& control);
  // Announces what changed since the last flush.
  void Flush();

  // For the interfaces.
  QAccessibleInterface* Root();
  QAccessibleInterface* InterfaceFor(TControl* control);
  // InterfaceFor a control of this window's tree (visible, the form's own or inside it); null
  // for any other, whose interface belongs to its own window.
  QAccessibleInterface* InterfaceInWindow(TControl* control);
  TControl& Form() { return FSink.WindowAccessibleRoot(); }
  QWidget* Widget() const { return FWidget; }
  void Run(const std::function<void()>& operation) { FOperation(operation); }
  void Activate() { FActive = true; }

 private:
  TWindowEventSink& FSink;
  QWidget* FWidget;
  std::function<void(const std::function<void()>&)> FOperation;
  bool FActive = false;
  std::map<TControl*, unsigned> FIds;  // QAccessible::Id of each control's interface
  std::map<TControl*, TAccessibleInfo> FAnnounced;
  std::set<TControl*> FMarked;
  std::set<TControl*> FReordered;
};

// The accessible of the window's widget: Qt's own for a window, with the form's children.
QAccessibleInterface* NewWindowAccessible(QWidget* widget, TQt6Accessibility& accessibility);

}  // namespace Nuv::Qt6
