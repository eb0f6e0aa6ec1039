// The Qt 6 window system: the library's QApplication, the event loop, timers and the wake-up.
#include <nuvcontrols/backend/qt6/Qt6.h>

#include <xcb/xcb.h>

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMetaObject>
#include <QObject>
#include <QTimerEvent>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <nuvcontrols/backend/qt6/internal/Qt6Window.h>
#include <nuvcontrols/ui/Application.h>

namespace Nuv::Qt6 {

namespace {

// One QObject timer of the loop. A tick may free its own source: the object then goes once
// the tick has returned, and the function it runs stays alive until then.
class TTimerObject final : public QObject {
 public:
  TTimerObject(uint32_t intervalMs, std::function<void()> onTick)
      : FTick(std::make_shared<std::function<void()>>(std::move(onTick))),
        FIntervalMs(static_cast<int>(std::min<uint32_t>(intervalMs, INT32_MAX))) {
    FId = startTimer(FIntervalMs, Qt::PreciseTimer);
  }
  void Stop() {
    if (FId) killTimer(FId);
    FId = 0;
    if (FTicking)
      deleteLater();
    else
      delete this;
  }

 protected:
  void timerEvent(QTimerEvent* e) override {
    if (e->timerId() != FId) return;
    // Qt keeps a repeating timer's phase, so a tick the loop dispatched late is followed by a
    // shorter gap; GLib counts the next interval from the dispatch. Counting from here keeps
    // ticks at least an interval apart on both backends.
    killTimer(FId);
    FId = startTimer(FIntervalMs, Qt::PreciseTimer);
    const std::shared_ptr<std::function<void()>> tick = FTick;
    FTicking = true;
    (*tick)();
    FTicking = false;
  }

 private:
  std::shared_ptr<std::function<void()>> FTick;
  int FIntervalMs;
  int FId = 0;
  bool FTicking = false;
};

class TQt6Timer;
// The timers a backend started that still run; a timer may outlive its backend.
using TTimerSet = std::set<TQt6Timer*>;

class TQt6Timer final : public TTimerSource {
 public:
  TQt6Timer(std::weak_ptr<TTimerSet> set, uint32_t intervalMs, std::function<void()> onTick)
      : FSet(std::move(set)), FObject(new TTimerObject(intervalMs, std::move(onTick))) {
    if (auto s = FSet.lock()) s->insert(this);
  }
  ~TQt6Timer() override {
    if (auto s = FSet.lock()) s->erase(this);
    Stop();
  }
  TQt6Timer(const TQt6Timer&) = delete;
  TQt6Timer& operator=(const TQt6Timer&) = delete;

  void Stop() {
    if (FObject) FObject->Stop();
    FObject = nullptr;
  }

 private:
  std::weak_ptr<TTimerSet> FSet;
  TTimerObject* FObject;
};

// What the lost-display path needs; Qt reports a broken connection through its message
// handler only, without any data of ours.
struct TDisplayState {
  std::string Name;
  bool Lost = false;
  QtMessageHandler Previous = nullptr;
};
TDisplayState& DisplayState() {
  static TDisplayState state;
  return state;
}

// The connection to the X server is gone. Qt would end the program at once (with status 1)
// right after this message; instead the forms are freed first, then one line says what
// happened. Any other message goes where it went before.
void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  TDisplayState& state = DisplayState();
  if (!message.startsWith(QLatin1String("The X11 connection broke"))) {
    if (state.Previous) state.Previous(type, context, message);
    return;
  }
  if (state.Lost) std::_Exit(kDisplayLostStatus);  // something freed below still asked Qt
  state.Lost = true;
  Application().Reset();
  std::fprintf(stderr, "%s: lost the connection to the display %s\n",
               program_invocation_short_name, state.Name.c_str());
  std::fflush(stderr);
  std::_Exit(kDisplayLostStatus);
}

class TQt6Backend final : public TBackend {
 public:
  explicit TQt6Backend(std::unique_ptr<QApplication> app)
      : FApp(std::move(app)), FWaker(std::make_unique<QObject>()) {}
  ~TQt6Backend() override {
    for (TQt6Timer* t : *FTimers) t->Stop();
    FWaker.reset();
    // Without a display Qt's teardown would ask the X server: the program ends right after,
    // so the application object is left to it.
    if (DisplayState().Lost) (void)FApp.release();
  }
  TQt6Backend(const TQt6Backend&) = delete;
  TQt6Backend& operator=(const TQt6Backend&) = delete;

