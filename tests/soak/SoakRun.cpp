/*
 * Drives the demo window through numbered steps of seeded random input and tests its invariants
 * after each step. A step takes a snapshot, clears the previous step's expectations, lets
 * NextEvent act, runs the paints and hands the snapshot to CheckAll. The form, its driver and the
 * pointers to its controls are made and dropped together, because the lists point into the form.
 * The generator and the report outlive a form and span the whole run.
 */
#include "tests/soak/SoakRun.h"

#include <iostream>

#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/streaming/FormResources.h>

namespace Soak {

using namespace Nuv;

TSoakRun::TSoakRun(const TOptions& options) : FOptions(options), FRng(options.Seed) {
  RequireDerivedFormResource = true;
  CreateDemoForm();
}

TSoakRun::~TSoakRun() {
  DestroyDemoForm();
  Application().Reset();
  RequireDerivedFormResource = true;  // the default again
}

void TSoakRun::CreateDemoForm() {
  Application().CreateForm(Main::frmMain);
  FForm = Main::frmMain;
  FDriver = std::make_unique<THeadlessDriver>(*FForm);
  FControls = {FForm->NuvPanel1,    FForm->NuvProgressBar1, FForm->NuvProgressBar2,
               FForm->NuvTrackBar1, FForm->NuvTrackBar2,    FForm->NuvButton1,
               FForm->Label1};
  // Controls made in code have no component name; the log uses their field names.
  const char* names[] = {"NuvPanel1", "NuvProgressBar1", "NuvProgressBar2", "NuvTrackBar1",
                         "NuvTrackBar2", "NuvButton1", "Label1"};
  // FControls and names are parallel lists, so a control added to one needs its name at the same
  // index in the other.
  for (size_t i = 0; i < FControls.size(); ++i)
    if (FControls[i]->Name().empty()) FControls[i]->SetName(names[i]);
  FTracks.clear();
  for (auto [bar, driven] : {std::pair{FForm->NuvTrackBar1, FForm->NuvProgressBar1},
                             std::pair{FForm->NuvTrackBar2, FForm->NuvProgressBar2}}) {
    TTrackModel t;
    t.Bar = bar;
    t.Driven = driven;
    t.Width = bar->Width();
    t.Height = bar->Height();
    t.Orientation = bar->Orientation();
    FTracks.push_back(t);
  }
  // Steps queued for the former form are dropped here, so that none runs against the new one.
  FButtonsDown = 0;
  FButtonMouseDown = false;
  FPending.clear();
}

void TSoakRun::DestroyDemoForm() {
  // The driver was built on the form, so it goes while the form still exists.
  FDriver.reset();
  if (FForm) Application().DestroyComponent(FForm);
  FForm = Main::frmMain = nullptr;
  FControls.clear();
  FTracks.clear();
}

TReport TSoakRun::Run() {
  for (FStep = 1; FStep <= FOptions.Events; ++FStep) {
    // With Epoch 2500 the form is renewed before the events of steps 2500, 5000 and so on; 0 turns
    // this off and keeps the remainder from dividing by zero.
    if (FOptions.Epoch > 0 && FStep % FOptions.Epoch == 0) {
      DestroyDemoForm();
      CreateDemoForm();
      ++FReport.EventKinds["new form"];
    }
    // Taken after a possible renewal, since the snapshot holds pointers to controls of the current
    // form.
    const TBefore before = Snapshot();
    FExpectState.reset();
    FExpectCycle = false;
    FPositionWritten = nullptr;
    std::string event;
    try {
      // If NextEvent throws, event stays empty; if the paints throw, it already names the input
      // that led there.
      event = NextEvent(before);
      FDriver->ProcessPaints();
    } catch (const std::exception& e) {
      Check(false, "no exception escapes an event", event + ": " + e.what());
    }
    const bool wrote = event.rfind("write ", 0) == 0;
    ++FReport.Events;
    // The kind is the text before the first space or digit, so "write " and what follows counts as
    // "write".
    ++FReport.EventKinds[event.substr(0, event.find_first_of(" 0123456789"))];
    FRecent.push_back(std::to_string(FStep) + ": " + event);
    if (FRecent.size() > 12) FRecent.pop_front();
    if (FOptions.Trace) std::cerr << FStep << ": " << event << "\n";
    CheckAll(before, event, wrote);
    // Tested after the step's checks, so one step can take the list past the limit.
    if (static_cast<int>(FReport.Violations.size()) >= FOptions.MaxViolations) break;
  }
  return FReport;
}

}  // namespace Soak
