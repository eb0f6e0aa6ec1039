// The live preview: a description file's form in a real window, shown anew at every save.
//
// Each good save makes a new form; the one window stays. The forms are shown in it one after
// another through a host of the preview's own (ShowEmbedded), which copies the form's back
// buffer into the window's picture and puts the error bar below it there, so the form's own
// picture, size and layout never change for the bar.
#include "tools/Preview.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Form.h>
#include "tools/FileWatch.h"
#include "tools/SnapshotDescription.h"
#include "tools/SnapshotScript.h"

namespace Snapshot {

using namespace Nuv;

namespace {

// The bar's rows below the form, and its colours (white on a dark red).
constexpr int32_t kBarHeight = 20;
constexpr TGraphicsColor kBarColor = 0x1C1CB0, kBarEdgeColor = 0x101070, kBarTextColor = clWhite;
// Quiet time after the last change heard before the file is read: an editor's save is
// several events (truncate, write, close; or write a copy, rename it), and a burst of saves
// is one reload, of the last.
constexpr uint32_t kSettleMs = 120;

class TPreviewWindow;

// What a previewed form takes for its window: the preview's one window. Only the host of
// the form shown last reaches it; a form replaced by a newer one keeps its host, which then
// does nothing, until the form is freed.
class TFormHost final : public TWindowHost {
 public:
  explicit TFormHost(TPreviewWindow& window) : FWindow(window) {}
  ~TFormHost() override;

  void SetCaption(const std::string& caption) override;
  void SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) override;
  void Show() override;
  void Hide() override;
  void Present(const TRect& rect) override;
  void BackBufferResized() override;
  int DeviceScale() const override;
  void SetCursor(TCursor cursor) override;
  void RequestIdle() override;
  bool AccessibilityActive() const override;
  void AccessibleChanged(TControl& control) override;
  void AccessibleChildrenChanged(TControl& parent) override;
  void AccessibleRemoved(TControl& control) override;

 private:
  TPreviewWindow& FWindow;
};

// The window: a host of the window system showing FPicture, which is the current form's
// back buffer with the error bar's rows below it. What the window reports goes to the
// current form, less the bar's rows.
class TPreviewWindow final : public TWindowEventSink {
 public:
  explicit TPreviewWindow(std::function<void()> onEnd) : FOnEnd(std::move(onEnd)) {}
  ~TPreviewWindow() override { DropWindow(); }

  // Shows form in the window in place of the form shown so far (which keeps no say in the
  // window), with the bar's text (empty: no bar).
  void Show(TCustomForm& form, const std::string& bar) {
    // Assistive technology that has read the window holds the old form's controls: the new
    // form gets a window of its own, read afresh.
    if (FReal && FReal->AccessibilityActive()) DropWindow();
    if (!FReal) {
      FReal = Application().Backend()->CreateWindowHost(*this, FPicture);
      FPicture.SetPixelStore(FReal->BackBufferStore());
      FShown = false;
    } else {
      FReal->SetCursor(crDefault);
    }
    FBar = bar;
    FCurrent = nullptr;
    FForm = TGuardedPtr<TCustomForm>(&form);
    form.ShowEmbedded([this](TWindowEventSink&, const TBitmap&) {
      auto host = std::make_unique<TFormHost>(*this);
      FCurrent = host.get();
      return host;
    });
    if (FFocused && FForm) FForm.Get()->WindowFocus(true);
  }

  // The bar's text; empty takes the bar away. The window grows or shrinks by the bar's rows.
  void SetBar(const std::string& text) {
    if (text == FBar) return;
    FBar = text;
    if (!FReal || !FForm) return;
    FReal->SetBounds(FLeft, FTop, FWidth, FHeight + BarHeight());
    Compose();
    FReal->BackBufferResized();
  }

  // Whether the window was closed, or its form went; Close marks it so without a word.
  bool Ended() const { return FEnded; }
  void Close() { FEnded = true; }

  // ---- for the current form's host ----
  bool IsCurrent(const TFormHost& host) const { return &host == FCurrent && FReal && FForm; }
  TWindowHost& Real() { return *FReal; }

  void FormBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    FReal->SetBounds(left, top, width, height + BarHeight());
  }

  void FormShown() {
    if (FShown) return;  // shown once, where the first form placed it; the user may move it
    FShown = true;
    FReal->Show();
  }

  void FormHidden() {
    FShown = false;
    FReal->Hide();
  }

  void Present(const TRect& rect) {
    const TBitmap& back = FForm.Get()->BackBuffer();
    if (FPicture.Width() != back.Width() || FPicture.Height() != back.Height() + BarHeight() ||
        FPicture.DeviceScale() != back.DeviceScale()) {
      Compose();
    } else {
      CopyRows(back, IntersectRect(rect, TRect{0, 0, back.Width(), back.Height()}));
    }
    FReal->Present(rect);
  }

