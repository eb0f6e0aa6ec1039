// The stock Qt Widgets peer of the demonstration window.
#include "peer/QtPeerWindow.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

namespace {

// The panel: a frame whose face is a vertical gradient, as the demo's panel has.
class TGradientFrame final : public QFrame {
 public:
  explicit TGradientFrame(QWidget* parent) : QFrame(parent) { setFrameStyle(QFrame::Box); }

 protected:
  // The gradient is filled first and the base class then draws the box line over it; in the other
  // order the fill would cover the line.
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    // Built from the current height at each paint, so the colours still span the whole face after
    // a resize.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xFF, 0xFA, 0xF0));
    g.setColorAt(1, QColor(0xFF, 0xD7, 0x8C));
    p.fillRect(rect(), g);
    // The base class opens its own painter on this widget, and Qt allows only one active painter
    // per widget at a time.
    p.end();
    QFrame::paintEvent(e);
  }
};

}  // namespace

// The window has no parent, so the caller must delete it, which also deletes the child widgets.
QWidget* NuvQtPeerWindow() {
  auto* window = new QWidget;
  window->setWindowTitle("NuvControls stock Qt peer");
  window->setGeometry(480, 145, 267, 205);
  auto* frame = new TGradientFrame(window);
  frame->setGeometry(0, 0, 267, 183);
  auto* vertical = new QProgressBar(frame);
  vertical->setOrientation(Qt::Vertical);
  vertical->setInvertedAppearance(true);
  vertical->setTextVisible(false);
  vertical->setGeometry(8, 8, 17, 169);
  auto* bar = new QProgressBar(frame);
  bar->setTextVisible(false);
  bar->setGeometry(32, 8, 200, 16);
  for (int i = 0; i < 2; ++i) {
    auto* slider = new QSlider(Qt::Horizontal, frame);
    slider->setRange(0, 100);
    slider->setGeometry(32, 32 + 32 * i, 100, 28);
  }
  auto* button = new QPushButton("Change colour scheme", frame);
  button->setGeometry(32, 152, 180, 25);
  auto* link = new QLabel(
      "<a href=\"https://example.org/nuvcontrols\">https://example.org/nuvcontrols</a>", window);
  link->setAlignment(Qt::AlignCenter);
  // Starts where the frame ends: 183 + 22 fills the window's height of 205.
  link->setGeometry(0, 183, 267, 22);
  return window;
}
