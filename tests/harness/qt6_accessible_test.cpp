// What Qt's accessible interfaces say of the newer properties, in-process and without a
// display (QT_QPA_PLATFORM=offscreen, which ctest sets): the interfaces Qt's own AT-SPI bridge
// reads. Qt relays events only while a reader is connected, so the events are the AT-SPI
// harness's to check. The form is the accessibility harness's description file; keys go in
// through Qt's window-system path (QTest on the QWindow), as a real key would.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nuvcontrols/backend/qt6/Qt6.h>
#include <nuvcontrols/controls/NuvControls.h>
#include <nuvcontrols/streaming/FormStream.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Form.h>
#include <nuvcontrols/ui/Label.h>

using namespace Nuv;

namespace {

void Pump() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class Qt6Accessible : public ::testing::Test {
 protected:
  void SetUp() override {
    Application().Initialize(Qt6::CreateBackend());
    RegisterAllClasses();
    std::ifstream in(NUV_ACCESSIBLE_FEATURES_LFM, std::ios::binary);
    ASSERT_TRUE(in) << NUV_ACCESSIBLE_FEATURES_LFM;
    std::ostringstream text;
    text << in.rdbuf();
    Application().CreateForm(FForm);
    std::vector<TDescriptionMessage> notes;
    ReadDescriptionIntoForm(*FForm, text.str(), notes);
    FForm->Show();
    Pump();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == "NuvControls accessible features") FWidget = w;
    ASSERT_NE(FWidget, nullptr);
    FWindow = FWidget->windowHandle();
    FRoot = QAccessible::queryAccessibleInterface(FWidget);
    ASSERT_NE(FRoot, nullptr);
  }
  void TearDown() override {
    Application().Reset();
    Pump();  // the window's widget goes at the next turn of the loop
  }

