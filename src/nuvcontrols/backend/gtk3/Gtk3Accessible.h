#pragma once
#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <nuvcontrols/ui/Backend.h>
#include <nuvcontrols/ui/Accessible.h>

namespace Nuv {

// A drawing area whose accessible object lists the controls of the window it belongs to
// (see TGtk3Accessibility); otherwise a plain GtkDrawingArea.
GtkWidget* NewAccessibleDrawingArea();

// The window's controls as ATK objects beneath its drawing area, reaching assistive
// technology through the ATK bridge GTK loads. Nothing is built until the bridge asks for
// the drawing area's children; from then on the objects mirror the layer's accessible tree
// (TControl::AccessibleChildren), read their names, states, values and places live from
// the controls, and announce what changed at the next idle moment, compared with what was
// last announced, so that a report from the layer costs nothing when nothing differs.
class TGtk3Accessibility {
 public:
  // Runs a layer operation the way window input runs (the paint cycle after it); the
  // window may be gone when it returns.
  using TRunner = std::function<void(const std::function<void()>&)>;

  TGtk3Accessibility(TWindowEventSink& sink, GtkWidget* area, TRunner run);
  ~TGtk3Accessibility();
  TGtk3Accessibility(const TGtk3Accessibility&) = delete;
  TGtk3Accessibility& operator=(const TGtk3Accessibility&) = delete;

  // ---- the layer's reports (TWindowHost) ----
  bool Active() const { return FRoot != nullptr; }
  void Changed(TControl& control);
  void ChildrenChanged(TControl& parent);
  void Removed(TControl& control);
  // The drawing area was destroyed with its window.
  void AreaDestroyed();

  // ---- what the ATK objects ask ----
  struct TNode;
  // node is null for the drawing area itself.
  int ChildCount(TNode* node);
  AtkObject* RefChild(TNode* node, int index);
  int IndexInParent(const TNode* node) const;
  void Extents(const TNode& node, AtkCoordType coords, gint* x, gint* y, gint* w, gint* h) const;
  bool Showing(const TNode& node) const;
  bool Click(TNode& node);
  bool SetValue(TNode& node, int32_t value);
  bool Focus(TNode& node);
  // The object of a control of this window, built with its parents' children when the tree
  // has not reached it yet (a relation may point where no reader has looked); null for a
  // control of another window or one not shown.
  AtkObject* ObjectOf(TControl& control);

 private:
  TNode* Node(TControl* control) const;
  void EnsureRoot();
  void EnsureChildren(TNode& node);
  std::unique_ptr<TNode> MakeNode(TControl& control, TNode& parent);
  // Takes node's children that are no longer among the control's visible ones out of the
  // tree at once (their controls may be about to go); the announcement waits for Flush.
  void DropMissingChildren(TNode& node);
  void Drop(TNode& parent, size_t index);
  void Forget(TNode& node);
  // The window was shown or hidden: every control in it starts or stops showing.
  static void HandleMapping(GtkWidget* area, gpointer self);
  void AnnounceShowing(TNode& node, bool showing);
  void ScheduleFlush();
  static gboolean HandleFlush(gpointer self);
  void Flush();
  // Reads again the nodes of changed controls and everything inside them, announcing what
  // differs from what was last announced.
  void Reread(TNode& node, const std::vector<TControl*>& changed, bool inside,
              std::vector<AtkObject*>& focused, std::vector<TControl*>& replaced);

  TWindowEventSink& FSink;
  GtkWidget* FArea;
  TRunner FRun;
  std::unique_ptr<TNode> FRoot;
  std::unordered_map<TControl*, TNode*> FNodes;
  // Controls (with a node) to read again, and parents whose children to compare.
  std::vector<TControl*> FPendingChanged;
  std::vector<TControl*> FPendingChildren;
  struct TRemoval {
    AtkObject* Parent;  // both referenced until announced
    AtkObject* Child;
    int Index;
  };
  std::vector<TRemoval> FPendingRemovals;
  guint FFlushSource = 0;
};

}  // namespace Nuv
