// A form's Qt 6 window: the widget that shows the back buffer, and Qt's events translated
// for the form.
#include <nuvcontrols/backend/qt6/internal/Qt6Window.h>

#include <QAccessible>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include <nuvcontrols/backend/internal/TypedCharacter.h>
#include <nuvcontrols/backend/qt6/internal/Qt6Keys.h>
#include <nuvcontrols/graphics/Arithmetic.h>
#include <nuvcontrols/graphics/Bitmap.h>

namespace Nuv::Qt6 {

namespace {

// The event that brings the paint cycle once the events queued before it are handled.
const QEvent::Type kIdleEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

Qt::CursorShape CursorShapeFor(TCursor cursor) {
  switch (cursor) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass:
    case crSQLWait: return Qt::WaitCursor;
    case crDrag:
    case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop:
    case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    case crDefault:
    case crArrow:
    default: return Qt::ArrowCursor;
  }
}

// The whole number of device pixels per client pixel the form paints at for a ratio: the
// next one at or above it (Qt scales a fractional ratio down from it).
int WholeScale(qreal ratio) {
  const int s = static_cast<int>(std::ceil(ratio - 1e-6));
  return std::clamp(s, 1, TBitmap::MaxDeviceScale);
}

bool ButtonOf(Qt::MouseButton b, TMouseButton& button) {
  switch (b) {
    case Qt::LeftButton: button = mbLeft; return true;
    case Qt::MiddleButton: button = mbMiddle; return true;
    case Qt::RightButton: button = mbRight; return true;
    default: return false;
  }
}

}  // namespace

// The form's widget: a top-level one, or a child inside a program's window. It outlives its host while one of its own events runs: a handler
// that frees the form frees the host, and the widget goes when Qt is done with the event.
class TQt6Widget final : public QWidget {
 public:
  TQt6Widget(TQt6Window& host, QWidget* parent) : QWidget(parent), FHost(&host) {
    // The back buffer covers every pixel it paints: Qt fills nothing beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
  }

  // The host is gone: from now on nothing reaches the layer.
  void Detach() { FHost = nullptr; }
  TQt6Window* Host() const { return FHost; }
  bool InEvent() const { return FDepth > 0; }
  bool MoveFocus(bool forward) { return focusNextPrevChild(forward); }

 protected:
  bool event(QEvent* e) override {
    ++FDepth;
    const bool handled = Route(e);
    --FDepth;
    if (!FHost && FDepth == 0 && FDeleteWhenDone) deleteLater();
    return handled;
  }

 public:
  bool FDeleteWhenDone = false;

 private:
  bool Route(QEvent* e) {
    if (!FHost) return e->type() == kIdleEvent ? true : QWidget::event(e);
    switch (e->type()) {
      case QEvent::ShortcutOverride:
        // No shortcut of Qt's takes a key from the layer.
        e->accept();
        return true;
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        // Taken here, before QWidget would move the focus on Tab: every key reaches the layer.
        Key(static_cast<QKeyEvent*>(e));
        return true;
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        if (FHost->WidgetFocus(e->type() == QEvent::FocusIn,
                               static_cast<QFocusEvent*>(e)->reason()))
          return true;
        return QWidget::event(e);
      case QEvent::WindowActivate:
      case QEvent::WindowDeactivate: {
        if (parentWidget()) return QWidget::event(e);
        const bool in = e->type() == QEvent::WindowActivate;
        FHost->Dispatch([&] { FHost->Sink().WindowFocus(in); });
        return true;
      }
      case QEvent::ScreenChangeInternal:
        FHost->CheckScale();
        return QWidget::event(e);
      default:
        if (e->type() == kIdleEvent) {
          FHost->IdleArrived();
          FHost->Idle();
          return true;
        }
        return QWidget::event(e);
    }
  }

  void paintEvent(QPaintEvent* e) override {
    if (!FHost) return;
    const TBitmap& back = FHost->BackBuffer();
    if (back.Empty()) return;
    const int s = back.DeviceScale();
    // The back buffer's own rows: xRGB words in native byte order are Qt's RGB32.
    const QImage image(reinterpret_cast<const uchar*>(back.ScanLine(0)), back.DeviceWidth(),
                       back.DeviceHeight(), static_cast<qsizetype>(back.StridePixels()) * 4,
                       QImage::Format_RGB32);
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // At a fractional ratio the device pixels of the buffer are more than the screen's.
    if (devicePixelRatioF() != s) p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect all(0, 0, back.Width(), back.Height());
    for (const QRect& r : e->region()) {
      const QRect part = r & all;
      if (part.isEmpty()) continue;
      p.drawImage(QRectF(part), image,
                  QRectF(part.x() * s, part.y() * s, part.width() * s, part.height() * s));
    }
  }

