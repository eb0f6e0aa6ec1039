#pragma once
#include <nuvcontrols/Export.h>

namespace Nuv {

class TComponent;

// Which thread is the UI thread (the one rule is stated beside TApplication), and the check
// of it that the layer's entry points make: Invalidate, Repaint, SetBounds, painting on a
// canvas, the paint cycle, presenting, the timer's setters.

/// The calling thread becomes the UI thread (Initialize); Forget leaves none (Reset).
NUV_API void SetUIThread();
NUV_API void ForgetUIThread();

/// True when this build checks calls into the layer for the thread they come from (debug
/// and sanitizer builds).
NUV_API bool UIThreadChecksEnabled();

/// When a UI thread is set and the caller runs on another one, ends the program with a
/// message naming call and the component it was made on ("TControl::Invalidate on
/// NuvProgressBar1 (TNuvProgressBar) from a thread that is not the UI thread. ...").
NUV_API void CheckUIThread(const char* call, const TComponent* component = nullptr);

}  // namespace Nuv

// The layer's entry points check through this: compiled in debug and sanitizer builds of
// the library, nothing in release builds.
#if defined(NUV_THREAD_CHECKS) || !defined(NDEBUG)
#define NUV_CHECK_UI_THREAD(call, component) ::Nuv::CheckUIThread(call, component)
#else
#define NUV_CHECK_UI_THREAD(call, component) ((void)0)
#endif