  template <typename T>
  T* Control(const char* name) {
    auto* c = dynamic_cast<T*>(FForm->FindComponent(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // The interface of the window's child with this role and name.
  QAccessibleInterface* Find(QAccessible::Role role, const QString& name) {
    for (int i = 0; i < FRoot->childCount(); ++i) {
      QAccessibleInterface* c = FRoot->child(i);
      if (c && c->role() == role && c->text(QAccessible::Name) == name) return c;
    }
    ADD_FAILURE() << "no child " << role << " named " << name.toStdString();
    return nullptr;
  }
  TForm* FForm = nullptr;
  QWidget* FWidget = nullptr;
  QWindow* FWindow = nullptr;
  QAccessibleInterface* FRoot = nullptr;
};

TEST_F(Qt6Accessible, NamesAndDescriptionsAreTheProgramsOverTheControlsOwn) {
  struct TCase {
    QAccessible::Role Role;
    const char* Name;
    const char* Description;
  };
  const TCase cases[] = {
      {QAccessible::ProgressBar, "Searching", ""},
      {QAccessible::ProgressBar, "", "20 of 80 files"},  // the text on the bar
      {QAccessible::StaticText, "Volume", ""},          // the caption without its '&'
      {QAccessible::Button, "Apply settings", "Keeps the volume and closes the window"},
      {QAccessible::Slider, "Volume", ""},              // named by its label
      {QAccessible::Slider, "Balance", "Left to right"},
  };
  ASSERT_EQ(FRoot->childCount(), static_cast<int>(std::size(cases)));
  for (const TCase& c : cases) {
    QAccessibleInterface* i = Find(c.Role, c.Name);
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->text(QAccessible::Description), QString(c.Description)) << c.Name;
  }

  // A name set later is read at once, and clearing it gives the caption back.
  auto* apply = Control<NuvButton::TNuvButton>("Apply");
  QAccessibleInterface* button = Find(QAccessible::Button, "Apply settings");
  apply->SetAccessibleName("Save");
  EXPECT_EQ(button->text(QAccessible::Name), "Save");
  apply->SetAccessibleName("");
  EXPECT_EQ(button->text(QAccessible::Name), "OK");
}

TEST_F(Qt6Accessible, ABusyBarIsBusyAndABarsTextIsItsDescription) {
  QAccessibleInterface* busy = Find(QAccessible::ProgressBar, "Searching");
  QAccessibleInterface* copying = Find(QAccessible::ProgressBar, "");
  ASSERT_TRUE(busy && copying);
  EXPECT_TRUE(busy->state().busy);
  EXPECT_FALSE(copying->state().busy);
  Control<NuvProgressBar::TNuvProgressBar>("Busy")->SetStyle(NuvProgressBar::pbstNormal);
  EXPECT_FALSE(busy->state().busy) << "back to normal, no longer busy";

  // The description follows the position; the program's own description comes first.
  auto* bar = Control<NuvProgressBar::TNuvProgressBar>("Copying");
  bar->SetPosition(40);
  EXPECT_EQ(copying->text(QAccessible::Description), "40 of 80 files");
  EXPECT_EQ(copying->valueInterface()->currentValue().toInt(), 40);
  bar->SetAccessibleDescription("Copying the photos");
  EXPECT_EQ(copying->text(QAccessible::Description), "Copying the photos");
}

TEST_F(Qt6Accessible, ALabelAndItsControlNameEachOther) {
  QAccessibleInterface* label = Find(QAccessible::StaticText, "Volume");
  QAccessibleInterface* volume = Find(QAccessible::Slider, "Volume");
  QAccessibleInterface* balance = Find(QAccessible::Slider, "Balance");
  ASSERT_TRUE(label && volume && balance);
  using TRelations = QVector<QPair<QAccessibleInterface*, QAccessible::Relation>>;
  EXPECT_EQ(volume->relations(QAccessible::AllRelations), TRelations({{label, QAccessible::Label}}))
      << "the slider's label (the bridge's labelled-by)";
  EXPECT_EQ(label->relations(QAccessible::AllRelations),
            TRelations({{volume, QAccessible::Labelled}}))
      << "the label's control (the bridge's label-for)";
  EXPECT_TRUE(volume->relations(QAccessible::Labelled).isEmpty())
      << "filtered by the relation asked";
  EXPECT_TRUE(balance->relations(QAccessible::AllRelations).isEmpty());

  // The label turned to the other slider: the relations move, and so does the name.
  Control<TLabel>("VolumeLabel")->SetFocusControl(Control<NuvTrackBar::TNuvTrackBar>("Balance"));
  EXPECT_TRUE(volume->relations(QAccessible::AllRelations).isEmpty());
  EXPECT_EQ(volume->text(QAccessible::Name), "");
  EXPECT_EQ(balance->text(QAccessible::Name), "Balance") << "its own AccessibleName comes first";
  EXPECT_EQ(balance->relations(QAccessible::AllRelations),
            TRelations({{label, QAccessible::Label}}));
  // A control that is not shown has no interface to point at.
  Control<NuvTrackBar::TNuvTrackBar>("Balance")->SetVisible(false);
  Pump();
  EXPECT_TRUE(label->relations(QAccessible::AllRelations).isEmpty());
}

TEST_F(Qt6Accessible, AKeyboardSliderIsFocusableAndStepsByItsLineSize) {
  QAccessibleInterface* volume = Find(QAccessible::Slider, "Volume");
  QAccessibleInterface* balance = Find(QAccessible::Slider, "Balance");
  ASSERT_TRUE(volume && balance);
  EXPECT_TRUE(volume->state().focusable);
  EXPECT_FALSE(balance->state().focusable) << "mouse only by default";
  QAccessibleValueInterface* value = volume->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->minimumStepSize().toInt(), 5);
  EXPECT_EQ(balance->valueInterface()->minimumStepSize().toInt(), 1);

  // The label's accelerator through Qt's key path focuses the slider; its keys move it.
  EXPECT_FALSE(volume->state().focused);
  QTest::keyClick(FWindow, Qt::Key_V, Qt::AltModifier);
  Pump();
  EXPECT_TRUE(volume->state().focused);
  struct TKey {
    Qt::Key Key;
    int Value;
  };
  for (const TKey k : {TKey{Qt::Key_Right, 55}, TKey{Qt::Key_PageUp, 75}, TKey{Qt::Key_Home, 0},
                       TKey{Qt::Key_End, 100}}) {
    QTest::keyClick(FWindow, k.Key);
    Pump();
    EXPECT_EQ(value->currentValue().toInt(), k.Value) << "key " << k.Key;
  }

  // Turned off, the slider is no longer focusable; the step follows the line size.
  auto* bar = Control<NuvTrackBar::TNuvTrackBar>("Volume");
  bar->SetKeyboard(false);
  EXPECT_FALSE(volume->state().focusable);
  bar->SetLineSize(3);
  EXPECT_EQ(value->minimumStepSize().toInt(), 3);
}

}  // namespace