  void BackBufferResized() {
    Compose();
    FReal->BackBufferResized();
  }

  void FormHostGone(const TFormHost& host) {
    if (&host != FCurrent) return;
    FCurrent = nullptr;
    FForm = TGuardedPtr<TCustomForm>();
    // The form shown went (its own handler freed it, or the preview ends): nothing is left
    // to show.
    DropWindow();
    End();
  }

  // ---- what the window reports ----
  void WindowMouseMove(int32_t x, int32_t y, TShiftState shift) override {
    if (TCustomForm* f = FForm.Get()) f->WindowMouseMove(x, y, shift);
  }
  void WindowMouseButton(bool down, TMouseButton button, int32_t x, int32_t y,
                         TShiftState shift) override {
    if (TCustomForm* f = FForm.Get()) f->WindowMouseButton(down, button, x, y, shift);
  }
  void WindowPointerLeft() override {
    if (TCustomForm* f = FForm.Get()) f->WindowPointerLeft();
  }
  void WindowMouseWheel(int32_t x, int32_t y, int32_t delta, TShiftState shift) override {
    if (TCustomForm* f = FForm.Get()) f->WindowMouseWheel(x, y, delta, shift);
  }
  void WindowKey(bool down, uint16_t virtualKey, TShiftState shift) override {
    if (TCustomForm* f = FForm.Get()) f->WindowKey(down, virtualKey, shift);
  }
  void WindowChar(uint32_t codepoint, TShiftState shift) override {
    if (TCustomForm* f = FForm.Get()) f->WindowChar(codepoint, shift);
  }
  void WindowFocus(bool focused) override {
    FFocused = focused;
    if (TCustomForm* f = FForm.Get()) f->WindowFocus(focused);
  }
  void WindowResized(int32_t clientWidth, int32_t clientHeight) override {
    // The bar's rows are the preview's: the form gets the rest.
    if (TCustomForm* f = FForm.Get())
      f->WindowResized(clientWidth, std::max(0, clientHeight - BarHeight()));
  }
  void WindowScaleChanged(int scale) override {
    if (TCustomForm* f = FForm.Get()) f->WindowScaleChanged(scale);
  }
  void WindowCloseRequested() override {
    if (TCustomForm* f = FForm.Get()) f->WindowCloseRequested();
    End();
  }
  void WindowIdle() override {
    if (TCustomForm* f = FForm.Get()) f->WindowIdle();
  }
  // The window lives only while a form is shown in it (FormHostGone drops it).
  TControl& WindowAccessibleRoot() override { return *FForm.Get(); }
  bool WindowFocusArriving(bool forward) override {
    TCustomForm* f = FForm.Get();
    return f && f->WindowFocusArriving(forward);
  }
  void WindowDestroyed() override {
    if (TCustomForm* f = FForm.Get()) f->WindowDestroyed();
    End();
  }

 private:
  int32_t BarHeight() const { return FBar.empty() ? 0 : kBarHeight; }

  void DropWindow() {
    if (!FReal) return;
    FPicture.SetPixelStore(nullptr);
    FReal.reset();
  }

  void End() {
    if (FEnded) return;
    FEnded = true;
    FOnEnd();
  }

  // The whole picture afresh: the form's back buffer as it is, then the bar.
  void Compose() {
    const TBitmap& back = FForm.Get()->BackBuffer();
    if (FPicture.DeviceScale() != back.DeviceScale()) FPicture.SetDeviceScale(back.DeviceScale());
    FPicture.SetSizeBlank(back.Width(), back.Height() + BarHeight());
    CopyRows(back, TRect{0, 0, back.Width(), back.Height()});
    PaintBar(back.Height());
  }

  void CopyRows(const TBitmap& back, const TRect& r) {
    if (r.IsEmpty() || back.Empty()) return;
    const int s = back.DeviceScale();
    const uint32_t* from = back.ScanLine(0);
    uint32_t* to = FPicture.ScanLine(0);
    if (!from || !to) return;
    const size_t bytes = static_cast<size_t>(r.Width()) * static_cast<size_t>(s) * sizeof(uint32_t);
    for (int32_t y = r.Top * s; y < r.Bottom * s; ++y)
      std::memcpy(to + static_cast<ptrdiff_t>(y) * FPicture.StridePixels() + r.Left * s,
                  from + static_cast<ptrdiff_t>(y) * back.StridePixels() + r.Left * s, bytes);
  }

