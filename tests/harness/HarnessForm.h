#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include <nuvcontrols/ui/CustomControl.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/Label.h>

// A form for driving a real window: two focusable probes that record every message the
// layer gives them, and a link label like the demonstration's whose caption is chosen on
// the command line. The same form renders headless for the screenshot comparisons.
namespace Harness {

// One line per message, flushed at once so a test reads it while the program runs.
class TEventLog {
 public:
  explicit TEventLog(const std::string& path);
  void Line(const std::string& text);

 private:
  struct TClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, TClose> FFile;
};

std::string ShiftText(Nuv::TShiftState shift);

class TProbe : public Nuv::TCustomControl {
 public:
  TProbe(Nuv::TComponent* AOwner, TEventLog* log);

  void Paint() override;
  void Click() override;
  void DblClick() override;
  void MouseDown(Nuv::TMouseButton Button, Nuv::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseMove(Nuv::TShiftState Shift, int32_t X, int32_t Y) override;
  void MouseUp(Nuv::TMouseButton Button, Nuv::TShiftState Shift, int32_t X, int32_t Y) override;
  bool DoMouseWheel(Nuv::TShiftState Shift, int32_t WheelDelta, int32_t X, int32_t Y) override;
  void CMMouseEnter(Nuv::TLMessage& Message) override;
  void CMMouseLeave(Nuv::TLMessage& Message) override;
  void LMSetFocus(Nuv::TLMSetFocus& Message) override;
  void LMKillFocus(Nuv::TLMKillFocus& Message) override;
  void LMKeyDown(Nuv::TLMKey& Message) override;
  void LMKeyUp(Nuv::TLMKey& Message) override;
  void LMChar(Nuv::TLMKey& Message) override;
  void CMDialogKey(Nuv::TLMKey& Message) override;
  void CMDialogChar(Nuv::TLMKey& Message) override;
  bool WantsChars() const override { return true; }

 private:
  void Log(const std::string& text);
  TEventLog* FLog;
  bool FHover = false;
  bool FPressed = false;
  bool FHasFocus = false;
};

struct THarnessOptions {
  std::string Caption = "NuvControls harness";
  std::string LinkCaption = "https://example.org/nuvcontrols";
  std::string LogPath;
  int32_t Left = 100;
  int32_t Top = 100;
  int32_t Width = 300;
  int32_t Height = 200;
};

// Reads --caption, --link, --log, --left, --top, --width, --height; false with a message
// on stderr for anything else.
bool ParseHarnessOptions(int argc, char** argv, THarnessOptions& options, int& next);

class THarnessForm : public Nuv::TForm {
 public:
  explicit THarnessForm(Nuv::TComponent* AOwner);
  void Build(const THarnessOptions& options);

  TProbe* Probe1 = nullptr;
  TProbe* Probe2 = nullptr;
  Nuv::TLabel* Link = nullptr;

 private:
  std::unique_ptr<TEventLog> FLog;
};

}  // namespace Harness