  std::string Name() const override { return "qt6"; }
  std::unique_ptr<TWindowHost> CreateWindowHost(TWindowEventSink& sink,
                                                const TBitmap& backBuffer) override {
    return std::make_unique<TQt6Window>(sink, backBuffer);
  }
  void Run() override {
    FRunning = true;
    QApplication::exec();
    FRunning = false;
  }
  void Quit() override {
    if (FRunning) QCoreApplication::quit();
  }
  std::unique_ptr<TTimerSource> StartTimer(uint32_t intervalMs,
                                           std::function<void()> onTick) override {
    return std::make_unique<TQt6Timer>(FTimers, std::max<uint32_t>(1, intervalMs),
                                       std::move(onTick));
  }
  // Qt hands the URL, encoded, as one argument to the desktop's opener (xdg-open), never
  // through a shell. Text without a scheme is refused first: it could only be read as a
  // file name or, starting with '-', as an option of the opener.
  bool OpenURL(const std::string& url, std::string& error) override {
    const QUrl parsed(QString::fromStdString(url));
    if (url.front() == '-' || !parsed.isValid() || parsed.scheme().isEmpty()) {
      error = "not a URL with a scheme";
      return false;
    }
    if (QDesktopServices::openUrl(parsed)) return true;
    error = "no handler for the URL could be started";
    return false;
  }
  void SetWakeHandler(std::function<void()> handler) override { FWakeHandler = std::move(handler); }
  // A queued call to an object of the UI thread: Qt posts it under its own lock from any
  // thread. One call stands for every wake that comes before it runs.
  void Wake() override {
    if (FWakePending.exchange(true)) return;
    QMetaObject::invokeMethod(
        FWaker.get(),
        [this] {
          FWakePending = false;
          if (FWakeHandler) FWakeHandler();
        },
        Qt::QueuedConnection);
  }

 private:
  std::unique_ptr<QApplication> FApp;
  std::shared_ptr<TTimerSet> FTimers = std::make_shared<TTimerSet>();
  std::unique_ptr<QObject> FWaker;
  std::function<void()> FWakeHandler;
  std::atomic<bool> FWakePending{false};
  bool FRunning = false;
};

// Qt ends the process when its platform cannot start; an X display that cannot be opened
// is found out first, so that it gives the layer's error instead.
bool XcbPlatform() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  return platform.isEmpty() || platform.startsWith("xcb");
}

}  // namespace

std::unique_ptr<TBackend> CreateBackend() {
  if (QCoreApplication* existing = QCoreApplication::instance()) {
    // A Qt program's own application: its loop, its settings and its end stay the program's.
    if (!qobject_cast<QApplication*>(existing))
      throw EInvalidOperation(
          "Nuv::Qt6::CreateBackend() with a QCoreApplication or QGuiApplication: the forms are "
          "widgets and need a QApplication; make one, or let the backend make it.");
    return std::make_unique<TQt6Backend>(nullptr);
  }
  if (XcbPlatform()) {
    const char* display = std::getenv("DISPLAY");
    const std::string name = display && *display ? display : "(unset)";
    xcb_connection_t* c = display && *display ? xcb_connect(display, nullptr) : nullptr;
    const bool open = c && !xcb_connection_has_error(c);
    if (c) xcb_disconnect(c);
    if (!open) throw EInitFailed("cannot open display: " + name);
    DisplayState().Name = name;
    DisplayState().Previous = qInstallMessageHandler(&OnMessage);
  }
  // Qt keeps the arguments for the application's lifetime; the program name names the
  // windows' class for the window manager.
  static int argc = 1;
  static char* argv[] = {program_invocation_short_name, nullptr};
  auto app = std::make_unique<QApplication>(argc, argv);
  // The layer decides when the program ends: the main form's close ends the loop.
  QApplication::setQuitOnLastWindowClosed(false);
  return std::make_unique<TQt6Backend>(std::move(app));
}

}  // namespace Nuv::Qt6
