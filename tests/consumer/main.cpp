// Builds a small window headless from the installed package and checks what it shows.
#include <cstdio>
#include <memory>

#include "controls/NuvPanel.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/ui/Application.h"

int main() {
  Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>());
  int rc = 0;
  {
    Nuv::TForm form(nullptr);
    form.SetBounds(0, 0, 60, 40);
    auto* panel = Nuv::CreateComponent<NuvPanel::TNuvPanel>(&form);
    panel->SetParent(&form);
    panel->SetAlign(Nuv::alClient);
    Nuv::THeadlessDriver driver(form);
    // The raised bevel's light top-left pixel of the desert scheme.
    if (driver.Pixel(0, 0) != 0x00008FD5) {
      std::fprintf(stderr, "consumer: unexpected pixel %08X\n", static_cast<unsigned>(driver.Pixel(0, 0)));
      rc = 1;
    }
  }
  Nuv::Application().Reset();
  if (rc == 0) std::printf("consumer: ok\n");
  return rc;
}
