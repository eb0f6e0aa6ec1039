#pragma once
#include <nuvcontrols/backend/qt6/internal/Qt6Window.h>

class QAccessibleInterface;
class QObject;
class QString;

namespace Nuv::Qt6 {

class TFormWidget;

// A form inside a Qt program's own window: the form's widget is the only child of the
// program's TFormWidget and fills it. The place is the program's layout's; the form's size
// is the widget's size hint, and the size the layout gives is the form's. The widget's
// keyboard focus is the form's: Qt's focus chain brings it in by Tab at the first control
// (the last by Shift+Tab), and the form's Tab past its end goes on along that chain.
class TQt6EmbeddedWindow final : public TQt6Window {
 public:
  TQt6EmbeddedWindow(TWindowEventSink& sink, const TBitmap& backBuffer, TFormWidget& outer);
  ~TQt6EmbeddedWindow() override;

  void SetCaption(const std::string& caption) override { (void)caption; }
  void SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) override;
  void Show() override;
  void Hide() override;
  bool PassFocus(bool forward) override;
  bool WidgetFocus(bool in, int qtReason) override;

  // The program's widget resized or went.
  void OuterResized(int32_t w, int32_t h);
  void OuterDestroyed();
  // Qt's accessible factory for the program's widget.
  static QAccessibleInterface* AccessibleFor(const QString& className, QObject* object);

 private:
  TFormWidget* FOuter;
};

}  // namespace Nuv::Qt6
