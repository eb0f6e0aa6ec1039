#pragma once
// The large window's content, the same in every benchmark and program that shows it: 400
// controls in a grid of 80 x 50 cells, in turn a button, a panel, a progress bar and a track
// bar, captions distinct among every `captions` controls of a kind (the stock peer's is
// nuv_peer_fill_grid).
#include <string>

#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/controls/NuvPanel.h>
#include <nuvcontrols/controls/NuvProgressBar.h>
#include <nuvcontrols/controls/NuvTrackBar.h>
#include <nuvcontrols/ui/Form.h>

namespace NuvBench {

struct TGridControls {
  NuvProgressBar::TNuvProgressBar* Bar = nullptr;  // the first of each
  NuvTrackBar::TNuvTrackBar* Track = nullptr;
};

inline TGridControls FillGrid(Nuv::TForm& form, int captions = 85) {
  TGridControls first;
  for (int i = 0; i < 400; ++i) {
    const int x = (i % 20) * 80 + 4, y = (i / 20) * 50 + 4, n = i / 4 % captions;
    Nuv::TControl* c = nullptr;
    switch (i % 4) {
      case 0:
        c = Nuv::CreateComponent<NuvButton::TNuvButton>(&form);
        c->SetCaption("Button " + std::to_string(n));
        c->SetBounds(x, y, 72, 25);
        break;
      case 1:
        c = Nuv::CreateComponent<NuvPanel::TNuvPanel>(&form);
        c->SetCaption("Panel " + std::to_string(n));
        c->SetBounds(x, y, 72, 40);
        break;
      case 2: {
        auto* p = Nuv::CreateComponent<NuvProgressBar::TNuvProgressBar>(&form);
        p->SetBounds(x, y, 72, 16);
        p->SetMax(100);
        p->SetPosition(n % 100);
        if (!first.Bar) first.Bar = p;
        c = p;
        break;
      }
      default: {
        auto* t = Nuv::CreateComponent<NuvTrackBar::TNuvTrackBar>(&form);
        t->SetBounds(x, y, 72, 28);
        t->SetMax(100);
        t->SetPosition(n % 100);
        if (!first.Track) first.Track = t;
        c = t;
        break;
      }
    }
    c->SetParent(&form);
  }
  return first;
}

}  // namespace NuvBench