  void PaintBar(int32_t top) {
    if (FBar.empty()) return;
    TCanvas& c = FPicture.Canvas();
    const int32_t width = FPicture.Width();
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(kBarColor);
    c.FillRect(TRect{0, top, width, top + kBarHeight});
    c.Pen().SetStyle(psSolid);
    c.Pen().SetWidth(1);
    c.Pen().SetColor(kBarEdgeColor);
    c.MoveTo(0, top);
    c.LineTo(width, top);
    c.Font().SetName("Sans");
    c.Font().SetSize(9);
    c.Font().SetStyle(TFontStyles{});
    c.Font().SetColor(kBarTextColor);
    const std::string shown = FitText(c, FBar, width - 8);
    c.TextOut(4, top + 1 + (kBarHeight - 1 - c.TextHeight(shown)) / 2, shown);
  }

  // text, or as much of it as fits width followed by an ellipsis, cut between characters.
  static std::string FitText(TCanvas& c, const std::string& text, int32_t width) {
    if (c.TextWidth(text) <= width) return text;
    static const std::string kEllipsis = "\xE2\x80\xA6";
    std::vector<size_t> cuts;  // byte offsets where a character starts
    for (size_t i = 1; i < text.size(); ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) cuts.push_back(i);
    size_t lo = 0, hi = cuts.size();  // cuts[0 .. lo) fit
    while (lo < hi) {
      const size_t mid = (lo + hi + 1) / 2;
      if (c.TextWidth(text.substr(0, cuts[mid - 1]) + kEllipsis) <= width)
        lo = mid;
      else
        hi = mid - 1;
    }
    return (lo ? text.substr(0, cuts[lo - 1]) : std::string()) + kEllipsis;
  }

  std::function<void()> FOnEnd;
  std::unique_ptr<TWindowHost> FReal;
  TBitmap FPicture;
  TFormHost* FCurrent = nullptr;
  TGuardedPtr<TCustomForm> FForm;
  std::string FBar;
  int32_t FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  bool FShown = false;
  bool FFocused = false;
  bool FEnded = false;
};

TFormHost::~TFormHost() { FWindow.FormHostGone(*this); }

void TFormHost::SetCaption(const std::string& caption) {
  if (FWindow.IsCurrent(*this)) FWindow.Real().SetCaption(caption);
}
void TFormHost::SetBounds(int32_t left, int32_t top, int32_t clientWidth, int32_t clientHeight) {
  if (FWindow.IsCurrent(*this)) FWindow.FormBounds(left, top, clientWidth, clientHeight);
}
void TFormHost::Show() {
  if (FWindow.IsCurrent(*this)) FWindow.FormShown();
}
void TFormHost::Hide() {
  if (FWindow.IsCurrent(*this)) FWindow.FormHidden();
}
void TFormHost::Present(const TRect& rect) {
  if (FWindow.IsCurrent(*this)) FWindow.Present(rect);
}
void TFormHost::BackBufferResized() {
  if (FWindow.IsCurrent(*this)) FWindow.BackBufferResized();
}
int TFormHost::DeviceScale() const {
  return FWindow.IsCurrent(*this) ? FWindow.Real().DeviceScale() : 1;
}
void TFormHost::SetCursor(TCursor cursor) {
  if (FWindow.IsCurrent(*this)) FWindow.Real().SetCursor(cursor);
}
void TFormHost::RequestIdle() {
  if (FWindow.IsCurrent(*this)) FWindow.Real().RequestIdle();
}
bool TFormHost::AccessibilityActive() const {
  return FWindow.IsCurrent(*this) && FWindow.Real().AccessibilityActive();
}
void TFormHost::AccessibleChanged(TControl& control) {
  if (FWindow.IsCurrent(*this)) FWindow.Real().AccessibleChanged(control);
}
void TFormHost::AccessibleChildrenChanged(TControl& parent) {
  if (FWindow.IsCurrent(*this)) FWindow.Real().AccessibleChildrenChanged(parent);
}
void TFormHost::AccessibleRemoved(TControl& control) {
  if (FWindow.IsCurrent(*this)) FWindow.Real().AccessibleRemoved(control);
}

// Reads the file when told it changed, and shows what it describes, or its errors.
class TPreview {
 public:
  explicit TPreview(const std::string& path)
      : FPath(path),
        FName(std::filesystem::path(path).filename().string()),
        FWindow([] { Application().Backend()->Quit(); }) {}

  ~TPreview() {
    FSettle.reset();
    FWindow.Close();
    // The form goes before the window it is shown in.
    if (TCustomForm* f = FForm.Get()) Application().DestroyComponent(f);
  }

  // Runs the event loop until the window is closed.
  void Run() {
    if (!FWindow.Ended()) Application().Backend()->Run();
  }

