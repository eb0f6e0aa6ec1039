// A form as a widget of a Qt program's own window.
#include <nuvcontrols/backend/qt6/Qt6FormWidget.h>

#include <QAccessible>
#include <QApplication>
#include <QResizeEvent>
#include <algorithm>

#include <nuvcontrols/backend/qt6/internal/Qt6Accessible.h>
#include <nuvcontrols/backend/qt6/internal/Qt6EmbeddedWindow.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Form.h>

namespace Nuv::Qt6 {

namespace {

TBackend& RequireQt6Backend() {
  TBackend* backend = Application().Backend();
  if (!backend || backend->Name() != "qt6")
    throw EInvalidOperation(
        "Nuv::Qt6::TFormWidget before Application().Initialize(Nuv::Qt6::CreateBackend()): "
        "initialise the application with the Qt 6 backend right after making the QApplication.");
  return *backend;
}

}  // namespace

// ---------------------------------------------------------------- the program's widget

TFormWidget::TFormWidget(TCustomForm& form, QWidget* parent) : QWidget(parent) {
  RequireQt6Backend();
  // Qt keeps a factory once, and forgets them with its application: each widget asks.
  QAccessible::installFactory(&TQt6EmbeddedWindow::AccessibleFor);
  // The form's own widget takes the focus; focusing this one (setFocus) focuses it.
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // The form's widget covers every pixel of this one: Qt fills nothing beneath it, and a
  // grab of this widget is opaque, as the form is.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  form.ShowEmbedded([this](TWindowEventSink& sink, const TBitmap& back) {
    return std::make_unique<TQt6EmbeddedWindow>(sink, back, *this);
  });
  FForm = &form;
  // Outside any layout the widget starts at the form's size.
  resize(sizeHint());
}

TFormWidget::~TFormWidget() {
  if (FHost) FHost->OuterDestroyed();  // frees the host: the form is without a window
}

QSize TFormWidget::sizeHint() const { return FHint.isValid() ? FHint : QSize(0, 0); }

void TFormWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (FHost) FHost->OuterResized(e->size().width(), e->size().height());
}

// ---------------------------------------------------------------- the form's host

TQt6EmbeddedWindow::TQt6EmbeddedWindow(TWindowEventSink& sink, const TBitmap& backBuffer,
                                       TFormWidget& outer)
    : TQt6Window(sink, backBuffer, &outer), FOuter(&outer) {
  outer.FHost = this;
  outer.setFocusProxy(Widget());
}

TQt6EmbeddedWindow::~TQt6EmbeddedWindow() {
  // Hiding the program's widget moves the focus out of the form's: the form, freeing this
  // host, hears none of it.
  DetachWidget();
  if (!FOuter) return;
  // The form was freed or moved to another window: the program's widget stays, empty and
  // hidden, so its layout gives the room to the others.
  FOuter->FHost = nullptr;
  FOuter->FForm = nullptr;
  FOuter->setFocusProxy(nullptr);
  FOuter->hide();
}

// For assistive technology the program's widget holds the form's controls, as a window
// holds those of a top-level form; emptied, it is a plain widget again.
QAccessibleInterface* TQt6EmbeddedWindow::AccessibleFor(const QString&, QObject* object) {
  auto* widget = dynamic_cast<TFormWidget*>(object);
  if (!widget || !widget->FHost) return nullptr;
  return NewWindowAccessible(widget, widget->FHost->Accessibility());
}

void TQt6EmbeddedWindow::OuterDestroyed() {
  FOuter = nullptr;
  // Frees this host; the form's widget goes with it, before its parent does.
  Sink().WindowDestroyed();
}

void TQt6EmbeddedWindow::OuterResized(int32_t w, int32_t h) {
  Widget()->setGeometry(0, 0, std::max(1, w), std::max(1, h));
}

void TQt6EmbeddedWindow::SetBounds(int32_t, int32_t, int32_t clientWidth, int32_t clientHeight) {
  // The place is the layout's. The layer's answer to a resize repeats the size Qt gave and
  // asks for nothing; any other size is the form's wish, its new size hint.
  if (!FOuter || (clientWidth == FClientWidth && clientHeight == FClientHeight)) return;
  FClientWidth = clientWidth;
  FClientHeight = clientHeight;
  FOuter->FHint = QSize(std::max(1, clientWidth), std::max(1, clientHeight));
  FOuter->updateGeometry();
  // A widget no layout manages takes the size itself.
  if (FOuter->isWindow() || !FOuter->parentWidget() || !FOuter->parentWidget()->layout())
    FOuter->resize(FOuter->FHint);
}

void TQt6EmbeddedWindow::Show() {
  if (!FOuter) return;
  Widget()->setGeometry(0, 0, std::max(1, FOuter->width()), std::max(1, FOuter->height()));
  Widget()->show();
  FOuter->show();
  CheckScale();
}

void TQt6EmbeddedWindow::Hide() {
  Widget()->hide();
  if (FOuter) FOuter->hide();
}

bool TQt6EmbeddedWindow::PassFocus(bool forward) {
  if (!Widget()->hasFocus()) return false;
  MoveWidgetFocus(forward);
  // The only widget of its window that takes the focus keeps it: the form's order wraps.
  return QApplication::focusWidget() != Widget();
}

bool TQt6EmbeddedWindow::WidgetFocus(bool in, int qtReason) {
  const bool tab = qtReason == Qt::TabFocusReason || qtReason == Qt::BacktabFocusReason;
  if (in && tab) {
    std::weak_ptr<char> alive = Alive();
    const bool takes = Sink().WindowFocusArriving(qtReason == Qt::TabFocusReason);
    if (alive.expired()) return true;
    if (!takes) {
      // No control of the form takes the focus: the Tab step passes the form by.
      MoveWidgetFocus(qtReason == Qt::TabFocusReason);
      return true;
    }
  }
  Dispatch([&] { Sink().WindowFocus(in); });
  return true;
}

}  // namespace Nuv::Qt6
