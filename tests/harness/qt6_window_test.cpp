// The Qt 6 window host without a display (QT_QPA_PLATFORM=offscreen, which ctest sets): what
// reaches the screen, the input Qt delivers as the layer's, and the device scale. Input goes
// in through Qt's own window-system path (QTest on the QWindow), as a real event would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nuvcontrols/backend/qt6/Qt6.h>
#include <nuvcontrols/backend/qt6/internal/Qt6Keys.h>
#include <nuvcontrols/graphics/Bitmap.h>
#include <nuvcontrols/ui/Application.h>
#include "tests/harness/HarnessForm.h"

using namespace Nuv;

namespace {

void Pump() {
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The harness form (two probes logging every message, a link) in a Qt window.
class Qt6Window : public ::testing::Test {
 protected:
  void Open(const char* scaleFactor = nullptr) {
    if (scaleFactor) qputenv("QT_SCALE_FACTOR", scaleFactor);
    Application().Initialize(Qt6::CreateBackend());
    if (scaleFactor) qunsetenv("QT_SCALE_FACTOR");
    FLogPath = (std::filesystem::temp_directory_path() /
                ("nuv-qt6-" + std::to_string(::getpid()) + ".log")).string();
    std::filesystem::remove(FLogPath);
    Harness::THarnessOptions o;
    o.LogPath = FLogPath;
    Application().CreateForm(FForm, Resourceless);
    FForm->Build(o);
    FForm->Show();
    Pump();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) FWidget = w;
    ASSERT_NE(FWidget, nullptr);
    FWindow = FWidget->windowHandle();
    Pump();
    Lines();  // what showing it logged
  }
  void TearDown() override {
    Application().Reset();
    if (!FLogPath.empty()) std::filesystem::remove(FLogPath);
  }

  // The log's lines since the last call, pointer moves left out.
  std::vector<std::string> Lines() {
    Pump();
    std::ifstream f(FLogPath);
    std::vector<std::string> all, fresh;
    for (std::string l; std::getline(f, l);)
      if (l.find(" move ") == std::string::npos) all.push_back(l);
    for (size_t i = FSeen; i < all.size(); ++i) fresh.push_back(all[i]);
    FSeen = all.size();
    return fresh;
  }

  // What the window shows: Qt's backing store, in device pixels.
  QImage Screen() const {
    return QGuiApplication::primaryScreen()->grabWindow(FWidget->winId()).toImage().convertToFormat(
        QImage::Format_RGB32);
  }
  static bool SameAsBuffer(const QImage& shown, const TBitmap& back) {
    if (shown.width() != back.DeviceWidth() || shown.height() != back.DeviceHeight()) return false;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if ((shown.pixel(x, y) & 0xFFFFFF) != (back.ScanLine(y)[x] & 0xFFFFFF)) return false;
    return true;
  }

  Harness::THarnessForm* FForm = nullptr;
  QWidget* FWidget = nullptr;
  QWindow* FWindow = nullptr;
  std::string FLogPath;
  size_t FSeen = 0;
};

TEST_F(Qt6Window, ShowsTheBackBufferAndPresentsOnlyTheRectangleGiven) {
  Open();
  EXPECT_EQ(FWidget->geometry(), QRect(100, 100, 300, 200));
  EXPECT_EQ(FWidget->windowTitle(), QString("NuvControls harness"));
  EXPECT_TRUE(SameAsBuffer(Screen(), FForm->BackBuffer())) << "the window shows the back buffer";

  // Two pixels change in the back buffer; only the one inside the presented rectangle shows.
  TBitmap& back = FForm->BackBuffer();
  const uint32_t inside = back.ScanLine(15)[15], outside = back.ScanLine(150)[250];
  back.ScanLine(15)[15] = 0x123456;
  back.ScanLine(150)[250] = 0x654321;
  FForm->WindowHost()->Present(TRect(10, 10, 20, 20));
  Pump();
  const QImage shown = Screen();
  EXPECT_EQ(shown.pixel(15, 15) & 0xFFFFFF, 0x123456u) << "inside the rectangle";
  EXPECT_EQ(shown.pixel(250, 150) & 0xFFFFFF, outside & 0xFFFFFF) << "outside it the old picture stays";
  (void)inside;
}

TEST_F(Qt6Window, InputArrivesAsOnGtk3) {
  Open();
  using L = std::vector<std::string>;
  // p1 lies at (10, 10): window point (50, 50) is its (40, 40).
  const QPoint p(50, 50);
  QTest::mouseMove(FWindow, p);
  EXPECT_EQ(Lines(), L({"p1 enter"}));
  QTest::mouseClick(FWindow, Qt::LeftButton, {}, p);
  EXPECT_EQ(Lines(), L({"p1 down left Left 40 40", "p1 click", "p1 up left - 40 40"}));
  QTest::mouseDClick(FWindow, Qt::LeftButton, {}, p);
  EXPECT_EQ(Lines(), L({"p1 down left Left 40 40", "p1 click", "p1 up left - 40 40",
                        "p1 down left Left+Double 40 40", "p1 dblclick", "p1 up left - 40 40"}))
      << "the second press of a double click is flagged, once";
  // Two notches of the wheel towards the user, as Qt's window system path delivers them.
  QWheelEvent wheel(QPointF(p), FWindow->mapToGlobal(QPointF(p)), QPoint(), QPoint(0, -240),
                    Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(FWindow, &wheel);
  EXPECT_EQ(Lines(), L({"p1 wheel -240 Ctrl 40 40"}));
  QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
  QTest::mouseClick(FWindow, Qt::RightButton, Qt::ShiftModifier, p);
  EXPECT_EQ(Lines(), L({"p1 down right Shift+Right 40 40", "p1 up right Shift 40 40"}));

  struct TKeyCase {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Text;
    L Expected;
  };
  // QTest presses and releases the modifiers around the key, as a hand does; each
  // modifier key carries the state before it, as from GDK.
  const TKeyCase keys[] = {
      {Qt::Key_A, {}, "a", {"p1 keydown 65 -", "p1 char 97 -", "p1 keyup 65 -"}},
      {Qt::Key_A, Qt::ShiftModifier, "A",
       {"p1 keydown 16 -", "p1 keydown 65 Shift", "p1 char 65 Shift", "p1 keyup 65 Shift",
        "p1 keyup 16 Shift"}},
      {Qt::Key_Exclam, Qt::ShiftModifier, "!",
       {"p1 keydown 16 -", "p1 keydown 49 Shift", "p1 char 33 Shift", "p1 keyup 49 Shift",
        "p1 keyup 16 Shift"}},
      {Qt::Key_A, Qt::AltModifier, "a",
       {"p1 keydown 18 -", "p1 keydown 65 Alt", "p1 dialogchar 97 Alt", "p2 dialogchar 97 Alt",
        "p1 keyup 65 Alt", "p1 keyup 18 Alt"}},
      {Qt::Key_A, Qt::ControlModifier, "\x01",
       {"p1 keydown 17 -", "p1 keydown 65 Ctrl", "p1 keyup 65 Ctrl", "p1 keyup 17 Ctrl"}},
      {Qt::Key_A, Qt::MetaModifier, "a",
       {"p1 keydown 91 -", "p1 keydown 65 Meta", "p1 keyup 65 Meta", "p1 keyup 91 Meta"}},
      {Qt::Key_F10, {}, "", {"p1 keydown 121 -", "p1 keyup 121 -"}},
      {Qt::Key_Return, {}, "\r",
       {"p1 dialogkey 13 -", "p2 dialogkey 13 -", "p1 keydown 13 -", "p1 keyup 13 -"}},
      // Tab reaches the layer, which moves the focus; Qt's own focus chain never sees it.
      {Qt::Key_Tab, {}, "\t", {"p1 killfocus", "p2 setfocus", "p2 keyup 9 -"}},
      {Qt::Key_Backtab, Qt::ShiftModifier, "",
       {"p2 keydown 16 -", "p2 killfocus", "p1 setfocus", "p1 keyup 9 Shift", "p1 keyup 16 Shift"}},
  };
  for (const TKeyCase& k : keys) {
    QTest::sendKeyEvent(QTest::Press, FWindow, k.Key, QString::fromLatin1(k.Text), k.Modifiers);
    QTest::sendKeyEvent(QTest::Release, FWindow, k.Key, QString::fromLatin1(k.Text), k.Modifiers);
    EXPECT_EQ(Lines(), k.Expected) << "key " << k.Key << " modifiers " << k.Modifiers.toInt();
  }
}

// The widget painted afresh through its paint event, in the widget's device pixels.
TEST_F(Qt6Window, AWholeRatioIsDrawnPixelForPixel) {
  Open("2");
  EXPECT_EQ(FForm->WindowHost()->DeviceScale(), 2);
  EXPECT_EQ(FForm->BackBuffer().DeviceScale(), 2);
  EXPECT_TRUE(SameAsBuffer(FWidget->grab().toImage().convertToFormat(QImage::Format_RGB32),
                           FForm->BackBuffer()))
      << "every device pixel of the scale-2 buffer as it is";
}

TEST_F(Qt6Window, AFractionalRatioIsDrawnAtTheNextWholeScaleAndScaledDown) {
  Open("1.5");
  EXPECT_EQ(FForm->WindowHost()->DeviceScale(), 2);
  const QImage shown = FWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.size(), QSize(450, 300)) << "the screen's own device pixels";
  // A flat area keeps its colour: the face of the first probe at (60, 40).
  const TBitmap& back = FForm->BackBuffer();
  EXPECT_EQ(shown.pixel(90, 60) & 0xFFFFFF, back.ScanLine(80)[120] & 0xFFFFFF);
  EXPECT_NE(back.ScanLine(80)[120] & 0xFFFFFF, back.ScanLine(0)[0] & 0xFFFFFF);
}

// The translation tables on their own, for what the window system above may not send.
TEST(Qt6Keys, VirtualKeysAndShiftStatesAsGtk3Gives) {
  struct TCase {
    int Key;
    bool Keypad;
    uint32_t Native;
    uint16_t Expected;
  };
  const TCase cases[] = {
      {Qt::Key_Z, false, 0, VK_Z},          {Qt::Key_5, false, 0, uint16_t(VK_0 + 5)},
      {Qt::Key_5, true, 0, 101},            {Qt::Key_Home, true, 0, VK_HOME},
      {Qt::Key_Enter, true, 0, VK_RETURN},  {Qt::Key_Asterisk, true, 0, 106},
      {Qt::Key_Asterisk, false, 0, uint16_t(VK_0 + 8)},
      {Qt::Key_F24, false, 0, 135},         {Qt::Key_Backtab, false, 0, VK_TAB},
      {Qt::Key_Meta, false, 0xffeb, VK_LWIN}, {Qt::Key_Meta, false, 0xffec, 92},
      {Qt::Key_Meta, false, 0xffe7, VK_MENU}, {Qt::Key_AltGr, false, 0, VK_MENU},
      {Qt::Key_QuoteDbl, false, 0, 222},    {Qt::Key_Underscore, false, 0, 189},
      {Qt::Key_Eacute, false, 0, 0},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Qt6::KeyToVirtualKey(c.Key, c.Keypad, c.Native), c.Expected) << "key " << c.Key;

  EXPECT_EQ(Qt6::ModifiersToShiftState(Qt::ShiftModifier | Qt::KeypadModifier, Qt::MiddleButton),
            ssShift | ssMiddle)
      << "the keypad is no shift state";
  // A modifier key's own bit: off on its press, on at its release (GDK's state before the event).
  EXPECT_EQ(Qt6::KeyShiftState(VK_SHIFT, true, ssShift), TShiftState{});
  EXPECT_EQ(Qt6::KeyShiftState(VK_SHIFT, false, {}), ssShift);
  EXPECT_EQ(Qt6::KeyShiftState(VK_CONTROL, false, ssShift), ssShift | ssCtrl);
  EXPECT_EQ(Qt6::KeyShiftState(VK_A, true, ssShift), ssShift);
}


}  // namespace
