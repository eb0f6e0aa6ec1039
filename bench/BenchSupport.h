#pragma once
// What the paint benchmarks share: the reference copies every figure is divided by, and a
// shown headless form to put a control on.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nuvcontrols/backend/headless/HeadlessDriver.h>
#include <nuvcontrols/ui/Form.h>

namespace NuvBench {

// The demonstration window's client area.
constexpr int kWindowW = 267, kWindowH = 205;

std::string SizeName(int w, int h);

// "ref/memcpy_window/WxH": one memcpy of a window's pixels between two warm buffers (by
// default the demonstration window's size).
void RegisterWindowMemcpy(int w = kWindowW, int h = kWindowH);
// "ref/fill_copy/WxH": memset of the area's pixels, then memcpy of them to a second buffer.
void RegisterFillCopy(int w, int h);

// The headless window system for the whole process, set up on first use.
void EnsureHeadlessApplication();

// A form of the given client size, shown on the headless backend, with the window focused.
class THost {
 public:
  THost(int w, int h);
  ~THost();
  Nuv::TForm& Form() { return *FForm; }
  Nuv::THeadlessDriver& Driver() { return *FDriver; }
  // A control of class T at (0, 0) with the given size, the form's only child; every pending
  // paint is done, so a benchmark loop starts from a settled window.
  template <class T>
  T* Make(int w, int h) {
    T* c = Nuv::CreateComponent<T>(FForm.get());
    c->SetParent(FForm.get());
    c->SetBounds(0, 0, w, h);
    FDriver->ProcessPaints();
    return c;
  }

 private:
  std::unique_ptr<Nuv::TForm> FForm;
  std::unique_ptr<Nuv::THeadlessDriver> FDriver;
};

}  // namespace NuvBench