  void resizeEvent(QResizeEvent* e) override {
    if (!FHost) return;
    const int32_t w = e->size().width(), h = e->size().height();
    if (!FHost->TakeClientSize(w, h)) return;
    // The layer re-aligns and reallocates the back buffer; painting at once puts the new
    // layout into the frame Qt paints next.
    FHost->Dispatch([&] { FHost->Sink().WindowResized(w, h); });
  }

  void closeEvent(QCloseEvent* e) override {
    // The layer decides: closing the main form ends the event loop.
    e->ignore();
    if (FHost) FHost->Dispatch([&] { FHost->Sink().WindowCloseRequested(); });
  }

  // Client pixels under the pointer. Qt gives whole client pixels at a ratio above 1 too,
  // each device pixel rounded to the nearest (GDK keeps the fraction, which the layer floors).
  static void ClientPoint(const QSinglePointEvent* e, int32_t& x, int32_t& y) {
    x = FloorToInt32(e->position().x());
    y = FloorToInt32(e->position().y());
  }

  void mouseMoveEvent(QMouseEvent* e) override {
    if (!FHost) return;
    int32_t x, y;
    ClientPoint(e, x, y);
    const TShiftState shift = ModifiersToShiftState(e->modifiers(), e->buttons());
    FHost->Dispatch([&] { FHost->Sink().WindowMouseMove(x, y, shift); });
  }

  void Button(QMouseEvent* e, bool down, TShiftState extra) {
    TMouseButton button;
    if (!FHost || !ButtonOf(e->button(), button)) return;
    int32_t x, y;
    ClientPoint(e, x, y);
    // Qt's buttons are those held after the event, as the layer counts them.
    const TShiftState shift = ModifiersToShiftState(e->modifiers(), e->buttons()) | extra;
    FHost->Dispatch([&] { FHost->Sink().WindowMouseButton(down, button, x, y, shift); });
  }
  void mousePressEvent(QMouseEvent* e) override { Button(e, true, {}); }
  void mouseReleaseEvent(QMouseEvent* e) override { Button(e, false, {}); }
  // Qt reports the second press of a double click by its own rule (the style's interval
  // and distance) in place of a press; the third press of a fast triple click is a press.
  void mouseDoubleClickEvent(QMouseEvent* e) override { Button(e, true, ssDouble); }

  // Qt's angle delta counts eighths of a degree, 120 a notch, positive away from the user:
  // the layer's units. Horizontal scrolling has no message of the layer's.
  void wheelEvent(QWheelEvent* e) override {
    const int32_t delta = e->angleDelta().y();
    if (!FHost || delta == 0) return;
    int32_t x, y;
    ClientPoint(e, x, y);
    const TShiftState shift = ModifiersToShiftState(e->modifiers(), e->buttons());
    FHost->Dispatch([&] { FHost->Sink().WindowMouseWheel(x, y, delta, shift); });
  }

  void enterEvent(QEnterEvent* e) override {
    if (!FHost) return;
    int32_t x, y;
    ClientPoint(e, x, y);
    const TShiftState shift = ModifiersToShiftState(e->modifiers(), e->buttons());
    FHost->Dispatch([&] { FHost->Sink().WindowMouseMove(x, y, shift); });
  }
  void leaveEvent(QEvent*) override {
    // A release outside after a drag brings the leave Qt held back; the layer takes a
    // repeated leave as a no-op.
    if (FHost) FHost->Dispatch([&] { FHost->Sink().WindowPointerLeft(); });
  }

  void Key(QKeyEvent* e) {
    const bool down = e->type() == QEvent::KeyPress;
    // Auto-repeat comes as a release and a press each time; the layer hears presses only,
    // as from GDK.
    if (!down && e->isAutoRepeat()) return;
    const uint16_t vk =
        KeyToVirtualKey(e->key(), e->modifiers() & Qt::KeypadModifier, e->nativeVirtualKey());
    const TShiftState shift = KeyShiftState(
        vk, down, ModifiersToShiftState(e->modifiers(), QGuiApplication::mouseButtons()));
    uint32_t ch = 0;
    if (down) {
      const QList<uint> text = e->text().toUcs4();
      if (text.size() == 1) ch = TypedCharacter(text[0], shift);
    }
    std::weak_ptr<char> alive = FHost->Alive();
    TQt6Window* host = FHost;
    if (vk) host->Sink().WindowKey(down, vk, shift);
    if (alive.expired()) return;
    if (ch) host->Sink().WindowChar(ch, shift);
    if (alive.expired()) return;
    host->Idle();
  }

  TQt6Window* FHost;
  int FDepth = 0;
};

namespace {

// Qt asks for the accessible of a widget the first time assistive technology reaches it;
// a form's widget gets the window's own, with the form's controls as its children.
QAccessibleInterface* FormWidgetAccessible(const QString&, QObject* object) {
  auto* widget = dynamic_cast<TQt6Widget*>(object);
  // Inside a program's window the program's widget holds the controls (TFormWidget).
  if (!widget || !widget->Host() || widget->parentWidget()) return nullptr;
  return NewWindowAccessible(widget, widget->Host()->Accessibility());
}

}  // namespace