  // The file changed (or may have): read it once it has been quiet for a moment.
  void Changed() {
    FSettle = Application().Backend()->StartTimer(kSettleMs, [this] {
      FSettle.reset();
      Load();
    });
  }

  // Reads the file and shows its form, or its errors over the last good one; a text that is
  // the same as the last one read changes nothing.
  void Load() {
    std::string text;
    const std::string readError =
        ReadFileBounded(FPath, TReadLimits{}.MaxTextBytes, "a description", text);
    if (!readError.empty()) {
      FLastText.reset();
      if (readError == FLastReadError) return;
      FLastReadError = readError;
      std::fprintf(stderr, "nuv_snapshot: %s\n", readError.c_str());
      ShowErrors(readError);
      return;
    }
    FLastReadError.clear();
    if (FLastText == text) return;
    FLastText = text;

    std::vector<TDescriptionMessage> notes;
    std::vector<TDescriptionMessage> errors = CheckDescription(text, &notes);
    for (const auto& n : notes) std::fprintf(stderr, "%s\n", Located(FPath, n, true).c_str());
    TCustomForm* form = nullptr;
    std::string failure;  // a reason without a place in the file
    if (errors.empty()) {
      try {
        std::vector<TDescriptionMessage> unbound;  // noted above already
        form = CreateFormFromDescription(text, unbound);
      } catch (const EReadError& e) {
        errors.push_back({e.Line(), e.Column(), e.Message()});
      } catch (const std::exception& e) {
        failure = MessageExcerpt(FPath, 256) + ": " + e.what();
      }
    }
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", Located(FPath, e).c_str());
    if (!failure.empty()) std::fprintf(stderr, "nuv_snapshot: %s\n", failure.c_str());
    if (!form) {
      if (!errors.empty()) {
        // The window shows one file: its name stays out of the bar, which is narrow.
        const TDescriptionMessage& first = errors.front();
        std::string bar =
            std::to_string(first.Line) + ":" + std::to_string(first.Column) + ": " + first.Text;
        if (errors.size() > 1) bar += " (and " + std::to_string(errors.size() - 1) + " more)";
        ShowErrors(bar);
      } else {
        ShowErrors(failure);
      }
      return;
    }
    Replace(*form, "");
    std::printf("%s: ok\n", MessageExcerpt(FPath, 256).c_str());
    std::fflush(stdout);
  }

 private:
  // The errors go in the bar, over the last good form; before there is one, over an empty
  // form named after the file.
  void ShowErrors(const std::string& bar) {
    if (!FForm) {
      TForm* blank = nullptr;
      Application().CreateForm(blank, Resourceless);
      blank->SetCaption(MessageExcerpt(FName, 256));
      blank->SetClientWidth(400);
      blank->SetClientHeight(100);
      Replace(*blank, bar);
    } else {
      FWindow.SetBar(bar);
    }
  }

  void Replace(TCustomForm& form, const std::string& bar) {
    TCustomForm* old = FForm.Get();
    FForm = TGuardedPtr<TCustomForm>(&form);
    FWindow.Show(form, bar);
    if (old) Application().DestroyComponent(old);
  }

  std::string FPath;
  std::string FName;
  TPreviewWindow FWindow;
  TGuardedPtr<TCustomForm> FForm;
  std::optional<std::string> FLastText;
  std::string FLastReadError;
  std::unique_ptr<TTimerSource> FSettle;
};

}  // namespace

int Watch(const std::string& path) {
  // A folder is no file to wait for: said at once, as for --description.
  if (std::error_code ec; path.empty() || std::filesystem::is_directory(path, ec)) {
    std::fprintf(stderr, "nuv_snapshot: %s is a directory, not a description\n",
                 MessageExcerpt(path.empty() ? "." : path, 256).c_str());
    return 1;
  }
  RequireDerivedFormResource = true;
  try {
    Application().Initialize();
  } catch (const EInitFailed& e) {
    std::fprintf(stderr, "nuv_snapshot: %s\n", e.what());
    return 2;
  }
  int rc = 0;
  {
    TPreview preview(path);
    std::unique_ptr<TFileWatch> watch;
    try {
      // Before the first read, so that no save after it goes unheard. The watch's thread
      // hands each change to the UI thread.
      watch = std::make_unique<TFileWatch>(
          path, [&preview] { Application().Queue([&preview] { preview.Changed(); }); });
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "nuv_snapshot: %s\n", e.what());
      rc = 1;
    }
    if (watch) {
      preview.Load();
      preview.Run();
    }
    watch.reset();
  }
  // Work the watch queued after the loop ended is dropped here, unrun.
  Application().Reset();
  return rc;
}

}  // namespace Snapshot
