// A library for the start-up benchmark, loaded into a Qt 6 program through LD_PRELOAD: it
// ends the process right after the first frame of its first top-level window is on the X
// server, so any Qt program is timed from outside without a switch of its own (as the
// GTK module does for GTK 3). NUV_FIRST_FRAME_SIZE=WxH gives that window this client size at
// (0, 0) before it is mapped; NUV_FIRST_FRAME_REPORT=PATH gets the size it was drawn at.
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

class TFirstFrame final : public QObject {
 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || !w->isWindow()) return false;
    if (e->type() == QEvent::Show && !FWatched) {
      FWatched = w;
      int cw, ch;
      const char* size = std::getenv("NUV_FIRST_FRAME_SIZE");
      if (size && std::sscanf(size, "%dx%d", &cw, &ch) == 2 && cw > 0 && ch > 0)
        w->setGeometry(0, 0, cw, ch);
    } else if (e->type() == QEvent::Paint && w == FWatched && !FPainted) {
      // Queued behind the paint: by then the backing store is flushed to the window.
      FPainted = true;
      QMetaObject::invokeMethod(this, [w] { Finish(w); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  static void Finish(QWidget* w) {
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
      xcb_connection_t* c = x11->connection();
      std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    const char* report = std::getenv("NUV_FIRST_FRAME_REPORT");
    if (std::FILE* f = report && *report ? std::fopen(report, "w") : nullptr) {
      const qreal r = w->devicePixelRatioF();
      std::fprintf(f, "%dx%d\n", int(w->width() * r), int(w->height() * r));
      std::fclose(f);
    }
    _exit(0);
  }
  QWidget* FWatched = nullptr;
  bool FPainted = false;
};

void Install() { qApp->installEventFilter(new TFirstFrame); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
