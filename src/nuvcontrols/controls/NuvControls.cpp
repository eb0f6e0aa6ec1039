// Registration of every class of the package for form descriptions, in one call.
//
// A class registers itself when its table is first used. A program that only reads
// descriptions never touches the tables, and a static link drops what nothing refers to, so
// this function refers to every one of them: the first use of a table registers its class.
#include <nuvcontrols/controls/NuvControls.h>

#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/Label.h>
#include <nuvcontrols/ui/Timer.h>

namespace Nuv {

void RegisterAllClasses() {
  (void)TForm::StaticClassInfo();
  (void)TLabel::StaticClassInfo();
  (void)TTimer::StaticClassInfo();
  (void)NuvPanel::TNuvPanel::StaticClassInfo();
  (void)NuvProgressBar::TNuvProgressBar::StaticClassInfo();
  (void)NuvTrackBar::TNuvTrackBar::StaticClassInfo();
  (void)NuvButton::TNuvButton::StaticClassInfo();
}

}  // namespace Nuv
