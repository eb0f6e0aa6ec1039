#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nuvcontrols/Export.h>
#include <nuvcontrols/ui/Backend.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/FormDescriptions.h>

namespace Nuv {

/// Raised when no window system can be used ("cannot open display ...").
class NUV_API EInitFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Raised when the application is used out of order (a second Initialize, a form shown or
/// Run before Initialize, Run with no main form); the message says what to do instead.
class NUV_API EInvalidOperation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

/// The application object: owns the forms created through it and the window system.
///
/// One thread: the whole library (graphics, ui, form text, backends, controls) runs on the
/// thread that initialises the application and runs its loop, the UI thread, and nothing in
/// it takes a lock but Queue's. Its shared caches (text shaping, text replay, canvas scratch,
/// the bitmap surface pool) rely on that. Another thread hands its work to the UI thread
/// with Queue; debug and sanitizer builds end the program with a message when a control is
/// called from another thread (UIThread.h).
class NUV_API TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  /// Opens the default window system (GTK 3). Throws EInitFailed when there is none, and
  /// EInvalidOperation when the application is already initialised (Reset ends that).
  /// The thread that initialises is the UI thread: every form and control is used on it.
  void Initialize();
  /// Uses the given window system, such as the headless backend.
  void Initialize(std::unique_ptr<TBackend> backend);
  bool Initialized() const { return FBackend != nullptr; }
  TBackend* Backend() const { return FBackend.get(); }

  /// Creates a form of class T into Reference: the variable is set before the form's
  /// resource is read and OnCreate runs. The first form created becomes the main form.
  /// On failure the form is freed, Reference is reset and the exception goes on. Throws
  /// EInvalidOperation before Initialize.
  ///
  /// A form class derived from TForm needs its description linked in (nuv_add_form_resource,
  /// also on a static library): without one CreateForm throws EResNotFound naming the class
  /// and what to link. A form built in code says so with CreateForm(form, Nuv::Resourceless).
  template <class T>
  void CreateForm(T*& Reference) {
    CreateForm(Reference, false);
  }
  /// Creates a form of class T without reading a description: a form built in code.
  template <class T>
  void CreateForm(T*& Reference, TResourceless) {
    CreateForm(Reference, true);
  }

 private:
  template <class T>
  void CreateForm(T*& Reference, bool resourceless) {
    if (!FBackend) RequireInitialized("Application().CreateForm(" + NameOf(T::StaticClassInfo()) + ")");
    T* form = new T(this);  // listed among this application's components at once
    const TGuardedPtr<T> guard(form);
    Reference = form;
    try {
      form->InitializeFromResource(resourceless);
    } catch (...) {
      Reference = nullptr;
      DestroyComponent(guard.Get());
      throw;
    }
    if (!guard) {  // OnCreate freed it
      Reference = nullptr;
      return;
    }
    if (!FMainForm) FMainForm = form;
  }

 public:

  TCustomForm* MainForm() const { return FMainForm; }
  /// Shows the main form and runs the event loop until it is closed or freed. Throws
  /// EInvalidOperation before Initialize or when no form was created. A program that runs
  /// its toolkit's loop itself (forms inside its own windows, Gtk3.h) does not call it.
  void Run();
  /// Ends the loop Run runs (closing the main form calls it); outside Run it only marks the
  /// application terminated, so a loop the program runs itself goes on.
  void Terminate();
  bool Terminated() const { return FTerminated; }
  /// Paints every form's pending repaint requests.
  void ProcessMessages();
  /// Frees every form and the window system (for tests that start afresh); work queued and
  /// not yet run is dropped.
  void Reset();

  /// The hand-off to the UI thread, callable from any thread: work runs on the UI thread,
  /// after all work queued before it, from the event loop (which is woken for it; on the
  /// headless backend the driver runs it when it processes events). Work queued before
  /// Initialize waits for the loop. Returns false, and drops the work, once the program has
  /// ended (its static objects going away at exit): a worker may still call it then.
  bool Queue(std::function<void()> work);
  /// The same for work on one component: it runs with the component, or is dropped when the
  /// component was freed before its turn came. Take the guard on the UI thread (a
  /// TGuardedPtr made from the control) and hand that to the worker; a raw pointer read on
  /// the worker may already point at a freed control.
  template <class T>
  bool Queue(TGuardedPtr<T> target, std::type_identity_t<std::function<void(T&)>> work) {
    if (!work) return false;
    return Queue([target = std::move(target), work = std::move(work)] {
      if (T* c = target.Get()) work(*c);
    });
  }
  /// Runs the work queued so far, in order, on the UI thread (the event loop calls it).
  /// Work that queues more leaves it for the next round.
  void ProcessQueued();
  /// Number of queued pieces of work not yet run.
  size_t QueuedCount() const;

  /// Forgets a form that leaves the application; the main form leaving ends Run.
  void Notification(TComponent* AComponent) override;

  /// Throws EInvalidOperation naming what (a call) when the application is not initialised.
  void RequireInitialized(const std::string& what) const;

 private:
  static const std::string& NameOf(const TClassInfo& info);
  std::unique_ptr<TBackend> FBackend;
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  bool FRunning = false;  // inside Run's event loop
  /// Guards the queue and which backend a Queue call from another thread may wake.
  mutable std::mutex FQueueLock;
  std::deque<std::function<void()>> FQueued;
  TBackend* FWakeTarget = nullptr;
  bool FEnded = false;  // the program's exit freed the forms; Queue refuses from then on
  friend TApplication& Application();
};

/// The one application object of the program.
NUV_API TApplication& Application();

}  // namespace Nuv
