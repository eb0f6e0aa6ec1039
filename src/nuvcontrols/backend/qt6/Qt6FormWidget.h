#pragma once
// A form inside a Qt 6 program's own window. Unlike <nuvcontrols/backend/qt6/Qt6.h> this
// header needs Qt's (Qt6Widgets): it is for programs that build on QtWidgets themselves.
#include <QSize>
#include <QWidget>

#include <nuvcontrols/Export.h>

namespace Nuv {

class TCustomForm;

namespace Qt6 {

class TQt6EmbeddedWindow;

/// A form as a QWidget, to place into any QLayout (or any widget) of the program's windows;
/// the form is shown in it at once, in place of a top-level window of its own. Its size
/// hint is the form's client size, the size the layout gives it becomes the form's (its
/// Align and anchors act), and it paints at the widget's device-pixel ratio. It is in the
/// window's focus chain: Tab from the widget before it reaches the form's first control in
/// tab order, Tab from the form's last goes on to the next widget, Shift+Tab backwards
/// likewise; keys, so the form's Default and Cancel buttons and Alt accelerators, reach the
/// form only while the focus is inside it. The form's controls are the widget's children
/// for assistive technology.
///
/// The widget is the program's, as any QWidget: freeing the form first hides it, empty,
/// and the layout gives its room to the others. Destroying the widget first leaves the form
/// without a window and usable: a new TFormWidget shows it again. Needs
/// Application().Initialize(Nuv::Qt6::CreateBackend()) after the program's QApplication;
/// throws EInvalidOperation otherwise.
class NUV_API TFormWidget : public QWidget {
 public:
  /// Shows form in the new widget; a window the form had before goes first.
  explicit TFormWidget(TCustomForm& form, QWidget* parent = nullptr);
  ~TFormWidget() override;
  TFormWidget(const TFormWidget&) = delete;
  TFormWidget& operator=(const TFormWidget&) = delete;

  /// The form shown; null once it was freed or shown in another window.
  TCustomForm* Form() const { return FForm; }
  /// The form's client size, as the form last asked for it.
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class TQt6EmbeddedWindow;
  TQt6EmbeddedWindow* FHost = nullptr;
  TCustomForm* FForm = nullptr;
  QSize FHint;
};

}  // namespace Qt6
}  // namespace Nuv
