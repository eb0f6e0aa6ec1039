#pragma once
// A seeded stream of random input against the demonstration window on the headless
// backend, with invariants checked after every event.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "demo/main.h"
#include <nuvcontrols/backend/headless/HeadlessDriver.h>
#include <nuvcontrols/ui/ClassInfo.h>

namespace Soak {

struct TOptions {
  uint64_t Seed = 1;
  int64_t Events = 20000;
  // Every this many events the presented picture is compared with a full repaint.
  int64_t CompareEvery = 25;
  // Every this many events the window is closed and the demo form created afresh, so that
  // the run sees healthy states between the wrecks random writes make of it.
  int64_t Epoch = 2500;
  bool Trace = false;
  int MaxViolations = 10;
  // The window's device scale: every picture check looks at device pixels.
  int Scale = 1;
};

struct TReport {
  int64_t Events = 0;
  int64_t Checks = 0;
  int64_t FullRepaints = 0;
  std::map<std::string, int64_t> EventKinds;
  std::map<std::string, int64_t> CheckKinds;
  std::vector<std::string> Violations;
};

class TSoakRun {
 public:
  // Creates the demo window (the application must use the headless backend).
  explicit TSoakRun(const TOptions& options);
  ~TSoakRun();
  TSoakRun(const TSoakRun&) = delete;
  TSoakRun& operator=(const TSoakRun&) = delete;

  TReport Run();

 private:
  void CreateDemoForm();
  void DestroyDemoForm();
  // ---- what the generator knows between events ----
  struct TTrackModel {
    NuvTrackBar::TNuvTrackBar* Bar = nullptr;
    NuvProgressBar::TNuvProgressBar* Driven = nullptr;
    // The geometry the thumb offset was last derived with (Position, Min, Max written).
    int32_t Width = 0, Height = 0;
    Nuv::TTrackBarOrientation Orientation = Nuv::trHorizontal;
  };
  struct TBefore {
    Nuv::TControl* Hover = nullptr;
    Nuv::TControl* Capture = nullptr;
    bool ButtonFocused = false;
    int PanelScheme = 0;
    std::vector<int32_t> Positions;  // pb1, pb2, tb1, tb2
  };

  // ---- events (SoakEvents.cpp) ----
  std::string NextEvent(const TBefore& before);
  std::string Move(const TBefore& before);
  std::string Press(Nuv::TMouseButton button, Nuv::TShiftState shift, const TBefore& before);
  std::string Release(Nuv::TMouseButton button, Nuv::TShiftState shift, const TBefore& before);
  std::string Key(bool down, bool up, const TBefore& before);
  std::string Char(const TBefore& before);
  std::string Resize();
  std::string ToggleEnabledOrVisible();
  std::string MoveFocus();
  std::string WriteProperty();
  std::string WriteOne(Nuv::TPersistent& target, const Nuv::TPropInfo& prop, const std::string& path,
                       Nuv::TControl& owner);
  std::string CycleSchemes(const TBefore& before);
  std::string StartDrag(const TBefore& before);
  void ExpectPointerCrossing(const TBefore& before);

  // ---- random values ----
  int64_t Uniform(int64_t lo, int64_t hi);
  bool Chance(double p);
  int32_t RandomInt32(int64_t lo, int64_t hi);
  int32_t Coordinate(int32_t extent);
  Nuv::TShiftState RandomShift();
  Nuv::TControl& RandomControl();

  // ---- invariants (SoakChecks.cpp) ----
  TBefore Snapshot() const;
  void CheckAll(const TBefore& before, const std::string& event, bool wroteProperty);
  void Check(bool ok, const char* kind, const std::string& what);
  void CheckButtonState();
  void CheckRanges(const TBefore& before, bool wroteProperty);
  void CheckSchemeCycle(const TBefore& before, bool wroteProperty);
  void CheckUncoveredBackground();
  void CheckFullRepaint();
  bool ButtonFocused() const;

  TOptions FOptions;
  std::mt19937_64 FRng;
  Main::TfrmMain* FForm = nullptr;
  std::unique_ptr<Nuv::THeadlessDriver> FDriver;
  std::vector<Nuv::TControl*> FControls;  // panel, the five controls, the label
  std::vector<TTrackModel> FTracks;
  uint8_t FButtonsDown = 0;  // as the driver holds them
  bool FButtonMouseDown = false;  // the button's own press flag, as its handlers keep it
  std::optional<std::pair<NuvButton::TBtnState, std::string>> FExpectState;
  bool FExpectCycle = false;  // the event clicked the button
  NuvTrackBar::TNuvTrackBar* FPositionWritten = nullptr;
  // Steps of a gesture under way (a click at the button, a drag of a thumb), run one per
  // event before anything new is chosen.
  std::deque<std::function<std::string(const TBefore&)>> FPending;
  TReport FReport;
  std::deque<std::string> FRecent;
  int64_t FStep = 0;
};

}  // namespace Soak