TQt6Window::TQt6Window(TWindowEventSink& sink, const TBitmap& backBuffer, QWidget* parent)
    : FSink(sink), FBack(backBuffer), FWidget(new TQt6Widget(*this, parent)) {
  // Qt keeps a factory once, and forgets them with its application: each window asks.
  QAccessible::installFactory(&FormWidgetAccessible);
  FScale = WholeScale(FWidget->devicePixelRatioF());
  // What assistive technology does to a control runs like input: the paint cycle follows.
  FAccessibility = std::make_unique<TQt6Accessibility>(
      sink, parent ? parent : static_cast<QWidget*>(FWidget),
      [this](const std::function<void()>& operation) { Dispatch(operation); });
}

TQt6Window::~TQt6Window() {
  // The window's accessible reads this host: it goes first (a widget that outlives the host
  // gets Qt's plain one, should it be asked again).
  if (FAccessibility->Active())
    if (QAccessibleInterface* own = QAccessible::queryAccessibleInterface(FAccessibility->Widget()))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(own));
  FAccessibility.reset();
  FWidget->Detach();
  if (FWidget->InEvent()) {
    // Freed from one of the widget's own events: it goes once Qt is done with it, and not
    // with a parent that may go sooner.
    FWidget->hide();
    FWidget->setParent(nullptr);
    FWidget->FDeleteWhenDone = true;
  } else {
    delete FWidget;
  }
}

void TQt6Window::SetCaption(const std::string& caption) {
  FWidget->setWindowTitle(QString::fromStdString(caption));
}

void TQt6Window::SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) {
  const bool changed = left != FLeft || top != FTop || clientWidth != FClientWidth ||
                       clientHeight != FClientHeight;
  FLeft = left;
  FTop = top;
  FClientWidth = clientWidth;
  FClientHeight = clientHeight;
  // Without a window manager's frame the window's place is its client area's.
  if (changed && FWidget->isVisible())
    FWidget->setGeometry(left, top, std::max(1, clientWidth), std::max(1, clientHeight));
}

void TQt6Window::Show() {
  // Placed before it is mapped, the window appears exactly there.
  FWidget->setGeometry(FLeft, FTop, std::max(1, FClientWidth), std::max(1, FClientHeight));
  CheckScale();
  FWidget->show();
  // Now mapped, the window takes the keyboard focus explicitly. Without a window manager
  // the X focus would otherwise follow the pointer, and keys would be lost once it left.
  FWidget->activateWindow();
  FWidget->raise();
}

void TQt6Window::Hide() { FWidget->hide(); }

void TQt6Window::Present(const TRect& rect) {
  if (rect.IsEmpty() || !FWidget->isVisible()) return;
  FWidget->update(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()));
}

void TQt6Window::BackBufferResized() { FWidget->update(); }

int TQt6Window::DeviceScale() const { return FScale; }

void TQt6Window::SetCursor(TCursor cursor) {
  if (cursor == crDefault)
    FWidget->unsetCursor();
  else
    FWidget->setCursor(CursorShapeFor(cursor));
}

void TQt6Window::RequestIdle() {
  if (FIdlePending) return;
  FIdlePending = true;
  // Posted ahead of Qt's own paint request, so a repaint requested now is in the next frame.
  QCoreApplication::postEvent(FWidget, new QEvent(kIdleEvent));
}

void TQt6Window::Idle() {
  std::weak_ptr<char> alive = FAlive;
  FSink.WindowIdle();
  if (!alive.expired()) FAccessibility->Flush();
}

void TQt6Window::AccessibleChanged(TControl& control) {
  if (!FAccessibility->Active()) return;
  FAccessibility->Changed(control);
  RequestIdle();  // the flush that announces it
}

void TQt6Window::AccessibleChildrenChanged(TControl& parent) {
  if (!FAccessibility->Active()) return;
  FAccessibility->ChildrenChanged(parent);
  RequestIdle();
}

QWidget* TQt6Window::Widget() const { return FWidget; }

bool TQt6Window::MoveWidgetFocus(bool forward) { return FWidget->MoveFocus(forward); }

void TQt6Window::DetachWidget() { FWidget->Detach(); }

void TQt6Window::CheckScale() {
  const int s = WholeScale(FWidget->devicePixelRatioF());
  if (s == FScale) return;
  FScale = s;
  // The window moved to a screen of another ratio: the form repaints at the new one.
  Dispatch([&] { FSink.WindowScaleChanged(s); });
}

bool TQt6Window::TakeClientSize(int32_t w, int32_t h) {
  if (w == FClientWidth && h == FClientHeight) return false;
  FClientWidth = w;
  FClientHeight = h;
  return true;
}

}  // namespace Nuv::Qt6
