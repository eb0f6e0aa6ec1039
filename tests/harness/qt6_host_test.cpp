// Forms inside a Qt program's own window (Nuv::Qt6::TFormWidget) without a display
// (QT_QPA_PLATFORM=offscreen): the size the layout and the form agree on, Qt's focus chain
// through the form, keys only while the focus is inside, and which goes first, the widget
// or the form. Keys go in through Qt's window-system path, as a real key would.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <memory>

#include <nuvcontrols/backend/qt6/Qt6.h>
#include <nuvcontrols/backend/qt6/Qt6FormWidget.h>
#include <nuvcontrols/controls/NuvButton.h>
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/ui/Application.h>
#include <nuvcontrols/ui/Form.h>
#include "examples/hosted_form/HostedForm.h"

using namespace Nuv;

namespace {

void Pump() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A program's window: an entry, the hosted form, another entry, in a column.
class Qt6Host : public ::testing::Test {
 protected:
  void SetUp() override {
    FApp = std::make_unique<QApplication>(FArgc, FArgv);
    Application().Initialize(Qt6::CreateBackend());
    FForm = CreateHostedForm();
    FWindow = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(FWindow.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    FBefore = new QLineEdit;
    column->addWidget(FBefore);
    FHosted = new Qt6::TFormWidget(*FForm.Form);
    column->addWidget(FHosted, 1);
    FAfter = new QLineEdit;
    column->addWidget(FAfter);
  }
  void ShowWindow() {
    FWindow->show();
    FWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
    Pump();
  }
  void TearDown() override {
    FWindow.reset();
    Application().Reset();
    FApp.reset();
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(FWindow->windowHandle(), key, mods);
    Pump();
  }
  // What the program's window shows where the widget is, and the widget's own grab: the
  // form's back buffer, pixel for device pixel.
  void ExpectShowsBackBuffer() {
    ExpectBackBufferIn(FWindow->grab(FHosted->geometry()).toImage());
    ExpectBackBufferIn(FHosted->grab().toImage());
  }
  void ExpectBackBufferIn(const QImage& grabbed) {
    const QImage shown = grabbed.convertToFormat(QImage::Format_RGB32);
    const TBitmap& back = FForm.Form->BackBuffer();
    ASSERT_EQ(shown.size(), QSize(back.DeviceWidth(), back.DeviceHeight()));
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        ASSERT_EQ(shown.pixel(x, y) & 0xFFFFFFu, back.ScanLine(y)[x] & 0xFFFFFFu)
            << "at " << x << "," << y;
  }
  TWinControl* Active() const { return FForm.Form->ActiveControl(); }

  int FArgc = 1;
  char FName[5] = "test";
  char* FArgv[2] = {FName, nullptr};
  std::unique_ptr<QApplication> FApp;
  THostedForm FForm;
  std::unique_ptr<QWidget> FWindow;
  QLineEdit* FBefore = nullptr;
  Qt6::TFormWidget* FHosted = nullptr;
  QLineEdit* FAfter = nullptr;
};

TEST_F(Qt6Host, SizeHintIsTheFormsSizeAndTheFormFollowsTheLayout) {
  EXPECT_EQ(FHosted->sizeHint(), QSize(280, 130));
  FWindow->resize(280, 400);
  ShowWindow();
  // The layout gives the stretching widget the room the entries leave; the form takes it.
  const int given = 400 - FBefore->height() - FAfter->height();
  EXPECT_EQ(FHosted->geometry(), QRect(0, FBefore->height(), 280, given));
  EXPECT_EQ(FForm.Form->ClientWidth(), 280);
  EXPECT_EQ(FForm.Form->ClientHeight(), given);
  // Wider: the form's anchored controls stretch with it.
  FWindow->resize(500, 400);
  Pump();
  EXPECT_EQ(FForm.Form->ClientWidth(), 500);
  EXPECT_EQ(FForm.Track->Width(), 240 + 220);
  EXPECT_EQ(FForm.Scheme->Width(), 240 + 220);
  // The form's own wish for a size becomes the hint, and the layout acts on it.
  FForm.Form->SetClientHeight(200);
  EXPECT_EQ(FHosted->sizeHint(), QSize(500, 200));
}

TEST_F(Qt6Host, WidgetPaintsTheFormsPixels) {
  ShowWindow();
  ExpectShowsBackBuffer();
}

// At two device pixels per client pixel the form paints every device pixel itself.
class Qt6HostScaled : public Qt6Host {
 protected:
  void SetUp() override {
    qputenv("QT_SCALE_FACTOR", "2");
    Qt6Host::SetUp();
    qunsetenv("QT_SCALE_FACTOR");
  }
};

TEST_F(Qt6HostScaled, FormPaintsAtTheWidgetsRatio) {
  ShowWindow();
  ASSERT_EQ(FHosted->devicePixelRatioF(), 2.0);
  const TBitmap& back = FForm.Form->BackBuffer();
  EXPECT_EQ(back.DeviceScale(), 2);
  EXPECT_EQ(back.DeviceWidth(), 2 * FHosted->width());
  ExpectShowsBackBuffer();
}

TEST_F(Qt6Host, TabGoesThroughTheFormInItsOrderAndOnAlongQtsChain) {
  FForm.Track->SetTabStop(true);
  ShowWindow();
  // Backwards from the entry after the form: in at the last control, through the form, out
  // to the entry before.
  FAfter->setFocus();
  Pump();
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(FHosted->hasFocus());
  EXPECT_TRUE(FForm.Form->Active());
  EXPECT_EQ(Active(), FForm.Scheme);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Active(), FForm.Track);
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(FBefore->hasFocus());
  EXPECT_FALSE(FForm.Form->Active());
  // Forwards: in at the first control, whichever the form had before, and out to the next.
  FForm.Form->SetActiveControl(FForm.Scheme);
  Key(Qt::Key_Tab);
  EXPECT_TRUE(FHosted->hasFocus());
  EXPECT_EQ(Active(), FForm.Track);
  Key(Qt::Key_Tab);
  EXPECT_EQ(Active(), FForm.Scheme);
  Key(Qt::Key_Tab);
  EXPECT_TRUE(FAfter->hasFocus());
  // Focusing the widget from the program focuses the form.
  FHosted->setFocus();
  Pump();
  EXPECT_TRUE(FForm.Form->Active());
}

TEST_F(Qt6Host, DefaultAndAcceleratorKeysReachTheFormOnlyWhileFocusIsInside) {
  int clicks = 0;
  FForm.Scheme->SetCaption("&Next colour scheme");
  FForm.Scheme->SetDefault(true);
  FForm.Scheme->OnClick = [&](TObject*) { ++clicks; };
  ShowWindow();
  FBefore->setFocus();
  Pump();
  Key(Qt::Key_Return);
  Key(Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(clicks, 0) << "keys in the program's entry are the entry's";
  Key(Qt::Key_Tab);  // into the form, on the track bar
  Key(Qt::Key_Return);
  EXPECT_EQ(clicks, 1) << "Return reaches the form's default button";
  Key(Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(clicks, 2) << "Alt+N reaches the button's accelerator";
}

TEST_F(Qt6Host, DestroyingTheWidgetFirstLeavesTheFormUsableForAnotherHost) {
  ShowWindow();
  FBefore->setFocus();
  Key(Qt::Key_Tab);
  ASSERT_TRUE(FForm.Form->Active());
  delete FHosted;
  EXPECT_FALSE(FForm.Form->WindowCreated());
  EXPECT_FALSE(FForm.Form->Active());
  FForm.Track->SetPosition(40);  // usable without a window
  // Shown again in another host, at its size and painted.
  auto* again = new Qt6::TFormWidget(*FForm.Form, FWindow.get());
  FWindow->layout()->addWidget(again);
  Pump();
  EXPECT_TRUE(FForm.Form->WindowCreated());
  EXPECT_EQ(again->Form(), FForm.Form);
  EXPECT_EQ(FForm.Bar->Position(), 40);
  EXPECT_TRUE(again->isVisible());
}

TEST_F(Qt6Host, FreeingTheFormFirstEmptiesAndHidesTheWidget) {
  ShowWindow();
  QPointer<Qt6::TFormWidget> widget = FHosted;
  // Freed while it has the focus: the focus moves on without reaching the form that goes.
  FBefore->setFocus();
  Key(Qt::Key_Tab);
  ASSERT_TRUE(FForm.Form->Active());
  delete FForm.Form;
  Pump();
  ASSERT_FALSE(widget.isNull()) << "the widget stays the program's";
  EXPECT_FALSE(widget->hasFocus());
  EXPECT_EQ(widget->Form(), nullptr);
  EXPECT_FALSE(widget->isVisible());
  // The layout gives the room to the entries; the window still works.
  FBefore->setFocus();
  Key(Qt::Key_Tab);
  EXPECT_TRUE(FAfter->hasFocus());
}

TEST_F(Qt6Host, ShowingTheFormInASecondWidgetEmptiesTheFirst) {
  ShowWindow();
  auto* second = new Qt6::TFormWidget(*FForm.Form, FWindow.get());
  FWindow->layout()->addWidget(second);
  Pump();
  EXPECT_EQ(FHosted->Form(), nullptr);
  EXPECT_FALSE(FHosted->isVisible());
  EXPECT_EQ(second->Form(), FForm.Form);
}

TEST_F(Qt6Host, ControlsAreTheWidgetsAccessibleChildren) {
  ShowWindow();
  QAccessibleInterface* widget = QAccessible::queryAccessibleInterface(FHosted);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->role(), QAccessible::Client);
  // The widget holds the form's panel, the panel the form's controls.
  ASSERT_EQ(widget->childCount(), 1);
  QAccessibleInterface* panel = widget->child(0);
  EXPECT_EQ(panel->parent(), widget);
  EXPECT_EQ(panel->role(), QAccessible::Pane);
  EXPECT_EQ(panel->childCount(), 4);
  bool button = false;
  for (int i = 0; i < panel->childCount(); ++i) {
    QAccessibleInterface* c = panel->child(i);
    if (c->role() != QAccessible::Button) continue;
    button = true;
    EXPECT_EQ(c->text(QAccessible::Name), "Next colour scheme");
    EXPECT_EQ(c->rect().topLeft(), FHosted->mapToGlobal(QPoint(20, 72)));
  }
  EXPECT_TRUE(button);
  // The program's window reaches the form through the widget.
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(FWindow.get());
  EXPECT_GE(window->indexOfChild(widget), 0);
  // The form freed, the widget holds nothing.
  delete FForm.Form;
  Pump();
  QAccessibleInterface* emptied = QAccessible::queryAccessibleInterface(FHosted);
  ASSERT_NE(emptied, nullptr);
  EXPECT_EQ(emptied->childCount(), 0);
}

TEST(Qt6HostBackend, NeedsAQApplicationAndTheQt6Backend) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  {
    QCoreApplication core(argc, argv);
    EXPECT_THROW(Qt6::CreateBackend(), EInvalidOperation);
  }
}

TEST(Qt6HostBackend, TakesTheProgramsQApplicationAndLeavesItAlone) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  auto app = std::make_unique<QApplication>(argc, argv);
  Application().Initialize(Qt6::CreateBackend());
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed()) << "the program's setting stays";
  // The library's queue runs in the program's loop.
  bool ran = false;
  Application().Queue([&] { ran = true; });
  Pump();
  EXPECT_TRUE(ran);
  Application().Reset();
  EXPECT_EQ(QCoreApplication::instance(), app.get()) << "the program's application lives on";
}

}  // namespace
