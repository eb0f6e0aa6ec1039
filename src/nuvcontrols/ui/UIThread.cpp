// The one-UI-thread rule: which thread it is, and the check the layer's entry points make.
#include <nuvcontrols/ui/UIThread.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include <nuvcontrols/ui/Component.h>

namespace Nuv {

namespace {
// Written by the UI thread and read by any: atomic, so asking from a worker is no race.
std::atomic<std::thread::id> gUIThread{};
}  // namespace

void SetUIThread() { gUIThread.store(std::this_thread::get_id(), std::memory_order_release); }

void ForgetUIThread() { gUIThread.store(std::thread::id{}, std::memory_order_release); }

bool UIThreadChecksEnabled() {
#if defined(NUV_THREAD_CHECKS) || !defined(NDEBUG)
  return true;
#else
  return false;
#endif
}

void CheckUIThread(const char* call, const TComponent* component) {
  const std::thread::id ui = gUIThread.load(std::memory_order_acquire);
  if (ui == std::thread::id{} || ui == std::this_thread::get_id()) return;
  std::string what = call;
  if (component)
    what += component->Name().empty()
                ? " on a " + component->ClassName()
                : " on " + component->Name() + " (" + component->ClassName() + ")";
  std::fprintf(stderr,
               "NuvControls: %s from a thread that is not the UI thread. Forms and controls "
               "belong to the thread that called Application().Initialize(); from another "
               "thread, hand the work over with Application().Queue(...), which runs it on the "
               "UI thread.\n",
               what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace Nuv
