// Builds a small window headless from the installed package and checks what it shows: one
// built in code, one created through CreateForm from a description linked into the program,
// which must be read with no call of the program's own (the library is a static archive).
#include <cstdio>
#include <memory>

#include <nuvcontrols/nuvcontrols.h>

namespace {
// What a generated resource file does.
const bool kRegistered = Nuv::RegisterFormResource("TForm",
                                                   "object Form1: TForm\n"
                                                   "  Caption = 'consumer'\n"
                                                   "  ClientWidth = 60\n"
                                                   "  ClientHeight = 40\n"
                                                   "  object NuvPanel1: TNuvPanel\n"
                                                   "    Align = alClient\n"
                                                   "  end\n"
                                                   "end\n");

// The raised bevel's light top-left pixel of the desert scheme.
constexpr Nuv::TGraphicsColor kBevelLight = 0x00008FD5;

int CheckPixel(Nuv::TCustomForm& form, const char* what) {
  Nuv::THeadlessDriver driver(form);
  if (driver.Pixel(0, 0) == kBevelLight) return 0;
  std::fprintf(stderr, "consumer: %s: unexpected pixel %08X\n", what,
               static_cast<unsigned>(driver.Pixel(0, 0)));
  return 1;
}
}  // namespace

int main() {
  NuvPanel::Register();
  Nuv::Application().Initialize(std::make_unique<Nuv::THeadlessBackend>());
  int rc = kRegistered ? 0 : 1;
  {
    Nuv::TForm form(nullptr);
    form.SetBounds(0, 0, 60, 40);
    auto* panel = Nuv::CreateComponent<NuvPanel::TNuvPanel>(&form);
    panel->SetParent(&form);
    panel->SetAlign(Nuv::alClient);
    rc |= CheckPixel(form, "form built in code");
  }
  Nuv::TForm* described = nullptr;
  Nuv::Application().CreateForm(described);
  if (!described || described->Caption() != "consumer" || described->ComponentCount() != 1) {
    std::fprintf(stderr, "consumer: the linked description was not read\n");
    rc = 1;
  } else {
    rc |= CheckPixel(*described, "form from its description");
  }
  Nuv::Application().Reset();
  if (rc == 0) std::printf("consumer: ok\n");
  return rc;
}
